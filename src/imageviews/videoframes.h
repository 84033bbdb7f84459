#pragma once

#include <QImage>
#include <QString>

#include <memory>

class VideoFrameSource;

// One video file opened for reading single frames (through the decoder module, mediadecoder.h).
// Frames are numbered from 0 in display order.
class VideoFile
{
public:
    ~VideoFile();
    VideoFile(const VideoFile &) = delete;
    VideoFile &operator=(const VideoFile &) = delete;

    // The file opened, or none when it does not exist, is not a video (still pictures and text
    // files that FFmpeg would take for one-frame videos included) or has no decodable video.
    static std::unique_ptr<VideoFile> open(const QString &path);

    int frame_count() const { return frames; }
    // Frame `index` as a 24-bit picture; a null picture outside 0..frame_count() - 1 or when it
    // cannot be decoded.
    QImage frame(int index);

private:
    explicit VideoFile(std::unique_ptr<VideoFrameSource> source);

    std::unique_ptr<VideoFrameSource> source;
    int frames = 0;
};
