/*
 * Writes pictures as PNG files with enciphered pixels and reads them back. Encoding brings a copy
 * to RGB888, flips its rows, enciphers the samples in place and records nonce, tag and perhaps
 * salt in a text chunk; decoding checks that chunk first, then reads, deciphers and flips back.
 * Both directions must build the same associated data and the same byte stream, or the tag does
 * not match. An EXIF block travels in a second chunk tied to the pixels' nonce. The key comes from
 * the caller, and the functions that read from a path load the whole file and pass its bytes on.
 */
#include "imageviews/coded/codedpicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "imageviews/imageops/basicops.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/picturefiles/wholefile.h"

const char coded_picture_text_key[] = "Kelvara-Coded";
const char coded_exif_text_key[] = "Kelvara-Coded-Exif";

namespace {

constexpr int nonce_bytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int tag_bytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// This value goes into the associated data, so changing it would stop existing files from opening.
constexpr unsigned char format_rgb24 = 1;

// The key's length is set in a header that does not include libsodium; a mismatch with the cipher
// stops the build here.
static_assert(AccessKey::key_bytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// What is authenticated beside the pixels: the format version, the picture's size and format,
// and from version 2 the salt the file names.
QByteArray associated_data(int version, int width, int height, const QByteArray &salt)
{
    // The layout is fixed at 14 bytes, or 30 with a salt, with numbers low byte first: a width of
    // 300 becomes 2C 01 00 00. Any change of order or size makes the tags of existing files fail.
    QByteArray ad("KLVC");
    ad.append(char(version));
    for (int i = 0; i < 4; ++i)
        ad.append(char(static_cast<quint32>(width) >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        ad.append(char(static_cast<quint32>(height) >> (8 * i)));
    ad.append(char(format_rgb24));
    if (version >= 2)
        ad.append(salt);
    return ad;
}

QString base64_of(const unsigned char *bytes, int count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), count).toBase64());
}

// The chunk text: "v1 <nonce> <tag>" or "v2 <salt> <nonce> <tag>", each in base64.
QString chunk_text(const QByteArray &salt, const unsigned char *nonce, const unsigned char *tag)
{
    // The presence of a salt alone picks the version here, so the caller must give associated_data
    // the version that follows from the same salt.
    if (salt.isEmpty())
        return QStringLiteral("v1 %1 %2").arg(base64_of(nonce, nonce_bytes), base64_of(tag, tag_bytes));
    return QStringLiteral("v2 %1 %2 %3")
        .arg(QString::fromLatin1(salt.toBase64()), base64_of(nonce, nonce_bytes), base64_of(tag, tag_bytes));
}

// The fields of a parsed chunk. They hold good only after parse_chunk returned true, since a
// refused text may leave some of them filled; version 1 leaves the salt empty.
struct CodedChunk
{
    int version = 0;
    QByteArray salt; // version 2
    QByteArray nonce;
    QByteArray tag;
};

bool parse_chunk(const QString &text, CodedChunk *chunk)
{
    // Base64 holds no spaces, so the split is exact: version 1 gives three parts with the nonce at
    // index 1, version 2 four parts with it at index 2. An empty text gives one part and is
    // refused, which is how callers learn that a PNG has no chunk.
    const QStringList parts = text.split(QLatin1Char(' '));
    int next = 1;
    if (parts.size() == 3 && parts[0] == QLatin1String("v1")) {
        chunk->version = 1;
    } else if (parts.size() == 4 && parts[0] == QLatin1String("v2")) {
        chunk->version = 2;
        chunk->salt = QByteArray::fromBase64(parts[1].toLatin1());
        if (chunk->salt.size() != AccessKey::salt_bytes)
            return false;
        next = 2;
    } else {
        return false;
    }
    chunk->nonce = QByteArray::fromBase64(parts[next].toLatin1());
    chunk->tag = QByteArray::fromBase64(parts[next + 1].toLatin1());
    // fromBase64 skips characters it does not know instead of failing, so these lengths are what
    // reveals a damaged field. The cipher calls read exactly this many bytes from the pointers
    // they get.
    return chunk->nonce.size() == nonce_bytes && chunk->tag.size() == tag_bytes;
}

// One text chunk of a PNG held in memory, found without deciphering anything. Data that is no PNG,
// a chunk that does not fit and a missing keyword all give an empty string, so callers cannot tell
// them apart.
QString chunk_of_png(const QByteArray &png, const char *keyword = coded_picture_text_key)
{
    if (!is_png_data(png))
        return {};
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    // A text chunk claiming more than the file holds is never read.
    if (!png_chunks_fit_device(&buffer))
        return {};
    QImageReader reader(&buffer, "png");
    return reader.text(QString::fromLatin1(keyword));
}

// The EXIF chunk: "v1 <nonce> <enciphered block with its tag>", in base64. Its associated data
// is the pixels' nonce, so that it opens only beside the pixels it was written with.
QByteArray exif_associated_data(const QByteArray &pixel_nonce)
{
    return QByteArrayLiteral("KLVX") + pixel_nonce;
}

QString exif_chunk_text(const QByteArray &exif, const unsigned char *pixel_nonce, const AccessKey &key)
{
    // The block is enciphered under the same key as the pixels, so it needs a nonce of its own:
    // two messages under one key and nonce would share their key stream.
    unsigned char nonce[nonce_bytes];
    randombytes_buf(nonce, sizeof nonce);
    // The tag is appended to the text, so a block of 100 bytes takes 116.
    QByteArray sealed(exif.size() + tag_bytes, Qt::Uninitialized);
    unsigned long long sealed_length = 0;
    const QByteArray ad = exif_associated_data(QByteArray(reinterpret_cast<const char *>(pixel_nonce), nonce_bytes));
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(
            reinterpret_cast<unsigned char *>(sealed.data()), &sealed_length,
            reinterpret_cast<const unsigned char *>(exif.constData()), static_cast<unsigned long long>(exif.size()),
            reinterpret_cast<const unsigned char *>(ad.constData()), static_cast<unsigned long long>(ad.size()),
            nullptr, nonce, key.bytes())
        != 0)
        return {};
    sealed.resize(qsizetype(sealed_length));
    return QStringLiteral("v1 %1 %2").arg(base64_of(nonce, nonce_bytes), QString::fromLatin1(sealed.toBase64()));
}

