#pragma once

#include <QString>
#include <QStringList>

// The picture file types the program writes, numbered as the save dialog lists them. The number
// comes from the file's extension through one table, never from a guess at the suffix: a "FAX"
// file is a TIFF, an "RLE" file a BMP, an "EIM" file a coded PNG.
constexpr int image_type_unsupported = 0;
constexpr int image_type_tiff = 1;
constexpr int image_type_gif = 2;
constexpr int image_type_jpeg = 3;
constexpr int image_type_pcx = 4;
constexpr int image_type_bmp = 5;
constexpr int image_type_ico = 6;
constexpr int image_type_png = 7;
constexpr int image_type_tga = 8;
constexpr int image_type_pxm = 9;
constexpr int image_type_jp2 = 10;
constexpr int image_type_j2k = 11;
constexpr int image_type_count = 11;

// The type of an extension (with or without its dot, any case); image_type_unsupported for any
// other.
int image_file_type_of_extension(const QString &extension);
// The type of a path's extension (the text after the last dot of its name).
int image_file_type_of_path(const QString &path);
// The upper-case extension of a path's name without its dot; "" when it has none.
QString upper_extension_of(const QString &path);
// The extension that marks a coded picture: "EIM".
bool is_coded_extension(const QString &extension);

// The extensions of a type in the table's order, lower case ("tif", "tiff", "fax"); the first
// is the one a name without an extension gets. Empty outside 1..image_type_count.
QStringList image_type_extensions(int type);
// The path with its extension replaced by extension (given without its dot), or with it added
// when the name has none.
QString path_with_extension(const QString &path, const QString &extension);
