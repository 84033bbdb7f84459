#pragma once

#include <QString>

#include <functional>

// The one sound device of the program: it holds at most one sound recording, so a new sound
// replaces the one before. The program plays through Qt Multimedia (qtsounddevice.h); tests put
// a device of their own in its place (install_sound_device, soundplayback.h).

// What the device is doing. A sound that came to its end, or was never started, is stopped.
enum class SoundDeviceMode { not_ready, open, playing, stopped, paused, seeking };

enum class SoundOpenResult {
    opened, // the device holds the sound, stopped at its start
    unplayable, // the file is no sound that can be played; the device stays closed
    no_device, // the machine has no audio output; the device stays closed
};

class SoundDevice
{
public:
    virtual ~SoundDevice() = default;

    // Closes what the device held, then opens the file.
    virtual SoundOpenResult open(const QString &path) = 0;
    virtual void play() = 0;
    // Stops and lets the sound go; the device is not ready afterwards.
    virtual void close() = 0;
    virtual SoundDeviceMode mode() const = 0;

    // Called when a sound that opened fails while it plays (a broken stream, a lost output).
    // The device is closed by then. Called on the event loop, never from inside open or play.
    std::function<void()> on_failure;
};
