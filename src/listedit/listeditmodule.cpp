#include "listedit/listeditmodule.h"

ListEditModule::ListEditModule()
{
    register_ensure_routine(date_editor_window_number, &date_forms);
}

ListEditModule::~ListEditModule()
{
    unregister_ensure_routine(date_editor_window_number, &date_forms);
}

bool ListEditModule::edit_date(VIC2_DATE &date, bool with_time, int name_mode)
{
    return date_forms.edit_date(date, with_time, name_mode);
}

bool ListEditModule::edit_date_only(VIC2_DATE &date)
{
    return date_forms.edit_date_only(date);
}
