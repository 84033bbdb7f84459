#include "grapheditor/writing/exifmarking.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <string>

#include <exiv2/exiv2.hpp>

#include "grapheditor/workingset/scanlist.h"
#include "imageviews/exif/exifcarry.h"
#include "imageviews/exif/exiflibrary.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/picturefiles/exiforientation.h"
#include "imageviews/picturefiles/jpegwriter.h"

namespace {

constexpr int marking_rational_denominator = 1;
// The box-averaged copy the thumbnail is resampled from is at most this many thumbnails wide.
constexpr int thumbnail_source_widths = 2;
constexpr int largest_app1_payload = 65533 - 6; // a segment's length field, less "Exif\0\0"

// The picture averaged over factor x factor blocks (the last ones may be smaller), each block
// from a grid of samples about a third of the block apart: enough for a thumbnail, and a large
// picture is read only in part.
QImage box_averaged(const QImage &picture, int factor)
{
    const QImage rgb = picture.format() == QImage::Format_RGB888 ? picture
                                                                  : picture.convertToFormat(QImage::Format_RGB888);
    const int width = (rgb.width() + factor - 1) / factor;
    const int height = (rgb.height() + factor - 1) / factor;
    QImage small(width, height, QImage::Format_RGB888);
    if (small.isNull())
        return {};
    const int step = std::max(1, factor / 3);
    for (int y = 0; y < height; ++y) {
        const int top = y * factor;
        const int bottom = std::min(rgb.height(), top + factor);
        uchar *out = small.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const int left = x * factor;
            const int right = std::min(rgb.width(), left + factor);
            uint32_t sum[3] = {0, 0, 0};
            uint32_t count = 0;
            for (int line = top; line < bottom; line += step) {
                const uchar *in = rgb.constScanLine(line) + std::size_t(left) * 3;
                for (int column = left; column < right; column += step, in += 3 * step) {
                    sum[0] += in[0];
                    sum[1] += in[1];
                    sum[2] += in[2];
                    ++count;
                }
            }
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] = uchar((sum[c] + count / 2) / count);
        }
    }
    return small;
}

// The EXIF data of a file; empty when it has none or cannot be read.
Exiv2::ExifData exif_of_file(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    try {
        quiet_exif_library();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (!image.get())
            return {};
        image->readMetadata();
        return image->exifData();
    } catch (const std::exception &) {
        return {};
    }
}

void set_thumbnail(Exiv2::ExifData &exif, const QByteArray &thumbnail)
{
    Exiv2::ExifThumb exif_thumbnail(exif);
    exif_thumbnail.erase();
    if (!thumbnail.isEmpty())
        exif_thumbnail.setJpegThumbnail(reinterpret_cast<const Exiv2::byte *>(thumbnail.constData()),
                                        long(thumbnail.size()));
}

// The EXIF block's bytes as an APP1 segment; empty when it does not fit into one.
QByteArray app1_segment(const Exiv2::ExifData &exif)
{
    Exiv2::Blob blob;
    try {
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    } catch (const std::exception &) {
        return {};
    }
    if (blob.empty() || qsizetype(blob.size()) > largest_app1_payload)
        return {};
    const int length = int(blob.size()) + 2 + 6;
    QByteArray segment;
    segment.reserve(length + 2);
    segment.append(char(0xFF)).append(char(0xE1));
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append("Exif\0\0", 6);
    segment.append(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
    return segment;
}

// The encoded JPEG with the segment set in after its start and its JFIF header.
QByteArray with_segment(const QByteArray &jpeg, const QByteArray &segment)
{
    qsizetype at = 2;
    if (jpeg.size() > 6 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0)
        at = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    QByteArray whole;
    whole.reserve(jpeg.size() + segment.size());
    whole.append(jpeg.constData(), at);
    whole.append(segment);
    whole.append(jpeg.constData() + at, jpeg.size() - at);
    return whole;
}

} // namespace

int provenance_digit(int source_kind, bool file_has_exif)
{
    if (source_kind == scan_kind_scanned)
        return 1;
    if (source_kind == scan_kind_part)
        return 2;
    return file_has_exif ? 0 : 3;
}

QString exif_date_time(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}

QByteArray quick_exif_thumbnail(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const int factor = picture.width() / (exif_thumbnail_width * thumbnail_source_widths);
    return exif_thumbnail_of(factor >= 2 ? box_averaged(picture, factor) : picture);
}

QByteArray marked_jpeg(const QImage &picture, int quality, const JpegMarking &marking)
{
    const QByteArray jpeg = encode_jpeg(picture, quality);
    if (jpeg.isEmpty())
        return {};
    Exiv2::ExifData exif;
    if (marking.digit == 0) {
        exif = exif_of_file(marking.keep_exif_of);
        if (exif.empty())
            return jpeg;
        const auto orientation = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (orientation != exif.end())
            *orientation = uint16_t(upright_orientation);
    } else {
        exif["Exif.Image.Software"] = std::string("Kelvara");
        if (marking.digit > 0)
            exif["Exif.Image.Copyright"] = std::to_string(marking.digit);
        if (marking.dpi > 0) {
            const Exiv2::URational dpi(uint32_t(marking.dpi), marking_rational_denominator);
            exif["Exif.Image.XResolution"] = dpi;
            exif["Exif.Image.YResolution"] = dpi;
            exif["Exif.Image.ResolutionUnit"] = uint16_t(2);
        }
        if (!marking.date_time_original.isEmpty())
            exif["Exif.Photo.DateTimeOriginal"] = std::string(marking.date_time_original.toLatin1().constData());
    }
    exif["Exif.Photo.PixelXDimension"] = uint32_t(picture.width());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(picture.height());
    set_thumbnail(exif, marking.thumbnail ? quick_exif_thumbnail(picture) : QByteArray());
    const QByteArray segment = app1_segment(exif);
    if (!segment.isEmpty())
        return with_segment(jpeg, segment);
    // EXIF data too large for one segment goes through the library's own JPEG writer.
    if (marking.digit == 0)
        return jpeg_with_exif_of(jpeg, marking.keep_exif_of, picture);
    return jpeg;
}
