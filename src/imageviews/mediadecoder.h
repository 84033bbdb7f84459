#pragma once

#include <QImage>
#include <QString>
#include <QtPlugin>

#include <memory>

// One video file opened for reading single frames. Frames are numbered from 0 in display order.
class VideoFrameSource
{
public:
    virtual ~VideoFrameSource() = default;
    virtual int frame_count() const = 0;
    // Frame `index` as a 24-bit picture; a null picture when it cannot be decoded.
    virtual QImage frame(int index) = 0;
};

// The decoding of video and sound files (FFmpeg). It is a module of its own, loaded the first
// time a video or a sound is opened: FFmpeg's libraries and the many they bring are not loaded
// with the program, whose first window comes up sooner without them.
class MediaDecoder
{
public:
    virtual ~MediaDecoder() = default;
    // The video opened, or none when the file is not a video (still pictures and text files that
    // FFmpeg would take for one-frame videos included) or has no decodable video.
    virtual std::unique_ptr<VideoFrameSource> open_video(const QString &path) = 0;
    // Whether the file holds sound that decodes: an audio stream with a decoder whose first
    // samples decode.
    virtual bool sound_is_playable(const QString &path) = 0;
};

#define KelvaraMediaDecoder_iid "org.kelvara.MediaDecoder/1"
Q_DECLARE_INTERFACE(MediaDecoder, KelvaraMediaDecoder_iid)

// The decoder module, loaded at the first call; null when it cannot be loaded (then no file is
// taken for a video or a playable sound).
MediaDecoder *media_decoder();
