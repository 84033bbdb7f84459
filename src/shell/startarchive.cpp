#include "shell/startarchive.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStringList>

#include <utility>

#include "archive/archivefolders.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/editstringwindow.h"
#include "shell/paintedwait.h"
#include "storage/archivefiles.h"
#include "storage/archivestream.h"
#include "storage/backups.h"
#include "storage/filekinds.h"
#include "storage/filetransfer.h"
#include "storage/infofile.h"
#include "storage/standardpictures.h"
#include "texts/catalogue_texts.h"

namespace {

// The archive's own wording of a label wins; an archive without one takes the program's.
void share_label(QString &archive_label, QString &program_word)
{
    if (!archive_label.isEmpty())
        program_word = archive_label;
    else
        archive_label = program_word;
}

// A file that is not an Album's own has no title row: it gets one, linked with every row.
void add_title_row_to_foreign_archive()
{
    VIC2_BASE &archive = current_archive();
    QString title = archive.name;
    if (title.isEmpty())
        title = album_kind_title(archive.album_kind);
    archive.add_row(title_list, title, title_list, 1);
    {
        const CursorWait cursor;
        for (int list = 0; list < archive.lists.size(); ++list) {
            const int rows = archive.list_size(list);
            for (int row = 0; row < rows; ++row) {
                add_row_reference(list, row, title_list, 0);
                if (list != title_list || row != 0)
                    add_row_reference(title_list, 0, list, row);
            }
        }
    }
    show_message(QStringLiteral("Прочитан файл,\nне являющийся файлом Альбома.\nВозможны ошибки."));
}

// Copies of refused information files beside one another, at most.
constexpr int max_damaged_copies = 1000;

// How often the start's read lets the window's thread answer the window system: well within
// what a user notices, and seldom enough that the read hardly slows.
constexpr int turn_interval_ms = 10;

} // namespace

QString refused_file_text(const QString &path, const QString &copy, const QString &backups)
{
    QString text = t_informacionnyj_fajl_albuma + path + t_ne_prochitan;
    if (copy.isEmpty())
        text += t_sohranit_ego_kopiyu_ne_udalos;
    else
        text += t_ego_kopiya_sohranena_kak + copy + QStringLiteral("\n\n");
    text += t_prezhnie_kopii_albuma_lezhat_v_papke + backups + t_prochitat_ih_mozhno_komandoj
        + t_prochitat_fajl_informacii + t_vtoroe_menyu_redaktorov_sozdan_novyj_albom;
    return text;
}

QString keep_refused_file(const QString &path)
{
    // The copy is written under a temporary name and linked under its own only when whole; a
    // name that is taken meanwhile, or by an entry that does not show as a file (a link to
    // nothing), is never replaced: the next number is tried.
    const QString first = path + QStringLiteral(".damaged");
    for (int n = 0; n <= max_damaged_copies; ++n) {
        const QString copy = n == 0 ? first : first + QString::number(n);
        if (QFileInfo::exists(copy))
            continue;
        const TransferResult result = copy_file_into_place(path, copy, nullptr);
        if (result == TransferResult::done)
            return copy;
        if (result != TransferResult::exists)
            return QString();
    }
    return QString();
}

int StartArchive::read_start_path()
{
    return read_start_path_from(QCoreApplication::arguments());
}

int StartArchive::read_start_path_from(const QStringList &arguments)
{
    if (start_path_read)
        return archive_folders().album_folder.isEmpty() ? 0 : 1;
    start_path_read = 1;
    init_upper_table();

    start_folders = start_folders_from_arguments(arguments, QDir::currentPath());
    ArchiveFolders folders = archive_folders();
    folders.library_folder = start_folders.library_folder;
    if (start_folders.info_file_named)
        folders.info_file_name = start_folders.info_file_name;
    const QString start_folder = start_folders.start_folder;
    if (start_folder.isEmpty()) {
        message_box_styled(3, t_problemy_opredeleniya_tekuschego_kataloga, QString());
        folders.album_folder.clear();
        set_archive_folders(folders);
        return 0;
    }
    folders.album_folder = start_folder;
    // "START.pth" names the Album elsewhere; a line with or without a final separator names
    // that folder itself, so the library folder lies inside it either way.
    const QString redirected = album_folder_from_start_path(start_folder);
    if (redirected != start_folder) {
        folders.album_folder = redirected;
        folders.library_folder = child_folder(folders.album_folder, library_folder_name);
    }
    setup_program_paths(folders, start_folders);
    return 1;
}

void StartArchive::setup_start_tables()
{
    build_substitution_table();
    build_extension_tables();
    read_start_path();
    if (start_tables_built)
        return;
    start_tables_built = 1;
    clear_current_archive();
}

QString StartArchive::start_information_file_path() const
{
    const ArchiveFolders &folders = archive_folders();
    const QString in_album = folders.album_folder + folders.info_file_name;
    if (start_folders.info_file_named && !start_folders.named_info_file.isEmpty())
        return start_folders.named_info_file;
    if (QFileInfo::exists(in_album))
        return in_album;
    const QString in_library = folders.library_folder + folders.info_file_name;
    if (QFileInfo::exists(in_library))
        return in_library;
    return in_album;
}

