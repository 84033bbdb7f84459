#pragma once

#include <QString>

#include <memory>

class SoundDevice;

// Sound recordings that go with photos and slide shows, played by the program itself on the one
// sound device: a new sound replaces the one before, and nobody waits for a sound to end. The
// playback switch is sound_and_video_on (services/globalkeys.h), which F5 flips.

// Set when play_sound_file started a sound; cleared by stop_media.
extern int sound_playing;

// With the switch off: 0 and nothing else. A missing file: 0, and a sound that plays goes on.
// A file that is no playable sound: "Не получается проигрывание звукового файла" and 0. On a
// machine without an audio output the user is told once a run, and 0. Otherwise the sound
// starts and the result is 1 while the device holds it.
int play_sound_file(const QString &path);
// Closes the device when a sound that play_sound_file started is still held there.
void stop_media();
// Closes the device while it plays or is open, whoever started the sound.
void close_media_device();
// stop_media, close_media_device, then the wait window closes.
void stop_all_playback();
// The device's state: 3 stopped or paused, 2 playing, 1 open, 0 not ready (no sound held).
int media_player_state();

// The device the operations above play on: the Qt Multimedia one unless another was
// installed. Installing null puts a Qt Multimedia device back. A new device may again tell
// the user once that there is no audio output.
void install_sound_device(std::unique_ptr<SoundDevice> device);
SoundDevice &sound_device();
// Closes and lets go of the device; at the end of the run, while the application still exists.
void release_sound_device();
