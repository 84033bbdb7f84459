#include "services/globalkeys.h"

#include <Qt>

#include "model/programconstants.h"
#include "services/helpfile.h"

int sound_and_video_on = 1;
int show_hints = 1;
int hint_toggle_guard = 1;
GlobalKeyHooks global_key_hooks;

namespace {

void call(void (*hook)())
{
    if (hook)
        hook();
}

void open_help()
{
    find_help_file(compose_help_file_name(help_file_name));
    open_help_file();
}

void switch_sound_and_video()
{
    const bool was_on = sound_and_video_on != 0;
    sound_and_video_on = was_on ? 0 : 1;
    if (was_on)
        call(global_key_hooks.stop_media);
}

void switch_hints()
{
    hint_toggle_guard = 0;
    show_hints = 1 - show_hints;
    call(global_key_hooks.apply_hint_setting_to_all_lbiemv);
    call(global_key_hooks.main_window_display_mode_stub);
    call(global_key_hooks.apply_viewer_hint_mode);
    call(global_key_hooks.apply_hints_to_connection_editor);
    call(global_key_hooks.refresh_album_editor_texts);
    call(global_key_hooks.ge_reapply_layout);
    call(global_key_hooks.album_viewer_reapply_layout);
    call(global_key_hooks.ge_reapply_texts);
    hint_toggle_guard = 1;
    call(global_key_hooks.main_window_texts_stub);
}

} // namespace

void handle_global_key(int key)
{
    switch (key) {
    case Qt::Key_F1:
        open_help();
        break;
    case Qt::Key_F5:
        switch_sound_and_video();
        break;
    case Qt::Key_F11:
        switch_hints();
        break;
    default:
        break;
    }
}
