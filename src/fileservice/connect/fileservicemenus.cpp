/*
 * Builds the file service's pop-up menus, shows the one asked for and carries out the chosen line.
 * file_service_menu picks a helper by kind; the helper fills a MENU_POP_UP_2, waits in show, then
 * acts through the host or the connect page and returns the chosen id. Ids are either list
 * numbers, fixed codes or an entry's index plus one, which keeps 0 free for no choice. The choice
 * is carried out before the id is returned, so a caller must not repeat the action.
 */
#include "fileservice/connect/fileservicemenus.h"

#include <QDir>
#include <QStandardPaths>

#include <array>

#include "fileservice/connect/connectpage.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "services/editstringinputs.h"
#include "services/popupmenulines.h"
#include "shell/windows/listeditwindows.h"
#include "storage/drives.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The list numbers serve as line ids in three menus, in this order. is_menu_list accepts the same
// set, so a list added here appears in those menus and is accepted as their answer.
constexpr std::array<int, 5> menu_lists{person_list, group_list, school_list, school_years_list, event_list};
constexpr int longest_caption = 90;
constexpr int subfolder_lines = 29;
// Must differ from 0, which means no choice, and from the filter menu's other ids 1 to 7.
constexpr int all_files_id = 77;

bool is_menu_list(int list)
{
    return std::find(menu_lists.begin(), menu_lists.end(), list) != menu_lists.end();
}

// A special folder the platform names and the disk has; "" for none.
QString special_folder(QStandardPaths::StandardLocation location)
{
    // Qt may name a standard folder that was never created, so its existence is checked as well.
    const QString path = QStandardPaths::writableLocation(location);
    return !path.isEmpty() && QDir(path).exists() ? as_folder_text(path) : QString();
}

int subject_lists_menu(FileServiceState &state, ConnectPageHost &host)
{
    MENU_POP_UP_2 menu;
    for (const int list : menu_lists)
        menu.add_item(list, list_name(list));
    const int chosen = menu.show(0);
    // The id is returned in any mode, but a list is shown just in the two modes whose pages have a
    // place for one.
    if (is_menu_list(chosen)
        && (state.file_service_mode == lists_mode || state.file_service_mode == references_mode))
        host.show_list_on_page(chosen);
    return chosen;
}

int special_folders_menu(ConnectPageHost &host)
{
    // Linux has one pictures and one video folder, and no favourites: those lines stay disabled.
    struct Line
    {
        int id;
        QString caption;
        QString folder;
    };
    // Display order and ids are independent: the ids are matched again after the choice, so lines
    // can be moved without changing what they open. An empty folder disables its line.
    const std::array<Line, 8> lines{{
        {1, t_moi_dokumenty, special_folder(QStandardPaths::DocumentsLocation)},
        {3, t_moi_risunki_1, special_folder(QStandardPaths::PicturesLocation)},
        {7, t_moi_risunki_2, QString()},
        {6, t_moya_muzyka, special_folder(QStandardPaths::MusicLocation)},
        {5, t_moe_video_1, special_folder(QStandardPaths::MoviesLocation)},
        {8, t_moe_video_2, QString()},
        {9, t_papka_polzovatelya, special_folder(QStandardPaths::HomeLocation)},
        {4, t_izbrannoe, QString()},
    }};
    MENU_POP_UP_2 menu;
    for (const Line &line : lines) {
        if (line.id == 9)
            menu.add_separator();
        menu.add_item_enabled(line.id, line.caption, line.folder.isEmpty() ? 0 : 1);
    }
    const int chosen = menu.show(0);
    for (const Line &line : lines)
        if (line.id == chosen && !line.folder.isEmpty())
            host.go_to_folder(line.folder);
    return chosen;
}

int history_menu(int history, ConnectPageHost &host)
{
    const QStringList entries = host.folder_history(history);
    MENU_POP_UP_2 menu;
    // Runs from the last entry to the first, while the id keeps the entry's own position: three
    // entries give the ids 3, 2, 1, and choosing 3 opens entries[2].
    for (int i = int(entries.size()) - 1; i >= 0; --i)
        menu.add_item(i + 1, history_entry_caption(entries[i]));
    const int chosen = menu.show(0);
    if (chosen >= 1 && chosen <= entries.size())
        host.go_to_folder(entries[chosen - 1]);
    return chosen;
}

