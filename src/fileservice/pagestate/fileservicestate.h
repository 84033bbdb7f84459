#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"

struct VIC2_DATE;

// The state of the file service window that its pages read and change: the lists page, the copy
// page and the reference tab live in the window and take this state by reference. The window
// owns the one instance for the whole run; the initial values are those of a fresh run.
struct FileServiceState
{
    // Modes: 0 lists, 1 search, 2 connect, 3 references, 4 copy, 5 service.
    int file_service_mode = 1;
    int lists_page_list = 19; // the list and row shown on the lists page
    int lists_page_row = 0;
    int current_file_list = 1; // the archive row of the current file; list 0: not connected
    int current_file_row = 0;
    QString current_file_path; // the current file's full path
    bool copy_page_shown = false; // the copy sub-page is the shown page of the service mode
    bool strip_clicks_suppressed = false; // a click in the file strip does nothing
    bool content_shown = false; // the page area may be shown
};

// One file of the files tab as the pages see it: its kind (1 photo .. 5 text, or the list it is
// connected in), its row (list 0: not connected) and its full path in its real case.
struct FileServiceEntry
{
    int kind = 0;
    int list = 0;
    int row = 0;
    QString path;

    bool operator==(const FileServiceEntry &) const = default;
};

// What the pages ask of the window that hosts them: switching its mode, the files tab's folder
// and files, and the work of the window's other pages. The window implements it; tests give a
// stand-in.
class FileServiceHost
{
public:
    virtual ~FileServiceHost() = default;

    // ---- The window
    virtual void set_file_service_mode(int mode) = 0;
    // The page area is hidden while a page rebuilds it and shown again afterwards.
    virtual void set_page_area_visible(bool visible) = 0;
    // The Album settings were shown while the title panel of the settings page is visible: its
    // picture, the album kind and the window's caption are applied again.
    virtual void reapply_album_kind() = 0;
    // The start-up photo: marked as changed; written from the Album's main photo.
    virtual void mark_startup_photo_changed() = 0;
    virtual void save_startup_photo() = 0;
    // The connect page's automatic-reference rows, and emptying that list.
    virtual const LIST_BOX &auto_reference_rows() const = 0;
    virtual void clear_auto_reference_list() = 0;

    // ---- The files tab
    // Shows the file of a row selected in its folder; a negative mode keeps the window's mode.
    virtual void show_row_file(int list, int row, int mode) = 0;
    virtual QString files_tab_folder() const = 0; // the current folder, ending with '/'
    virtual int files_tab_subfolder_count() const = 0;
    virtual bool search_results_shown() const = 0;
    // The desktop or the user-folder button of the files tab is pressed.
    virtual bool user_folder_button_pressed() const = 0;
    // The files the strip shows after filtering, and the marked ones (collected afresh).
    virtual std::vector<FileServiceEntry> shown_files() const = 0;
    virtual std::vector<FileServiceEntry> marked_files() = 0;
    virtual void mark_all_files() = 0; // every entry of the strip, then the strip's click
    // The current folder's files changed on disk: the files tab reads them again.
    virtual void files_tab_folder_changed() = 0;
    virtual void go_to_folder(const QString &folder) = 0;
    // Adds a folder to the history of last copies and connections.
    virtual void remember_folder(const QString &folder) = 0;
    // Opens the search window for one connected file; its answer comes back through
    // CopyPage::take_target_search_result.
    virtual void find_file_for_copy_target() = 0;

    // ---- The file strip (the window's list of the shown files) as the connect page changes it
    // The strip's own share of a click: its selection handled and the marked files collected.
    virtual void strip_handle_click() = 0;
    // The window's share after a click: its selection and file buttons, its caption, the copy
    // page and the reference panel refreshed.
    virtual void strip_click_refresh_window() = 0;
    // Mode 1 selects the entry at index, 2 none, 3 the current entry again; then the strip's
    // click handling runs. The current entry's index (-1 none).
    virtual void reselect_in_strip(int mode, int index) = 0;
    virtual int strip_current_index() const = 0;
    virtual void unmark_all_files() = 0;
    // The file is now connected as (list, row): the window's file lists record it and the
    // strip's entry shows "[+]" and the row's title. False when the strip does not show it.
    virtual bool show_file_connected(const QString &path, int list, int row) = 0;
    // Row `row` of `list` was deleted: the file lists and the strips renumber their entries
    // (the deleted row's file becomes a plain file).
    virtual void renumber_file_lists_after_delete(int list, int row) = 0;
    // The file left the disk: it leaves the file lists and the strips.
    virtual void remove_file_from_lists(const QString &path) = 0;
    // The current entry's line, after its row's title changed.
    virtual void set_current_entry_text(const QString &text) = 0;
    virtual void update_file_buttons() = 0;
    // The strip entry of a file gets (list, row) and its path again and reloads its thumbnail.
    virtual void refresh_strip_entry(const QString &path, int list, int row) = 0;
    virtual void strip_double_click() = 0; // the current entry in the quick viewer

    // ---- What the pop-up menus read and do
    // History 0: the viewed folders; 1: the folders of last copies and connections.
    virtual QStringList folder_history(int history) const = 0;
    virtual QStringList drive_list() const = 0; // "-": a separator
    // The current folder's files before the filter (the strip shows the filtered part).
    virtual std::vector<FileServiceEntry> current_folder_files() const = 0;
    // Codes 1..5 of the file filter; 0 and 77 the whole list again.
    virtual void filter_file_list(int code) = 0;
    // The files of the folder alone (0), with its sub-folders (1), or by the pressed button (-1).
    virtual void show_folder_files(int kind) = 0;
    // The lists page (lists mode) or the reference page (references mode) shows a list.
    virtual void show_list_on_page(int list) = 0;
    virtual QStringList copy_target_subfolders() const = 0;
    virtual void set_copy_target(const QString &folder) = 0;
    // The service mode on its copy page.
    virtual void show_copy_page() = 0;

    // ---- Windows of other parts that the connect page opens through the window
    // The date editor, with or without time of day, the date's name fixed (0) or editable (1).
    virtual bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) = 0;
    // The rotate window on a file, on a photo row's picture, or on the set of marked photos
    // (paths with their photo rows or -1); true with the written file's path when it rotated.
    virtual bool rotate_file(const QString &path, QString &written) = 0;
    virtual bool rotate_row_image(int photo_row, QString &written) = 0;
    virtual bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows) = 0;
    // The graphic editor on a copy of the strip's entries; the number of files it wrote, or -1
    // while it is still open (it then tells ConnectPage::after_graphic_editor itself).
    virtual int edit_strip_in_graphic_editor() = 0;
    virtual void leave_file_service(bool check) = 0;
    virtual void open_list_editor(int list, int row) = 0;
};
