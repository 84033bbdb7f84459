// The connect tab's first page and the reference panel on it: the marked connected files are the
// rows that ticking a row of the panel links with.

#include <QFrame>

#include "connect/connecttab/connecttab.h"
#include "editing/referencepanel/referencetab.h"

void ConnectTab::BindReferencePanel()
{
    reference_host->bind_reference_panel();
}

void ConnectTab::UpdateReferencePanel()
{
    ReferencePanel &panel = reference_host->reference_panel();
    // The targets are emptied every time, also when nothing is marked: a tick must never reach
    // rows that are no longer marked.
    int targets = panel.ref_panel_add_target(0, 0, true);
    for (int i = 0; i < state.marked_entries.count(); ++i)
        if (state.marked_entries.list_at(i) > 0)
            targets = panel.ref_panel_add_target(state.marked_entries.list_at(i),
                                                 state.marked_entries.item_at(i), false);
    reference_host->PanelSetRef->setVisible(targets > 0);
    if (targets > 0)
        panel.ref_panel_refill();
}

void ConnectTab::close_other_lists_menu()
{
    reference_host->other_lists_menu_open = 0;
}

void ConnectTab::set_reference_captions()
{
    reference_host->reference_panel().ref_panel_set_captions();
}
