/*
 * Implements the host interface through which the connect page, the file properties and the menus
 * reach the file service window. Most methods pass the call on to the window, its strip, its pages
 * or the shared editor windows. A few translate on the way: history numbers, a negative folder
 * kind and the current mode are resolved here, so the callers need not know the window's members.
 */
#include <QToolButton>

#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicehosts.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "shell/commandwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

// The window's answers to the connect page, the file properties and the pop-up menus.

namespace {

// Gathers the entries in the history's own order; history_menu turns the order round for display.
QStringList history_entries(const FolderHistory &history)
{
    QStringList entries;
    for (const QString &folder : history.entries())
        entries.append(folder);
    return entries;
}

} // namespace

void FileServiceWindowHost::strip_handle_click()
{
    window.take_strip_selection();
}

void FileServiceWindowHost::strip_click_refresh_window()
{
    window.refresh_after_strip_click();
}

// file_filter_menu calls this with mode 1 and the index of the file to select again, or with mode
// 2 and 0 when there is no such file.
void FileServiceWindowHost::reselect_in_strip(int mode, int index)
{
    window.reselect_in_strip(mode, index);
}

int FileServiceWindowHost::strip_current_index() const
{
    return window.file_strip->current_index();
}

void FileServiceWindowHost::unmark_all_files()
{
    window.file_strip->unmark_all();
}

bool FileServiceWindowHost::show_file_connected(const QString &path, int list, int row)
{
    return window.show_file_connected(path, list, row);
}

void FileServiceWindowHost::renumber_file_lists_after_delete(int list, int row)
{
    window.renumber_file_lists_after_delete(list, row);
}

// Takes the deleted rows as pairs of list and row in one call, where the method above takes a
// single row.
void FileServiceWindowHost::renumber_file_lists_after_deletes(const std::vector<std::pair<int, int>> &deleted)
{
    window.renumber_file_lists_after_deletes(deleted);
}

void FileServiceWindowHost::remove_file_from_lists(const QString &path)
{
    window.remove_file_from_lists(path);
}

void FileServiceWindowHost::remove_files_from_lists(const std::vector<QString> &paths)
{
    window.remove_files_from_lists(paths);
}

// Passes both sides of a deletion together: the rows removed from the lists and the paths of the
// files that are gone.
void FileServiceWindowHost::forget_deleted_files(const std::vector<std::pair<int, int>> &deleted,
                                                 const std::vector<QString> &gone)
{
    window.forget_deleted_files(deleted, gone);
}

void FileServiceWindowHost::set_current_entry_text(const QString &text)
{
    window.file_strip->set_current_entry_text(text);
}

void FileServiceWindowHost::update_file_buttons()
{
    window.update_file_buttons();
}

void FileServiceWindowHost::refresh_strip_entry(const QString &path, int list, int row)
{
    window.refresh_strip_entry(path, list, row);
}

void FileServiceWindowHost::strip_double_click()
{
    window.Panel_IEMV_SE_mainDblClick();
}

// 0 gives the viewed folders, any other number the folders of copies and connections.
QStringList FileServiceWindowHost::folder_history(int history) const
{
    return history_entries(history == 0 ? window.view_history : window.connection_history);
}

// Returned by value, so drives_menu can cut the trailing separator lines from its copy without
// changing the window's drives.
QStringList FileServiceWindowHost::drive_list() const
{
    return window.drives.lines;
}

// Reads the window's sef_shown_list entries; file_filter_menu counts them to decide which of its
// lines are enabled.
std::vector<FileServiceEntry> FileServiceWindowHost::current_folder_files() const
{
    return sef_entries(window.file_lists[sef_shown_list]);
}

void FileServiceWindowHost::filter_file_list(int code)
{
    window.filter_file_list(code);
}

// A negative kind leaves the choice to the sub-folders button: checked takes the files of the
// whole tree, unchecked those of the folder alone. Kinds from 0 up go to fill_file_list unchanged.
void FileServiceWindowHost::show_folder_files(int kind)
{
    if (kind < 0)
        kind = window.Panel_FILES_IN_PATH->SB_files_in_sub_path->isChecked() ? strip_tree_files
                                                                             : strip_folder_files;
    window.fill_file_list(kind);
}

// The mode decides which page receives the list; in modes other than these two the call does
// nothing. The lists page is given -1 in place of a row.
void FileServiceWindowHost::show_list_on_page(int list)
{
    if (window.state.file_service_mode == file_service_lists)
        window.lists_page->show_list_on_lists_page(list, -1);
    else if (window.state.file_service_mode == file_service_references)
        window.reference_tab->show_chosen_list(list);
}

// A copy of the copy page's list, so the menu's indexes stay valid while set_copy_target changes
// the target.
QStringList FileServiceWindowHost::copy_target_subfolders() const
{
    return window.copy_page->target_subfolders;
}

void FileServiceWindowHost::set_copy_target(const QString &folder)
{
    window.copy_page->set_copy_target(folder);
}

void FileServiceWindowHost::show_copy_page()
{
    window.set_file_service_mode(file_service_copy);
}

bool FileServiceWindowHost::edit_date(VIC2_DATE &date, bool with_time, int name_mode)
{
    return list_edit_windows().edit_date(date, with_time, name_mode, t_data);
}

// The result comes back in two parts: the return value, and written, which is handed to the editor
// to fill in.
bool FileServiceWindowHost::rotate_file(const QString &path, QString &written)
{
    return graphic_editor_windows().rotate_file(path, written, t_povorot_izobrazheniya);
}

bool FileServiceWindowHost::rotate_row_image(int photo_row, QString &written)
{
    return graphic_editor_windows().rotate_row_image(photo_row, written, t_povorot_izobrazheniya);
}

bool FileServiceWindowHost::rotate_file_set(const QStringList &paths, const std::vector<int> &rows)
{
    return graphic_editor_windows().rotate_file_set(paths, rows, t_povorot_izobrazheniya);
}

// Returns at once with -1, which is not a count of changes. Passing this lets the editor report
// back to the host later.
int FileServiceWindowHost::edit_strip_in_graphic_editor()
{
    // The editor stays open beside the file service; its closing tells graphic_editor_closed.
    graphic_editor_windows().ge_edit_list_items(0, *window.file_strip, this, t_graficheskij_redaktor);
    return -1;
}

// The second half of edit_strip_in_graphic_editor: the connect page gets the editor's number of
// changes here, not from that call's return value.
void FileServiceWindowHost::graphic_editor_closed(int changes)
{
    window.connect_page->after_graphic_editor(changes);
}

void FileServiceWindowHost::leave_file_service(bool check)
{
    window.leave_file_service(check);
}

void FileServiceWindowHost::open_list_editor(int list, int row)
{
    list_edit_windows().open_list_editor(list, row, t_polnyj_redaktor_spiskov);
}
