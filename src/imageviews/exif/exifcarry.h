#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture the program writes anew as a JPEG keeps the EXIF data of the file it came from: the
// camera, its settings and the dates stay with the photo.

// The JPEG bytes encoded from picture, given the EXIF data of the source file (a JPEG or any
// other file exiv2 reads EXIF from). The orientation becomes 1, as the pixels written stand as
// the program shows them; the size and the EXIF thumbnail follow the picture. The bytes are
// returned as they are when the source has no EXIF data, cannot be read or is not named. A coded
// source gives the EXIF data it carries (under the run's code).
QByteArray jpeg_with_exif_of(const QByteArray &jpeg, const QString &source, const QImage &picture);

// The EXIF block (TIFF data) of a JPEG file, or the one a coded picture carries (deciphered under
// the run's code); empty for other files and files without one.
QByteArray exif_block_of_file(const QString &path);
