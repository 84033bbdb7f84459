#pragma once

#include <QImage>
#include <QString>

// The outcome of an image operation that makes a new picture: the picture, or (null picture) the
// reason in the user's words. A result larger than the program handles, or one the memory cannot
// hold, is refused before anything is drawn: the caller's picture stays as it was.
struct ImageOpResult
{
    QImage picture;
    QString failure; // empty when the operation succeeded

    bool ok() const { return failure.isEmpty() && !picture.isNull(); }
};

// The largest picture an operation makes, in pixels (a little over 16000 by 16000).
constexpr qint64 max_result_pixels = qint64(1) << 28;

// A new picture of width x height in format, not filled; a failure for a size not above 0, above
// max_result_pixels, or one the memory refused.
ImageOpResult allocate_result(int width, int height, QImage::Format format);
// The failure an operation reports for a result of width x height it cannot make.
QString result_too_large_text(qint64 width, qint64 height);
