/*
 * Paints a menu line by hand from its text, glyph and state. The setters and the enter and leave
 * handlers only store a value and request a repaint; paintEvent then reads everything at once. A
 * button that is not flat takes an early way out as a raised bar, without text or glyph.
 */
#include "services/menulinebutton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

MenuLineButton::MenuLineButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Clicking a line leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void MenuLineButton::set_flat(bool on)
{
    flat = on;
    update();
}

void MenuLineButton::set_glyph(const QPixmap &pixmap)
{
    glyph_pixmap = pixmap;
    update();
}

QSize MenuLineButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + glyph_pixmap.width() + glyph_spacing + 14,
                 metrics.height() + 8);
}

void MenuLineButton::enterEvent(QEnterEvent *event)
{
    hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuLineButton::leaveEvent(QEvent *event)
{
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MenuLineButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    if (!flat) {
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = area;
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
        return;
    }
    // A disabled line gets no highlight; a pressed one gets a stronger tint than a hovered one.
    if (isEnabled() && (hovered || isDown())) {
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlpha(isDown() ? 110 : 60);
        painter.fillRect(area, highlight);
        painter.setPen(palette().color(QPalette::Highlight));
        // drawRect reaches one pixel past the given size, so the right and bottom edges are pulled
        // in.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

    const QFontMetrics metrics(font());
    const QStringList lines = text().split(QLatin1Char('\n'));
    int text_width = 0;
    for (const QString &line : lines)
        text_width = qMax(text_width, metrics.horizontalAdvance(line));
    const int glyph_width = glyph_pixmap.isNull() ? 0 : glyph_pixmap.width() + glyph_spacing;
    const int content_width = glyph_width + text_width;
    // Centring treats glyph and text as one block: in a width of 100 with a glyph of 16, spacing 4
    // and text 40, the block of 60 starts at 20 and the text at 40.
    int x = text_margin >= 0 ? text_margin : (area.width() - content_width) / 2;
    if (!glyph_pixmap.isNull()) {
        painter.drawPixmap(x, (area.height() - glyph_pixmap.height()) / 2, glyph_pixmap);
        x += glyph_width;
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int flags = Qt::AlignVCenter | (text_margin >= 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    // With a margin the text may use the rest of the line; centred, it gets exactly its widest
    // line.
    const QRect text_area = text_margin >= 0 ? QRect(x, 0, area.width() - x, area.height())
                                             : QRect(x, 0, text_width, area.height());
    painter.drawText(text_area, flags, text());
}
