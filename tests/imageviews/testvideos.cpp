/*
 * Encodes a list of solid colours into a short video with FFmpeg. The path picks the container and
 * the name picks the encoder; each colour is turned into YUV planes and sent as one frame, and
 * write_packets moves whatever the encoder has ready into the file. One ok flag carries through
 * all the steps, so a failure skips the rest but still reaches the cleanup.
 */
#include "testvideos.h"

#include <QFile>

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

// Rounds to the nearest whole number and holds it in a byte: 81.48 gives 81, 255.6 gives 255.
uint8_t clamp8(double v)
{
    return static_cast<uint8_t>(std::clamp(static_cast<int>(v + 0.5), 0, 255));
}

bool write_packets(AVCodecContext *c, AVFormatContext *fmt, AVStream *st, AVPacket *pkt)
{
    for (;;) {
        const int got = avcodec_receive_packet(c, pkt);
        // Neither is an error: the encoder wants another frame, or it has been drained.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        if (pkt->duration == 0)
            pkt->duration = 1; // one frame: the container's edit list then keeps the last frame
        // Times go from frame counts to the stream's own unit, which writing the header may have
        // changed: frame 3 becomes 300 in a stream counting milliseconds.
        av_packet_rescale_ts(pkt, c->time_base, st->time_base);
        pkt->stream_index = st->index;
        if (av_interleaved_write_frame(fmt, pkt) < 0)
            return false;
    }
}

} // namespace

bool write_test_video(const QString &path, const QList<QColor> &colours, int width, int height,
                      const char *codec_name)
{
    av_log_set_level(AV_LOG_QUIET);
    const QByteArray native = QFile::encodeName(path);
    AVFormatContext *fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, native.constData()) < 0 || !fmt)
        return false;
    const AVCodec *codec = avcodec_find_encoder_by_name(codec_name);
    AVStream *st = codec ? avformat_new_stream(fmt, nullptr) : nullptr;
    AVCodecContext *c = st ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    bool ok = c && pkt && frame;
    if (ok) {
        const bool mjpeg = QByteArray(codec_name) == "mjpeg";
        c->width = width;
        c->height = height;
        c->time_base = AVRational{1, 10};
        c->framerate = AVRational{10, 1};
        c->pix_fmt = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
        // Key frames fall on frames 0, 3, 6 and so on.
        c->gop_size = 3;
        c->max_b_frames = 0;
        c->qmin = c->qmax = 2;
        // Has to be set before the encoder is opened, as must the other settings.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
            c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(c, codec, nullptr) >= 0 && avcodec_parameters_from_context(st->codecpar, c) >= 0;
        st->time_base = c->time_base;
    }
    ok = ok && avio_open(&fmt->pb, native.constData(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(fmt, nullptr) >= 0;
    for (int i = 0; ok && i < colours.size(); ++i) {
        // The encoder may still hold the previous frame's buffer, so each frame gets a new one;
        // the unref also clears format and size.
        av_frame_unref(frame);
        frame->format = c->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        if (!ok)
            break;
        const double r = colours[i].red(), g = colours[i].green(), b = colours[i].blue();
        const bool full = c->pix_fmt == AV_PIX_FMT_YUVJ420P;
        // Pure red gives Y, U, V of 76, 85, 255 in full range (mjpeg) and 81, 90, 240 in the
        // limited range.
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        const double cb = 128 + (b - y) * 0.564;
        const double cr = 128 + (r - y) * 0.713;
        const uint8_t Y = full ? clamp8(y) : clamp8(16 + y * 219 / 255);
        const uint8_t U = full ? clamp8(cb) : clamp8(128 + (cb - 128) * 224 / 255);
        const uint8_t V = full ? clamp8(cr) : clamp8(128 + (cr - 128) * 224 / 255);
        for (int row = 0; row < height; ++row)
            std::fill_n(frame->data[0] + row * frame->linesize[0], width, Y);
        // Chroma planes have half the size, rounded up: 5 pixels need 3 samples.
        for (int row = 0; row < (height + 1) / 2; ++row) {
            std::fill_n(frame->data[1] + row * frame->linesize[1], (width + 1) / 2, U);
            std::fill_n(frame->data[2] + row * frame->linesize[2], (width + 1) / 2, V);
        }
        frame->pts = i;
        ok = avcodec_send_frame(c, frame) >= 0 && write_packets(c, fmt, st, pkt);
    }
    // A null frame makes the encoder hand over what it still holds, which must be written before
    // the trailer.
    if (ok)
        ok = avcodec_send_frame(c, nullptr) >= 0 && write_packets(c, fmt, st, pkt)
            && av_write_trailer(fmt) >= 0;
    // Closed separately, because freeing the format context does not close the file.
    if (fmt->pb)
        avio_closep(&fmt->pb);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&c);
    avformat_free_context(fmt);
    return ok;
}
