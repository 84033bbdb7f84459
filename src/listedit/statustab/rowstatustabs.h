#pragma once

#include "listedit/listeditor/listeditorstate.h"

class ListEditorPlayerTab;
class ListEditorStatusTab;
class QTabWidget;
class QWidget;

// The status tab and the player tab of the row page's lower page control, which follow the edited
// row: the player tab is offered only for videos and sounds.
class RowStatusTabs
{
public:
    // Adds both tabs to the lower page control of the row page.
    RowStatusTabs(ListEditorState &state, QWidget *row_page, QTabWidget *bottom_pages);

    // The row page shows the edited row.
    void show_for_edited_row();

    ListEditorStatusTab *status_tab;
    ListEditorPlayerTab *player_tab;

private:
    QTabWidget *bottom_pages;
};
