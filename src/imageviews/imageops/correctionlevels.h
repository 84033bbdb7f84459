#pragma once

#include <QImage>

#include <array>

#include "imageviews/imageops/opresult.h"

// What the corrections share: a 24-bit copy to work on, and level tables applied to it.

using LevelTable = std::array<uchar, 256>;

// A 24-bit copy of the picture that shares nothing with it; a failure when it cannot be made.
ImageOpResult working_copy(const QImage &picture);
// A table of v -> v * factor + offset, rounded and clipped.
LevelTable linear_table(double factor, double offset);
// The copy with each channel's samples looked up in its table.
ImageOpResult with_tables(const QImage &picture, const LevelTable &red, const LevelTable &green,
                          const LevelTable &blue);
ImageOpResult with_table(const QImage &picture, const LevelTable &all);
// Clips to 0..255 and rounds.
uchar level(double value);
