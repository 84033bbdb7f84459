#pragma once

#include <QSizePolicy>
#include <QString>

class QToolButton;
class QWidget;

// What the windows' tool buttons differ in; the defaults leave a QToolButton as Qt makes it.
struct ToolButtonLook
{
    bool checkable = false;
    bool exclusive = false; // a checkable button that unchecks its checked siblings
    bool flat = false; // raised only while the mouse is over it
    bool text_only = false; // the caption, never an icon
    Qt::FocusPolicy focus = Qt::TabFocus;
    int min_height = 0;
    // Fixed keeps the tool button's own size policy; another stretches the button across its row.
    QSizePolicy::Policy width_policy = QSizePolicy::Fixed;
    // Spelled out, so that a look given by designated initializers may leave it out.
    QString style_sheet = {};
};

// One of a row of choices shown by their captions: pressing it releases the others.
inline const ToolButtonLook choice_button_look{.exclusive = true, .text_only = true};
// A button shown by its caption, and one that also stays pressed until pressed again.
inline const ToolButtonLook text_button_look{.text_only = true};
inline const ToolButtonLook text_toggle_look{.checkable = true, .text_only = true};
// A button shown by its caption and raised only while the mouse is over it.
inline const ToolButtonLook flat_text_button_look{.flat = true, .text_only = true};

// A tool button on its parent, named (tests and the hints find a control by its name), showing
// its caption (none when empty).
QToolButton *make_tool_button(QWidget *parent, const QString &name, const QString &caption,
                              const ToolButtonLook &look = {});
