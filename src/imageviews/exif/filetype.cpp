/*
 * A picture's format is decided by the first test that matches, so the order of the tests is part
 * of the result. Fixed signatures come first, then the TGA extension, then looser byte patterns,
 * and last the WBMP extension. The variant for a file on disk reads only the first bytes and
 * passes them on with the path, so both entry points follow the same order.
 */
#include "imageviews/exif/filetype.h"

#include <QFile>
#include <QFileInfo>

#include "imageviews/exif/imageparams.h"

namespace {

// The EMF test looks farthest into the head, at bytes 40 to 43, so reading fewer than 44 bytes
// would lose that format.
constexpr qint64 head_size = 64;

bool starts_with(const QByteArray &head, const char *bytes, int size)
{
    // The size is passed explicitly because patterns such as "II*\0" contain zero bytes, where a
    // plain C string would end.
    return head.size() >= size && head.first(size) == QByteArray::fromRawData(bytes, size);
}

uchar byte_at(const QByteArray &head, int i)
{
    // Bytes past the end read as 0, so a short head fails the tests below without a range check in
    // each.
    return i < head.size() ? uchar(head[i]) : 0;
}

} // namespace

int file_type_of_content(const QByteArray &head, const QString &path)
{
    if (starts_with(head, "II*\0", 4) || starts_with(head, "MM\0*", 4))
        return file_type_tiff;
    if (starts_with(head, "GIF8", 4))
        return file_type_gif;
    if (starts_with(head, "\xFF\xD8\xFF", 3))
        return file_type_jpeg;
    if (starts_with(head, "\x89PNG", 4))
        return file_type_png;
    if (starts_with(head, "BM", 2))
        return file_type_bmp;
    if (starts_with(head, "\xD7\xCD\xC6\x9A", 4) || starts_with(head, "\1\0\x09\0", 4)
        || starts_with(head, "\2\0\x09\0", 4))
        return file_type_wmf;
    if (starts_with(head, "\1\0\0\0", 4) && head.size() >= 44 && head.mid(40, 4) == " EMF")
        return file_type_emf;
    if (starts_with(head, "\0\0\0\x0CjP  ", 8))
        return file_type_jp2;
    if (starts_with(head, "\xFF\x4F\xFF\x51", 4))
        return file_type_j2k;
    if (starts_with(head, "%!PS", 4))
        return file_type_ps;
    if (starts_with(head, "%PDF", 4))
        return file_type_pdf;
    // TGA carries no signature at its start, and its usual first bytes look like a cursor's.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == QLatin1String("TGA") || extension == QLatin1String("TARGA"))
        return file_type_tga;
    // Bytes 4 and 5 hold the image count of an icon or cursor; a count of 0 rules both out.
    const bool has_images = byte_at(head, 4) != 0 || byte_at(head, 5) != 0;
    if (starts_with(head, "\0\0\1\0", 4) && has_images)
        return file_type_ico;
    if (starts_with(head, "\0\0\2\0", 4) && has_images)
        return file_type_cur;
    if (byte_at(head, 0) == 'P' && byte_at(head, 1) >= '1' && byte_at(head, 1) <= '7')
        return file_type_pxm;
    // PCX: the maker byte, a version of 0, 2, 3, 4 or 5 and run-length encoding 1.
    const uchar version = byte_at(head, 1);
    if (byte_at(head, 0) == 0x0A && byte_at(head, 2) == 1 && (version == 0 || (version >= 2 && version <= 5)))
        return file_type_pcx;
    if (extension == QLatin1String("WBMP"))
        return file_type_wbmp;
    return file_type_unknown;
}

int file_type_of_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file_type_unknown;
    return file_type_of_content(file.read(head_size), path);
}
