#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"

struct VIC2_DATE;

// The window's modes (FileServiceState::file_service_mode) that its pages switch to.
inline constexpr int lists_mode = 0;
inline constexpr int connect_mode = 2;
inline constexpr int references_mode = 3;

// The search window's request codes from the file service: its owner code and the scope of the
// file lists.
inline constexpr int search_owner_file_service = 3;
inline constexpr int search_scope_file_lists = 200;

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
};
