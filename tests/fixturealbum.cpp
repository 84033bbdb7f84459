/*
 * Builds a throwaway Album on disk and points the program's global folder settings at it, putting
 * them back when the object goes. The constructor saves the settings, makes the folders, then sets
 * up the current archive and fills it through add_photos and add_person. The add functions write
 * to that one shared archive and number new rows from the count already there. Failed folder
 * making, copying or drawing throws nothing but clears valid, which later steps cannot set again,
 * so is_valid() is worth asking after adding rows as well as after construction.
 */
#include "fixturealbum.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "sourcefolders.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"

namespace fixture {

namespace {

constexpr int salt_bytes = 16;

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    // The path must hold a '/': "a/b/c.jpg" makes folder "a/b", but with no '/' lastIndexOf gives
    // -1, left(-1) keeps the whole text, and a folder would take the file's own name. A failed
    // mkpath shows as the open failing below.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    // The flush brings a full disk to light here; left to the destructor, the error would be lost.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

void make_folder_of(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
}

QByteArray random_salt()
{
    QByteArray salt(salt_bytes, '\0');
    // The bound is exclusive, so bytes run from 0 to 255.
    for (char &byte : salt)
        byte = char(QRandomGenerator::global()->bounded(256));
    return salt;
}

// The current archive's Album and library folders, with their keys; the information file's name
// stays as it is.
void set_album_and_library(const QString &album, const QString &library)
{
    ArchiveFolders folders = archive_folders();
    folders.album_folder = album;
    folders.library_folder = library;
    set_archive_folders(folders);
    setup_file_lib_folders();
}

} // namespace

QString FixtureAlbum::make_file(const QString &path)
{
    write_bytes(path, "kelvara test file");
    return path;
}

FixtureAlbum::FixtureAlbum(const AlbumOptions &given)
    : options(given)
{
    // Saved before the first return, because the destructor puts these values back even when no
    // temporary folder could be made.
    saved_album_folder = archive_folders().album_folder;
    saved_library_folder = archive_folders().library_folder;
    saved_standard_folder = standard_folder_text;
    saved_show_secret_files = program_settings().show_secret_files;
    if (!temporary.isValid())
        return;
    // canonicalPath resolves symbolic links, so paths built here match those resolved elsewhere;
    // it drops the trailing '/', which is added back since the other paths are made by plain
    // joining.
    base_dir = QDir(temporary.path()).canonicalPath() + QLatin1Char('/');
    parent_dir = options.parent.isEmpty() ? base_dir : base_dir + options.parent + QLatin1Char('/');
    album_dir = parent_dir + QStringLiteral("Album/");
    // Making the library folder also makes the parent and the Album above it.
    valid = QDir().mkpath(library());
    if (!options.copy_of.isEmpty())
        valid = valid && copy_folder_tree(options.copy_of, album_dir);

    set_album_and_library(album_dir, library());
    if (options.show_secret_files >= 0)
        program_settings().show_secret_files = options.show_secret_files;
    if (options.writes_small_photos) {
        written_small_photos.clear();
        small_photo_folder_check = 0;
        program_settings().file_messages_on = true;
        program_settings().background_small_photos = 1;
    }
    // The salt exists only with an access code; otherwise album_salt stays empty and so does the
    // archive's. A code without pictures makes the Album invalid, as nothing could set it.
    if (!options.access_code.isEmpty()) {
        album_salt = random_salt();
        valid
            = valid && options.pictures && options.pictures->set_access_code(options.access_code, album_salt);
    }
    if (!options.archive)
        return;

    valid = valid && QDir().mkpath(small_photos()) && QDir().mkpath(standard())
        && QDir().mkpath(album_dir + QStringLiteral("photos"));
    if (options.pictures)
        valid = valid && options.pictures->write_standard_pictures(standard());
    standard_folder_text = standard();
    VIC2_BASE &archive = current_archive();
    // Emptied before rows are added: add_photos and add_person count on from the rows present, and
    // the first must be row 0.
    archive.clear(0);
    archive.root_dir = album_dir;
    // The length includes the closing '/': "/tmp/x/Album/" gives 13, so cutting that many
    // characters off a full path leaves the relative one.
    archive.root_length = int(album_dir.size());
    archive.root_parent_dir = parent_dir;
    // Needed before add_photos, which finds where to write small photos through this folder.
    archive.small_photo_dir = small_photos();
    archive.standard_dir = standard();
    archive.access_salt = album_salt;
    add_photos(Photo::with_small_photo, options.photos);
    for (int i = 0; i < options.persons; ++i)
        add_person(QStringLiteral("person %1").arg(i));
    // Small photos are numbered from 1, so three photos make 1.SPH to 3.SPH and the last number is
    // 3. add_photos does not raise it for rows added later.
    archive.last_small_photo_number
        = options.last_small_photo_number >= 0 ? options.last_small_photo_number : options.photos;
    // Zeroed last, so that the rows just made do not count as unsaved changes.
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
}

FixtureAlbum::~FixtureAlbum()
{
    if (options.archive)
        current_archive().clear(0);
    if (!options.access_code.isEmpty() && options.pictures)
        options.pictures->remove_access_code();
    if (options.writes_small_photos)
        written_small_photos.clear();
    program_settings().show_secret_files = saved_show_secret_files;
    standard_folder_text = saved_standard_folder;
    // The temporary folder is deleted only after this body, when the members go, so the settings
    // no longer name it by then.
    set_album_and_library(saved_album_folder, saved_library_folder);
}

QString FixtureAlbum::photo_path(int row) const
{
    return album_dir + QStringLiteral("photos/p%1.jpg").arg(row);
}

QString FixtureAlbum::small_photo_path(int row) const
{
    // A row in the archive answers with its own stored name; for one not there yet, the name
    // add_photos would give is used, such as 5.SPH for row 4.
    const VIC2_ELEMENT *element = archive_row(1, row);
    if (element)
        return current_archive().small_photo_dir + element->small_photo_name;
    return small_photos() + QStringLiteral("%1.SPH").arg(row + 1);
}

int FixtureAlbum::add_photos(Photo kind, int count)
{
    VIC2_BASE &archive = current_archive();
    const int first = archive.lists[1].row_count();
    for (int row = first; row < first + count; ++row) {
        VIC2_ELEMENT photo;
        photo.reset_as(options.photo_title.arg(row), 1);
        photo.file_path = QStringLiteral("photos/p%1.jpg").arg(row);
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(row + 1);
        photo.main_photo = row;
        photo.secret = kind == Photo::secret ? 1 : 0;
        photo.illustration_only = kind == Photo::illustration ? 1 : 0;
        // Appended before the paths are asked for, so that small_photo_path finds the row.
        archive.append_row(1, photo);
        const QString path = photo_path(row);
        const QString small_photo = small_photo_path(row);
        make_folder_of(path);
        make_folder_of(small_photo);
        // Once valid is false no further files are written, though the rows are still added, so
        // row numbers stay as expected.
        if (kind == Photo::unreadable)
            valid = valid && write_bytes(path, "not a picture");
        else if (kind != Photo::file_gone)
            valid = valid
                && (options.pictures ? options.pictures->write_photo(path, row) : !make_file(path).isEmpty());
        if (kind == Photo::with_small_photo || kind == Photo::secret || kind == Photo::illustration)
            valid = valid
                && (options.pictures ? options.pictures->write_small_photo(small_photo, row)
                                     : !make_file(small_photo).isEmpty());
    }
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    return first;
}

int FixtureAlbum::add_photo(const QString &name, const QImage &picture, bool coded, bool secret)
{
    const QString relative = QStringLiteral("photos/") + name;
    const QString path = album_dir + relative;
    make_folder_of(path);
    // Needs the picture layer: without it there is no file and the Album turns invalid, but the
    // row is still added and returned.
    if (!options.pictures || !options.pictures->write_picture(path, picture, coded)) {
        // A full disk, most likely: said here, not left to a puzzling failure later.
        qWarning("FixtureAlbum: could not write %s", qPrintable(path));
        valid = false;
    }
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT photo;
    photo.reset_as(name, 1);
    photo.file_path = relative;
    photo.coded = coded ? 1 : 0;
    photo.secret = secret ? 1 : 0;
    const int row = archive.lists[1].row_count();
    photo.main_photo = row;
    archive.append_row(1, photo);
    archive.change_count = 0;
    return row;
}

int FixtureAlbum::add_person(const QString &title, int main_photo)
{
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT person;
    person.reset_as(title, 1);
    const int row = archive.lists[7].row_count();
    // Row 0 is a real photo; only negative values mean none. The photo row must already exist, as
    // it is indexed directly below.
    if (main_photo >= 0) {
        person.main_photo = main_photo;
        person.add_reference(1, main_photo);
        // Refers to the person's row before it exists; the append below must follow with no other
        // row of list 7 between.
        archive.lists[1].rows[main_photo].add_reference(7, row);
    }
    archive.append_row(7, person);
    archive.change_count = 0;
    return row;
}

int FixtureAlbum::add_file_row(int list, const QString &title, const QString &file)
{
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT element;
    element.reset_as(title, list);
    element.file_path = file;
    valid = valid && write_bytes(album_dir + file, "kelvara test file");
    const int row = archive.lists[list].row_count();
    archive.append_row(list, element);
    archive.change_count = 0;
    return row;
}

QStringList row_titles(int list)
{
    QStringList titles;
    for (int row = 0; row < row_count(list); ++row)
        titles << row_title(list, row);
    return titles;
}

bool copy_folder_tree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    // Hidden entries are asked for by name, since the iterator would otherwise pass over them.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            // QFile::copy never overwrites, so a file already at the target also ends the copy.
            // What was copied before stays.
            return false;
        }
    }
    return true;
}

std::unique_ptr<FixtureAlbum> load_sample_album()
{
    AlbumOptions options;
    // The sample lies beside the tests in the source tree (cleaned by text: tests/data may not exist).
    options.copy_of = QDir::cleanPath(QStringLiteral(KELVARA_TEST_DATA "/../../examples/class-album"));
    auto album = std::make_unique<FixtureAlbum>(options);
    // The sample keeps its information file in the Album folder itself, not in the library folder
    // that info_file() names. On failure the Album is destroyed on return, which restores the
    // folder settings.
    if (!album->is_valid()
        || read_archive_file(current_archive(), album->album() + QStringLiteral("Zelvo.klv")) != 1)
        return nullptr;
    // With the archive option off, the constructor gave the archive no root, so it is set here
    // once the reading is done.
    current_archive().root_dir = album->album();
    current_archive().root_length = int(album->album().size());
    drop_attached_file_index();
    return album;
}

} // namespace fixture
