/*
 * Encodes a picture completely in memory before the target file is opened for writing.
 * write_picture_file takes the type from the path's extension, gets the bytes from the coded or
 * the plain encoder and hands them to write_photo_file_over with the photo row that names the
 * file, if there is one. Empty bytes stand for failure throughout, so a failed encoding ends
 * before the old file is touched.
 */
#include "imageviews/picturewriters/picturefilewriting.h"

#include <QBuffer>
#include <QImageWriter>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/exif/exifcarry.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturewriters/gifwriter.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/jpeg2000writer.h"
#include "imageviews/picturewriters/pcxwriter.h"
#include "imageviews/picturewriters/photofilereplacement.h"
#include "imageviews/picturewriters/tgawriter.h"

namespace {

QByteArray encode_with_qt(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A format Qt has no writer for fails here as well. The buffer may hold the start of a file by
    // then, so an empty array is returned in its place.
    if (!writer.write(picture))
        return {};
    return bytes;
}

// The portable pixmap family: PBM one bit, PGM grey, PPM (and PXM) colour.
const char *pxm_format(const QString &extension)
{
    const QString upper = extension.toUpper();
    if (upper == QLatin1String("PBM"))
        return "pbm";
    if (upper == QLatin1String("PGM"))
        return "pgm";
    return "ppm";
}

} // namespace

QByteArray encode_picture(const QImage &picture, int type, const QString &extension)
{
    if (picture.isNull())
        return {};
    // Pictures are written at 24 bits, as every format of the table can hold them.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    switch (type) {
    case image_type_tiff:
        return encode_with_qt(rgb, "tiff");
    case image_type_gif:
        return encode_gif(rgb);
    case image_type_jpeg:
        return encode_jpeg(rgb, written_jpeg_quality);
    case image_type_pcx:
        return encode_pcx(rgb);
    case image_type_bmp:
        return encode_with_qt(rgb, "bmp");
    case image_type_ico:
        // The icon is made from the picture as given, not from the 24-bit copy, because that copy
        // has lost the transparency.
        return encode_with_qt(picture.convertToFormat(QImage::Format_ARGB32), "ico");
    case image_type_png:
        return encode_with_qt(rgb, "png");
    case image_type_tga:
        return encode_tga(rgb);
    case image_type_pxm:
        return encode_with_qt(rgb, pxm_format(extension));
    case image_type_jp2:
        return encode_jpeg2000(rgb, true);
    case image_type_j2k:
        return encode_jpeg2000(rgb, false);
    default:
        return {};
    }
}

FileWriteResult write_picture_file(const QImage &picture, const QString &path, const QString &exif_source,
                                   int *renewed_row)
{
    // Set first, so that the early returns below also leave -1 in it.
    if (renewed_row)
        *renewed_row = -1;
    const QString extension = upper_extension_of(path);
    const int type = image_file_type_of_extension(extension);
    if (type == image_type_unsupported)
        return {};
    QByteArray bytes;
    // The extension decides here, since a type's extensions may include a coded one and the type
    // number alone does not tell the two apart.
    if (is_coded_extension(extension)) {
        bytes = encode_coded_picture(picture, access_code_key(), coded_png_compression,
                                     access_code_key().salt(), exif_block_of_file(exif_source));
    } else {
        bytes = encode_picture(picture, type, extension);
        // EXIF data is joined only to a finished JPEG; a failed encoding stays empty for the check
        // below.
        if (type == image_type_jpeg && !bytes.isEmpty())
            bytes = jpeg_with_exif_of(bytes, exif_source, picture);
    }
    if (bytes.isEmpty())
        return {};
    // Whichever way the target was chosen, it may be a photo row's own file.
    const int photo_row = photo_row_of_file(path);
    const FileWriteResult written = write_photo_file_over(path, bytes, photo_row);
    // The small photo is renewed only after the new file is in place. After a failed write the row
    // is left alone and renewed_row stays -1.
    if (written && photo_row >= 0) {
        renew_written_photo_row(photo_row, path, picture);
        if (renewed_row)
            *renewed_row = photo_row;
    }
    return written;
}
