#pragma once

#include <QList>

class QWidget;

// The kinds of controls that form scaling and the font code know, and how a control is
// aligned in its parent. A control that a layout manages counts as client-aligned unless it
// was given an alignment of its own.

enum class ControlKind {
    panel,
    label,
    list_box,
    memo,
    button,
    edit,
    check_box,
    combo_box,
    check_list_box,
    group_box,
    radio_button,
    file_list_box,
    directory_list_box,
    drive_combo_box,
    speed_button,
    bevel,
    image,
    tab_sheet,
    page_control,
    bitmap_button,
    other
};

enum class ControlAlign { none, top, bottom, left, right, client };

ControlKind control_kind(const QWidget *control);

ControlAlign control_align(const QWidget *control);
void set_control_align(QWidget *control, ControlAlign align);

// The controls of a form as its designer placed them: containers (panels, group boxes, tab
// pages) are walked into, the inner parts of compound controls are not.
QList<QWidget *> form_controls(QWidget *form);
