/*
 * Plays one sound at a time through a replaceable device that is made on first use.
 * play_sound_file checks the switch and the file, opens the file on the device and turns a failed
 * opening into a message. sound_playing remembers that a sound was started here; stop_media weighs
 * it together with the device's own mode.
 */
#include "shell/media/soundplayback.h"

#include <QFile>

#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/waitwindow.h"
#include "services/globalkeys.h"
#include "shell/media/qtsounddevice.h"
#include "shell/media/sounddevice.h"
#include "texts/catalogue_texts.h"

int sound_playing = 0;

namespace {

std::unique_ptr<SoundDevice> device;
bool no_output_reported = false;

void report_failed_sound()
{
    show_message(t_ne_poluchaetsya_proigryvanie_zvukovogo_fajla);
}

// A slide show asks for its sound again and again; the user hears of the missing output once.
void report_no_audio_output()
{
    if (no_output_reported)
        return;
    no_output_reported = true;
    show_message(t_na_kompyutere_ne_najdeno_ustrojstvo_vyvoda_zvuka);
}

} // namespace

void install_sound_device(std::unique_ptr<SoundDevice> replacement)
{
    if (device)
        device->close();
    device = replacement ? std::move(replacement) : std::make_unique<QtSoundDevice>();
    // The handler belongs to the device object, so each replacement needs it set again, or a sound
    // that breaks while it plays would fail silently.
    device->on_failure = report_failed_sound;
    no_output_reported = false;
}

void release_sound_device()
{
    if (device)
        device->close();
    device.reset();
    sound_playing = 0;
}

SoundDevice &sound_device()
{
    if (!device)
        install_sound_device(nullptr);
    return *device;
}

int media_player_state()
{
    switch (sound_device().mode()) {
    case SoundDeviceMode::stopped:
    case SoundDeviceMode::paused:
        return 3;
    case SoundDeviceMode::playing:
        return 2;
    case SoundDeviceMode::open:
        return 1;
    case SoundDeviceMode::not_ready:
    case SoundDeviceMode::seeking:
        break;
    }
    return 0;
}

int play_sound_file(const QString &path)
{
    if (program_settings().sound_and_video_on == 0)
        return 0;
    // A missing file is no reason to cut short the sound that plays, nor to say anything.
    if (path.isEmpty() || !QFile::exists(path))
        return 0;
    SoundDevice &player = sound_device();
    switch (player.open(path)) {
    case SoundOpenResult::unplayable:
        report_failed_sound();
        return 0;
    case SoundOpenResult::no_device:
        report_no_audio_output();
        return 0;
    case SoundOpenResult::opened:
        break;
    }
    player.play();
    sound_playing = 1;
    // The mode is asked after play: a device that no longer holds the sound gives state 0, and so
    // the result is 0.
    return media_player_state() > 0 ? 1 : 0;
}

void stop_media()
{
    // The flag stays 1 when a sound ends by itself, so the device is asked too. An ended sound
    // gives 3 and is still closed here.
    if (sound_playing == 0 || media_player_state() <= 0)
        return;
    sound_playing = 0;
    sound_device().close();
}

void close_media_device()
{
    const SoundDeviceMode mode = sound_device().mode();
    if (mode == SoundDeviceMode::open || mode == SoundDeviceMode::playing)
        sound_device().close();
}

void stop_all_playback()
{
    stop_media();
    close_media_device();
    close_wait();
}
