/*
 * Fills ImageParams from a picture, given either as a file or as bytes in memory. Both ways reset
 * the params, determine the file type and let exiv2 open the picture; the tags are then copied
 * field by field, with maker notes and the JPEG thumbnail after them. If exiv2 throws, the EXIF
 * block is cut out of the JPEG and decoded alone. Missing tags become 0 or an empty text, so
 * callers cannot tell them from stored zeros. The byte order of the block travels along, as raw
 * texts and user comments depend on it.
 */
#include "imageviews/exif/exifread.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>

#include <exiv2/exiv2.hpp>

#include "imageviews/exif/exiflibrary.h"
#include "imageviews/exif/filetype.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/exif/jpegexifblock.h"
#include "storage/cp1251.h"

namespace {

// At most this many leading bytes are used to recognise the type of a picture held in memory.
constexpr qint64 head_size = 64;
// An EXIF user comment starts with eight bytes that name its character code.
constexpr int charset_prefix_size = 8;
// The maker-note groups the decoder gives for the camera settings (tag 1) and the shot
// information (tag 4), and for the single tags.
constexpr const char *camera_settings_group = "CanonCs";
constexpr const char *shot_info_group = "CanonSi";
constexpr const char *maker_note_group = "Canon";
constexpr int camera_settings_tag = 1;
constexpr int shot_info_tag = 4;

// Texts of the file: UTF-8 when the bytes are valid UTF-8, else the single-byte texts the
// program's own older files wrote.
QString decoded_text(const QByteArray &bytes)
{
    // Trailing padding goes first, then everything from the first zero left inside: "Canon", two
    // zeros and a space give "Canon", while "ab", a zero and "cd" give "ab".
    QByteArray clean = bytes;
    while (!clean.isEmpty() && (clean.back() == '\0' || clean.back() == ' '))
        clean.chop(1);
    const qsizetype zero = clean.indexOf('\0');
    if (zero >= 0)
        clean.truncate(zero);
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. The decoding happens when the result becomes a QString, so hasError() has to be asked
    // after that. Plain ASCII passes as UTF-8; bytes such as CF F0 do not and are read as cp1251.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(clean);
    if (!utf8.hasError())
        return text;
    return cp1251_to_text(clean);
}

// copy() writes size() bytes into memory it is given, so the array must have its full length
// beforehand. The byte order matters for values wider than one byte.
QByteArray raw_bytes(const Exiv2::Value &value, Exiv2::ByteOrder order)
{
    const long size = value.size();
    if (size <= 0)
        return QByteArray();
    QByteArray bytes(size, '\0');
    value.copy(reinterpret_cast<Exiv2::byte *>(bytes.data()), order);
    return bytes;
}

// The pointer leads into data itself and is valid only while data lives unchanged. Exiv2::ExifKey
// throws on a key it does not know; the callers at the top catch that.
const Exiv2::Exifdatum *datum_of(const Exiv2::ExifData &data, const char *key)
{
    const auto found = data.findKey(Exiv2::ExifKey(key));
    return found == data.end() ? nullptr : &*found;
}

QString text_of(const Exiv2::ExifData &data, const char *key, Exiv2::ByteOrder order)
{
    const Exiv2::Exifdatum *datum = datum_of(data, key);
    return datum ? decoded_text(raw_bytes(datum->value(), order)) : QString();
}

// Gives the n-th number of a tag, or 0 when the tag or that element is missing. Rationals are
// divided here in double precision, 28/10 giving 2.8, and a zero denominator, which files do
// contain, gives 0 instead of an infinity.
double real_of(const Exiv2::ExifData &data, const char *key, long n = 0)
{
    const Exiv2::Exifdatum *datum = datum_of(data, key);
    if (!datum || n >= datum->count())
        return 0;
    const Exiv2::Rational r = datum->toRational(n);
    if (datum->typeId() == Exiv2::unsignedRational || datum->typeId() == Exiv2::signedRational)
        return r.second == 0 ? 0 : double(r.first) / double(r.second);
    return double(datum->toFloat(n));
}

// As with real_of, 0 stands for a missing tag or element, which keeps the loops over fixed counts
// simple.
int integer_of(const Exiv2::ExifData &data, const char *key, long n = 0)
{
    const Exiv2::Exifdatum *datum = datum_of(data, key);
    if (!datum || n >= datum->count())
        return 0;
    return int(datum->toLong(n));
}

// exiv2 splits the two camera arrays into one entry per element, with the element's position as
// its tag. This puts them back together under the number of the original array tag; entries of the
// plain group are stored under their own tag, as text or as their first number.
void read_maker_notes(MakerNoteTags &notes, const Exiv2::ExifData &data, Exiv2::ByteOrder order)
{
    for (const Exiv2::Exifdatum &datum : data) {
        const std::string group = datum.groupName();
        const int tag = int(datum.tag());
        if (group == camera_settings_group || group == shot_info_group) {
            std::vector<long> &values
                = notes.arrays[group == camera_settings_group ? camera_settings_tag : shot_info_tag];
            // Elements may be absent or out of order, so the array grows on demand: position 7 in
            // an empty array makes it 8 long, with zeros before it.
            if (std::size_t(tag) >= values.size())
                values.resize(std::size_t(tag) + 1, 0);
            // The layout lists the 16-bit values unsigned (65535 for -1).
            values[std::size_t(tag)] = datum.count() > 0 ? (datum.toLong(0) & 0xFFFF) : 0;
        } else if (group == maker_note_group) {
            if (datum.typeId() == Exiv2::asciiString)
                notes.strings[tag] = decoded_text(raw_bytes(datum.value(), order));
            else if (datum.count() > 0)
                notes.integers[tag] = datum.toLong(0);
        }
    }
}

// Expects params to have been reset: without EXIF data it sets the flag and leaves the other
// fields as they were.
void read_exif(ImageParams &params, const Exiv2::ExifData &data, Exiv2::ByteOrder order)
{
    params.EXIF_HasEXIFData = !data.empty();
    if (data.empty())
        return;
    params.EXIF_Software = text_of(data, "Exif.Image.Software", order);
    params.EXIF_Copyright = text_of(data, "Exif.Image.Copyright", order);
    params.EXIF_DateTimeOriginal = text_of(data, "Exif.Photo.DateTimeOriginal", order);
    params.EXIF_Model = text_of(data, "Exif.Image.Model", order);
    params.EXIF_RelatedSoundFile = text_of(data, "Exif.Photo.RelatedSoundFile", order);
    params.EXIF_ImageDescription = text_of(data, "Exif.Image.ImageDescription", order);
    params.EXIF_ExifVersion = text_of(data, "Exif.Photo.ExifVersion", order);
    params.EXIF_FlashPixVersion = text_of(data, "Exif.Photo.FlashpixVersion", order);
    // The comment needs the byte order because UTF-16 text without a mark follows that of the
    // block.
    if (const Exiv2::Exifdatum *comment = datum_of(data, "Exif.Photo.UserComment"))
        params.EXIF_UserComment
            = user_comment_text(raw_bytes(comment->value(), order), order == Exiv2::bigEndian);
    params.EXIF_ExifImageWidth = integer_of(data, "Exif.Photo.PixelXDimension");
    params.EXIF_ExifImageHeight = integer_of(data, "Exif.Photo.PixelYDimension");
    params.EXIF_XResolution = real_of(data, "Exif.Image.XResolution");
    params.EXIF_YResolution = real_of(data, "Exif.Image.YResolution");
    params.EXIF_ResolutionUnit = integer_of(data, "Exif.Image.ResolutionUnit");
    params.EXIF_CompressedBitsPerPixel = real_of(data, "Exif.Photo.CompressedBitsPerPixel");
    params.EXIF_Orientation = integer_of(data, "Exif.Image.Orientation");
    for (int i = 0; i < 6; ++i)
        params.EXIF_PrimaryChromaticities[std::size_t(i)]
            = real_of(data, "Exif.Image.PrimaryChromaticities", i);
    for (int i = 0; i < 2; ++i)
        params.EXIF_WhitePoint[std::size_t(i)] = real_of(data, "Exif.Image.WhitePoint", i);
    params.EXIF_ExposureTime = real_of(data, "Exif.Photo.ExposureTime");
    params.EXIF_FNumber = real_of(data, "Exif.Photo.FNumber");
    params.EXIF_ExposureProgram = integer_of(data, "Exif.Photo.ExposureProgram");
    for (int i = 0; i < 2; ++i)
        params.EXIF_ISOSpeedRatings[std::size_t(i)] = integer_of(data, "Exif.Photo.ISOSpeedRatings", i);
    params.EXIF_ShutterSpeedValue = real_of(data, "Exif.Photo.ShutterSpeedValue");
    params.EXIF_ApertureValue = real_of(data, "Exif.Photo.ApertureValue");
    params.EXIF_BrightnessValue = real_of(data, "Exif.Photo.BrightnessValue");
    params.EXIF_ExposureBiasValue = real_of(data, "Exif.Photo.ExposureBiasValue");
    params.EXIF_MaxApertureValue = real_of(data, "Exif.Photo.MaxApertureValue");
    params.EXIF_SubjectDistance = real_of(data, "Exif.Photo.SubjectDistance");
    params.EXIF_MeteringMode = integer_of(data, "Exif.Photo.MeteringMode");
    params.EXIF_LightSource = integer_of(data, "Exif.Photo.LightSource");
    params.EXIF_Flash = integer_of(data, "Exif.Photo.Flash");
    params.EXIF_FocalLength = real_of(data, "Exif.Photo.FocalLength");
    params.EXIF_FocalPlaneXResolution = real_of(data, "Exif.Photo.FocalPlaneXResolution");
    params.EXIF_FocalPlaneYResolution = real_of(data, "Exif.Photo.FocalPlaneYResolution");
    params.EXIF_FocalPlaneResolutionUnit = integer_of(data, "Exif.Photo.FocalPlaneResolutionUnit");
    params.EXIF_ExposureIndex = real_of(data, "Exif.Photo.ExposureIndex");
    params.EXIF_SensingMethod = integer_of(data, "Exif.Photo.SensingMethod");
    params.EXIF_SceneType = integer_of(data, "Exif.Photo.SceneType");
    read_maker_notes(params.EXIF_MakerNote, data, order);
    Exiv2::ExifThumbC thumbnail(data);
    // The thumbnail bytes belong to this buffer and end with it, so they are copied into the
    // params. A thumbnail that is not a JPEG is left out.
    const Exiv2::DataBuf bytes = thumbnail.copy();
    if (bytes.size_ > 0 && QByteArray(thumbnail.mimeType()) == "image/jpeg")
        params.EXIF_Thumbnail = QByteArray(reinterpret_cast<const char *>(bytes.pData_), int(bytes.size_));
}

// The EXIF of an opened picture into params; the picture's size from its header.
void read_opened(ImageParams &params, Exiv2::Image &image)
{
    // The size, the tags and the byte order are filled in by this call, so it must come before
    // they are asked for.
    image.readMetadata();
    params.Width = image.pixelWidth();
    params.Height = image.pixelHeight();
    read_exif(params, image.exifData(), image.byteOrder());
}

// The EXIF block of a JPEG alone, when the library refused the whole file (a camera file cut
// short before its picture data ends): the fields of the block, without the picture's size.
void read_exif_block_alone(ImageParams &params, QIODevice &device)
{
    const QByteArray block = jpeg_exif_block(device);
    if (block.isEmpty())
        return;
    try {
        Exiv2::ExifData data;
        // decode() returns the byte order found in the block's header, which reading the fields
        // needs.
        const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(
            data, reinterpret_cast<const Exiv2::byte *>(block.constData()), uint32_t(block.size()));
        read_exif(params, data, order);
    } catch (const std::exception &) {
        // An exception may come after read_exif has set the flag, so it is cleared again.
        params.EXIF_HasEXIFData = false;
    }
}

} // namespace

