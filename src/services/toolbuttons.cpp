/*
 * Makes a tool button and applies a ToolButtonLook to it.
 */
#include "services/toolbuttons.h"

#include <QToolButton>

QToolButton *make_tool_button(QWidget *parent, const QString &name, const QString &caption,
                              const ToolButtonLook &look)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    if (!caption.isEmpty())
        button->setText(caption);
    // Qt's auto-exclusion works among checkable buttons only, so exclusive brings checkable with
    // it: choice_button_look sets exclusive alone.
    button->setCheckable(look.checkable || look.exclusive);
    button->setAutoExclusive(look.exclusive);
    button->setAutoRaise(look.flat);
    button->setFocusPolicy(look.focus);
    if (look.text_only)
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (look.min_height > 0)
        button->setMinimumHeight(look.min_height);
    // Fixed stands for "no change" here, so a look cannot ask for a fixed width.
    if (look.width_policy != QSizePolicy::Fixed)
        button->setSizePolicy(look.width_policy, QSizePolicy::Fixed);
    if (!look.style_sheet.isEmpty())
        button->setStyleSheet(look.style_sheet);
    return button;
}
