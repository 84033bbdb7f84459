/*
 * Adds the status and player tabs to the lower page control, which becomes their parent through
 * addTab, and brings them up to date for the edited row.
 */
#include "listedit/statustab/rowstatustabs.h"

#include <QTabWidget>

#include "listedit/statustab/playertab.h"
#include "listedit/statustab/statustab.h"
#include "texts/catalogue_texts.h"

RowStatusTabs::RowStatusTabs(ListEditorState &state, QWidget *row_page, QTabWidget *bottom_pages)
    : status_tab(new ListEditorStatusTab(state, row_page, bottom_pages))
    , player_tab(new ListEditorPlayerTab(state))
    , bottom_pages(bottom_pages)
{
    bottom_pages->addTab(status_tab, status_tab->tab_caption());
    bottom_pages->addTab(player_tab, t_programma_prosmotra_proslushivaniya);
    bottom_pages->setTabVisible(bottom_pages->indexOf(player_tab), false);
}

void RowStatusTabs::show_for_edited_row()
{
    bottom_pages->setTabText(bottom_pages->indexOf(status_tab), status_tab->tab_caption());
    player_tab->fill_player_tab();
    // Hiding the current tab makes the page control switch to another, so this precedes the status
    // fill, which looks at which tab is current.
    bottom_pages->setTabVisible(bottom_pages->indexOf(player_tab), player_tab->offered());
    status_tab->fill_status_tab(true);
}