int drives_menu(ConnectPageHost &host)
{
    QStringList entries = host.drive_list();
    // Lines starting with a dash stand for separators; trailing ones are dropped so that the menu
    // does not end in one.
    while (!entries.isEmpty() && entries.last().startsWith(dash_text))
        entries.removeLast();
    MENU_POP_UP_2 menu;
    // Separators use up an index too: a drive, a dash line and a drive give the ids 1 and 3, and 3
    // leads back to entries[2]. A drive that is not ready is listed but disabled.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(dash_text))
            menu.add_separator();
        else
            menu.add_item_enabled(i + 1, entries[i], drive_ready(entries[i]) ? 1 : 0);
    }
    const int chosen = menu.show(0);
    if (chosen >= 1 && chosen <= entries.size() && !entries[chosen - 1].startsWith(dash_text))
        host.go_to_folder(as_folder_text(entries[chosen - 1]));
    return chosen;
}

int file_filter_menu(FileServiceState &state, ConnectPageHost &host)
{
    int connected = 0;
    int not_connected = 0;
    int photos = 0;
    int videos = 0;
    int others = 0;
    const std::vector<FileServiceEntry> files = host.current_folder_files();
    for (const FileServiceEntry &entry : files) {
        (entry.list != 0 ? connected : not_connected) += 1;
        // A connected file counts under the list it is connected in, an unconnected one under its
        // file kind; what is neither photo nor video goes to the others.
        const int kind = entry.list != 0 ? entry.list : entry.kind;
        (kind == photo_list ? photos : kind == video_list ? videos : others) += 1;
    }
    MENU_POP_UP_2 menu;
    menu.add_item_enabled(all_files_id, t_vse_fajly_2, files.empty() ? 0 : 1);
    menu.add_item_enabled(1, t_tolko_podklyuchennye_k_albomu, connected > 0 ? 1 : 0);
    menu.add_item_enabled(2, t_tolko_ne_podklyuchennye, not_connected > 0 ? 1 : 0);
    menu.add_separator();
    menu.add_item_enabled(3, t_tolko_foto, photos > 0 ? 1 : 0);
    menu.add_item_enabled(4, t_tolko_video, videos > 0 ? 1 : 0);
    menu.add_item_enabled(5, t_tolko_drugie_fajly, others > 0 ? 1 : 0);
    menu.add_separator();
    // Nothing of the window decides when these two apply: they stay disabled.
    menu.add_item_enabled(6, t_fajly_v_papke, 0);
    menu.add_item_enabled(7, t_fajly_v_papke_i_vo_vseh_vlozhennyh_papkah_2, 0);
    const int chosen = menu.show(0);
    // Leaves before the file list or the selection is touched when nothing was chosen.
    if (chosen == 0)
        return 0;
    // Counted before the file list is changed below, so it tells how many files were marked when
    // the line was chosen.
    const int marked = int(host.marked_files().size());
    if (chosen == all_files_id)
        host.show_folder_files(-1);
    else if (chosen >= 1 && chosen <= 5)
        host.filter_file_list(chosen);
    else if (chosen == 6 || chosen == 7)
        host.show_folder_files(chosen - 6);
    // With exactly one file marked, its path is looked up in the newly shown files, since its
    // position may have changed. The index stays -1 when the filter left the file out, or when
    // none or several were marked, and the strip then gets the call with mode 2.
    int index = -1;
    if (marked == 1) {
        const std::vector<FileServiceEntry> shown = host.shown_files();
        for (int i = 0; i < int(shown.size()); ++i)
            if (shown[std::size_t(i)].path == state.current_file_path)
                index = i;
    }
    if (index >= 0)
        host.reselect_in_strip(1, index);
    else
        host.reselect_in_strip(2, 0);
    return chosen;
}

int subfolders_menu(ConnectPageHost &host)
{
    const QStringList folders = host.copy_target_subfolders();
    if (folders.isEmpty())
        return 0;
    MENU_POP_UP_2 menu;
    const int lines = qMin<int>(subfolder_lines, int(folders.size()));
    for (int i = 0; i < lines; ++i) {
        QString caption = blank_text + name_part_of(trim_folder_path(folders[i]));
        // With 40 sub-folders the menu has 29 lines and the last one ends in the ellipsis, yet it
        // still chooses its own folder, folders[28]. With exactly 29 no ellipsis is added.
        if (i == subfolder_lines - 1 && folders.size() > subfolder_lines)
            caption += ellipsis_text;
        menu.add_item(i + 1, caption);
    }
    const int chosen = menu.show(0);
    if (chosen >= 1 && chosen <= lines)
        host.set_copy_target(folders[chosen - 1]);
    return chosen;
}

