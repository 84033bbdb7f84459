/*
 * Answers the ConnectPageHost interface from three public fields that the benchmark fills. Shown,
 * marked and current-folder files are the same vector, returned by value, so changing a result
 * does not change the host. The one override that alters state is show_file_connected, which
 * writes a row into files; the other commands do nothing.
 */
#pragma once

#include "fileservice/connect/connectpagehost.h"
#include "model/inexactdate.h"

// The file service window for the benchmarks: a files tab that shows one folder's files (all
// of them marked) and does nothing else that is asked of it.
class QuietServiceHost : public ConnectPageHost
{
public:
    // Nothing checks that files lie in folder or that subfolders fits it, and go_to_folder leaves
    // all three as they are: set them together.
    QString folder;
    int subfolders = 0;
    std::vector<FileServiceEntry> files;

    void set_file_service_mode(int) override { }
    void set_page_area_visible(bool) override { }
    void reapply_album_kind() override { }
    void mark_startup_photo_changed() override { }
    void save_startup_photo() override { }
    // The reference is to a member, so it is good only while this host lives.
    const LIST_BOX &auto_reference_rows() const override { return none; }
    void clear_auto_reference_list() override { }
    void show_row_file(int, int, int) override { }
    QString files_tab_folder() const override { return folder; }
    int files_tab_subfolder_count() const override { return subfolders; }
    bool search_results_shown() const override { return false; }
    bool user_folder_button_pressed() const override { return false; }
    std::vector<FileServiceEntry> shown_files() const override { return files; }
    std::vector<FileServiceEntry> marked_files() override { return files; }
    void mark_all_files() override { }
    void files_tab_folder_changed() override { }
    void go_to_folder(const QString &) override { }
    void remember_folder(const QString &) override { }
    void find_file_for_copy_target() override { }
    void strip_handle_click() override { }
    void strip_click_refresh_window() override { }
    void reselect_in_strip(int, int) override { }
    // No entry is current, whatever files holds, and reselect_in_strip does not change that.
    int strip_current_index() const override { return -1; }
    void unmark_all_files() override { }
    // Stores the row in the first entry whose path is exactly the same text, so later shown_files
    // and marked_files carry the connection; an unknown path gives false and changes nothing. The
    // search is linear: connecting 5,000 different files in their order compares 1 + 2 + ... +
    // 5,000 paths, about 12.5 million.
    bool show_file_connected(const QString &path, int list, int row) override
    {
        for (FileServiceEntry &entry : files)
            if (entry.path == path) {
                entry.list = list;
                entry.row = row;
                return true;
            }
        return false;
    }
    void renumber_file_lists_after_delete(int, int) override { }
    void remove_file_from_lists(const QString &) override { }
    void set_current_entry_text(const QString &) override { }
    void update_file_buttons() override { }
    void refresh_strip_entry(const QString &, int, int) override { }
    void strip_double_click() override { }
    QStringList folder_history(int) const override { return {}; }
    QStringList drive_list() const override { return {}; }
    std::vector<FileServiceEntry> current_folder_files() const override { return files; }
    void filter_file_list(int) override { }
    void show_folder_files(int) override { }
    void show_list_on_page(int) override { }
    QStringList copy_target_subfolders() const override { return {}; }
    void set_copy_target(const QString &) override { }
    void show_copy_page() override { }
    // Like the rotate calls below, reports false and leaves the reference argument as the caller
    // passed it.
    bool edit_date(VIC2_DATE &, bool, int) override { return false; }
    bool rotate_file(const QString &, QString &) override { return false; }
    bool rotate_row_image(int, QString &) override { return false; }
    bool rotate_file_set(const QStringList &, const std::vector<int> &) override { return false; }
    int edit_strip_in_graphic_editor() override { return 0; }
    void leave_file_service(bool) override { }
    void open_list_editor(int, int) override { }

private:
    LIST_BOX none;
};
