#pragma once

#include <QImage>
#include <QString>

// Turning a JPEG file by quarters without decoding its picture: the coefficients are rearranged
// (libjpeg-turbo's lossless transform) and every marker is copied, so nothing of the picture's
// detail is lost. Angles in degrees, positive counter-clockwise.

// What a lossless turn of a file came to.
enum class LosslessTurn {
    written, // the file holds the turned picture
    impossible, // not a JPEG, an angle that is no quarter turn, or sides that are not whole blocks
    failed, // the file could not be read or written; it is as it was
};

// The JPEG file at path turned in place by degrees (90, -90, 180, -180, 270, -270; 0 leaves the
// file untouched and counts as written). Its EXIF block is fitted to the turned picture (sizes and
// thumbnail, as jpeg_lossless_update_exif fits it) in the same write, and the file is replaced
// only once the turned one is complete. A picture whose sides are not whole compression blocks
// cannot be turned perfectly: impossible, and the file is untouched.
//
// With small_source, a written turn also gives the turned picture upright at the reduced scale a
// small photo is made from (null when it could not be decoded), so that the file is not read
// again for it.
LosslessTurn turn_jpeg_file_losslessly(const QString &path, int degrees, QImage *small_source = nullptr);

// The turn of JPEG bytes: empty when it is impossible (see above).
QByteArray jpeg_turned_losslessly(const QByteArray &jpeg, int degrees);