// Splits a user comment into its character code and body and decodes the body accordingly. A code
// that is not recognised, such as eight zeros, has its body treated as ordinary text; fewer than
// eight bytes cannot hold a code and are taken whole as text.
QString user_comment_text(const QByteArray &bytes, bool big_endian)
{
    // first() must not be asked for more bytes than there are, whereas mid() past the end gives an
    // empty array.
    const QByteArray code = bytes.first(std::min<qsizetype>(charset_prefix_size, bytes.size()));
    const QByteArray body = bytes.mid(charset_prefix_size);
    QString text;
    if (code.startsWith("UNICODE")) {
        QByteArray units = body;
        bool big = big_endian;
        // A byte order mark in the text overrules the order of the block and is removed: FF FE 41
        // 00 is read as little-endian "A".
        if (units.startsWith("\xFE\xFF")) {
            big = true;
            units.remove(0, 2);
        } else if (units.startsWith("\xFF\xFE")) {
            big = false;
            units.remove(0, 2);
        }
        QStringDecoder decoder(big ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE);
        text = decoder.decode(units);
    } else if (code.startsWith("JIS")) {
        QStringDecoder decoder("ISO-2022-JP");
        // Whether this decoder exists depends on how Qt was built; without it the bytes are kept
        // as Latin-1.
        text = decoder.isValid() ? QString(decoder.decode(body)) : QString::fromLatin1(body);
    } else if (code.startsWith("ASCII")) {
        text = decoded_text(body);
    } else {
        text = decoded_text(bytes.size() >= charset_prefix_size ? body : bytes);
    }
    // UTF-16 padding can be recognised only after decoding, so the trimming is done here on
    // characters.
    while (!text.isEmpty() && (text.back() == QChar(0) || text.back() == QLatin1Char(' ')))
        text.chop(1);
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// True means that the file exists and params were filled as far as possible, not that EXIF was
// found. On false, params are untouched.
bool read_image_params_from_file(ImageParams &params, const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    params.reset();
    params.FileType = file_type_of_file(path);
    try {
        quiet_exif_library();
        Exiv2::Image::AutoPtr image
            = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (image.get())
            read_opened(params, *image);
    } catch (const std::exception &) {
        // A format the EXIF reader does not know, or a damaged block: no EXIF; a JPEG cut short
        // may still hold its EXIF block whole.
        params.EXIF_HasEXIFData = false;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            read_exif_block_alone(params, file);
    }
    // With no size from exiv2, Qt's image reader is asked. It reports -1 x -1 for a file it cannot
    // judge, which becomes 0 x 0.
    if (params.Width <= 0 || params.Height <= 0) {
        const QSize size = QImageReader(path).size();
        params.Width = std::max(0, size.width());
        params.Height = std::max(0, size.height());
    }
    return true;
}

// Works like the file version, but path serves just to help determine the type, and the size comes
// from exiv2 alone.
bool read_image_params_from_data(ImageParams &params, const QByteArray &data, const QString &path)
{
    if (data.isEmpty())
        return false;
    params.reset();
    params.FileType = file_type_of_content(data.first(std::min<qsizetype>(head_size, data.size())), path);
    try {
        quiet_exif_library();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte *>(data.constData()), long(data.size()));
        if (image.get())
            read_opened(params, *image);
    } catch (const std::exception &) {
        params.EXIF_HasEXIFData = false;
        // The block search reads from a device, so the bytes are wrapped in one.
        QBuffer buffer;
        buffer.setData(data);
        if (buffer.open(QIODevice::ReadOnly))
            read_exif_block_alone(params, buffer);
    }
    return true;
}
