// What the pages of the connection editor ask of the window: the window's own share, and the
// work of the other pages, which the window hands on.

#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/servicetab/servicetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/listbox.h"
#include "shell/windows/grapheditorwindows.h"
#include "texts/catalogue_texts.h"

// ---- The window

LBIEMV &TFormADD_EImage::main_list()
{
    // The same widget comes back whichever page shows it: PlaceFileList hands it to the connect
    // tab when state.editor_page is 1 and to the file list tab otherwise, so callers need not ask
    // where it sits.
    return *file_list_widget;
}

void TFormADD_EImage::show_page(int page)
{
    ShowPage(page);
}

void TFormADD_EImage::update_connect_tab_visibility(bool list_empty)
{
    UpdateConnectTabVisibility(list_empty);
}

// More than a query: a true answer has already told the user, so ask once per command and return
// quietly on true.
bool TFormADD_EImage::attach_in_progress()
{
    return AttachInProgress();
}

void TFormADD_EImage::show_settings_page()
{
    // The options are loaded into the page even while the window is hidden; only the switch to
    // that page needs it visible.
    N58Click();
}

// ---- The main file list's events and commands

void TFormADD_EImage::list_click()
{
    // Runs the full click handling, which recounts marks and entries from the widget and then
    // brings state, pages and buttons in line with them.
    PanelMainList_1Click();
}

// Passing the window as sender marks a request made by code. With two or more entries marked, the
// handler returns at once, since no clicked line tells which one to keep; with one or none, it
// forwards a double click to the list box.
void TFormADD_EImage::open_current_entry()
{
    PanelMainList_1DblClick(this);
}

void TFormADD_EImage::mark_entries(int what)
{
    list_tab->mark_by(what);
}

void TFormADD_EImage::rename_current_file()
{
    list_tab->N46Click();
}

void TFormADD_EImage::show_file_properties()
{
    list_tab->N71Click();
}

void TFormADD_EImage::list_rows_by_path_kind(int path_kind)
{
    // The call needs a list to work with, but this one is dropped on return, so the caller gets no
    // rows back.
    LIST_BOX found;
    list_tab->ListRowsByPathKind(path_kind, found, true);
}

void TFormADD_EImage::choose_file_of_kind(int kind)
{
    // Starts from the left tree's folder and drops the returned path; choose_file is the variant
    // that takes a folder and returns the path.
    list_tab->ChooseFileOfKind(manager_page->left_tree_folder(), kind, true);
}

void TFormADD_EImage::edit_list_in_graphic_editor()
{
    // The window passes itself as the close receiver: graphic_editor_closed later rereads the left
    // folder if changes is above 0, and does nothing at 0.
    graphic_editor_windows().ge_edit_list_items(3, *file_list_widget, this, t_graficheskij_redaktor);
}

// ---- The file manager

QString TFormADD_EImage::left_tree_folder() const
{
    return manager_page->left_tree_folder();
}

bool TFormADD_EImage::go_to_folder_of(const QString &path)
{
    return manager_page->go_to_folder_of(path);
}

int TFormADD_EImage::collect_folder_files(int mode, std::vector<QString> &paths)
{
    return manager_page->CollectFolderFiles(mode, paths);
}

void TFormADD_EImage::update_file_manager_buttons()
{
    manager_page->UpdateFileManagerButtons();
}

// Covers three pages but not the file manager's own buttons, which update_file_manager_buttons
// refreshes.
void TFormADD_EImage::update_page_buttons()
{
    copy_page->update_folder_buttons();
    connect_page->update_mark_items();
    list_tab->update_search_buttons();
}

void TFormADD_EImage::show_file_list_sheet()
{
    manager_page->show_file_list_sheet();
}

bool TFormADD_EImage::file_list_sheet_shown() const
{
    return manager_page->file_list_sheet_shown();
}

void TFormADD_EImage::show_copy_sheet()
{
    manager_page->show_copy_sheet();
}