QByteArray opened_exif(const QString &text, const QByteArray &pixel_nonce, const AccessKey &key)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts[0] != QLatin1String("v1"))
        return {};
    const QByteArray nonce = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray sealed = QByteArray::fromBase64(parts[2].toLatin1());
    // A block shorter than its tag would give the buffer below a negative size.
    if (nonce.size() != nonce_bytes || sealed.size() < tag_bytes)
        return {};
    QByteArray exif(sealed.size() - tag_bytes, Qt::Uninitialized);
    unsigned long long exif_length = 0;
    const QByteArray ad = exif_associated_data(pixel_nonce);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char *>(exif.data()), &exif_length, nullptr,
            reinterpret_cast<const unsigned char *>(sealed.constData()), static_cast<unsigned long long>(sealed.size()),
            reinterpret_cast<const unsigned char *>(ad.constData()), static_cast<unsigned long long>(ad.size()),
            reinterpret_cast<const unsigned char *>(nonce.constData()), key.bytes())
        != 0)
        return {};
    exif.resize(qsizetype(exif_length));
    return exif;
}

// Enciphered pixels do not compress: a coded file holds about 3 bytes for each pixel it claims.
// One that holds far fewer, or claims more than the reader may decode at 24 bits, is no coded
// picture this program wrote, and is refused before its pixels are read and converted.
bool coded_size_is_believable(const QSize &size, qint64 file_bytes)
{
    if (!size.isValid())
        return false;
    // Widened before multiplying, since the product can pass the range of int. A picture of 4000
    // by 3000 claims 36000000 bytes, so its file must hold at least 18000000; the factor of two
    // leaves room for some compression.
    const qint64 rgb_bytes = qint64(size.width()) * 3 * size.height();
    return rgb_bytes <= max_decoded_bytes && file_bytes * 2 >= rgb_bytes;
}

