#pragma once

#include <memory>
#include <vector>

#include "fileservice/connect/connectpagehost.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "shell/openeranswers.h"

class TForm_SE_files;
struct SEF;

// A file list's entries as the pages see them: kind, list, row and path.
std::vector<FileServiceEntry> sef_entries(const SEF &list);

// The file service window as its pages see it: what the lists page, the copy page, the reference
// tab and the connect page ask of it (ConnectPageHost, which holds what every page asks), and
// what the service pages ask (ServicePagesHost). The window owns one of each, made through
// make_page_host and make_service_pages_host; they answer from the window's own state and
// controls. The window knows them only by their interfaces.

class FileServiceWindowHost final : public ConnectPageHost, public GraphicEditorCloseReceiver
{
public:
    explicit FileServiceWindowHost(TForm_SE_files &window)
        : window(window)
    {
    }

    void set_file_service_mode(int mode) override;
    void set_page_area_visible(bool visible) override;
    void reapply_album_kind() override;
    void mark_startup_photo_changed() override;
    void save_startup_photo() override;
    const LIST_BOX &auto_reference_rows() const override;
    void clear_auto_reference_list() override;
    void show_row_file(int list, int row, int mode) override;
    QString files_tab_folder() const override;
    int files_tab_subfolder_count() const override;
    bool search_results_shown() const override;
    bool user_folder_button_pressed() const override;
    std::vector<FileServiceEntry> shown_files() const override;
    std::vector<FileServiceEntry> marked_files() override;
    void mark_all_files() override;
    void files_tab_folder_changed() override;
    void go_to_folder(const QString &folder) override;
    void remember_folder(const QString &folder) override;
    void find_file_for_copy_target() override;

    // The connect page's share (connectpagewindowhost.cpp)
    void strip_handle_click() override;
    void strip_click_refresh_window() override;
    void reselect_in_strip(int mode, int index) override;
    int strip_current_index() const override;
    void unmark_all_files() override;
    bool show_file_connected(const QString &path, int list, int row) override;
    void renumber_file_lists_after_delete(int list, int row) override;
    void renumber_file_lists_after_deletes(const std::vector<std::pair<int, int>> &deleted) override;
    void remove_file_from_lists(const QString &path) override;
    void remove_files_from_lists(const std::vector<QString> &paths) override;
    void forget_deleted_files(const std::vector<std::pair<int, int>> &deleted,
                              const std::vector<QString> &gone) override;
    void set_current_entry_text(const QString &text) override;
    void update_file_buttons() override;
    void refresh_strip_entry(const QString &path, int list, int row) override;
    void strip_double_click() override;
    QStringList folder_history(int history) const override;
    QStringList drive_list() const override;
    std::vector<FileServiceEntry> current_folder_files() const override;
    void filter_file_list(int code) override;
    void show_folder_files(int kind) override;
    void show_list_on_page(int list) override;
    QStringList copy_target_subfolders() const override;
    void set_copy_target(const QString &folder) override;
    void show_copy_page() override;
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) override;
    bool rotate_file(const QString &path, QString &written) override;
    bool rotate_row_image(int photo_row, QString &written) override;
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows) override;
    int edit_strip_in_graphic_editor() override;
    // The graphic editor opened on the strip has closed: the connect page follows what it did.
    void graphic_editor_closed(int changes) override;
    void leave_file_service(bool check) override;
    void open_list_editor(int list, int row) override;

private:
    TForm_SE_files &window;
};

class ServicePagesWindowHost final : public ServicePagesHost
{
public:
    explicit ServicePagesWindowHost(TForm_SE_files &window)
        : window(window)
    {
    }

    void set_file_service_mode(int mode) override;
    void show_service_page(ServicePage page) override;
    void show_list_and_row(int list, int row) override;
    void show_current_row() override;
    void show_picture_panel(int flag) override;
    void show_startup_photo_view() override;
    ImageView *lists_page_view() override;
    void set_title_main_photo() override;
    void show_row_file(int list, int row) override;
    void find_missing_small_photos() override;
    void find_missing_files() override;
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) override;
    bool edit_all_dates(int list, int row) override;
    bool crop_main_photo(int list, int row, ImageView *view, bool from_clipboard) override;
    void edit_list_items(LBIEMV &widget) override;

private:
    TForm_SE_files &window;
};
