#pragma once

#include <QAbstractButton>
#include <QPixmap>

// One line of the program's menu windows: a flat button that carries the id it returns, draws
// its text left-aligned with a margin, right-aligned or centred, with an optional glyph in
// front, and, when it is not flat, shows as a thin raised bar (a separator line).
class MenuLineButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MenuLineButton(QWidget *parent = nullptr);

    int id = 0;
    // Text margin from the left edge; -1 centres the text.
    int text_margin = -1;
    int glyph_spacing = 4;

    void set_flat(bool on);
    bool is_flat() const { return flat; }
    void set_glyph(const QPixmap &pixmap);
    const QPixmap &glyph() const { return glyph_pixmap; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool flat = true;
    bool hovered = false;
    QPixmap glyph_pixmap;
};
