#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "shell/media/sounddevice.h"

// A sound device of the tests: it plays nothing, remembers what it was asked, and refuses the
// files it is told to refuse.
class FakeSoundDevice : public SoundDevice
{
public:
    QSet<QString> unplayable;
    bool no_output = false;
    QStringList opened; // every path open was called with
    int closes = 0; // closes of a held sound
    SoundDeviceMode current = SoundDeviceMode::not_ready;

    SoundOpenResult open(const QString &path) override;
    void play() override;
    void close() override;
    SoundDeviceMode mode() const override { return current; }

    // The sound comes to its end, as a device reports it.
    void finish() { current = SoundDeviceMode::stopped; }
    // The sound goes bad while it plays.
    void fail();
};

// Writes a mono 16-bit PCM WAV of a short tone; false when the file cannot be written.
bool write_test_wav(const QString &path, int milliseconds);
// Writes the bytes as they are (the image tests' helper, which every shell test links).
bool write_bytes(const QString &path, const QByteArray &bytes);
