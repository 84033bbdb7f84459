/*
 * Builds a throwaway Album on disk and turns the program's global state towards it: the folder
 * globals, the current archive and the access code. Tests then add rows, each addition writing a
 * picture or linking a person to one, and the destructor clears the archive and puts the folders
 * back. The archive is emptied, not saved, at both ends, so two fixtures cannot usefully overlap.
 */
#include "imagealbum.h"

#include <QDir>
#include <QFile>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/albumfolders.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "storage/programfolders.h"
#include "testpictures.h"

namespace fixture {

ImageAlbum::ImageAlbum()
{
    // Saved before the early return, because the destructor puts these back even when the
    // temporary folder failed.
    saved_album_folder = album_folder;
    saved_library_folder = library_folder;
    if (!temporary.isValid())
        return;
    album_dir = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    small_photo_dir = album_dir + QStringLiteral("___Lib/_SPH_/");
    standard_dir = album_dir + QStringLiteral("___Lib/_STD_/");
    // A failure here does not stop the constructor, so a test has to ask is_valid() first.
    valid = QDir().mkpath(small_photo_dir) && QDir().mkpath(standard_dir)
        && QDir().mkpath(album_dir + "photos");

    album_folder = album_dir;
    library_folder = album_dir + QStringLiteral("___Lib/");
    setup_file_lib_folders();

    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album_dir;
    archive.root_length = int(album_dir.size());
    archive.root_parent_dir = QDir(temporary.path()).canonicalPath() + QLatin1Char('/');
    archive.small_photo_dir = small_photo_dir;
    archive.standard_dir = standard_dir;
    archive.last_small_photo_number = 0;
    archive.change_count = 0;
    archive.small_photo_change_count = 0;

    // The placeholder pictures the person list and the photo list fall back on.
    valid = valid && write_qt_jpeg(solid_picture(60, 80, QColor(90, 90, 200)), standard_dir + "000_PPL_B.sph")
        && write_qt_jpeg(solid_picture(80, 60, QColor(200, 90, 90)), standard_dir + "000_PIC.sph");

    // Must come before any coded photo is added, since add_photo encodes with the key in force.
    album_salt = make_access_salt();
    set_access_code(code(), album_salt);
    show_secret_files = 1;
    written_small_photos.clear();
    small_photo_folder_check = 0;
    program_settings().file_messages_on = true;
    program_settings().background_small_photos = 1;
}

ImageAlbum::~ImageAlbum()
{
    remove_access_code();
    current_archive().clear(0);
    written_small_photos.clear();
    album_folder = saved_album_folder;
    library_folder = saved_library_folder;
    setup_file_lib_folders();
}

int ImageAlbum::add_photo(const QString &name, const QImage &picture, bool coded, bool secret)
{
    const QString relative = QStringLiteral("photos/") + name;
    const QString path = album_dir + relative;
    const bool written = coded ? write_coded_picture_file(picture, path, access_code_key(), 5)
                               : write_qt_jpeg(picture, path, 95);
    if (!written) // a full disk, most likely: said here, not left to a puzzling failure later
        qWarning("ImageAlbum: could not write %s", qPrintable(path));
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT photo;
    photo.reset_as(name, 1);
    photo.file_path = relative;
    photo.coded = coded ? 1 : 0;
    photo.secret = secret ? 1 : 0;
    // Taken before the append, so it is the index the new row will get: with two rows present the
    // photo becomes row 2 and names itself as its main photo.
    const int row = archive.lists[1].row_count();
    photo.main_photo = row;
    archive.append_row(1, photo);
    archive.change_count = 0;
    return row;
}

int ImageAlbum::add_person(const QString &title, int main_photo)
{
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT person;
    person.reset_as(title, 1);
    const int row = archive.lists[7].row_count();
    // A main_photo of 0 or more is used as an index unchecked, so that photo must already have
    // been added.
    if (main_photo >= 0) {
        person.main_photo = main_photo;
        person.add_reference(1, main_photo);
        archive.lists[1].rows[main_photo].add_reference(7, row);
    }
    archive.append_row(7, person);
    archive.change_count = 0;
    return row;
}

MessageScript::MessageScript()
{
    one_button_confirms = true;
    message_answer = false;
}

} // namespace fixture
