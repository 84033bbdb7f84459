#pragma once

#include <QObject>

#include <memory>

#include "shell/media/sounddevice.h"

class QAudioOutput;
class QFile;
class QMediaPlayer;

// The sound device of the running program: Qt Multimedia's player on the default audio output.
// The player is made only when a playable sound meets an audio output, so a machine without
// one (a build server, a muted terminal session) never loads a media back end.
class QtSoundDevice : public QObject, public SoundDevice
{
public:
    QtSoundDevice();
    ~QtSoundDevice() override;

    SoundOpenResult open(const QString &path) override;
    void play() override;
    void close() override;
    SoundDeviceMode mode() const override;

    // Whether the machine has an audio output to play on.
    static bool has_audio_output();

private:
    void make_player();
    void fail_later();

    // In this order, so that the player goes first and lets go of its file and output.
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QFile> source;
    std::unique_ptr<QMediaPlayer> player;
    bool holding = false;
    int opened_count = 0; // tells a late failure of an earlier sound from one of the current
};
