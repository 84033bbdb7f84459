/*
 * Decodes a JPEG 2000 file into a QImage, or returns a failure naming a missing or an unreadable
 * file. The first bytes choose between the JP2 and bare code stream decoders; openjpeg then opens
 * the path itself, reads the header and decodes the samples. Size limits are checked between those
 * two steps, and each component's buffer and precision before any pixel is read. Every output
 * pixel is built through sample_of, which hides differences in component size, sign and precision.
 */
#include "imageviews/picturefiles/jpeg2000reader.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "imageviews/picturefiles/openjpegobjects.h"

namespace {

// One component's sample at picture position (x, y), scaled to 8 bits.
int sample_of(const opj_image_comp_t &comp, int x, int y, int width, int height)
{
    // Components may be stored smaller than the picture, so the position is scaled to the
    // component's own grid: with width 100 and comp.w 50, x = 99 reads column 49. The products are
    // 64-bit so that large pictures don't overflow.
    const int cx = std::min<int>(static_cast<int>(comp.w) - 1, static_cast<int>(qint64(x) * comp.w / width));
    const int cy = std::min<int>(static_cast<int>(comp.h) - 1, static_cast<int>(qint64(y) * comp.h / height));
    int v = comp.data[qint64(cy) * comp.w + cx];
    // Signed samples are centred on zero; adding half the range makes them unsigned, so -128 at 8
    // bits becomes 0.
    if (comp.sgnd)
        v += 1 << (comp.prec - 1);
    // Higher precisions drop low bits (12-bit 4095 >> 4 = 255); lower ones are stretched so that
    // their maximum reaches 255 (4-bit 7 becomes 7 * 255 / 15 = 119).
    if (comp.prec > 8)
        v >>= (comp.prec - 8);
    else if (comp.prec < 8 && comp.prec > 0)
        v = v * 255 / ((1 << comp.prec) - 1);
    return std::clamp(v, 0, 255);
}

uchar clamp_byte(double v)
{
    return static_cast<uchar>(std::clamp(static_cast<int>(v + 0.5), 0, 255));
}

} // namespace

bool is_jp2_data(const QByteArray &head)
{
    // The cast on 0x87 is needed where char is signed: the value would not fit, and braces refuse
    // narrowing.
    static const char signature[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, char(0x87), 0x0A};
    return head.size() >= 12 && std::memcmp(head.constData(), signature, 12) == 0;
}

bool is_j2k_data(const QByteArray &head)
{
    return head.size() >= 4 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0x4F && uchar(head[2]) == 0xFF
        && uchar(head[3]) == 0x51;
}

PictureRead read_jpeg2000_file(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return picture_failure(PictureError::missing);
    if (!file.open(QIODevice::ReadOnly))
        return picture_failure(PictureError::unreadable);
    const QByteArray head = file.read(12);
    file.close();
    OPJ_CODEC_FORMAT format = OPJ_CODEC_UNKNOWN;
    if (is_jp2_data(head))
        format = OPJ_CODEC_JP2;
    else if (is_j2k_data(head))
        format = OPJ_CODEC_J2K;
    else
        return picture_failure(PictureError::unreadable);

    // openjpeg opens the file by name, so it gets the path in the file system's encoding; OPJ_TRUE
    // asks for a reading stream. Locals are destroyed in reverse order: image, codec, then stream.
    const QByteArray native_path = QFile::encodeName(path);
    OpenJpegStream stream(opj_stream_create_default_file_stream(native_path.constData(), OPJ_TRUE));
    OpenJpegCodec codec(opj_create_decompress(format));
    if (!stream || !codec)
        return picture_failure(PictureError::unreadable);
    silence_openjpeg_codec(codec.get());
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return picture_failure(PictureError::unreadable);

    opj_image_t *raw_image = nullptr;
    // The owning pointer takes the image only after a good header, so this branch must release
    // whatever was allocated.
    if (!opj_read_header(stream.get(), codec.get(), &raw_image)) {
        opj_image_destroy(raw_image);
        return picture_failure(PictureError::unreadable);
    }
    OpenJpegImage image(raw_image);
    const qint64 header_w = qint64(image->x1) - image->x0;
    const qint64 header_h = qint64(image->y1) - image->y0;
    // Checked before opj_decode allocates the samples. Four bytes a pixel is the cost of the
    // largest output format, ARGB32.
    if (header_w <= 0 || header_h <= 0 || header_w * header_h * 4 > max_decoded_bytes || image->numcomps == 0)
        return picture_failure(PictureError::unreadable);
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return picture_failure(PictureError::unreadable);

    const opj_image_comp_t &first = image->comps[0];
    if (!first.data || first.w == 0 || first.h == 0)
        return picture_failure(PictureError::unreadable);
    // sample_of relies on these bounds: a zero size would make its last column or row -1, and a
    // precision outside 1 to 31 would break its shifts.
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c)
        if (!image->comps[c].data || image->comps[c].w == 0 || image->comps[c].h == 0
            || image->comps[c].prec == 0 || image->comps[c].prec > 31)
            return picture_failure(PictureError::unreadable);
    // The first component sets the size of the result; the others are sampled to match it.
    const int width = static_cast<int>(first.w);
    const int height = static_cast<int>(first.h);
    const int components = static_cast<int>(image->numcomps);

    PictureRead result;
    // One component is plain grey; with two, the second is used as alpha.
    if (components < 3) {
        QImage grey(width, height, components == 2 ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
        if (grey.isNull())
            return picture_failure(PictureError::unreadable);
        for (int y = 0; y < height; ++y) {
            uchar *line = grey.scanLine(y);
            for (int x = 0; x < width; ++x) {
                const int v = sample_of(image->comps[0], x, y, width, height);
                if (components == 2) {
                    const int a = sample_of(image->comps[1], x, y, width, height);
                    reinterpret_cast<QRgb *>(line)[x] = qRgba(v, v, v, a);
                } else {
                    line[x] = static_cast<uchar>(v);
                }
            }
        }
        result.image = grey;
        return result;
    }

    // The fourth component is taken as alpha, and further ones are ignored.
    const bool alpha = components >= 4;
    const bool ycc = image->color_space == OPJ_CLRSPC_SYCC;
    QImage colour(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (colour.isNull())
        return picture_failure(PictureError::unreadable);
    for (int y = 0; y < height; ++y) {
        uchar *line = colour.scanLine(y);
        for (int x = 0; x < width; ++x) {
            int r = sample_of(image->comps[0], x, y, width, height);
            int g = sample_of(image->comps[1], x, y, width, height);
            int b = sample_of(image->comps[2], x, y, width, height);
            // Chroma samples are stored around 128, so that is subtracted first. With r = 100 and
            // b = 150, cr is 22 and red becomes 100 + 30.8, rounded to 131.
            if (ycc) {
                const double yy = r, cb = g - 128.0, cr = b - 128.0;
                r = clamp_byte(yy + 1.402 * cr);
                g = clamp_byte(yy - 0.344136 * cb - 0.714136 * cr);
                b = clamp_byte(yy + 1.772 * cb);
            }
            if (alpha) {
                const int a = sample_of(image->comps[3], x, y, width, height);
                reinterpret_cast<QRgb *>(line)[x] = qRgba(r, g, b, a);
            } else {
                line[x * 3] = static_cast<uchar>(r);
                line[x * 3 + 1] = static_cast<uchar>(g);
                line[x * 3 + 2] = static_cast<uchar>(b);
            }
        }
    }
    result.image = colour;
    return result;
}
