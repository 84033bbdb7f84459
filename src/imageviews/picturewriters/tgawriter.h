#pragma once

#include <QByteArray>
#include <QImage>

// TARGA encoding: an uncompressed 24-bit true-colour picture (image type 2) stored bottom row
// first, with the TARGA 2.0 footer, by which readers that go by a file's content know it. Empty for a null
// picture or one wider or higher than TARGA can describe.
QByteArray encode_tga(const QImage &picture);
