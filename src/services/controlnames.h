#pragma once

#include <QChar>
#include <QString>

class QObject;
class QWidget;

// Names, tags and hints of controls. A control's hint is its own text (kept with the control);
// it shows as the tool tip only while the control shows hints.

QString component_name_text(const QObject *component); // its object name
int component_tag(const QObject *component); // 0 until set
void set_component_tag(QObject *component, int tag);

// When c is a blank or the name's first character: the number formed by the run of decimal
// digits that starts at index p of the name (0-based), 0 when there are none; otherwise 0.
// For controls named with an index ("SB_12").
int number_in_component_name(const QObject *component, QChar c, int p);

void set_control_hint(QWidget *control, const QString &hint);
QString control_hint(const QWidget *control);
void set_control_shows_hint(QWidget *control, bool on); // a control shows hints until told otherwise
bool control_shows_hint(const QWidget *control);

// For every label, speed button (tool button) and check box inside owner: on: shows hints
// when its hint is not empty (the others stay as they are); off: shows none.
void set_hints_shown(QWidget *owner, bool on);
