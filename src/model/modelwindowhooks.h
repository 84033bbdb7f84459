#pragma once

#include <QList>
#include <QString>

// The model's few calls into the windows: the main window's home view, the album kind's look,
// and the drop-down menu window that offers a choice. The windows install these at start; an
// entry that is not installed does nothing, and a menu without a window answers 0 (no choice),
// as when no window exists or in tests.

// One line of a drop-down menu. A caption that begins with "-" is a separator. Style: 1 left,
// 2 right, 0 centred.
struct MENU_CHOICE
{
    QString caption;
    int enabled = 1;
    int id = 0;
    int style = 0;
};

struct ModelWindowHooks
{
    void (*show_main_home_view)() = nullptr; // the main window returns to its home view
    void (*apply_album_kind)() = nullptr; // the main window shows current_album_kind
    // Shows the lines under the title; the chosen line's id, 0 for none.
    int (*choose_from_menu)(const QString &title, const QList<MENU_CHOICE> &lines) = nullptr;
};

void install_model_window_hooks(const ModelWindowHooks &hooks);
// The hooks as installed, so that a window adds its own entries to those of the others.
ModelWindowHooks installed_model_window_hooks();

// The calls the model makes through them.
void return_to_main_home_view();
void apply_album_kind_to_windows();
int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines);
