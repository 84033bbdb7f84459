#pragma once

#include <QString>

class QFrame;
class QLabel;
class QRadioButton;
class QWidget;

// Plain controls on their parent, named (tests and the hints find a control by its name).

// A label showing the text (none when empty).
QLabel *make_label(QWidget *parent, const QString &name, const QString &text = {});
// A frame that holds other controls, with no border of its own.
QFrame *make_panel(QWidget *parent, const QString &name);
// A bare widget that holds other controls.
QWidget *make_holder(QWidget *parent, const QString &name);
// A radio button with its caption (none when empty).
QRadioButton *make_radio(QWidget *parent, const QString &name, const QString &caption = {});
