/*
 * Builds bare child controls for a window: the parent passed in owns each one, and the Latin-1
 * name becomes its object name.
 */
#include "grapheditor/gecontrols.h"

#include <QToolButton>
#include <QWidget>

QToolButton *ge_button(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QWidget *ge_panel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}
