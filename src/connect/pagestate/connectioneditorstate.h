#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "connect/pagestate/attachstate.h"
#include "connect/pagestate/connectionoptions.h"
#include "editing/editorchanges/editorchanges.h"
#include "model/listbox.h"
#include "storage/drives.h"

// The main file list's current entry: a row (list 1 to 5) or a free file (list 0) by its path.
struct ConnectionEntry
{
    int list = 0; // 0: a free file
    int row = -1;
    QString path;
};

// The state of the connection editor that its pages read and change: the file manager, the file
// list and copy panel beside it, the connect tab and the service tab take it by reference. The
// window owns the one instance for the run; it survives closing and reopening unless closing
// clears it, and every run starts from these values.
struct ConnectionEditorState
{
    // ---- The window
    int editor_shown = 0;
    int editor_refresh_requested = 0;
    EditorChanges changes;
    int reindex_on_next_open = 0;
    int editor_page = 0; // 0 the file manager, 1 the connect tab, 2 the service tab
    int window_placing = 0;
    bool first_open_pending = true;
    bool first_show_pending = true;
    ConnectionOptions options; // from their defaults at every program start
    AttachState attach;

    // ---- The main file list
    ConnectionEntry current_entry;
    QString current_file_path; // the file last current; opening without a row returns to it
    int marked_count = 0;
    int entry_count = 0;
    LIST_BOX marked_entries; // the marked entries (list 0: a free file)
    std::vector<QString> marked_paths; // their paths
    int list_source = 0; // 0 the left folder's files, 1 with its sub-folders, 2 rows found by a search
    LIST_BOX found_rows; // the rows the archive search found, with their paths and lists
    std::vector<QString> found_paths;
    std::vector<int> found_lists;
    std::array<int, 3> found_counts{}; // rows, photos, other rows
    int multipage_visible = 0;
    int search_in_list_hint_off = 0; // the hint before a search within the list is not shown

    // ---- The folders of the file manager and its copy panel
    QString left_folder;
    QString target_folder;
    int left_drive_choice = -1; // -1 the Album folder, 0..5 a drive button
    int target_drive_choice = -1;
    int folder_list_armed = 0;
    int copy_panel_shown = 0;
    int allow_library_folder = 0;
    QList<MountedVolume> drive_box; // the volumes the drive buttons and the drive menu list
};
