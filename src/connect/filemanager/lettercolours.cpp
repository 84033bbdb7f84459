/*
 * Recolours a button's letters through its own palette, whose other colours stay.
 */
#include "connect/filemanager/lettercolours.h"

#include <QPalette>
#include <QToolButton>

void set_letter_colour(QToolButton *button, const QColor &colour)
{
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, colour);
    button->setPalette(colours);
}
