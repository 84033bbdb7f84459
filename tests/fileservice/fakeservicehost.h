#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "fileservice/pagestate/fileservicestate.h"

// The file service window as the pages see it, for tests: a files tab showing one folder's files
// (looked up in the current archive's index of connected files) with marks, and a record of
// everything the pages asked of the window.
class FakeServiceHost : public FileServiceHost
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
};