// Qt's PNG writer takes a quality of 0..100 and maps it to zlib's level (100 - q) * 9 / 91.
int png_quality_for(int compression)
{
    compression = std::clamp(compression, 0, 9);
    // Adding 8 rounds the division up, which the writer's own rounding down needs: compression 5
    // gives quality 49 and level 5 again, while plain division would give 50 and level 4. The ends
    // fit too: 0 gives quality 100, 9 gives 9.
    return 100 - (compression * 91 + 8) / 9;
}

// Each row of an RGB888 picture reversed, left to right, in place.
void flip_rows_in_place(QImage &rgb)
{
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        uchar *line = rgb.scanLine(y);
        for (int left = 0, right = width - 1; left < right; ++left, --right)
            std::swap_ranges(line + 3 * left, line + 3 * left + 3, line + 3 * right);
    }
}

// The picture's RGB bytes, row after row without the rows' padding, as one stream.
bool rows_are_contiguous(const QImage &rgb)
{
    // QImage pads rows to a multiple of four bytes: four pixels take 12 bytes and no padding, five
    // take 15 in a row of 16.
    return rgb.bytesPerLine() == qsizetype(rgb.width()) * 3;
}

QByteArray packed_rgb(const QImage &rgb)
{
    const qsizetype row = qsizetype(rgb.width()) * 3;
    QByteArray bytes(row * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bytes.data() + row * y, rgb.constScanLine(y), static_cast<std::size_t>(row));
    return bytes;
}

void unpack_rgb(const QByteArray &bytes, QImage &rgb)
{
    const qsizetype row = qsizetype(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(rgb.scanLine(y), bytes.constData() + row * y, static_cast<std::size_t>(row));
}

// The pixels enciphered in place (XChaCha20 keeps their number); the tag out.
bool cipher_pixels(QImage &rgb, const QByteArray &ad, const unsigned char *nonce, unsigned char *tag,
                   const AccessKey &key)
{
    // Padding must stay out of the cipher stream, or the tag would depend on how rows lie in
    // memory. Rows without padding are enciphered where they are; others pass through a packed
    // copy that is written back afterwards. decipher_pixels has to make the same choice of bytes.
    const bool contiguous = rows_are_contiguous(rgb);
    QByteArray packed = contiguous ? QByteArray() : packed_rgb(rgb);
    auto *bytes = contiguous ? rgb.bits() : reinterpret_cast<unsigned char *>(packed.data());
    const auto size = static_cast<unsigned long long>(qsizetype(rgb.width()) * 3 * rgb.height());
    unsigned long long tag_length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
            bytes, tag, &tag_length, bytes, size, reinterpret_cast<const unsigned char *>(ad.constData()),
            static_cast<unsigned long long>(ad.size()), nullptr, nonce, key.bytes())
        != 0)
        return false;
    if (!contiguous)
        unpack_rgb(packed, rgb);
    return true;
}

bool decipher_pixels(QImage &rgb, const QByteArray &ad, const unsigned char *nonce, const unsigned char *tag,
                     const AccessKey &key)
{
    const bool contiguous = rows_are_contiguous(rgb);
    QByteArray packed = contiguous ? QByteArray() : packed_rgb(rgb);
    auto *bytes = contiguous ? rgb.bits() : reinterpret_cast<unsigned char *>(packed.data());
    const auto size = static_cast<unsigned long long>(qsizetype(rgb.width()) * 3 * rgb.height());
    // The tag covers both the samples and the associated data, so a wrong key, changed pixels and
    // a changed size all fail here alike. After a failure the caller must drop the picture.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
            bytes, nullptr, bytes, size, tag, reinterpret_cast<const unsigned char *>(ad.constData()),
            static_cast<unsigned long long>(ad.size()), nonce, key.bytes())
        != 0)
        return false;
    if (!contiguous)
        unpack_rgb(packed, rgb);
    return true;
}

} // namespace

