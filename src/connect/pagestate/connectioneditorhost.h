#pragma once

#include <QString>

#include <vector>

class LBIEMV;

// What the pages of the connection editor ask of the window that hosts them: the window's own
// share (its pages, the main file list they share) and the work of its other pages, which the
// pages never reach themselves. The window implements it.
class ConnectionEditorHost
{
public:
    virtual ~ConnectionEditorHost() = default;

    // ---- The window
    // The main file list: the file manager's file list on page 0, the connect tab's on page 1.
    virtual LBIEMV &main_list() = 0;
    virtual void show_page(int page) = 0; // 0 the file manager, 1 the connect tab, 2 the service tab
    // The connect tab is offered while the main file list has entries.
    virtual void update_connect_tab_visibility(bool list_empty) = 0;
    // True, after telling the user, while the batch connect dialog attaches files.
    virtual bool attach_in_progress() = 0;
    virtual void show_settings_page() = 0; // "Настройки подключения" of the list menus

    // ---- The main file list's events and commands, wherever they are offered
    virtual void list_click() = 0; // a click on the list: marks, current entry and pages follow
    virtual void open_current_entry() = 0; // as a double click on the list does
    // The marks of the "Отметить ..." items: 0 all, 1 none, 2 the rows, 3 the free files,
    // 4 the photos, 5 the other files.
    virtual void mark_entries(int what) = 0;
    virtual void rename_current_file() = 0;
    virtual void show_file_properties() = 0;
    virtual void list_rows_by_path_kind(int path_kind) = 0;
    virtual void choose_file_of_kind(int kind) = 0; // from the left folder
    virtual void edit_list_in_graphic_editor() = 0;

    // ---- The file manager: the left tree and the sheets beside it
    virtual QString left_tree_folder() const = 0;
    // The left tree goes to the file's folder; false, after telling the user, when it is gone.
    virtual bool go_to_folder_of(const QString &path) = 0;
    virtual int collect_folder_files(int mode, std::vector<QString> &paths) = 0;
    virtual void update_file_manager_buttons() = 0;
    // The buttons of the file list, the copy panel and the connect tab's menu that follow the
    // marks and the folders.
    virtual void update_page_buttons() = 0;
    virtual void show_file_list_sheet() = 0;
    virtual bool file_list_sheet_shown() const = 0;
    virtual void show_copy_sheet() = 0;
    virtual void offer_copy_sheet(bool offered) = 0;
    virtual bool copy_sheet_offered() const = 0;

    // ---- The file list
    virtual int build_file_list() = 0; // the left folder's files, collected and filtered again
    virtual void offer_subfolder_listing(bool offered) = 0;
    // The folder menu's searches, run by the file list: the left folder listed with all its
    // sub-folders, the search panel shown, the file lists searched, the list searched by a name
    // pattern.
    virtual void list_folder_with_subfolders() = 0;
    virtual void show_search_panel() = 0;
    virtual void search_file_lists() = 0;
    virtual void search_list_by_pattern() = 0;
    // The file list's menu items that copy the marked files (with marked entries) or the left
    // folder.
    virtual void offer_copy_items(int marked, bool copy_files, bool copy_folder) = 0;

    // ---- The copy panel
    virtual QString target_tree_folder() const = 0;
    virtual void select_nearest_target_folder() = 0;
    virtual void refresh_target_folder(int which) = 0; // CopyPanel::RefreshFolderView
    virtual void list_target_folder() = 0;
    virtual void stop_copy_listing() = 0;
    virtual void update_copy_panel() = 0;
    virtual void show_file_in_copy_panel(const QString &path) = 0;
    virtual void show_renamed_file(int list, int row, const QString &old_path, const QString &new_path) = 0;
    // After the copy panel made a folder: both trees stay on folders that exist.
    virtual void check_trees_after_folder_change() = 0;

    // ---- The file list's share in the connect tab's commands
    // A file of a kind chosen from disk (FileListTab::ChooseFileOfKind): the path, or empty.
    virtual QString choose_file(const QString &folder, int kind, bool go_to) = 0;
    // Entry index takes the row, or a free file's path (FileListTab::UpdateListEntry).
    virtual void update_list_entry(int index, int list, const QString &path, int row) = 0;
    virtual void go_to_row_file(int list, int row) = 0; // the file manager on the row's file
    // The titles the file list keeps of its rows read again after titles changed.
    virtual void refresh_row_titles() = 0;
    // The current row's file replaced by another (FileListTab::N22Click).
    virtual void replace_current_file() = 0;
    // "Отключить от Альбома" (the marked rows leave the archive) and, with delete_files,
    // "Удалить файл" (their files go to the trash first) (FileListTab::DetachMarkedFiles).
    virtual void detach_marked_files(bool delete_files) = 0;

    // ---- The connect tab
    virtual void clear_current_entry_view() = 0;
    // The current entry's page: 0 "Подключение/редактирование", 1 "Дополнительно" on
    // "Свойства файла", 2 "Многостраничное фото".
    virtual void show_entry_page(int page) = 0;
    virtual void navigate_list(int command) = 0; // 0 first, 1 previous, 2 next, 3 last
    virtual void show_marked_count() = 0; // "Отмечено" and the marked count
    virtual void update_attach_buttons() = 0;
    virtual void attach_files(int mode) = 0; // FileAttacher::AttachFiles

    // ---- The service tab
    virtual void hide_other_code() = 0; // the page "Другой код доступа" is not offered
};