void TFormADD_EImage::offer_copy_sheet(bool offered)
{
    manager_page->offer_copy_sheet(offered);
}

bool TFormADD_EImage::copy_sheet_offered() const
{
    return manager_page->copy_sheet_offered();
}

// ---- The file list

int TFormADD_EImage::build_file_list()
{
    return list_tab->BuildFileList();
}

void TFormADD_EImage::offer_subfolder_listing(bool offered)
{
    list_tab->offer_subfolder_listing(offered);
}

void TFormADD_EImage::list_folder_with_subfolders()
{
    manager_page->show_file_list_sheet();
    list_tab->BuildFileList(1, true);
}

void TFormADD_EImage::show_search_panel()
{
    // The panel belongs to the file list tab, so its sheet must be in front for the panel to be
    // seen.
    manager_page->show_file_list_sheet();
    list_tab->show_search_panel();
}

void TFormADD_EImage::search_file_lists()
{
    list_tab->SpeedButton10Click();
}

void TFormADD_EImage::search_list_by_pattern()
{
    list_tab->SB_autoClick();
}

void TFormADD_EImage::offer_copy_items(int marked, bool copy_files, bool copy_folder)
{
    list_tab->offer_copy_items(marked, copy_files, copy_folder);
}

// ---- The copy panel

QString TFormADD_EImage::target_tree_folder() const
{
    return copy_page->target_tree_folder();
}

void TFormADD_EImage::select_nearest_target_folder()
{
    copy_page->select_nearest_target_folder();
}

void TFormADD_EImage::refresh_target_folder(int which)
{
    copy_page->RefreshFolderView(which);
}

void TFormADD_EImage::list_target_folder()
{
    copy_page->DirectoryListBox2Change();
}

void TFormADD_EImage::stop_copy_listing()
{
    copy_page->stop_copy_listing();
}

void TFormADD_EImage::update_copy_panel()
{
    copy_page->UpdateCopyPanel();
}

void TFormADD_EImage::show_file_in_copy_panel(const QString &path)
{
    copy_page->show_file(path);
}

void TFormADD_EImage::show_renamed_file(int list, int row, const QString &old_path, const QString &new_path)
{
    copy_page->show_renamed_file(list, row, old_path, new_path);
}

void TFormADD_EImage::check_trees_after_folder_change()
{
    manager_page->CheckTreesAfterFolderChange();
}

QString TFormADD_EImage::choose_file(const QString &folder, int kind, bool go_to)
{
    return list_tab->ChooseFileOfKind(folder, kind, go_to);
}

void TFormADD_EImage::go_to_row_file(int list, int row)
{
    list_tab->GoToRowFile(list, row);
}

void TFormADD_EImage::refresh_row_titles()
{
    list_tab->RefreshRowTitles();
}

void TFormADD_EImage::replace_current_file()
{
    list_tab->N22Click();
}

void TFormADD_EImage::detach_marked_files(bool delete_files)
{
    list_tab->DetachMarkedFiles(delete_files);
}

// ---- The connect tab

void TFormADD_EImage::clear_current_entry_view()
{
    connect_page->ClearCurrentEntryView();
}

void TFormADD_EImage::show_entry_page(int page)
{
    connect_page->show_entry_page(page);
}

void TFormADD_EImage::navigate_list(int command)
{
    connect_page->NavigateList(command);
}

void TFormADD_EImage::update_attach_buttons()
{
    // Goes through the window's own function because that one tolerates a missing attacher, so
    // pages may ask before it is created.
    UpdateAttachButtons();
}

void TFormADD_EImage::attach_files(int mode)
{
    // Unlike the button update, this has no null check: the attacher must already exist.
    file_attacher->AttachFiles(mode);
}

// ---- The service tab

void TFormADD_EImage::hide_other_code()
{
    // Only withdraws the offer. The next list click makes it again if exactly one entry is marked
    // and its file's upper-cased extension is EIM, as for scan.eim.
    service_page->offer_other_code(false);
}
