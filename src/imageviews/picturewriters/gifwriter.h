#pragma once

#include <QByteArray>
#include <QImage>

// GIF encoding (GIF89a, one frame): the picture reduced to at most 256 colours (exact when it has
// no more, else Qt's colour cube with diffusion), coded with LZW at 8 bits. Empty for a null
// picture or one wider or higher than GIF can describe.
QByteArray encode_gif(const QImage &picture);
