#pragma once

#include <QString>

#include "model/listbox.h"
#include "shell/openeranswers.h"

class ImageView;
class LBIEMV;

// The windows of the main window's part: the main window's views, the quick viewer, the small
// information window, the search window, the memorable dates, the photo and video viewer, the
// slide show, media and web addresses. The shell's module answers them; any code opens them
// through shell_windows().
class ShellWindows
{
public:
    virtual ~ShellWindows() = default;

    // ---- The main window
    virtual void show_main_home_view() = 0;
    // For 0 < list < 19 the list button that shows that list opens on the row (nothing when no
    // button 0..4 shows it); any other value is a list index of show_list.
    virtual void go_to_row(int list, int row) = 0;
    virtual void show_list(int list) = 0; // ShowList: -1 home, 2000 the virtual list

    // ---- The quick viewer
    virtual void show_small_view(int photo_row) = 0; // a photo row with its pages
    virtual void show_small_view_row(int list, int row) = 0;
    virtual void show_small_view_file(const QString &path, int kind) = 0; // kind below 1: from the file
    virtual void show_small_view_set(const LIST_BOX &rows, int start, int page) = 0;
    virtual void show_small_view_bitmap(const ImageView *view) = 0;
    virtual void hide_small_view_buttons() = 0; // the next show hides the button panel
    virtual void close_small_view() = 0;

    // ---- The small information window (nothing for list 0 or a row the list does not have)
    virtual void show_small_info(int list, int row) = 0;

    // ---- Search window: owner code, scope, mode, the list it starts on, the given set, who
    // takes the result and a text.
    virtual void find_open(int owner, int scope, int mode, int list, LIST_BOX &set,
                           SearchResultReceiver *receiver, const QString &text, const QString &caption)
        = 0;
    // Memorable dates; true when the user chose a row (left in goto_reference).
    virtual bool show_memorable_dates(int mode, const QString &caption) = 0;

    // ---- Photo and video viewer: on a copy of a set, on the photos and videos of a row, or on a
    // set at (list, row) with a title (named by a report too) and who goes to a chosen row.
    virtual void view_all_files(const LIST_BOX &set, const QString &caption) = 0;
    virtual void view_row_files(int list, int row, const QString &caption) = 0;
    virtual void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                                 GoToReferenceReceiver *go_to)
        = 0;
    // The slide show of a row's pictures.
    virtual void start_slide_show_for_row(int list, int row, int mode, const QString &caption) = 0;

    // ---- Help: the help file, or a menu of it and the help videos when the help folder holds
    // them, as the main window's help button offers it.
    virtual void show_program_help() = 0;

    // ---- Media and the web
    // Plays or opens a sound or video file; 1 on success.
    virtual int play_media_file(const QString &path) = 0;
    // Opens a web address; 1 when the request went out.
    virtual int open_web_address(const QString &address) = 0;
};

// The installed windows of the main window's part, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
ShellWindows &shell_windows();
ShellWindows *install_shell_windows(ShellWindows *windows);

// The requests of a list widget (the small information window, the quick viewer on a row or a
// file) reach these windows; the owner of the widget connects them when it makes the widget.
void connect_list_widget_requests(LBIEMV *widget, ShellWindows &windows);