int StartArchive::load_start_archive()
{
    if (archive_loaded != -1)
        return archive_loaded;
    setup_start_tables();
    VIC2_BASE &archive = current_archive();

    const QString path = start_information_file_path();
    int read = 0;
    if (QFileInfo::exists(path)) {
        const QScopedValueRollback<bool> during_read(reading, true);
        since_turn.invalidate();
        read = read_archive_file(archive, path, 0, 0);
    }
    // An erase for a new Album in an earlier run left its set-up to this start.
    archive.erased_for_new_album = false;
    if (read && !unlock_read_album()) {
        // Nothing of the Album stays in memory, and nothing is written to its folder.
        ended_without_album = 1;
        clear_current_archive();
        set_application_title();
        close_wait();
        archive_loaded = 0;
        return archive_loaded;
    }

    // The Album opened gets the program's standard pictures it lacks (a new Album all of them)
    // before anything looks for them. An Album viewed without its access code is not written to:
    // it gets them once its code is entered.
    put_back_program_pictures();
    QObject::disconnect(pictures_when_unlocked);
    if (editing_allowed == 0)
        pictures_when_unlocked
            = QObject::connect(&archive_events(), &ArchiveEvents::unlocked, [this](const VIC2_BASE *unlocked) {
                  if (unlocked != &current_archive() || editing_allowed == 0)
                      return;
                  QObject::disconnect(pictures_when_unlocked);
                  put_back_program_pictures();
              });

    if (read) {
        path_read_at_start = archive.info_file_path;
        share_label(archive.document_copy_label, document_copy_word);
        share_label(archive.documents_label, documents_word);
        // A file without a single row (an Album erased and written) is a new Album: the
        // first show sets it up as one, as for a folder without a file, and it is written then.
        read_new_album = archive_is_empty() ? 1 : 0;
        if (archive.list_size(title_list) == 0 && !read_new_album)
            add_title_row_to_foreign_archive();
    } else {
        // No file, or one the reader refused (it told the user why): a new archive at the
        // Album folder. A refused file is copied aside first, so that the first write of the
        // new archive cannot destroy what may still be mended by hand. A file refused because
        // memory ran out may well be whole: it stays as it is, and nothing is written over it.
        refused_for_memory = info_read_failure == info_read_out_of_memory ? 1 : 0;
        if (QFileInfo::exists(path) && !refused_for_memory) {
            refused_copy_path = keep_refused_file(path);
            QString backups = child_folder(archive_folders().library_folder, backup_folder_name);
            while (backups.endsWith(QLatin1Char('/')))
                backups.chop(1);
            show_message(refused_file_text(path, refused_copy_path, backups));
        }
        reset_to_folder(archive, archive_folders().album_folder);
        path_read_at_start = path;
        archive.info_file_path = path;
    }
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    document_links_changed = 1;
    archive.standard_dir = standard_folder();
    archive.small_photo_dir = child_folder(archive_folders().library_folder, small_photo_folder_name);
    close_wait();
    set_application_title();

    archive_loaded = read ? 1 : 0;
    return archive_loaded;
}

StartArchive::~StartArchive()
{
    QObject::disconnect(pictures_when_unlocked);
}

void StartArchive::put_back_program_pictures()
{
    const QString standard = standard_folder();
    if (!program_pictures_folder.isEmpty() && editing_allowed != 0)
        put_back_standard_pictures(program_pictures_folder, standard);
    video_picture_is_png = QFileInfo::exists(standard + QStringLiteral("000_video.png")) ? 1 : 0;
    if (!video_picture_is_png)
        video_placeholder_name = QStringLiteral("000_video.jpg").toUpper();
}

bool StartArchive::unlock_read_album()
{
    // 0 exactly when the code was not entered and the Album's setting forbids loading without it.
    if (update_secret_view_flags() != 0)
        return true;
    close_wait();
    // Until its code is given the Album goes unnamed: the windows' titles, which take the
    // program's title, name only the kind of Album.
    VIC2_BASE &archive = current_archive();
    const QString name = std::exchange(archive.name, QString());
    set_application_title();
    for (;;) {
        QString code;
        if (!edit_string_modal(-1, edit_string_code_mode, code, t_vvedite_kod_dostupa_2, t_ustanovit,
                               t_otmena))
            return false;
        if (code_entry && code_entry->enter_access_code(code)) {
            archive.name = name;
            set_application_title();
            return true;
        }
        show_message(t_vveden_oshibochnyj_kod);
    }
}

void StartArchive::take_turn_while_reading()
{
    if (!reading)
        return;
    if (since_turn.isValid() && since_turn.elapsed() < turn_interval_ms)
        return;
    answer_window_system();
    since_turn.start();
}

int StartArchive::write_new_archive()
{
    if ((archive_loaded != 0 && !read_new_album) || new_archive_written || refused_for_memory
        || ended_without_album)
        return 0;
    VIC2_BASE &archive = current_archive();
    if (archive.list_size(title_list) == 0)
        return 0;
    new_archive_written = 1;
    // Making the title row clears the archive, its file's path with it.
    if (archive.info_file_path.isEmpty())
        archive.info_file_path = path_read_at_start;
    const bool may_write
        = read_new_album || !QFileInfo::exists(path_read_at_start) || !refused_copy_path.isEmpty();
    const int written = may_write ? save_info_file(archive) : 0;
    if (written) {
        archive.change_count = 0;
        archive.small_photo_change_count = 0;
    } else {
        // Not written now: the exit asks to write it, so it is not lost unasked.
        mark_archive_changed();
    }
    return written;
}
