/*
 * Builds labels, frames, bare widgets and radio buttons in one way: construct on the parent, which
 * then owns and deletes the control, set the object name and return it.
 */
#include "services/namedwidgets.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

QLabel *make_label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame *make_panel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    return panel;
}

QWidget *make_holder(QWidget *parent, const QString &name)
{
    auto *holder = new QWidget(parent);
    holder->setObjectName(name);
    return holder;
}

// Qt makes radio buttons with the same parent exclude one another by default.
QRadioButton *make_radio(QWidget *parent, const QString &name, const QString &caption)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}
