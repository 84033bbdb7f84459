#pragma once

#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <algorithm>

// A photo read the plain way with Qt for its place on a page, as sharp as an album page shows it:
// libjpeg's reduced decode at the smallest n/8 whose picture still covers twice the picture's
// size in the box of the place (the page view's rule: the filtering down keeps the detail a
// decode straight to the place's size loses), then Qt's smooth scaling to the place when the
// decoded picture is more than twice as large. Null when the file cannot be read.
inline QImage plain_picture_for_place(const QString &path, QSize place)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || place.isEmpty())
        return {};
    const int box = std::max({place.width(), place.height(), 64});
    const QSize fit = full.scaled(box, box, Qt::KeepAspectRatio);
    const int need_w = std::min(full.width(), fit.width() * 2);
    const int need_h = std::min(full.height(), fit.height() * 2);
    QSize decoded = full;
    for (int n = 1; n < 8; ++n) {
        const QSize scaled((full.width() * n + 7) / 8, (full.height() * n + 7) / 8);
        if (scaled.width() >= need_w && scaled.height() >= need_h) {
            decoded = scaled;
            break;
        }
    }
    reader.setScaledSize(decoded);
    QImage picture = reader.read();
    if (!picture.isNull() && (picture.width() > 2 * place.width() || picture.height() > 2 * place.height()))
        picture = picture.scaled(place, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}
