#pragma once

class ImageView;
class QLabel;
class QListWidget;
class QToolButton;
class QWidget;

// Named controls of the list editor's reference, page and photo pages (tests and hints find a
// control by its name).
QLabel *reference_label(QWidget *parent, const char *name);
QListWidget *reference_list_box(QWidget *parent, const char *name);
ImageView *reference_picture(QWidget *parent, const char *name);
// A text button that grows with its caption's lines.
QToolButton *reference_button(QWidget *parent, const char *name);
