#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "fileservice/connect/connectpagehost.h"

// The file service window as the pages see it, for tests: a files tab showing one folder's files
// (looked up in the current archive's index of connected files) with marks, and a record of
// everything the pages asked of the window.
class FakeServiceHost : public ConnectPageHost
{
public:
    explicit FakeServiceHost(FileServiceState &state);

    FileServiceState &state;

    // ---- The files tab
    QString folder; // ends with '/'
    std::vector<FileServiceEntry> files; // what the strip shows
    std::vector<int> marks; // indexes into files
    bool results_shown = false;
    bool user_button = false;
    // Shows a folder: its files are read, none is marked.
    void show_folder(const QString &path);
    // Marks one file by its name (the current file too) or several; false when it is not shown.
    bool mark(const QString &name);
    void mark_also(const QString &name);

    // ---- What the pages asked
    QList<int> modes;
    QStringList calls; // "show_row_file l r m", "go_to_folder p", "remember_folder p", "folder_changed",
                       // "page_area 0/1", "album_kind", "startup_changed", "startup_saved",
                       // "auto_cleared", "find_target"
    LIST_BOX automatic_rows;
    QList<int> marked_counts; // the number of files each marked_files() gave, in order

    void set_file_service_mode(int mode) override;
    void set_page_area_visible(bool visible) override;
    void reapply_album_kind() override;
    void mark_startup_photo_changed() override;
    void save_startup_photo() override;
    const LIST_BOX &auto_reference_rows() const override { return automatic_rows; }
    void clear_auto_reference_list() override;
    void show_row_file(int list, int row, int mode) override;
    QString files_tab_folder() const override { return folder; }
    int files_tab_subfolder_count() const override;
    bool search_results_shown() const override { return results_shown; }
    bool user_folder_button_pressed() const override { return user_button; }
    std::vector<FileServiceEntry> shown_files() const override { return files; }
    std::vector<FileServiceEntry> marked_files() override;
    void mark_all_files() override;
    void files_tab_folder_changed() override;
    void go_to_folder(const QString &path) override;
    void remember_folder(const QString &path) override;
    void find_file_for_copy_target() override;

    // ---- The strip as the connect page changes it
    int current = -1; // the strip's current entry
    QStringList history_view; // the folder histories and the drives the menus offer
    QStringList history_connected;
    QStringList drives;
    std::vector<FileServiceEntry> folder_files; // before the filter; empty: the shown files
    QStringList subfolders;
    // Runs the strip's click handling of the pages (Panel_IEMV_SE_mainClick), when set.
    std::function<void()> on_strip_click;
    // The answers of the other windows' stand-ins.
    bool date_answer = false;
    VIC2_DATE *date_to_give = nullptr;
    bool rotate_answer = false;
    int graphic_editor_answer = -1;

    void strip_handle_click() override;
    void strip_click_refresh_window() override { calls.append(QStringLiteral("window_refresh")); }
    void reselect_in_strip(int mode, int index) override;
    int strip_current_index() const override { return current; }
    void unmark_all_files() override { marks.clear(); }
    bool show_file_connected(const QString &path, int list, int row) override;
    void renumber_file_lists_after_delete(int list, int row) override;
    void remove_file_from_lists(const QString &path) override;
    void set_current_entry_text(const QString &text) override;
    void update_file_buttons() override { calls.append(QStringLiteral("file_buttons")); }
    void refresh_strip_entry(const QString &path, int list, int row) override;
    void strip_double_click() override { calls.append(QStringLiteral("double_click")); }
    QStringList folder_history(int history) const override
    {
        return history == 0 ? history_view : history_connected;
    }
    QStringList drive_list() const override { return drives; }
    std::vector<FileServiceEntry> current_folder_files() const override
    {
        return folder_files.empty() ? files : folder_files;
    }
    void filter_file_list(int code) override { calls.append(QStringLiteral("filter %1").arg(code)); }
    void show_folder_files(int kind) override { calls.append(QStringLiteral("folder_files %1").arg(kind)); }
    void show_list_on_page(int list) override { calls.append(QStringLiteral("show_list %1").arg(list)); }
    QStringList copy_target_subfolders() const override { return subfolders; }
    void set_copy_target(const QString &folder) override
    {
        calls.append(QStringLiteral("copy_target ") + folder);
    }
    void show_copy_page() override { calls.append(QStringLiteral("copy_page")); }
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) override;
    bool rotate_file(const QString &path, QString &written) override;
    bool rotate_row_image(int photo_row, QString &written) override;
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows) override;
    int edit_strip_in_graphic_editor() override { return graphic_editor_answer; }
    void leave_file_service(bool check) override
    {
        calls.append(QStringLiteral("leave %1").arg(check ? 1 : 0));
    }
    void open_list_editor(int list, int row) override
    {
        calls.append(QStringLiteral("list_editor %1 %2").arg(list).arg(row));
    }
};
