#pragma once

// The buttons a window shows as empty boxes: a push or tool button on screen with neither a
// caption nor a picture (an icon or an arrow) tells the user nothing. Check boxes and radio
// buttons are left out: their text may stand in a label beside them. A bevel left on screen
// around a hidden button, or beside controls that are all hidden, is such an empty box too.
// Header-only.

#include <QAbstractButton>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace blank_buttons_detail {

inline QString describe(const QWidget *widget)
{
    const QString name = widget->objectName();
    const QString parent = widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name)
        + QStringLiteral(" in ") + parent;
}

// A bevel on screen around a hidden button, or whose neighbours (the controls of its parent that
// it touches or frames) are there but all hidden: it frames or divides nothing the user sees.
inline bool frames_hidden_controls(const QWidget *bevel, const QWidget *window)
{
    // A layout keeps a few pixels between a bevel and its neighbours.
    const QRect reach = bevel->geometry().adjusted(-3, -3, 3, 3);
    int hidden = 0;
    int shown = 0;
    for (QObject *child : bevel->parentWidget()->children()) {
        auto *neighbour = qobject_cast<QWidget *>(child);
        if (!neighbour || neighbour == bevel || neighbour->inherits("Bevel") || neighbour->isWindow()
            || !neighbour->geometry().intersects(reach))
            continue;
        if (!neighbour->isVisibleTo(window)) {
            if (qobject_cast<QAbstractButton *>(neighbour)
                && bevel->geometry().contains(neighbour->geometry()))
                return true;
            ++hidden;
        } else {
            ++shown;
        }
    }
    return hidden > 0 && shown == 0;
}

} // namespace blank_buttons_detail

inline QStringList blank_buttons(const QWidget *window)
{
    QStringList blank;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
            continue;
        if (!button->isVisibleTo(window) || button->width() <= 0 || button->height() <= 0)
            continue;
        const auto *tool = qobject_cast<QToolButton *>(button);
        const bool picture = !button->icon().isNull() || (tool && tool->arrowType() != Qt::NoArrow);
        if (picture || !button->text().trimmed().isEmpty())
            continue;
        blank << blank_buttons_detail::describe(button);
    }
    for (QWidget *bevel : window->findChildren<QWidget *>()) {
        if (!bevel->inherits("Bevel") || !bevel->parentWidget() || !bevel->isVisibleTo(window))
            continue;
        if (blank_buttons_detail::frames_hidden_controls(bevel, window))
            blank << blank_buttons_detail::describe(bevel);
    }
    return blank;
}
