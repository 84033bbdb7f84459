/*
 * Forwards the decoder interface to the FFmpeg video opener and the FFmpeg sound probe, holding no
 * state itself.
 */
#include "imageviews/decoder/ffmpegdecoder.h"

#include "imageviews/decoder/ffmpegsound.h"
#include "imageviews/decoder/ffmpegvideo.h"

std::unique_ptr<VideoFrameSource> FfmpegDecoder::open_video(const QString &path)
{
    return FfmpegVideo::open(path);
}

bool FfmpegDecoder::sound_is_playable(const QString &path)
{
    return ffmpeg_sound_is_playable(path);
}
