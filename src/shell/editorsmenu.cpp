/*
 * Builds the editors menu and its second menu, runs the chosen line and carries out the commands
 * that do more than open a window. editors_menu_command and additional_editors_menu fill the same
 * shared menu in turn, get the chosen id from show_menu1 and switch on it; lines that open a
 * window pass their caption on to it. Reading an information file through the dialog sets
 * archive_read_with_dialog, which makes write_information_file_command ask before it replaces a
 * file. Making standard rows, erasing backups and reading another file stop first at an access
 * code check.
 */
#include "shell/maincommands.h"

#include <QDir>
#include <QFileInfo>

#include <array>

#include "archive/standardrows.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/dropdownmenu.h"
#include "shell/commandwindows.h"
#include "shell/heartbeat.h"
#include "shell/startarchive.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/archiveopening.h"
#include "storage/backups.h"
#include "storage/derivedrepair.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

namespace {

// The first entry is also the list that standard_rows_command goes to when the current list is
// empty or none is current, so the order matters.
constexpr std::array<int, 5> default_reference_lists{7, 8, 10, 11, 12};
constexpr int standard_rows_threshold = 10;
constexpr int wrap_path_length = 64;

// Menu ids of the editors menu and its second menu.
enum EditorsMenuId {
    // Zero must stay free: chosen_menu1_caption takes it as no line chosen.
    id_main_editor = 1,
    id_album_editor = 8,
    id_compose_lists = 2,
    id_copy_files = 3,
    id_connect_files = 4,
    id_set_references = 5,
    id_write_file = 9,
    id_more = 10,
    id_read_file = 14,
    id_coding_window = 81,
    id_full_list_editor = 82,
    id_full_connection_editor = 83,
    id_erase_backups = 84,
    id_graphic_editor = 88,
    id_access_code = 90,
    id_standard_rows = 99,
};

// File service modes and top-bar sub-modes of the menu lines.
constexpr int mode_lists = 0, mode_search = 1, mode_connect = 2, mode_references = 3;
constexpr int keep_mode = -1;
constexpr int sub_lists_only = 1, sub_ends_on_copy_page = -100, sub_search_connect_references = 3,
              sub_search_references = 4, sub_access_code = 5;
constexpr int access_code_flag = 100;

int default_reference_rows()
{
    int rows = 0;
    for (const int list : default_reference_lists)
        rows += row_count(list);
    return rows;
}

// The one photo the graphic editor opens on from the main window: the current row's main
// photo, else the Album's, else the last photo; -1 when there is none.
int graphic_editor_photo()
{
    const int list = main_current_list;
    int photo = -1;
    // Only lists from 1 to page_sets_list are asked for a main photo of the current row; with
    // another list current the search starts at the title row.
    if (list > 0 && list <= page_sets_list)
        photo = row_main_photo(list, main_current_row);
    if (photo < 0)
        photo = row_main_photo(title_list, 0);
    if (photo < 0)
        photo = last_row_index(1);
    // Whichever step gave the number, it must still name an existing row of the photo list.
    return photo < 0 || !row_exists(photo_list, photo) ? -1 : photo;
}

QString backup_folder_of_album()
{
    // A folder that is set wins; otherwise the backups lie two levels below the Album's root, in
    // the library folder.
    if (!backup_folder.isEmpty())
        return backup_folder;
    return child_folder(child_folder(current_archive().root_dir, library_folder_name), backup_folder_name);
}

// Deletes the files of a folder and the folder; what cannot be deleted stays and is reported
// by the deletion itself.
void delete_folder_with_files(const QString &folder)
{
    QDir dir(folder);
    // Hidden and system files are listed too, since rmdir removes only an empty folder and one
    // file left over would keep it. Subfolders are not listed, so a folder that has any stays,
    // without its files.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files)
        remove_file(dir.filePath(name));
    QDir().rmdir(folder);
}

} // namespace

void MainCommands::open_file_service_on_title_row(int mode, int sub_mode, int flag, const QString &caption)
{
    file_service_windows().open_file_service(title_list, 0, mode, sub_mode, flag, caption);
}

void MainCommands::open_graphic_editor(const QString &caption)
{
    const int photo = graphic_editor_photo();
    // Cleared even when no photo is found, so the editor does not meet rows left from earlier
    // work; it then opens with photo -1 and an empty set.
    work_row_set.clear();
    if (photo >= 0)
        work_row_set.add(photo_list, photo);
    graphic_editor_windows().ge_open(1, 1, photo, 1, caption);
}

