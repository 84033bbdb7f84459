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

namespace {

constexpr int nonce_bytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int tag_bytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr unsigned char format_rgb24 = 1;

static_assert(AccessKey::key_bytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// What is authenticated beside the pixels: the format version, the picture's size and format.
std::array<unsigned char, 14> associated_data(int width, int height)
{
    std::array<unsigned char, 14> ad{'K', 'L', 'V', 'C', static_cast<unsigned char>(coded_picture_version)};
    for (int i = 0; i < 4; ++i) {
        ad[5 + i] = static_cast<unsigned char>(static_cast<quint32>(width) >> (8 * i));
        ad[9 + i] = static_cast<unsigned char>(static_cast<quint32>(height) >> (8 * i));
    }
    ad[13] = format_rgb24;
    return ad;
}

// The chunk text: "v<version> <nonce in base64> <tag in base64>".
QString chunk_text(const unsigned char *nonce, const unsigned char *tag)
{
    const QByteArray n = QByteArray(reinterpret_cast<const char *>(nonce), nonce_bytes).toBase64();
    const QByteArray t = QByteArray(reinterpret_cast<const char *>(tag), tag_bytes).toBase64();
    return QStringLiteral("v%1 %2 %3")
        .arg(coded_picture_version)
        .arg(QString::fromLatin1(n), QString::fromLatin1(t));
}

bool parse_chunk(const QString &text, QByteArray *nonce, QByteArray *tag)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts[0] != QStringLiteral("v%1").arg(coded_picture_version))
        return false;
    *nonce = QByteArray::fromBase64(parts[1].toLatin1());
    *tag = QByteArray::fromBase64(parts[2].toLatin1());
    return nonce->size() == nonce_bytes && tag->size() == tag_bytes;
}

// Qt's PNG writer takes a quality of 0..100 and maps it to zlib's level (100 - q) * 9 / 91.
int png_quality_for(int compression)
{
    compression = std::clamp(compression, 0, 9);
    return 100 - (compression * 91 + 8) / 9;
}

QByteArray packed_rgb(const QImage &rgb)
{
    const qsizetype row = qsizetype(rgb.width()) * 3;
    QByteArray bytes(row * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bytes.data() + row * y, rgb.constScanLine(y), static_cast<std::size_t>(row));
    return bytes;
}

QImage image_of_packed(const QByteArray &bytes, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const qsizetype row = qsizetype(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + row * y, static_cast<std::size_t>(row));
    return image;
}

} // namespace

bool is_png_data(const QByteArray &head)
{
    static const char signature[] = {char(0x89), 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return head.size() >= 8 && std::memcmp(head.constData(), signature, 8) == 0;
}

QByteArray encode_coded_picture(const QImage &picture, const AccessKey &key, int compression)
{
    if (picture.isNull() || !key.is_set() || sodium_init() < 0)
        return {};
    const QImage rgb = flipped_horizontally(to_24bit(picture));
    const QByteArray plain = packed_rgb(rgb);
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    unsigned char nonce[nonce_bytes];
    unsigned char tag[tag_bytes];
    randombytes_buf(nonce, sizeof nonce);
    const auto ad = associated_data(rgb.width(), rgb.height());
    unsigned long long tag_length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
            reinterpret_cast<unsigned char *>(cipher.data()), tag, &tag_length,
            reinterpret_cast<const unsigned char *>(plain.constData()),
            static_cast<unsigned long long>(plain.size()), ad.data(), ad.size(), nullptr, nonce, key.bytes())
        != 0)
        return {};

    QImage coded = image_of_packed(cipher, rgb.width(), rgb.height());
    if (coded.isNull())
        return {};
    coded.setText(QString::fromLatin1(coded_picture_text_key), chunk_text(nonce, tag));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(png_quality_for(compression));
    if (!writer.write(coded))
        return {};
    return png;
}

bool write_coded_picture_file(const QImage &picture, const QString &path, const AccessKey &key,
                              int compression)
{
    return bool(write_whole_file(path, encode_coded_picture(picture, key, compression)));
}

bool is_coded_png(const QByteArray &png)
{
    if (!is_png_data(png))
        return false;
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return !reader.text(QString::fromLatin1(coded_picture_text_key)).isEmpty();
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
    QImageReader::setAllocationLimit(max_decoded_megabytes);
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    if (png_claims_more_than_file_holds(reader))
        return picture_failure(PictureError::unreadable);
    const QString text = reader.text(QString::fromLatin1(coded_picture_text_key));
    QImage stored;
    if (!reader.read(&stored) || stored.isNull())
        return picture_failure(PictureError::unreadable);
    if (text.isEmpty())
        return {stored, PictureError::none, false}; // an ordinary PNG: nothing to decipher

    QByteArray nonce, tag;
    if (!parse_chunk(text, &nonce, &tag))
        return picture_failure(PictureError::unreadable);
    if (!key.is_set())
        return picture_failure(PictureError::no_code);
    if (sodium_init() < 0)
        return picture_failure(PictureError::unreadable);

    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    const QByteArray cipher = packed_rgb(rgb);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    const auto ad = associated_data(rgb.width(), rgb.height());
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
            reinterpret_cast<unsigned char *>(plain.data()), nullptr,
            reinterpret_cast<const unsigned char *>(cipher.constData()),
            static_cast<unsigned long long>(cipher.size()),
            reinterpret_cast<const unsigned char *>(tag.constData()), ad.data(), ad.size(),
            reinterpret_cast<const unsigned char *>(nonce.constData()), key.bytes())
        != 0)
        return picture_failure(PictureError::wrong_code);
    const QImage image = image_of_packed(plain, rgb.width(), rgb.height());
    if (image.isNull())
        return picture_failure(PictureError::unreadable);
    return {flipped_horizontally(image), PictureError::none, true};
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
