#pragma once

#include <QImage>
#include <QString>

// The Album's start-up picture written from a picture: resampled (Lanczos3) to the size the
// splash window shows (startup_photo_size), as a JPEG of quality 100, through a save file so that
// a failed write leaves the old file whole. True when written.
bool write_startup_picture(const QImage &picture, const QString &path, int width_limit);
