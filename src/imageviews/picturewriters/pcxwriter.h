#pragma once

#include <QByteArray>
#include <QImage>

// PCX encoding (version 5): 24-bit colour as three 8-bit planes per line, run-length coded as
// PCX codes it. Empty for a null picture or one wider or higher than PCX can describe.
QByteArray encode_pcx(const QImage &picture);
