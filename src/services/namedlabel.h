#pragma once

#include <QString>

class QLabel;
class QWidget;

// A label on its parent, named (tests and the hints find a control by its name), showing the
// text (none when empty).
QLabel *make_label(QWidget *parent, const QString &name, const QString &text = {});
