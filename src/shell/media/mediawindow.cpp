/*
 * Connects the media functions to the rest of the program through hooks and archive events, and
 * remembers where media is to be placed. create_media_window must run before those hooks are used.
 */
#include "shell/media/mediawindow.h"

#include "imageviews/controlpictures.h"
#include "model/archiveevents.h"
#include "model/splashprogress.h"
#include "services/globalkeys.h"
#include "shell/commandwindows.h"
#include "shell/media/mediaopening.h"
#include "shell/media/soundplayback.h"
#include "shell/media/webaddress.h"

namespace {

// The widget pointers are borrowed: nothing here deletes them, and destroy_media_window resets
// them.
MediaAnchor anchor;

} // namespace

void create_media_window()
{
    sound_device();
    global_key_hooks.stop_media = stop_media;
    // Made once: the storage's stops reach the players from now on.
    static const bool connected = [] {
        QObject::connect(&archive_events(), &ArchiveEvents::stop_all_playback, &stop_all_playback);
        QObject::connect(&archive_events(), &ArchiveEvents::stop_media, &stop_media);
        return true;
    }();
    Q_UNUSED(connected);
    item_media_hooks().play_row_media_in_bevel = play_row_media_in_bevel;
    // The lambda supplies the two default arguments, which a plain function pointer would not
    // carry.
    command_window_hooks.play_media_file = [](const QString &path) { return play_media_file(path); };
    command_window_hooks.open_web_address = open_web_address;
    splash_step();
}

void destroy_media_window()
{
    release_sound_device();
    anchor = {};
}

const MediaAnchor &media_anchor()
{
    return anchor;
}

void set_media_anchor(QWidget *form, QWidget *panel, QWidget *bevel, int x, int y)
{
    anchor = {form, panel, bevel, x, y};
    media_window_to_front();
}

void raise_video_window() { }

void media_window_to_front() { }

void center_media_window() { }
