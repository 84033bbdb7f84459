/*
 * Lets the user pick the external program or the built-in player for the edited video or sound
 * row, and keeps the choice in that row's external_player. fill_player_tab copies the record into
 * the two buttons, and on_choice_clicked copies a click back. Both look the row up afresh through
 * the shared editor state, so a change of row needs a new fill.
 */
#include "listedit/statustab/playertab.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/namedwidgets.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

ListEditorPlayerTab::ListEditorPlayerTab(ListEditorState &state, QWidget *parent)
    : QWidget(parent)
    , state(state)
{
    setObjectName(QStringLiteral("TS_view_type"));
    auto *column = new QVBoxLayout(this);
    Label24 = make_label(this, QStringLiteral("Label24"));
    RB_use_external = make_radio(this, QStringLiteral("RB_use_external"));
    RB_internal_player = make_radio(this, QStringLiteral("RB_internal_player"));
    // The long explanation wraps rather than widen the row page.
    Label24->setWordWrap(true);
    column->addWidget(Label24);
    column->addWidget(RB_use_external);
    column->addWidget(RB_internal_player);
    column->addStretch(1);
    for (QRadioButton *choice : {RB_use_external, RB_internal_player})
        connect(choice, &QRadioButton::clicked, this, [this] { on_choice_clicked(); });
    set_captions();
}

void ListEditorPlayerTab::set_captions()
{
    Label24->setText(t_prosmotr_video_proslushivanie_zvukozapisi_vstroennym_plejerom_ili_vneshnej);
    RB_use_external->setText(t_vneshnej_programmoj);
    RB_internal_player->setText(t_vstroennym_plejerom);
}

bool ListEditorPlayerTab::offered() const
{
    return (state.editor_list == video_list || state.editor_list == sound_list)
           && row_exists(state.editor_list, state.editor_row);
}

void ListEditorPlayerTab::fill_player_tab()
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    // A nonzero answer fixes the row to the external program: 1 is written into the record at
    // once, and both buttons are greyed so that no click can undo it.
    const bool forced = element && is_playable_video_row(state.editor_list, state.editor_row) != 0;
    if (forced)
        element->external_player = 1;
    RB_use_external->setEnabled(!forced);
    RB_internal_player->setEnabled(!forced);
    // The record is read only past this point, as element may be null when no such row exists.
    if (!offered())
        return;
    filling = true;
    if (element->external_player == 1)
        RB_use_external->setChecked(true);
    else
        RB_internal_player->setChecked(true);
    filling = false;
}

void ListEditorPlayerTab::on_choice_clicked()
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (filling || !element)
        return;
    const int external = RB_use_external->isChecked() ? 1 : 0;
    // A click on the button already checked also arrives here; with 1 stored and RB_use_external
    // clicked again, the archive is not marked as changed.
    if (element->external_player == external)
        return;
    element->external_player = external;
    // The choice is kept in the information file: it is a change like any other.
    mark_archive_changed();
}
