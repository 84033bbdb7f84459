/*
 * Keeps the picture unaltered in bitmap and builds the label's pixmap from it anew when the
 * picture or the transparency changes, so switching transparency off brings the left-out pixels
 * back.
 */
#include "imageviews/picturecontrol.h"

#include <QBitmap>
#include <QPixmap>

PictureControl::PictureControl(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureControl::set_picture(const QImage &picture)
{
    bitmap = picture;
    show_bitmap();
}

void PictureControl::set_stretch(bool on)
{
    stretched = on;
    setScaledContents(on);
}

void PictureControl::set_transparent(bool on, const QColor &colour)
{
    see_through = on;
    left_out = colour;
    show_bitmap();
}

void PictureControl::size_to_picture()
{
    if (!bitmap.isNull())
        resize(bitmap.size());
}

void PictureControl::show_bitmap()
{
    if (bitmap.isNull()) {
        setPixmap(QPixmap());
        update();
        return;
    }
    QPixmap shown = QPixmap::fromImage(bitmap);
    // The mask drops pixels that equal the colour exactly; near shades stay visible.
    if (see_through)
        shown.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(left_out.rgb(), Qt::MaskOutColor)));
    setPixmap(shown);
    update();
}
