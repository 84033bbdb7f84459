/*
 * Makes the date editor at the first request, passes requests on to it, answers false when it
 * cannot be made, and deletes it together with this holder.
 */
#include "listedit/dateeditor/setdateforms.h"

#include "listedit/dateeditor/setdateform.h"

SetDateForms::~SetDateForms()
{
    delete made;
}

int SetDateForms::ensure_form()
{
    return ensure_form_instance<TFormSetDate_3>(date_editor_window_number, made, global, true,
                                                [](QWidget *) { return new TFormSetDate_3; });
}

bool SetDateForms::edit_date(VIC2_DATE &date, bool with_time, int name_mode, const std::function<void()> &after_ok)
{
    if (!create_form_on_demand(date_editor_window_number) || !made)
        return false;
    return made->edit_date(date, with_time, name_mode, after_ok);
}
