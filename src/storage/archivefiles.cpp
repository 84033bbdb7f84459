/*
 * Works out where an Album's folders and information file lie, and writes that file. The
 * command-line arguments become a StartFolders, START.pth may name another Album folder, and
 * setup_program_paths spreads the result over archive_folders(), the folder keys and the current
 * archive. The saves fall back on archive_folders() when the archive has no file path yet, so the
 * setup has to come before them. child_folder and archive_root_of hold the naming rules the others
 * lean on. A dated copy uses the same writer by swapping the archive's path for the length of one
 * write.
 */
#include "storage/archivefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/userinterface.h"
#include "model/waitcursor.h"
#include "storage/albumfolders.h"
#include "storage/albumlock.h"
#include "storage/cp1251.h"
#include "storage/derivedrepair.h"
#include "storage/infofile.h"
#include "storage/pathtexts.h"
#include "storage/safefilewrite.h"
#include "storage/textfiles.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

// close_archive_on_exit sets program_closing before it clears the archive, and application_ending
// after the leftover small photos are deleted, just before the application quits.
int program_closing = 0;
int application_ending = 0;

namespace {
const QChar slash = QLatin1Char('/');
const QString start_path_file_name = QStringLiteral("START.pth");
const QString klv_mask = QStringLiteral("*.klv");

QString without_trailing_slash(const QString &text)
{
    QString t = text;
    // The size test keeps a lone "/" whole, so the root does not turn into an empty text.
    while (t.size() > 1 && t.endsWith(slash))
        t.chop(1);
    return t;
}

// A path given on the command line or in "START.pth", made absolute from base.
QString absolute_folder_text(const QString &path, const QString &base)
{
    if (path.isEmpty())
        return QString();
    // cleanPath drops the final slash as well as the dots, so as_folder_text has to come after it:
    // "Albums/../X" taken from "/home" gives "/home/X/".
    const QString absolute = QDir::isRelativePath(path) ? QDir(base).absoluteFilePath(path) : path;
    return as_folder_text(QDir::cleanPath(absolute));
}

bool is_library_folder_name(const QString &component)
{
    // Components come from a split at '/', so the constant is compared without a final slash of
    // its own.
    return component.compare(without_trailing_slash(library_folder_name), Qt::CaseInsensitive) == 0;
}

// The request is a flag in the program settings, reached by reference. An ordinary save passes
// false and leaves it set; the dated copy passes true and uses it up.
void refresh_main_window_when_asked(bool clear_flag)
{
    int &pending = program_settings().video_refresh_pending;
    if (pending == 0)
        return;
    emit storage_window_requests().refresh_main_window();
    if (clear_flag)
        pending = 0;
}
} // namespace

// ---------------------------------------------------------------- folders

QString parent_of_folder(const QString &folder)
{
    // The final slash goes first, so that the folder part is what lies before the last name and
    // not the folder itself.
    const QString f = without_trailing_slash(clean_path(folder));
    if (f.isEmpty() || f == QString(slash))
        return QString();
    return folder_part_of(f);
}

QString child_folder(const QString &folder, const QString &name)
{
    const QString base = as_folder_text(folder);
    const QString wanted = without_trailing_slash(name);
    const QDir dir(base);
    if (dir.exists()) {
        const QStringList children = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        // An exact match wins over a sibling that differs only in case. Where only "___lib"
        // exists, asking for "___Lib" gives "___lib/", so no second folder is made on a file
        // system that tells case apart.
        if (!children.contains(wanted))
            for (const QString &child : children)
                if (child.compare(wanted, Qt::CaseInsensitive) == 0)
                    return base + child + slash;
    }
    return base + wanted + slash;
}

QString archive_root_of(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString absolute
        = clean_path(QDir::isRelativePath(path) ? QDir::current().absoluteFilePath(path) : path);
    const QString folder = folder_part_of(absolute);
    // The Album holds the library; a file anywhere inside the library (a backup, a dated copy)
    // belongs to the Album that holds it.
    const QStringList parts = folder.split(slash);
    // The search runs from the end, so the innermost library folder decides.
    // "/a/___Lib/Backup/x.klv" splits into "", "a", "___Lib", "Backup", ""; the match is at 2, and
    // the two parts before it join to "/a/".
    for (qsizetype i = parts.size() - 1; i >= 0; --i)
        if (is_library_folder_name(parts[i]))
            return parts.mid(0, i).join(slash) + slash;
    return folder;
}

