#pragma once

#include <QObject>

// The keys every window passes on at the end of its own key handling: F1 opens the help
// file, F5 switches sound and video playback on or off, F11 switches the hints of the
// controls in all windows. The message window, the pop-up menu, the one-line input and the
// wait window handle only their own keys; the drop-down menu passes on only F1 and F11.

// 1 at rest; 0 while F11 makes the windows apply the hints. The list editor's hint check box
// passes its click on as F11 only while this is 1.
extern int hint_toggle_guard;

// What the key handler tells the windows, as signals of one object; the composition root
// connects each window's own step when it makes the window. A step nobody connected is skipped.
class GlobalKeys : public QObject
{
    Q_OBJECT

signals:
    void stop_media(); // F5 when playback was switched off

    // F11, sent in this order.
    void apply_hint_setting_to_all_lbiemv();
    void main_window_display_mode_stub();
    void apply_viewer_hint_mode();
    void apply_hints_to_connection_editor();
    void refresh_album_editor_texts();
    void ge_reapply_layout();
    void album_viewer_reapply_layout();
    void ge_reapply_texts();
    void main_window_texts_stub(); // after the guard is back to 1
};

// The program's one key handler object, whose signals the windows connect to.
GlobalKeys &global_keys();

// key: a Qt::Key code. Keys other than F1, F5 and F11 do nothing.
void handle_global_key(int key);
