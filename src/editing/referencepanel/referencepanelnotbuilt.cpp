/*
 * Answers the reference panel's commands by reporting t_ustanovka_ssylok as a window that is not
 * built, without touching any row, target or control.
 */
#include "editing/referencepanel/referencepanelnotbuilt.h"

#include "shell/commandwindows.h"
#include "texts/catalogue_texts.h"

void ReferencePanelNotBuilt::fill_rows(int list)
{
    // Only 0 stays silent: a negative number, which elsewhere means the list shown, is reported
    // like a real list.
    if (list != 0)
        report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::toggle_reference(int)
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::add_row_to_possible()
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::create_possible()
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::add_checked_to_possible()
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::clear_possible()
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::create_row()
{
    report_window_not_built(t_ustanovka_ssylok);
}

void ReferencePanelNotBuilt::show_row_info()
{
    report_window_not_built(t_ustanovka_ssylok);
}