int lib_folder_level(const QString &path)
{
    // The library is tested first: a dated-copy folder that lies outside a library gives 0, not 2.
    if (!path_is_under_folder(library_folder_name, folder_part_of(path)))
        return 0;
    return path_is_under_folder(dated_copy_folder_name, folder_part_of(path)) ? 2 : 1;
}

// ---------------------------------------------------------------- start folder

StartFolders start_folders_from_arguments(const QStringList &arguments, const QString &current_folder)
{
    StartFolders folders;
    // The program's own entry is dropped, so the sizes below count only what the user gave. With
    // "A" and "B/x.klv" given in "/w", the start folder becomes "/w/A/" and the named folder
    // "/w/B/".
    const QStringList given = arguments.mid(1);
    QString text;
    if (given.size() == 1) {
        text = given[0];
    } else if (given.size() == 2) {
        folders.info_file_named = 1;
        folders.named_info_file = clean_path(
            QDir::isRelativePath(given[1]) ? QDir(current_folder).absoluteFilePath(given[1]) : given[1]);
        folders.named_info_folder = folder_part_of(folders.named_info_file);
        folders.named_small_photo_dir = child_folder(
            child_folder(folders.named_info_folder, library_folder_name), small_photo_folder_name);
        folders.info_file_name = name_part_of(folders.named_info_file);
        text = given[0];
    } else {
        text = current_folder;
    }
    folders.start_folder = absolute_folder_text(text, current_folder);
    // Without a start folder the library folder stays empty too, and is not built from an empty
    // base.
    if (!folders.start_folder.isEmpty())
        folders.library_folder = child_folder(folders.start_folder, library_folder_name);
    return folders;
}

StartFolders start_folders_from_command_line()
{
    return start_folders_from_arguments(QCoreApplication::arguments(), QDir::currentPath());
}

QString album_folder_from_start_path(const QString &start_folder)
{
    if (start_folder.isEmpty())
        return start_folder;
    const QString line = first_line_of_file(as_folder_text(start_folder) + start_path_file_name);
    // A missing file reads as an empty line here, so both cases fall back to the start folder.
    // Otherwise "../Album" read in "/a/start/" gives "/a/Album/".
    if (line.trimmed().isEmpty())
        return start_folder;
    // The line names a folder whether or not it ends with a separator.
    return absolute_folder_text(line, start_folder);
}

// folders is a copy, so the changes below do not reach the caller. Without a start argument the
// small photos come from the library folder, which is what load_archive_keeping_folder gets. The
// name in start.info_file_name is not read here: the saves take theirs from
// folders.info_file_name.
void setup_program_paths(ArchiveFolders folders, const StartFolders &start)
{
    VIC2_BASE &archive = current_archive();
    archive.standard_dir = child_folder(folders.library_folder, standard_folder_name);
    if (start.info_file_named) {
        archive.small_photo_dir = start.named_small_photo_dir;
        folders.album_folder = start.named_info_folder;
    } else {
        archive.small_photo_dir = child_folder(folders.library_folder, small_photo_folder_name);
    }
    if (!folders.album_folder.isEmpty())
        folders.album_folder = as_folder_text(folders.album_folder);
    if (!folders.library_folder.isEmpty())
        folders.library_folder = as_folder_text(folders.library_folder);
    // Published before the calls that take no arguments, which can learn of the new folders only
    // through shared state.
    set_archive_folders(folders);
    default_work_folder();

    standard_folder_text = archive.standard_dir;
    archive.standard_dir = standard_folder();
    archive.small_photo_dir = clean_path(archive.small_photo_dir);

    archive.root_parent_dir = parent_of_folder(folders.album_folder);
    archive.root_dir = folders.album_folder;
    // The keys are read, changed in one field and set again, so the others keep their values.
    ArchiveFolderKeys keys = archive_folder_keys();
    keys.album_library_folder
        = archive.root_dir.isEmpty() ? QString() : child_folder(archive.root_dir, library_folder_name);
    set_archive_folder_keys(keys);
    setup_file_lib_folders();
}

// ---------------------------------------------------------------- saving

int save_info_file(VIC2_BASE &archive)
{
    // The path filled in here stays in the archive, so later saves go to the same file.
    if (archive.info_file_path.isEmpty())
        archive.info_file_path
            = clean_path(as_folder_text(archive_folders().library_folder) + archive_folders().info_file_name);
    return write_archive_file(archive, archive.info_file_path);
}

