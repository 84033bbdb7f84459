#pragma once

#include <QString>

class QKeyEvent;

// The parts of the main window that other windows build: the mosaic strip, the viewers, the
// slide show, the album windows and the sort dialogs. Each installs its entry when it exists;
// an entry left null does nothing (a sort dialog that does not exist changes nothing).
struct MainWindowHooks
{
    // The home view's mosaic: its layout over PP_SPH (every resize), its source rebuild (first
    // show and every refresh), the double click on a mosaic view and the cancel button of the
    // background small photos.
    void (*mosaic_layout)() = nullptr;
    void (*mosaic_source_rebuild)() = nullptr;
    void (*mosaic_double_click)(int slot) = nullptr;
    void (*cancel_background_small_photos)() = nullptr;
    // The quick viewer on a photo row.
    void (*show_small_view)(int photo_row) = nullptr;
    // The photo and video viewer on the photos and videos of a row.
    void (*view_row_files)(int list, int row) = nullptr;
    // The slide show of a row's pictures.
    void (*start_slide_show_for_row)(int list, int row, int mode) = nullptr;
    // The album viewer on the album of a row; the viewer calls back with goto_reference set.
    void (*show_album_of_row)(int list, int row, void (*go_to_callback)()) = nullptr;
    // The sort dialogs that change the archive's order: of a list's rows, of a row's
    // references. True when the order changed.
    bool (*sort_list_rows)(int list) = nullptr;
    bool (*sort_row_references)(int list, int row) = nullptr;
    // The custom header picture of the archive, loaded after the first show.
    void (*load_custom_header_picture)() = nullptr;
    // The folder the comment editor opens its text files in becomes the Album folder.
    void (*set_comment_editor_folder)(const QString &folder) = nullptr;
};

MainWindowHooks &main_window_hooks();

// Set by the file service when it asks the main window for its home view at its next show.
extern int file_service_home_request;

// What the window's own code calls through the hooks above.
void run_mosaic_layout();
void run_mosaic_source_rebuild();
bool take_file_service_home_request();
bool splash_window_shown();
QString current_archive_title(); // the title of row 0 of list 19
void clear_archive_change_counts();
void find_main_window_help_file();
bool help_file_exists();
void set_comment_editor_folder_to_album();
void load_custom_header_picture();