bool is_png_data(const QByteArray &head)
{
    static const char signature[] = {char(0x89), 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The length is tested first, because memcmp reads eight bytes whatever the array holds.
    return head.size() >= 8 && std::memcmp(head.constData(), signature, 8) == 0;
}

QByteArray encode_coded_picture(const QImage &picture, const AccessKey &key, int compression,
                                const QByteArray &salt, const QByteArray &exif)
{
    if (picture.isNull() || !key.is_set() || sodium_init() < 0)
        return {};
    // A salt of any other length is treated as none, and the file is then written as version 1.
    const QByteArray named_salt = salt.size() == AccessKey::salt_bytes ? salt : QByteArray();
    const int version = named_salt.isEmpty() ? 1 : 2;
    // The pixels are flipped and enciphered in one copy of the picture, so that a large photo is
    // held no more often than it must be: a converted picture is that copy already.
    QImage coded = to_24bit(picture).convertToFormat(QImage::Format_RGB888);
    // A picture already in the right format may still share the caller's pixels. Everything below
    // writes in place, so the copy needs its own memory first, and the test after this refuses to
    // go on without it.
    coded.detach();
    if (coded.isNull() || coded.constBits() == picture.constBits())
        return {};
    // The flip comes before the cipher here and after it in decode_coded_picture; the two orders
    // must mirror each other.
    flip_rows_in_place(coded);
    unsigned char nonce[nonce_bytes];
    unsigned char tag[tag_bytes];
    randombytes_buf(nonce, sizeof nonce);
    const QByteArray ad = associated_data(version, coded.width(), coded.height(), named_salt);
    if (!cipher_pixels(coded, ad, nonce, tag, key))
        return {};
    coded.setText(QString::fromLatin1(coded_picture_text_key), chunk_text(named_salt, nonce, tag));
    // A picture read from a coded file still carries its EXIF chunk: it is replaced, or emptied.
    const QString exif_text = exif.isEmpty() ? QString() : exif_chunk_text(exif, nonce, key);
    // An EXIF block that could not be enciphered fails the whole picture, so that it is not lost
    // unnoticed.
    if (!exif.isEmpty() && exif_text.isEmpty())
        return {};
    if (!exif_text.isEmpty() || coded.textKeys().contains(QString::fromLatin1(coded_exif_text_key)))
        coded.setText(QString::fromLatin1(coded_exif_text_key), exif_text);
    // Enciphered samples do not compress: the PNG is about as large as the samples, and is given
    // that room at once rather than grown (and copied) piece by piece.
    QByteArray png;
    // Each PNG row starts with one filter byte. For 1000 by 1000 pixels the rows take 3001000
    // bytes, and with the allowance for zlib and the chunks 3072397 are reserved.
    const qsizetype row_bytes = 1 + qsizetype(coded.width()) * 3;
    png.reserve(row_bytes * coded.height() + row_bytes * coded.height() / 512 + 64 * 1024);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(png_quality_for(compression));
    if (!writer.write(coded))
        return {};
    return png;
}

bool coded_picture_size_opens(int width, int height)
{
    // This counts four bytes a pixel where coded_size_is_believable counts three, so a picture
    // that passes here is within that limit as well.
    return width > 0 && height > 0 && qint64(width) * 4 * height <= max_decoded_bytes;
}

bool write_coded_picture_file(const QImage &picture, const QString &path, const AccessKey &key,
                              int compression)
{
    // No salt and no EXIF block are passed, so the file is of version 1 and
    // coded_picture_file_salt finds nothing in it.
    return bool(write_whole_file(path, encode_coded_picture(picture, key, compression)));
}

bool is_coded_png(const QByteArray &png)
{
    // Only the presence of the text counts: a PNG with a malformed chunk is still called coded
    // here, and decode_coded_picture then reports it as unreadable.
    return !chunk_of_png(png).isEmpty();
}

QByteArray coded_picture_exif(const QByteArray &png, const AccessKey &key)
{
    CodedChunk chunk;
    // The pixels' chunk must parse even though only the EXIF block is wanted, because its nonce is
    // the associated data that block was sealed with.
    if (!key.is_set() || sodium_init() < 0 || !parse_chunk(chunk_of_png(png), &chunk))
        return {};
    const QString text = chunk_of_png(png, coded_exif_text_key);
    return text.isEmpty() ? QByteArray() : opened_exif(text, chunk.nonce, key);
}

QByteArray coded_picture_file_exif(const QString &path, const AccessKey &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return coded_picture_exif(file.readAll(), key);
}

QByteArray coded_picture_salt(const QByteArray &png)
{
    // No key is needed, so a caller can read the salt first and then derive the key from a typed
    // code with it.
    CodedChunk chunk;
    if (!parse_chunk(chunk_of_png(png), &chunk))
        return {};
    return chunk.salt;
}

QByteArray coded_picture_file_salt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return coded_picture_salt(file.readAll());
}