void recount_last_small_photo_number(VIC2_BASE &archive)
{
    if (!small_photo_recount_pending)
        return;
    // The flag falls before the count, so the next save does not scan again unless a new request
    // is made. The wait cursor lasts until the function returns.
    small_photo_recount_pending = 0;
    const CursorWait cursor;
    archive.last_small_photo_number = highest_small_photo_number(archive);
}

int save_current_archive()
{
    // An Album opened without its access code is only viewed: its information file stays as read.
    if (block_write_without_access_code())
        return 0;
    VIC2_BASE &archive = current_archive();
    const QString default_path
        = clean_path(as_folder_text(archive_folders().library_folder) + archive_folders().info_file_name);
    // Refusing to write an empty archive returns 0, the same answer as a failed write.
    if (archive.is_empty()
        && !ask_custom_captioned(2, t_zapisat_pustoj_albom, t_otmena,
                                 t_v_baze_dannyh_otsutstvuet_kakaya_libo_informaciya_zapisyvat, QString()))
        return 0;
    // Tests the name, not the whole path, so a path that holds only a folder also gets the
    // default.
    if (name_part_of(archive.info_file_path).isEmpty())
        archive.info_file_path = default_path;
    refresh_main_window_when_asked(false);
    // Has to come before the write, so that the archive is written with the recounted number.
    recount_last_small_photo_number(archive);
    // Only a successful write moves the held Albums to this file; the written event goes out
    // either way.
    const int written = write_archive_file(archive, archive.info_file_path);
    // The Albums the program holds follow the file its saves write.
    if (written)
        album_saved_to(archive.info_file_path);
    // The windows save the start-up photo after every save.
    emit archive_events().written(&archive);
    return written;
}

void save_dated_copy()
{
    VIC2_BASE &archive = current_archive();
    // Starting from the Album's root keeps copies in its own library even when the open file is
    // itself a backup: "/a/___Lib/Backup/x.klv" leads to "/a/___Lib/_архив_KLV_/".
    const QString folder = child_folder(
        child_folder(archive_root_of(archive.info_file_path), library_folder_name), dated_copy_folder_name);
    const QString suffix = QStringLiteral(".") + archive_extension;
    QString name = make_timestamp_text_with_time(suffix);

    // Both counts are taken before the derived data is refreshed and put back at the end, also
    // after a cancelled dialog. With 5 unsaved changes the count is 5 again after the copy, so the
    // exit still asks about them.
    const ChangeCount change_count = archive.change_count;
    const int stored_list_count = archive.stored_list_count;
    refresh_derived_data(archive);
    QDir().mkpath(folder);

    UserInterface *ui = installed_user_interface();
    // name goes in as the suggested timestamp and comes back as the chosen path. Without an
    // installed user interface no copy is written.
    if (ui && ui->choose_save_file(folder, t_fajly_arhiva_klv, klv_mask, name)) {
        // A copy: the archive goes on belonging to its own information file.
        const QString own_path = archive.info_file_path;
        // save_info_file writes wherever this field points. It is restored by hand, so a return
        // added before that would leave the archive tied to the copy.
        archive.info_file_path = name;
        refresh_main_window_when_asked(true);
        save_info_file(archive);
        archive.info_file_path = own_path;
    }
    archive.change_count = change_count;
    archive.stored_list_count = stored_list_count;
}

// ---------------------------------------------------------------- text files

QString first_line_of_file(const QString &path)
{
    QStringList lines;
    // Covers a file that gave no lines, for which first() would have nothing to return.
    if (read_text_file_lines(path, lines) < 1)
        return QString();
    return lines.first();
}

int write_lines_to_file(const QString &path, const QStringList &lines)
{
    // Everything is encoded in memory before the file is touched, so a letter that fails in the
    // last line leaves the old file as it was. "a" and "b" become "a\nb\n" and the result is 2.
    QByteArray bytes;
    for (const QString &line : lines) {
        QByteArray encoded;
        if (!text_to_cp1251(line, &encoded)) {
            show_message(QStringLiteral(
                             "Текст не записан: в нём есть буквы, которых нет в кодировке Windows-1251.\n\n")
                         + path);
            return 0;
        }
        bytes += encoded;
        bytes += '\n';
    }
    // Unlike the encoding failure above, a failed write shows no message here; the caller has only
    // the 0.
    if (!write_file_safely(path, bytes))
        return 0;
    return int(lines.size());
}
