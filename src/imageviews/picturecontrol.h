#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>

// A plain picture control: shows its picture at its top-left corner, or stretched over the
// whole control, optionally with one colour left out (transparent). Album pages, the album
// viewer and the viewers' preview areas show pictures in these rather than in image views.
class PictureControl : public QLabel
{
    Q_OBJECT
public:
    explicit PictureControl(QWidget *parent = nullptr);

    const QImage &picture() const { return bitmap; }
    void set_picture(const QImage &picture); // a null picture empties the control
    bool has_picture() const { return !bitmap.isNull(); }

    bool stretch() const { return stretched; }
    void set_stretch(bool on);

    // While transparent, the pixels of the transparent colour are not drawn.
    bool transparent() const { return see_through; }
    QColor transparent_colour() const { return left_out; }
    void set_transparent(bool on, const QColor &colour);

    // The control's size becomes its picture's.
    void size_to_picture();

private:
    void show_bitmap();

    QImage bitmap;
    bool stretched = false;
    bool see_through = false;
    QColor left_out;
};
