/*
 * Entry points that open the search window over a scope, bring it forward or create it. The scope
 * functions end in find_open_scope, which passes the request on to the shell's windows. Creation
 * and lookup share the slot of window_table under the form's window number.
 */
#include "shell/search/findentries.h"

#include "services/ondemandforms.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/findwindow.h"
#include "shell/windows/shellwindows.h"

void find_open_scope(int owner, int scope, int mode, int list, LIST_BOX &set, SearchResultReceiver *receiver)
{
    // The plain searches keep the window's own title.
    shell_windows().find_open(owner, scope, mode, list, set, receiver, QString(), QString());
}

void find_in_list(int owner, int list, int mode, SearchResultReceiver *receiver)
{
    // The scope does not use a set, but the parameter is a non-const reference and needs an
    // object.
    LIST_BOX none;
    find_open_scope(owner, scope_one_list, mode, list, none, receiver);
}

void find_in_all_lists(int owner, int mode, SearchResultReceiver *receiver)
{
    LIST_BOX none;
    find_open_scope(owner, scope_all_lists, mode, 0, none, receiver);
}

void find_in_file_lists(int owner, int mode, SearchResultReceiver *receiver)
{
    LIST_BOX none;
    find_open_scope(owner, scope_file_lists, mode, 0, none, receiver);
}

void find_in_row_set(int owner, int mode, LIST_BOX &set, SearchResultReceiver *receiver)
{
    find_open_scope(owner, scope_row_set, mode, 0, set, receiver);
}

void find_bring_to_front()
{
    const int number = TFormFind_3::window_number;
    if (!window_created(number))
        return;
    // A null result of the cast, for an empty slot or another class, is ignored.
    if (auto *window = qobject_cast<TFormFind_3 *>(window_table[size_t(number)].data()))
        window->bring_to_front();
}

int ensure_find_form(std::unique_ptr<TFormFind_3> &window)
{
    const int number = TFormFind_3::window_number;
    if (!window) {
        show_form_loading_wait(number);
        window = std::make_unique<TFormFind_3>();
        // The table gets only the address; the caller's unique_ptr stays the owner.
        window_table[size_t(number)] = window.get();
    }
    // Runs on every call, also when the window already existed.
    apply_pending_font_steps();
    return window ? 1 : 0;
}