void MainCommands::erase_backups()
{
    if (block_write_without_access_code())
        return;
    Heartbeat &beat = heartbeat();
    // Switched off until the end of the command. Nothing returns between here and the last line,
    // so it is switched on again also when the user answers no; a return added in between would
    // leave it off.
    beat.mosaic_enabled = 0;
    write_backup_copy();
    emit rebuild_mosaic_sources();
    const QString folder = backup_folder_of_album();
    // The question names the folder and comes up only when the folder exists.
    if (QFileInfo(folder).isDir() && ask_yes_no(t_udalit_backup + folder))
        delete_folder_with_files(folder);
    beat.mosaic_enabled = 1;
}

void MainCommands::read_another_information_file()
{
    // Another information file read without a code would let the Album be written over.
    if (block_edit_without_access_code() || !open_archive_dialog())
        return;
    emit show_title();
    // From now on the Album in memory may come from another file than the one read at the start,
    // so write_information_file_command asks before writing until a save succeeds.
    archive_read_with_dialog = 1;
    emit refresh_main_window();
}

void MainCommands::editors_menu_command()
{
    // The list's name is set from the text catalogue each time the menu is opened, replacing the
    // name it had; an archive without this list is passed over.
    if (VIC2_OBJECT *templates = archive_list(page_templates_list))
        templates->name = t_shablony_stranic;

    clear_menu1();
    // Offered while the five default lists together have few rows: with 9 rows the line is shown,
    // with 10 it is not.
    if (default_reference_rows() < standard_rows_threshold) {
        add_menu1_item(t_sozdat_standartnyj_nabor_strok_dlya_zelva, id_standard_rows);
        add_menu1_separator();
    }
    add_menu1_item_styled(t_sostavlenie_spiskov, 1, id_compose_lists, 1);
    add_menu1_item_styled(t_kopirovanie_fajlov_3, 1, id_copy_files, 1);
    add_menu1_item_styled(t_podklyuchenie_fajlov_ustanovka_ssylok, 1, id_connect_files, 1);
    add_menu1_item_styled(t_ustanovka_ssylok_2, 1, id_set_references, 1);
    add_menu1_separator();
    add_menu1_item(t_osnovnoj_redaktor, id_main_editor);
    add_menu1_separator();
    add_menu1_item(t_zapisat_fajl_alboma, id_write_file);
    add_menu1_separator();
    add_menu1_item(t_dopolnitelno_3, id_more);

    const int chosen = show_menu1(t_vyzov_redaktora);
    // Taken right after the choice, because the caption is looked up among the lines of the menu
    // just shown and additional_editors_menu fills that menu anew.
    const QString caption = chosen_menu1_caption(chosen);
    switch (chosen) {
    case id_main_editor:
        file_service_windows().open_file_service_at(title_list, 0, 0, caption);
        break;
    case id_compose_lists:
        open_file_service_on_title_row(mode_lists, sub_lists_only, 0, caption);
        break;
    case id_copy_files:
        open_file_service_on_title_row(mode_search, sub_ends_on_copy_page, 0, caption);
        break;
    case id_connect_files:
        open_file_service_on_title_row(mode_connect, sub_search_connect_references, 0, caption);
        break;
    case id_set_references:
        open_file_service_on_title_row(mode_references, sub_search_references, 0, caption);
        break;
    case id_write_file:
        write_information_file_command();
        break;
    case id_more:
        additional_editors_menu();
        break;
    case id_standard_rows:
        standard_rows_command();
        break;
    default:
        break;
    }
}

