#pragma once

// The keys every window passes on at the end of its own key handling: F1 opens the help
// file, F5 switches sound and video playback on or off, F11 switches the hints of the
// controls in all windows. The message window, the pop-up menu, the one-line input and the
// wait window handle only their own keys; the drop-down menu passes on only F1 and F11.

// 1 while sound and video may play (the viewers read it before they play); F5 flips it.
extern int sound_and_video_on;
// The show-hints setting, 1 at start; F11 flips it.
extern int show_hints;
// 1 at rest; 0 while F11 makes the windows apply the hints. The list editor's hint check box
// passes its click on as F11 only while this is 1.
extern int hint_toggle_guard;

// What the key handler asks of the windows; each window sets its own entries when it exists.
// An entry left null is skipped.
struct GlobalKeyHooks
{
    void (*stop_media)() = nullptr; // F5 when playback was switched off

    // F11, called in this order.
    void (*apply_hint_setting_to_all_lbiemv)() = nullptr;
    void (*main_window_display_mode_stub)() = nullptr;
    void (*apply_viewer_hint_mode)() = nullptr;
    void (*apply_hints_to_connection_editor)() = nullptr;
    void (*refresh_album_editor_texts)() = nullptr;
    void (*ge_reapply_layout)() = nullptr;
    void (*album_viewer_reapply_layout)() = nullptr;
    void (*ge_reapply_texts)() = nullptr;
    void (*main_window_texts_stub)() = nullptr; // after the guard is back to 1
};

extern GlobalKeyHooks global_key_hooks;

// key: a Qt::Key code. Keys other than F1, F5 and F11 do nothing.
void handle_global_key(int key);
