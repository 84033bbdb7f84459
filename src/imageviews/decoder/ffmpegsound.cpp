/*
 * Decides whether a sound can be played by really decoding a little of it. The file is opened, its
 * best audio stream and decoder are chosen, and packets are fed in until a first frame comes out.
 * ProbeState owns the FFmpeg objects, so an early return at any stage releases what exists by
 * then.
 */
#include "imageviews/decoder/ffmpegsound.h"

#include <QFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Enough packets to pass a container's leading non-audio data; a sound decodes far sooner.
constexpr int packets_to_try = 500;

struct ProbeState
{
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;

    // The FFmpeg free functions accept pointers that are still null, so a half-finished probe is
    // released the same way as a complete one.
    ~ProbeState()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

bool decodes_a_frame(ProbeState &s, int stream)
{
    // Packets of other streams use up tries too.
    for (int i = 0; i < packets_to_try; ++i) {
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0)
            avcodec_send_packet(s.codec, nullptr); // the end: drain what the decoder holds
        else if (s.packet->stream_index != stream) {
            av_packet_unref(s.packet);
            continue;
        } else {
            const int sent = avcodec_send_packet(s.codec, s.packet);
            av_packet_unref(s.packet);
            // EAGAIN is no failure: the decoder only wants its output read first, which happens
            // next.
            if (sent < 0 && sent != AVERROR(EAGAIN))
                return false;
        }
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received >= 0)
            return s.frame->nb_samples > 0;
        // EAGAIN asks for more input, which can only come while the file still has packets.
        if (received != AVERROR(EAGAIN) || read < 0)
            return false;
    }
    return false;
}

} // namespace

bool ffmpeg_sound_is_playable(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    av_log_set_level(AV_LOG_QUIET);
    ProbeState s;
    const QByteArray native = QFile::encodeName(path);
    if (avformat_open_input(&s.format, native.constData(), nullptr, nullptr) < 0)
        return false;
    if (avformat_find_stream_info(s.format, nullptr) < 0)
        return false;
    const AVCodec *decoder = nullptr;
    const int stream = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
        return false;
    s.codec = avcodec_alloc_context3(decoder);
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.codec || !s.packet || !s.frame)
        return false;
    if (avcodec_parameters_to_context(s.codec, s.format->streams[stream]->codecpar) < 0
        || avcodec_open2(s.codec, decoder, nullptr) < 0)
        return false;
    return decodes_a_frame(s, stream);
}
