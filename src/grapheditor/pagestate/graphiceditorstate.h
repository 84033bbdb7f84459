#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "grapheditor/workingset/workingset.h"
#include "imageviews/exif/imageparams.h"

// The graphic editor's pages, in the order of their buttons.
constexpr int ge_page_scan = 0;
constexpr int ge_page_edit = 1;
constexpr int ge_page_save = 2;
constexpr int ge_page_print = 3;
constexpr int ge_page_setup = 4;
constexpr int ge_page_count = 5;

// Who opened the graphic editor.
constexpr int ge_opened_by_file_service = 0;
constexpr int ge_opened_by_main_window = 1;
constexpr int ge_opened_by_viewer = 2;
constexpr int ge_opened_by_connection_editor = 3;

// How an opening on a row or a set shows the pictures.
constexpr int ge_type_row = 0;
constexpr int ge_type_set = 1;
constexpr int ge_type_print = 2;

// What the graphic editor's pages read and change together: the working set, the page shown, the
// folders and names of reading and writing, and the options of editing. The window owns the one
// instance for the run and hands it to its pages; what one page alone keeps stays in that page.
struct GraphicEditorState
{
    WorkingSet set;
    int current_page = ge_page_scan;
    int change_count = 0; // writes under other names, relinked rows, made folders: the callers refresh
    int files_written = 0;
    QString write_folder;
    QString read_folder;
    QString last_file_read;
    QString last_file_written;
    bool ask_read_folder = true; // the question which folder to read from is asked
    int file_name_counter = 0; // new names use it up for the run, never reset
    QString name_prefix = QStringLiteral("scan_");
    QString name_extension = QStringLiteral("jpg");
    // The item last copied into the scan view: its path, or its index as text without one.
    QString view_key;
    bool view_shows_key = false;
    // The current item's file parameters (EXIF and the like), read without its pixels; reset for
    // an item without a file.
    ImageParams scan_params;
    QColor oval_colour = Qt::white; // the windows' background from the first showing on
    QColor own_background; // the scan view's own background, restored after oval crops and writes
    int ask_before_apply = 1; // leaving the edit page with unapplied edits asks first

    // ---- Writing (kept for the run)
    int jpeg_quality = 80;
    bool delete_written_items = true; // written items leave the set
    bool renew_exif_thumbnail = true; // written JPEG files get an EXIF thumbnail of their picture
    bool follow_item_folder = true; // the save page goes to the current item's folder
    QStringList visited_folders; // the save page's folders seen, each ending with '/'
    QString dialog_file_name; // the general save dialog's last name; empty before its first use
    int dialog_file_type = 3; // and its file type (imagefiletypes.h), JPEG at first

    // ---- Printing (kept for the run)
    bool turn_page_before_printing = true; // the rendered print page is turned a quarter for a portrait sheet

    // ---- Scanning (kept for the run)
    bool scan_without_dialog = false; // the scanner's own dialog is not shown
    bool scan_preset = false; // the preset resolution applies
    int scan_preset_dpi = 300; // 96, 150, 300, 400 or 600

    // The key of an item: its path, or its index as text without one.
    QString item_key(int index) const;
    // The scan view now shows the current item as stored.
    void remember_current_key();
};
