#include "shell/media/qtsounddevice.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include "shell/media/soundprobe.h"

namespace {

// Qt picks GStreamer on Linux unless told otherwise, and its player crashes while it is built
// when GStreamer's base plugins are missing. FFmpeg is with the program anyway (video frames);
// a back end the user chose in the environment is kept.
void choose_media_back_end()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    Q_UNUSED(chosen);
}

} // namespace

QtSoundDevice::QtSoundDevice() = default;

QtSoundDevice::~QtSoundDevice()
{
    close();
}

bool QtSoundDevice::has_audio_output()
{
    choose_media_back_end();
    return !QMediaDevices::audioOutputs().isEmpty() && !QMediaDevices::defaultAudioOutput().isNull();
}

void QtSoundDevice::make_player()
{
    if (player)
        return;
    output = std::make_unique<QAudioOutput>();
    player = std::make_unique<QMediaPlayer>();
    player->setAudioOutput(output.get());
    connect(player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            fail_later();
    });
    connect(player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            fail_later();
    });
}

// A player may report a failure while open or play still run (some back ends load at once);
// open looks at the player's error itself, and the later report is for a sound that went bad
// while it played.
void QtSoundDevice::fail_later()
{
    const int failed_sound = opened_count;
    QTimer::singleShot(0, this, [this, failed_sound] {
        if (!holding || failed_sound != opened_count)
            return;
        close();
        if (on_failure)
            on_failure();
    });
}

SoundOpenResult QtSoundDevice::open(const QString &path)
{
    close();
    ++opened_count;
    if (!sound_file_is_playable(path))
        return SoundOpenResult::unplayable;
    if (!has_audio_output())
        return SoundOpenResult::no_device;
    make_player();
    output->setDevice(QMediaDevices::defaultAudioOutput());
    // Qt 6.4's FFmpeg player cannot open a file URL whose path is not Latin-1 (every Cyrillic
    // file name); it reads an open file as a stream whatever its name.
    source = std::make_unique<QFile>(path);
    if (!source->open(QIODevice::ReadOnly)) {
        source.reset();
        return SoundOpenResult::unplayable;
    }
    player->setSourceDevice(source.get(), QUrl::fromLocalFile(path));
    if (player->error() != QMediaPlayer::NoError || player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        player->setSource(QUrl());
        source.reset();
        return SoundOpenResult::unplayable;
    }
    holding = true;
    return SoundOpenResult::opened;
}

void QtSoundDevice::play()
{
    if (holding)
        player->play();
}

void QtSoundDevice::close()
{
    if (!holding)
        return;
    holding = false;
    player->stop();
    player->setSource(QUrl());
    source.reset(); // only once the player has let it go
}

SoundDeviceMode QtSoundDevice::mode() const
{
    if (!holding)
        return SoundDeviceMode::not_ready;
    switch (player->playbackState()) {
    case QMediaPlayer::PlayingState:
        return SoundDeviceMode::playing;
    case QMediaPlayer::PausedState:
        return SoundDeviceMode::paused;
    case QMediaPlayer::StoppedState:
        break;
    }
    return SoundDeviceMode::stopped;
}
