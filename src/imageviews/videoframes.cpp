/*
 * Opens a video through the decoder module and hands out single frames by index, with the frame
 * count read once at opening.
 */
#include "imageviews/videoframes.h"

#include <QFile>

#include <utility>

#include "imageviews/mediadecoder.h"

// The count is read from the member because the parameter has been moved from; source must
// therefore stay declared before frames.
VideoFile::VideoFile(std::unique_ptr<VideoFrameSource> opened)
    : source(std::move(opened))
    , frames(source->frame_count())
{
}

VideoFile::~VideoFile() = default;

std::unique_ptr<VideoFile> VideoFile::open(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    MediaDecoder *decoder = media_decoder();
    if (!decoder)
        return nullptr;
    std::unique_ptr<VideoFrameSource> opened = decoder->open_video(path);
    if (!opened || opened->frame_count() <= 0)
        return nullptr;
    return std::unique_ptr<VideoFile>(new VideoFile(std::move(opened)));
}

QImage VideoFile::frame(int index)
{
    if (index < 0 || index >= frames)
        return {};
    return source->frame(index);
}
