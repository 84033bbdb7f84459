/*
 * Opens a video with FFmpeg and hands out single frames by number as RGB pictures. Opening chooses
 * the stream, starts its decoder and works out a frame rate, a start time and a frame count; a
 * frame number is later turned into a time stamp with these. A request for the frame that follows
 * the last one reads on, while any other request seeks back to a key frame and decodes forward to
 * the target. next_index links the calls: it records where the decoder stands, and -1 forces a
 * seek.
 */
#include "imageviews/decoder/ffmpegvideo.h"

#include <QFile>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

// Owns the FFmpeg objects of one open file and converts frame numbers to the stream's time units.
// The pointers may still be null when it is destroyed, as open() can give up at any stage.
struct FfmpegVideo::Streams
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    SwsContext *scaler = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *decoded = nullptr;
    int stream = -1;
    // Stays at 25 frames a second when the file states no usable rate.
    AVRational frame_rate{25, 1};
    qint64 start = 0; // the stream's first time stamp
    bool pts_known = true;

    ~Streams()
    {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVStream *video() const { return format->streams[stream]; }

    // With 25 frames a second and a time base of 1/12800, one frame lasts 512 units, so frame 10
    // of a stream starting at 0 is at 5120.
    qint64 time_of(int index) const
    {
        return start + av_rescale_q(index, av_inv_q(frame_rate), video()->time_base);
    }
    qint64 half_frame() const { return av_rescale_q(1, av_inv_q(frame_rate), video()->time_base) / 2; }
};

namespace {

// Demuxers that read still pictures or text as "videos" of one frame.
bool is_still_or_text_format(const char *name)
{
    const QByteArray n(name ? name : "");
    return n.contains("_pipe") || n == "image2" || n == "tty" || n == "bin" || n == "xbin" || n == "adf"
        || n == "idf" || n == "apng" || n == "gif" || n == "webp_pipe";
}

} // namespace

FfmpegVideo::FfmpegVideo(std::unique_ptr<Streams> streams)
    : d(std::move(streams))
{
}

FfmpegVideo::~FfmpegVideo() = default;

std::unique_ptr<FfmpegVideo> FfmpegVideo::open(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return nullptr;
    av_log_set_level(AV_LOG_QUIET);
    auto s = std::make_unique<Streams>();
    const QByteArray native = QFile::encodeName(path);
    if (avformat_open_input(&s->format, native.constData(), nullptr, nullptr) < 0)
        return nullptr;
    // The demuxer's name is known as soon as the file is open, so stills and texts are turned away
    // before packets are read to analyse the streams.
    if (is_still_or_text_format(s->format->iformat->name))
        return nullptr;
    if (avformat_find_stream_info(s->format, nullptr) < 0)
        return nullptr;
    const AVCodec *decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder)
        return nullptr;
    AVStream *st = s->video();
    if (st->disposition & AV_DISPOSITION_ATTACHED_PIC)
        return nullptr; // a cover picture of a sound file
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, st->codecpar) < 0)
        return nullptr;
    // One thread avoids the output delay that frame threading adds in the decoder.
    s->codec->thread_count = 1;
    if (avcodec_open2(s->codec, decoder, nullptr) < 0)
        return nullptr;
    s->packet = av_packet_alloc();
    s->decoded = av_frame_alloc();
    if (!s->packet || !s->decoded)
        return nullptr;

    AVRational rate = av_guess_frame_rate(s->format, st, nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        rate = st->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        s->frame_rate = rate;
    // Time stamps need not begin at 0; without a stated start, 0 is taken.
    s->start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;

    // The count comes from the first source that gives one: the stream's own count, its duration,
    // then the container's duration. A stream of 128000 units at 1/12800 lasts 10 seconds, which
    // makes 250 frames at 25 a second.
    qint64 count = st->nb_frames;
    if (count <= 0 && st->duration != AV_NOPTS_VALUE && st->duration > 0)
        count = av_rescale_q(st->duration, st->time_base, av_inv_q(s->frame_rate));
    if (count <= 0 && s->format->duration != AV_NOPTS_VALUE && s->format->duration > 0)
        count = av_rescale_q(s->format->duration, AVRational{1, AV_TIME_BASE}, av_inv_q(s->frame_rate));
    if (count <= 0) {
        // No count in the headers: count the stream's packets once.
        count = 0;
        while (av_read_frame(s->format, s->packet) >= 0) {
            if (s->packet->stream_index == s->stream)
                ++count;
            av_packet_unref(s->packet);
        }
        // Counting leaves the demuxer at the end of the file; it has to go back, as frame(0) reads
        // on without a seek of its own.
        av_seek_frame(s->format, s->stream, s->start, AVSEEK_FLAG_BACKWARD);
    }
    // The upper limit also keeps the cast to int below in range.
    if (count <= 0 || count > 100'000'000)
        return nullptr;

    std::unique_ptr<FfmpegVideo> file(new FfmpegVideo(std::move(s)));
    file->frames = static_cast<int>(count);
    file->next_index = 0;
    return file;
}