int add_row_menu(ConnectPage &connect)
{
    MENU_POP_UP_2 menu;
    for (const int list : menu_lists)
        menu.add_item_enabled(list, t_dobavit_iz_spiska + list_name(list) + quote_text,
                              row_count(list) > 0 ? 1 : 0);
    const int list = menu.show(0);
    // Covers 0 for no choice, and guards the single-row and picker branches below against an empty
    // list.
    if (!is_menu_list(list) || row_count(list) == 0)
        return list;
    // A single row needs no picker: a yes/no question names it, and row 0 is added on yes.
    if (row_count(list) == 1) {
        if (ask_yes_no(t_v_spiske_2 + list_name(list) + t_tolko_odna_stroka + row_title(list, 0)
                       + t_dobavit_dlya_avtomaticheskoj_ustanovki_ssylok))
            connect.add_auto_reference_row(list, 0);
        return list;
    }
    LIST_BOX rows;
    for (int row = 0; row < row_count(list); ++row)
        rows.add(list, row);
    // Filled in by the picker and used only when it returns true.
    int picked_list = 0;
    int picked_row = -1;
    if (list_edit_windows().pick_row_from_set_at(t_dobavit_stroku_v_spisok_avtomaticheskoj_ustanovki_ssylok, rows,
                                             0, picked_list, picked_row))
        connect.add_auto_reference_row(picked_list, picked_row);
    return list;
}

int create_row_menu(ConnectPage &connect)
{
    MENU_POP_UP_2 menu;
    for (const int list : menu_lists)
        menu.add_item(list, t_sozdat_stroku_v_spiske + list_name(list) + quote_text);
    const int list = menu.show(0);
    // The row just entered is taken to be the last of its list, so last_row_index must be read
    // after the input has succeeded.
    if (is_menu_list(list) && input_new_list_row(1, list))
        connect.add_auto_reference_row(list, last_row_index(list));
    return list;
}

} // namespace

QString history_entry_caption(const QString &entry)
{
    const QString key = folder_key(entry);
    QString caption = entry;
    const QString album_folder = archive_folders().album_folder;
    // Paths are compared by folder_key rather than as written. The first match wins, so an Album
    // folder that is also the desktop is shown as the Album folder. The checks for empty keep a
    // folder that is not set or not on the disk from matching an entry.
    if (!album_folder.isEmpty() && key == folder_key(album_folder))
        caption = open_bracket_blank_text + t_papka_alboma + blank_close_bracket_text;
    else if (const QString desktop = special_folder(QStandardPaths::DesktopLocation);
             !desktop.isEmpty() && key == folder_key(desktop))
        caption = open_bracket_blank_text + t_rabochij_stol + blank_close_bracket_text;
    else if (const QString home = special_folder(QStandardPaths::HomeLocation);
             !home.isEmpty() && key == folder_key(home))
        caption = open_bracket_blank_text + t_papka_polzovatelya + blank_close_bracket_text;
    // A path of 120 characters loses its first 30 and gets the ellipsis in front, so the result is
    // longer than 90 by that text; one of exactly 90 stays whole. The end is kept because it names
    // the folder itself.
    if (caption.size() > longest_caption)
        caption = ellipsis_text + caption.right(longest_caption);
    return caption;
}

int file_service_menu(int kind, FileServiceState &state, ConnectPageHost &host, ConnectPage &connect)
{
    switch (kind) {
    case menu_subject_lists:
        return subject_lists_menu(state, host);
    case menu_special_folders:
        return special_folders_menu(host);
    case menu_viewed_folders:
        return history_menu(0, host);
    case menu_connection_folders:
        return history_menu(1, host);
    case menu_drives:
        return drives_menu(host);
    case menu_file_filter:
        return file_filter_menu(state, host);
    case menu_copy_target_subfolders:
        return subfolders_menu(host);
    case menu_add_auto_reference_row:
        return add_row_menu(connect);
    case menu_create_auto_reference_row:
        return create_row_menu(connect);
    // An unknown kind, 13 for instance, gives the same 0 as a menu closed without a choice.
    default:
        return 0;
    }
}
