#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A small video made by the tests: one frame of one solid colour per entry of colours, 10
// frames a second. codec "mjpeg" (every frame a key frame) or "mpeg4" (a key frame every third
// frame); the container follows the file's extension (avi, mp4).
bool write_test_video(const QString &path, const QList<QColor> &colours, int width, int height,
                      const char *codec_name);
