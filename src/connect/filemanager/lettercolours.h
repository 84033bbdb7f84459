#pragma once

#include <QColor>

class QToolButton;

// A colour as the window's design writes it, $BBGGRR: blue in the high byte, red in the low one
// ($B7FFFF is #FFFFB7).
constexpr QColor design_colour(unsigned bgr)
{
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

// The colour of a button's letters.
void set_letter_colour(QToolButton *button, const QColor &colour);
