#pragma once

#include <QImage>
#include <QList>

#include "grapheditor/scanning/scannerdevice.h"

// The picture of one scanned page from its frames, as 24-bit RGB: one grey or colour frame, or a
// red, a green and a blue frame of a three-pass scanner. Grey comes as three equal samples; a
// 1-bit sample of 1 is black; 16-bit samples (the machine's byte order) keep their high eight
// bits. The lines are those the frames hold when the device did not know them beforehand.
// Frames that do not fit together give a null picture. The resolution is set both ways when dpi
// is not 0.
QImage picture_from_frames(const QList<ScanFrame> &frames, int dpi);
