#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "fileservice/pagestate/fileservicestate.h"
#include "model/inexactdate.h"

// What the connect page, the file properties and the file service's pop-up menus ask of the
// window beyond what every page asks: the file strip as connecting changes it, what the menus
// read and do, and the windows of other parts opened through the window. The window implements
// it when it hosts the connect page; tests give a stand-in.
class ConnectPageHost : public FileServiceHost
{
public:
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
    // The same for rows deleted in this order (each list's highest first), a window refreshing
    // its strip's lines once at the end.
    virtual void renumber_file_lists_after_deletes(const std::vector<std::pair<int, int>> &deleted)
    {
        for (const auto &[list, row] : deleted)
            renumber_file_lists_after_delete(list, row);
    }
    // The file left the disk: it leaves the file lists and the strips.
    virtual void remove_file_from_lists(const QString &path) = 0;
    // The files left the disk: each leaves them as remove_file_from_lists takes it, a window
    // taking them all in one pass over each list.
    virtual void remove_files_from_lists(const std::vector<QString> &paths)
    {
        for (const QString &path : paths)
            remove_file_from_lists(path);
    }
    // Rows deleted with their files, in this order, and the files that went: the lists renumber,
    // then the files leave them, as renumber_file_lists_after_deletes and then
    // remove_files_from_lists leave them; a window refreshes only the strip's lines that stay.
    virtual void forget_deleted_files(const std::vector<std::pair<int, int>> &deleted,
                                      const std::vector<QString> &gone)
    {
        renumber_file_lists_after_deletes(deleted);
        remove_files_from_lists(gone);
    }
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
