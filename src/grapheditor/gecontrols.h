#pragma once

class QToolButton;
class QWidget;

// The graphic editor's plain controls, named as the window's other parts find them: a flat button
// that shows its text only, and a panel.
QToolButton *ge_button(QWidget *parent, const char *name);
QWidget *ge_panel(QWidget *parent, const char *name);
