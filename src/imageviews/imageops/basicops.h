#pragma once

#include <QImage>

// Small picture operations. Each returns a new picture and leaves the caller's as it was.

// 24-bit colour: 8 bits by 3 samples (Format_RGB888); a null picture stays null.
QImage to_24bit(const QImage &picture);
// Left and right exchanged.
QImage flipped_horizontally(const QImage &picture);
// A copy of target with the whole of source laid on it, its top-left corner at (x, y); what falls
// outside the target is cut off. The target keeps its size and format (a palette or one-bit
// target, which cannot be painted on, becomes 32-bit).
QImage pasted_at(const QImage &target, const QImage &source, int x, int y);
