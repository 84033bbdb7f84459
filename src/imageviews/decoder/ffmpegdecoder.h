#pragma once

#include <QObject>

#include "imageviews/mediadecoder.h"

// The decoder module's entry: video frames and sound probes with FFmpeg.
class FfmpegDecoder final : public QObject, public MediaDecoder
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KelvaraMediaDecoder_iid)
    Q_INTERFACES(MediaDecoder)

public:
    std::unique_ptr<VideoFrameSource> open_video(const QString &path) override;
    bool sound_is_playable(const QString &path) override;
};