bool is_coded_picture_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && is_coded_png(file.readAll());
}

PictureRead decode_coded_picture(const QByteArray &png, const AccessKey &key)
{
    if (!is_png_data(png))
        return picture_failure(PictureError::unreadable);
    // This limit is static in Qt: it holds for every QImageReader in the program, not just the one
    // below.
    QImageReader::setAllocationLimit(max_decoded_megabytes);
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The samples must arrive as they were stored; a rotation applied while reading would move
    // them and could swap width and height, and the tag would fail.
    reader.setAutoTransform(false);
    if (png_claims_more_than_file_holds(reader))
        return picture_failure(PictureError::unreadable);
    const QString text = reader.text(QString::fromLatin1(coded_picture_text_key));
    CodedChunk chunk;
    // The chunk and the claimed size are judged before read(), so that a refused file costs no
    // decoding.
    if (!text.isEmpty() && (!parse_chunk(text, &chunk) || !coded_size_is_believable(reader.size(), png.size())))
        return picture_failure(PictureError::unreadable);
    QImage stored;
    if (!reader.read(&stored) || stored.isNull())
        return picture_failure(PictureError::unreadable);
    if (text.isEmpty())
        return {stored, PictureError::none, false}; // an ordinary PNG: nothing to decipher
    // Tested only after the pixels were read, so a damaged file is reported as unreadable even
    // when no key is set.
    if (!key.is_set())
        return picture_failure(PictureError::no_code);
    if (sodium_init() < 0)
        return picture_failure(PictureError::unreadable);

    QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    // When the conversion had nothing to do, both images share one buffer; letting go of this one
    // first makes the detach below free of a second copy.
    stored = QImage();
    rgb.detach();
    // Size, version and salt are taken from the file itself, so an edit to any of them ends as
    // wrong_code.
    const QByteArray ad = associated_data(chunk.version, rgb.width(), rgb.height(), chunk.salt);
    if (!decipher_pixels(rgb, ad, reinterpret_cast<const unsigned char *>(chunk.nonce.constData()),
                         reinterpret_cast<const unsigned char *>(chunk.tag.constData()), key))
        return picture_failure(PictureError::wrong_code);
    flip_rows_in_place(rgb);
    return {rgb, PictureError::none, true};
}

PictureRead read_coded_picture_file(const QString &path, const AccessKey &key)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return picture_failure(PictureError::missing);
    if (!file.open(QIODevice::ReadOnly))
        return picture_failure(PictureError::unreadable);
    return decode_coded_picture(file.readAll(), key);
}
