/*
 * Carries out the shared function keys by changing program settings and telling the windows
 * through the signals of one GlobalKeys object. The setting is always changed before the signals
 * go out, so a directly connected window already reads the new value.
 */
#include "services/globalkeys.h"

#include <Qt>

#include "model/programconstants.h"
#include "model/programsettings.h"
#include "services/helpfile.h"

int hint_toggle_guard = 1;

namespace {

void open_help()
{
    find_help_file(compose_help_file_name(help_file_name));
    open_help_file();
}

void switch_sound_and_video()
{
    const bool was_on = program_settings().sound_and_video_on != 0;
    program_settings().sound_and_video_on = was_on ? 0 : 1;
    // Only switching off is announced; switching on just changes the setting.
    if (was_on)
        emit global_keys().stop_media();
}

void switch_hints()
{
    GlobalKeys &keys = global_keys();
    // Lowered before the first signal, so that a hint check box changed by a window's update does
    // not come back as another F11.
    hint_toggle_guard = 0;
    // Flips between 0 and 1, and relies on the setting holding one of these.
    program_settings().show_hints = 1 - program_settings().show_hints;
    emit keys.apply_hint_setting_to_all_lbiemv();
    emit keys.main_window_display_mode_stub();
    emit keys.apply_viewer_hint_mode();
    emit keys.apply_hints_to_connection_editor();
    emit keys.refresh_album_editor_texts();
    emit keys.ge_reapply_layout();
    emit keys.album_viewer_reapply_layout();
    emit keys.ge_reapply_texts();
    hint_toggle_guard = 1;
    emit keys.main_window_texts_stub();
}

} // namespace

GlobalKeys &global_keys()
{
    static GlobalKeys keys;
    return keys;
}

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
