#pragma once

#include <QImage>
#include <QString>

#include <memory>

#include "imageviews/mediadecoder.h"

// One video file opened for reading single frames with FFmpeg (libavformat, libavcodec,
// libswscale). Frames are numbered from 0 in display order.
class FfmpegVideo final : public VideoFrameSource
{
public:
    ~FfmpegVideo() override;
    FfmpegVideo(const FfmpegVideo &) = delete;
    FfmpegVideo &operator=(const FfmpegVideo &) = delete;

    // The file opened, or none when it does not exist, is not a video (still pictures and text
    // files that FFmpeg would take for one-frame videos included) or has no decodable video.
    static std::unique_ptr<FfmpegVideo> open(const QString &path);

    int frame_count() const override { return frames; }
    // Frame `index` as a 24-bit picture; a null picture outside 0..frame_count() - 1 or when it
    // cannot be decoded.
    QImage frame(int index) override;

private:
    struct Streams;
    explicit FfmpegVideo(std::unique_ptr<Streams> streams);
    bool seek_to(int index);
    QImage decode_until(qint64 target, bool next_one, int index);

    std::unique_ptr<Streams> d;
    int frames = 0;
    int next_index = -1; // the frame the decoder delivers next without a seek, or -1
};
