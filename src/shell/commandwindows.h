#pragma once

#include <QString>

#include "model/listbox.h"
#include "model/textlines.h"

// The windows that the main window's commands open and that belong to other parts of the
// program: the file service, the search window, memorable dates, the viewers, the row picker,
// the editors. Each window installs its entry here when it exists; a command whose window has
// no entry yet stays in its menu and tells the user that this part is not ready.

// What the search window gives back: all-found flag, the chosen (list, row), the found set.
using SearchResultCallback = void (*)(int all_found, int list, int row, const LIST_BOX &found);
// A viewer's call-back for "go to this row" (the row is left in goto_reference).
using GoToReferenceCallback = void (*)();

struct CommandWindowHooks
{
    // File service: on (list, row) in a mode (0 lists, 1 search, 2 connect, 3 references) and
    // a top-bar sub-mode; flag 100 opens the access-code page.
    void (*open_file_service)(int list, int row, int mode, int sub_mode, int flag) = nullptr;
    // File service on its lists page at (list, row).
    void (*open_file_service_at)(int list, int row, int page) = nullptr;
    // Search window: owner code, scope, mode, flag, the given set, the result call-back and a text.
    void (*find_open)(int owner, int scope, int mode, int flag, LIST_BOX &set, SearchResultCallback callback,
                      const QString &text)
        = nullptr;
    // Memorable dates; true when the user chose a row (left in goto_reference).
    bool (*show_memorable_dates)(int mode) = nullptr;
    // Photo and video viewer on a set at (list, row), with a title and the go-to call-back.
    void (*view_set_at_row)(const LIST_BOX &set, int list, int row, const QString &title,
                            GoToReferenceCallback go_to)
        = nullptr;
    // Row picker over a set from an entry: true with the first picked row when a row was picked.
    bool (*pick_row_from_set_at)(const QString &title, const LIST_BOX &set, int start, int &list, int &row)
        = nullptr;
    // Text-lines editor on lines (mode 0: as they are): true when closed with OK.
    bool (*edit_text_lines)(VIC2_COMMENT &lines, const QString &title, int mode) = nullptr;
    // References and dates of a row: true when applied.
    bool (*edit_ref_and_date)(int list, int row, bool row_exists) = nullptr;
    void (*open_album_editor_for_row)(int list, int row) = nullptr;
    // Graphic editor in a window mode on the photo set work_row_set.
    void (*ge_open)(int window_mode, int a, int photo, int b) = nullptr;
    void (*show_coding_window_default)() = nullptr;
    void (*open_list_editor_current)() = nullptr;
    // Plays or opens a sound or video file; 1 on success. Without an entry the desktop opens it.
    int (*play_media_file)(const QString &path) = nullptr;
    // Opens a web address; 1 when the request went out. Without an entry the desktop opens it.
    int (*open_web_address)(const QString &address) = nullptr;
};

extern CommandWindowHooks command_window_hooks;
void install_command_window_hooks(const CommandWindowHooks &hooks);

// The caption of the line with that id in the drop-down menu just shown; "" for none.
QString chosen_menu1_caption(int id);

// Tells the user that the command named by caption opens a part that is not ready yet.
void report_window_not_built(const QString &caption);
