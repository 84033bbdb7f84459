#include "imageviews/imageview.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "imageviews/videoframes.h"

ImageView::ImageView(QWidget *parent) : QWidget(parent)
{
}

ImageView::~ImageView() = default;

void ImageView::set_image(const QImage &image)
{
    picture = image;
    zoom_percent = 100.0;
    update();
}

void ImageView::clear()
{
    picture = QImage();
    zoom_percent = 100.0;
    update();
}

void ImageView::set_zoom(double percent)
{
    zoom_percent = std::max(percent, 0.01);
    update();
}

void ImageView::fit()
{
    if (picture.isNull() || width() <= 0 || height() <= 0)
        return;
    const double zx = 100.0 * width() / picture.width();
    const double zy = 100.0 * height() / picture.height();
    set_zoom(std::min(zx, zy));
}

QPoint ImageView::picture_offset() const
{
    const double w = picture.width() * zoom_percent / 100.0;
    const double h = picture.height() * zoom_percent / 100.0;
    return {static_cast<int>(std::lround((width() - w) / 2)), static_cast<int>(std::lround((height() - h) / 2))};
}

void ImageView::set_shown(bool on)
{
    shown = on;
    if (parentWidget())
        setVisible(on);
}

bool ImageView::is_shown() const
{
    return parentWidget() ? isVisibleTo(parentWidget()) : shown;
}

void ImageView::set_media_file(std::unique_ptr<VideoFile> file)
{
    media = std::move(file);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (picture.isNull())
        return;
    const QPoint origin = picture_offset();
    const QSizeF size(picture.width() * zoom_percent / 100.0, picture.height() * zoom_percent / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_percent != 100.0);
    painter.drawImage(QRectF(origin, size), picture);
}
