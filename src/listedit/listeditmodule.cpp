#include "listedit/listeditmodule.h"

#include "listedit/rowpicker/selectfromlb.h"
#include "model/listbox.h"

ListEditModule::ListEditModule()
{
    register_ensure_routine(TFormSelectFromLB::window_number, &select_form);
}

ListEditModule::~ListEditModule()
{
    unregister_ensure_routine(TFormSelectFromLB::window_number, &select_form);
}

bool ListEditModule::pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                               bool keep_shown, int start, LIST_BOX &picked)
{
    picked.clear();
    if (!create_form_on_demand(TFormSelectFromLB::window_number))
        return false;
    TFormSelectFromLB *picker = select_form.form();
    if (!picker || picker->isVisible())
        return false;
    const bool chosen = picker->pick_rows(title, rows, several, view_kind, keep_shown, start);
    picked = picker->picked;
    return chosen;
}

void ListEditModule::clear_picker_view()
{
    if (TFormSelectFromLB *picker = select_form.form())
        picker->clear_view();
}