// The backward flag lands on a key frame at or before the target, from which decoding can start;
// if that fails, the start of the stream is tried. The flush must follow the seek: it drops frames
// from the old position and lets a drained decoder take packets again.
bool FfmpegVideo::seek_to(int index)
{
    const qint64 target = d->time_of(index);
    if (av_seek_frame(d->format, d->stream, target, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(d->format, d->stream, d->start, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d->codec);
    return true;
}

QImage FfmpegVideo::frame(int index)
{
    if (index < 0 || index >= frames)
        return {};
    if (index != next_index && !seek_to(index)) {
        next_index = -1;
        return {};
    }
    // seek_to leaves next_index alone, so this still tells whether a seek was made. After frame 4,
    // frame 5 reads on, while frame 4 again or frame 9 seeks.
    const bool sequential = index == next_index;
    return decode_until(d->time_of(index), sequential, index);
}

// Decodes until the frame shown at `target` (or, reading on from the frame before, the next one).
QImage FfmpegVideo::decode_until(qint64 target, bool next_one, int index)
{
    // Time stamps may be rounded, so half a frame of slack is allowed: with 512 units a frame and
    // a target of 5120, 4864 is accepted and 4608 is passed over.
    const qint64 tolerance = d->half_frame();
    bool draining = false;
    for (;;) {
        int got = avcodec_receive_frame(d->codec, d->decoded);
        if (got == AVERROR(EAGAIN)) {
            if (draining)
                break;
            const int read = av_read_frame(d->format, d->packet);
            if (read < 0) {
                avcodec_send_packet(d->codec, nullptr); // flush the frames the decoder holds
                draining = true;
                continue;
            }
            if (d->packet->stream_index == d->stream)
                avcodec_send_packet(d->codec, d->packet);
            av_packet_unref(d->packet);
            continue;
        }
        // This is also the normal way out once a draining decoder has given its last frame.
        if (got < 0)
            break;
        const qint64 pts = d->decoded->best_effort_timestamp;
        // A frame without a time stamp cannot be compared with the target, so it is taken as it
        // comes.
        const bool reached = next_one || pts == AV_NOPTS_VALUE || pts + tolerance >= target;
        if (!reached) {
            av_frame_unref(d->decoded);
            continue;
        }
        // The size and pixel format come from the decoded frame; the cached scaler is kept while
        // they stay the same and replaced when they change.
        const int w = d->decoded->width;
        const int h = d->decoded->height;
        QImage image(w, h, QImage::Format_RGB888);
        d->scaler = sws_getCachedContext(d->scaler, w, h, static_cast<AVPixelFormat>(d->decoded->format), w,
                                         h, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (image.isNull() || !d->scaler) {
            av_frame_unref(d->decoded);
            next_index = -1;
            return {};
        }
        uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
        // QImage pads its rows to 4 bytes, so the real row length is passed: 5 pixels take 15
        // bytes but the row is 16 long.
        int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
        sws_scale(d->scaler, d->decoded->data, d->decoded->linesize, 0, h, planes, strides);
        av_frame_unref(d->decoded);
        next_index = index + 1;
        return image;
    }
    next_index = -1;
    return {};
}
