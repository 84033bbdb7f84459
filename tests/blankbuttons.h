#pragma once

// The buttons a window shows as empty boxes: a push or tool button on screen with neither a
// caption nor a picture (an icon or an arrow) tells the user nothing. Check boxes and radio
// buttons are left out: their text may stand in a label beside them. Header-only.

#include <QAbstractButton>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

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
        const QString name = button->objectName();
        const QString parent = button->parentWidget() ? button->parentWidget()->objectName() : QString();
        blank << (name.isEmpty() ? QString::fromLatin1(button->metaObject()->className()) : name)
                     + QStringLiteral(" in ") + parent;
    }
    return blank;
}
