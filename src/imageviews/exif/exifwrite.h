#pragma once

#include <QString>

struct ImageParams;

// Writes the EXIF fields the parameters hold into a JPEG file, in place (exifrewrite.h): texts
// that are not empty, numbers that are not 0, and the EXIF thumbnail when there is one; every
// other field of the file stays. Parameters without EXIF data remove the file's EXIF block.
// True when the file was rewritten.
bool write_image_params_into_jpeg(const QString &path, const ImageParams &params);
