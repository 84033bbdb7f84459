#include "storage/archiveopening.h"

#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/waitwindow.h"
#include "storage/albumlock.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "storage/derivedrepair.h"
#include "storage/infofile.h"
#include "storage/opendialogs.h"
#include "storage/pathtexts.h"
#include "storage/textfiles.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

namespace {

const QString archive_file_pattern = QStringLiteral("*.klv;");

QString unreadable_file_text(const QString &path)
{
    return QStringLiteral("Файл информации не удалось открыть:\n\n") + path
        + QStringLiteral("\n\nФайл не прочитан, Альбом в памяти не изменён.");
}

} // namespace

void stop_media_and_close_wait()
{
    emit storage_window_requests().stop_media();
    emit storage_window_requests().stop_all_playback();
    close_wait();
}

int load_archive_keeping_folder(const QString &path)
{
    // The reader reports a damaged file itself; one that does not open is reported here.
    if (!file_opens(path, 0)) {
        show_message(unreadable_file_text(path));
        return 0;
    }
    // A file of an Album another program has open is not read (the user is told).
    if (!album_may_be_opened(path))
        return 0;
    const int result = read_archive_file(current_archive(), path);
    album_opening_ended(path, result != 0);
    if (result == 0)
        return 0; // the open archive, its folders and its change counts stay as they were

    // The archive read stays the Album folder's: its library is the one inside that folder.
    ArchiveFolders folders = archive_folders();
    folders.library_folder = child_folder(folders.album_folder, library_folder_name);
    setup_program_paths(folders);
    VIC2_BASE &archive = current_archive();
    archive.small_photo_dir = child_folder(archive_folders().library_folder, small_photo_folder_name);
    refresh_derived_data(archive);
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    return result;
}

int open_archive_dialog()
{
    if (current_archive().change_count != 0
        && ask_custom(4, t_prekratit_chtenie_zapisat_rezervnuyu_kopiyu_alboma, t_prodolzhit_chtenie,
                      t_dannye_byli_izmeneny_i_ne_zapisany_2)) {
        backup_current_archive();
        return 0;
    }
    const QString &library_folder = archive_folders().library_folder;
    const QString backups = library_folder.isEmpty()
        ? QString()
        : folder_part_of(as_folder_text(library_folder) + backup_prefix);
    QString path;
    if (!prepare_open_dialog(backups, t_fajly_arhiva_klv, archive_file_pattern, path))
        return 0;
    const int result = load_archive_keeping_folder(path);
    if (result != 0)
        program_settings().backups_enabled = 0;
    return result;
}

void install_common_utilities()
{
    static QMetaObject::Connection connection;
    if (connection)
        return;
    connection = QObject::connect(&archive_events(), &ArchiveEvents::read,
                                  [](const VIC2_BASE *) { collect_first_rows(); });
}