// Writes the Album to the file read at the start. An Album that came through the dialog is written
// only after the user agrees; otherwise it is saved without a question. Derived data is refreshed
// before the questions, so that happens even when the user then cancels.
void MainCommands::write_information_file_command()
{
    VIC2_BASE &archive = current_archive();
    refresh_derived_data(archive);
    close_wait();
    // Empty when there is no start object; the archive then keeps its own info_file_path.
    const QString path_read_at_start = start ? start->path_read_at_start : QString();

    if (archive_read_with_dialog) {
        QString prefix;
        if (archive.archive_program_kind != program_kind()) {
            const int kind = archive.archive_program_kind;
            // A kind outside the table of names is shown as its number, which also keeps the index
            // in range.
            const QString kind_name = kind >= 0 && kind < int(archive_kind_names.size())
                ? archive_kind_names[size_t(kind)]
                : QString::number(kind);
            prefix = t_byl_prochitan_fajl_drugogo_tipa + kind_name + QStringLiteral(")\n");
        }
        // For a file from outside the archive's folder this question comes first; a refusal here
        // or at the next question leaves info_file_path and the flag as they were.
        if (!path_is_inside_archive_folder(archive.info_file_path)
            && !ask_custom_plain(t_prochitan_fajl_ne_iz_papki_arhiva_korrektnaya_zapis_nevozmozhna,
                                 t_prodolzhit, t_otmena))
            return;
        // A path of 64 characters still stands on one line; from 65 on it is wrapped for the
        // message.
        const QString path = path_read_at_start.size() > wrap_path_length ? wrapped_text(path_read_at_start)
                                                                          : path_read_at_start;
        if (!ask_custom_plain(prefix + t_zamenit_suschestvuyuschij_fajl + path, t_zapisat_fajl, t_otmena))
            return;
    }

    // The target is the file read at the start, not the one picked in the dialog: with A read at
    // the start and B through the dialog, the path is set back to A before the save.
    if (!path_read_at_start.isEmpty())
        archive.info_file_path = path_read_at_start;
    // The writer reports a failed write; the question stays for the next try.
    if (save_current_archive())
        archive_read_with_dialog = 0;
}

void MainCommands::standard_rows_command()
{
    if (block_edit_without_access_code())
        return;
    if (!ask_custom_plain(t_sozdat_standartnyj_nabor_strok
                              + t_shkola_sportzal_klassnye_komnaty_odnoklassniki_prepodavateli
                              + t_1_klass_11_klass,
                          t_sozdat_standartnyj_nabor, t_otmena))
        return;
    offer_standard_lists();
    // A reference, so the assignment below changes main_current_list itself, before the list
    // buttons get their captions and the window goes to the row.
    int &list = main_current_list;
    // Counted after the standard lists were offered, so a current list that has just got its first
    // rows stays current.
    if (list <= 0 || row_count(list) == 0)
        list = default_reference_lists[0];
    emit set_list_button_captions();
    shell_windows().go_to_row(list, 0);
}

void MainCommands::additional_editors_menu()
{
    const VIC2_BASE &archive = current_archive();
    const int list = main_current_list;

    clear_menu1();
    // The line for the access code appears only in an Album that counts secret file rows.
    if (archive.secret_file_rows != 0)
        add_menu1_item(t_kod_rasshifrovki_sekretnyh_izobrazhenij, id_access_code);
    add_menu1_item(t_redaktor_albomov_2, id_album_editor);
    // Enabled when a list that graphic_editor_photo can ask is current, or when there are photos
    // at all. With such a list current but no photo in the Album the line is still enabled, and
    // the editor opens with photo -1.
    add_menu1_item_enabled(t_graficheskij_redaktor,
                           (list > 0 && list <= page_sets_list) || row_count(photo_list) > 0,
                           id_graphic_editor);
    add_menu1_separator();
    // The full editors and the erasing of backups appear only with this switch on; their cases
    // below are reached through these lines.
    if (show_full_editors) {
        add_menu1_item(t_kodirovanie_izobrazhenij, id_coding_window);
        add_menu1_item(t_polnyj_redaktor_spiskov, id_full_list_editor);
        add_menu1_item(t_polnyj_redaktor_podklyucheniya_fajlov, id_full_connection_editor);
        add_menu1_item(t_steret_informaciyu_vmeste_s_kodom, id_erase_backups);
        add_menu1_separator();
    }
    add_menu1_item(t_prochitat_fajl_informacii, id_read_file);

    const int chosen = show_menu1(t_dopolnitelnye_redaktory);
    const QString caption = chosen_menu1_caption(chosen);
    switch (chosen) {
    case id_access_code:
        open_file_service_on_title_row(keep_mode, sub_access_code, access_code_flag, caption);
        break;
    case id_album_editor:
        // The list is the one current before the menu was shown, while the row is read now, after
        // the choice.
        album_windows().open_album_editor_for_row(list, main_current_row, caption);
        break;
    case id_graphic_editor:
        open_graphic_editor(caption);
        break;
    case id_coding_window:
        connect_windows().show_coding_window_default(caption);
        break;
    case id_full_list_editor:
        list_edit_windows().open_list_editor_current(caption);
        break;
    case id_full_connection_editor:
        connect_windows().open_connection_editor_at(0, 0, caption);
        break;
    case id_erase_backups:
        erase_backups();
        break;
    case id_read_file:
        read_another_information_file();
        break;
    default:
        break;
    }
}
