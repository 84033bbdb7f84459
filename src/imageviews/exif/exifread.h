#pragma once

#include <QByteArray>
#include <QString>

struct ImageParams;

// Reading a picture file's parameters and EXIF data (exiv2) without decoding its pixels.

// When the file exists: params are reset and filled from it (a file whose format carries no
// EXIF, or whose EXIF block is damaged, gives its type and size only) and the result is true.
// A missing path leaves params as they were and gives false.
bool read_image_params_from_file(ImageParams &params, const QString &path);
// The same from the bytes of a whole file (path only names its extension); false for no bytes.
bool read_image_params_from_data(ImageParams &params, const QByteArray &data, const QString &path);

// The UserComment field's bytes as text, by its eight-byte character-set prefix: "ASCII",
// "UNICODE" (UTF-16 in the file's byte order, or by its byte-order mark), "JIS", or undefined
// (zeros: UTF-8 when the bytes are valid UTF-8, else Windows-1251). Trailing zeros and blanks
// are dropped.
QString user_comment_text(const QByteArray &bytes, bool big_endian);
