/*
 * Keeps one set of window callbacks in a file-local variable and forwards the model's calls
 * through it, testing each pointer first so that an entry left null is skipped.
 */
#include "model/modelwindowhooks.h"

namespace {
ModelWindowHooks installed_hooks;
}

// Replaces the whole set: start from installed_model_window_hooks() and change only your own
// entries, or the others are lost.
void install_model_window_hooks(const ModelWindowHooks &hooks)
{
    installed_hooks = hooks;
}

ModelWindowHooks installed_model_window_hooks()
{
    return installed_hooks;
}

void return_to_main_home_view()
{
    if (installed_hooks.show_main_home_view)
        installed_hooks.show_main_home_view();
}

void apply_album_kind_to_windows()
{
    if (installed_hooks.apply_album_kind)
        installed_hooks.apply_album_kind();
}

int choose_from_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    return installed_hooks.choose_from_menu ? installed_hooks.choose_from_menu(title, lines) : 0;
}
