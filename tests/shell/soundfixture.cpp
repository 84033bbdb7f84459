/*
 * Keeps one mode value that open, play, close and fail move between not_ready, stopped and
 * playing, and builds a test tone as a WAV file in memory. Each open goes through close first, so
 * a held sound is counted before the new path is judged.
 */
#include "soundfixture.h"

#include <QDataStream>
#include <QFile>

#include <cmath>

SoundOpenResult FakeSoundDevice::open(const QString &path)
{
    opened << path;
    close();
    if (unplayable.contains(path))
        return SoundOpenResult::unplayable;
    if (no_output)
        return SoundOpenResult::no_device;
    current = SoundDeviceMode::stopped;
    return SoundOpenResult::opened;
}

void FakeSoundDevice::play()
{
    if (current != SoundDeviceMode::not_ready)
        current = SoundDeviceMode::playing;
}

void FakeSoundDevice::close()
{
    if (current != SoundDeviceMode::not_ready)
        ++closes;
    current = SoundDeviceMode::not_ready;
}

void FakeSoundDevice::fail()
{
    // The mode is already not_ready when on_failure runs, so a sound opened by the handler stays
    // open.
    close();
    if (on_failure)
        on_failure();
}

bool write_test_wav(const QString &path, int milliseconds)
{
    constexpr int rate = 8000;
    // 250 ms give 2000 samples, so 4000 data bytes and a RIFF size of 4036.
    const int samples = rate * milliseconds / 1000;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(std::lround(6000 * std::sin(i * 2 * M_PI * 440 / rate)));
    return write_bytes(path, bytes);
}
