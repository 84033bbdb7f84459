/*
 * Encodes a picture as JPEG 2000 in memory. The pixels are spread into three openjpeg component
 * planes, and the encoder then writes through a stream whose write, skip and seek callbacks share
 * one MemoryTarget holding the bytes and the current position. A failure at any step gives an
 * empty array, never a part of a picture.
 */
#include "imageviews/picturewriters/jpeg2000writer.h"

#include <algorithm>
#include <cstring>

#include "imageviews/picturefiles/openjpegobjects.h"

namespace {

// The encoder writes into memory: the JP2 format goes back to fill in a box length, so the
// stream can seek.
struct MemoryTarget
{
    QByteArray bytes;
    qint64 position = 0;
};

// Writes over bytes already there and grows the array only past its end. With 100 bytes held, 4
// bytes at position 40 leave the size at 100; at position 98 they make it 102.
OPJ_SIZE_T write_bytes(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *target = static_cast<MemoryTarget *>(user);
    const qint64 end = target->position + qint64(count);
    if (end > target->bytes.size())
        target->bytes.resize(end);
    std::memcpy(target->bytes.data() + target->position, buffer, count);
    target->position = end;
    return count;
}

// Moves relative to the current position, while seek_to takes an absolute one. A move to before
// the start is refused with -1 and leaves the position as it was.
OPJ_OFF_T skip_bytes(OPJ_OFF_T count, void *user)
{
    auto *target = static_cast<MemoryTarget *>(user);
    const qint64 end = target->position + count;
    if (end < 0)
        return -1;
    if (end > target->bytes.size())
        target->bytes.resize(end);
    target->position = end;
    return count;
}

OPJ_BOOL seek_to(OPJ_OFF_T position, void *user)
{
    auto *target = static_cast<MemoryTarget *>(user);
    if (position < 0)
        return OPJ_FALSE;
    // The array only grows here: going back to fill in a length must not cut off what was written
    // after it.
    if (position > target->bytes.size())
        target->bytes.resize(position);
    target->position = position;
    return OPJ_TRUE;
}

// The most resolution levels the picture allows: each halves both sides, and openjpeg needs the
// smallest level at least one pixel wide.
int resolution_levels(int width, int height)
{
    int levels = 1;
    const int shortest = std::min(width, height);
    // For a shortest side of 20 the shifts give 10, 5, 2, 1 and then 0, so the result is 5 levels.
    // From 32 pixels on the limit of 6 applies, and a side of 1 gives 1.
    while (levels < 6 && (shortest >> levels) >= 1)
        ++levels;
    return levels;
}

} // namespace

QByteArray encode_jpeg2000(const QImage &picture, bool jp2_format)
{
    if (picture.isNull())
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();

    opj_image_cmptparm_t components[3];
    std::memset(components, 0, sizeof components);
    for (opj_image_cmptparm_t &component : components) {
        component.dx = 1;
        component.dy = 1;
        component.w = OPJ_UINT32(width);
        component.h = OPJ_UINT32(height);
        component.prec = 8;
        component.sgnd = 0;
    }
    OpenJpegImage image(opj_image_create(3, components, OPJ_CLRSPC_SRGB));
    if (!image)
        return {};
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = OPJ_UINT32(width);
    image->y1 = OPJ_UINT32(height);
    for (int y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        // QImage may pad its lines, so each is fetched by its own pointer, while the component
        // planes have no gaps. At width 640, the pixel x 5, y 2 goes from bytes 15 to 17 of its
        // line to index 1285 of the three planes.
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                image->comps[c].data[qint64(y) * width + x] = line[x * 3 + c];
    }

    opj_cparameters_t parameters;
    // This fills the whole structure, so it has to come before the settings below. The reversible
    // wavelet is among these defaults and, with the rate of 0, keeps the coding lossless.
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // no rate: without loss
    parameters.cp_disto_alloc = 1;
    parameters.numresolution = resolution_levels(width, height);
    parameters.tcp_mct = 1; // the colour transform of three components

    OpenJpegCodec codec(opj_create_compress(jp2_format ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec)
        return {};
    silence_openjpeg_codec(codec.get());
    if (!opj_setup_encoder(codec.get(), &parameters, image.get()))
        return {};

    // Declared before the stream, which holds a pointer to it, so that it is destroyed after the
    // stream. No release function is given for it, as it is a local object.
    MemoryTarget target;
    OpenJpegStream stream(opj_stream_default_create(OPJ_FALSE));
    if (!stream)
        return {};
    opj_stream_set_user_data(stream.get(), &target, nullptr);
    opj_stream_set_write_function(stream.get(), write_bytes);
    opj_stream_set_skip_function(stream.get(), skip_bytes);
    opj_stream_set_seek_function(stream.get(), seek_to);
    const bool encoded = opj_start_compress(codec.get(), image.get(), stream.get())
        && opj_encode(codec.get(), stream.get()) && opj_end_compress(codec.get(), stream.get());
    stream.reset(); // the stream's buffer reaches the target before the bytes are taken
    if (!encoded)
        return {};
    return target.bytes;
}
