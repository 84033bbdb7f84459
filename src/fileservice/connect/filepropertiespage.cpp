/*
 * Shows and changes two marks on the marked files and chooses which rows the shared reference
 * panel lists. Both boxes are worked out from the archive rows by show_file_property_states; a
 * click goes through set_flag_on_marked, which writes the rows and then reads the states back. The
 * SBREF buttons pass a list number from button_lists to the panel, and TS_refShow prepares the
 * page by collecting the rows before it fills the panel with the first choice. Marked files come
 * from the host at each use, so no copy of the selection is kept here.
 */
#include "fileservice/connect/filepropertiespage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include "editing/pickers/rowpickers.h"
#include "editing/referencepanel/referencepanel.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The index is the button's number and the value the list it shows. Entry 0 is no list of its own,
// so its button gets a separate caption.
constexpr std::array<int, 6> button_lists{0,           person_list,       group_list,
                                          school_list, school_years_list, event_list};

// Three counted files with one flagged give a partial check, with three a full one. Testing for
// zero first also leaves the box unchecked when nothing was counted, where 0 == 0 would otherwise
// check it.
Qt::CheckState state_of(int counted, int flagged)
{
    if (flagged == 0)
        return Qt::Unchecked;
    return flagged == counted ? Qt::Checked : Qt::PartiallyChecked;
}

} // namespace

FilePropertiesPage::FilePropertiesPage(FileServiceState &state, ConnectPageHost &host, ReferencePanel &panel,
                                       QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , panel(panel)
{
    setObjectName(QStringLiteral("TS_set_var"));
    auto *page = new QVBoxLayout(this);
    Panel29 = new QFrame(this);
    Panel29->setObjectName(QStringLiteral("Panel29"));
    auto *buttons = new QHBoxLayout(Panel29);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < SBREF.size(); ++i) {
        SBREF[i] = new QToolButton(Panel29);
        SBREF[i]->setObjectName(QStringLiteral("SBREF_%1").arg(i));
        SBREF[i]->setCheckable(true);
        // Buttons with the same parent then act as one group with a single one pressed.
        // SBREF_Create is not checkable and stays out of it.
        SBREF[i]->setAutoExclusive(true);
        SBREF[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        buttons->addWidget(SBREF[i]);
        connect(SBREF[i], &QToolButton::clicked, this, [this, i] { SBREF_Click(int(i)); });
    }
    SBREF_Create = new QToolButton(Panel29);
    SBREF_Create->setObjectName(QStringLiteral("SBREF_Create"));
    SBREF_Create->setText(t_menyu_ssylok);
    SBREF_Create->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    buttons->addWidget(SBREF_Create);
    connect(SBREF_Create, &QToolButton::clicked, this, [this] { SBREF_CreateClick(); });
    page->addWidget(Panel29);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *flags = new QVBoxLayout(Panel2);
    Label21 = new QLabel(Panel2);
    Label21->setObjectName(QStringLiteral("Label21"));
    // The archive's own label is used if it has one, otherwise the built-in word.
    CB_Doc = new QCheckBox(current_archive().document_copy_label.isEmpty()
                               ? document_copy_word
                               : current_archive().document_copy_label,
                           Panel2);
    CB_Doc->setObjectName(QStringLiteral("CB_Doc"));
    Label22 = new QLabel(Panel2);
    Label22->setObjectName(QStringLiteral("Label22"));
    CB_Ill = new QCheckBox(t_tolko_dlya_illyustracii, Panel2);
    CB_Ill->setObjectName(QStringLiteral("CB_Ill"));
    // The third state is needed for selections in which only some files carry the mark.
    for (QCheckBox *box : {CB_Doc, CB_Ill})
        box->setTristate(true);
    flags->addWidget(Label21);
    flags->addWidget(CB_Doc);
    flags->addWidget(Label22);
    flags->addWidget(CB_Ill);
    flags->addStretch(1);
    page->addWidget(Panel2, 1);
    // clicked is sent for the user's clicks and not for setCheckState, so showing the states does
    // not write them back to the rows.
    connect(CB_Doc, &QCheckBox::clicked, this, [this] { CB_DocClick(); });
    connect(CB_Ill, &QCheckBox::clicked, this, [this] { CB_IllClick(); });
    set_up_texts_and_buttons();
}

void FilePropertiesPage::set_up_texts_and_buttons()
{
    Label21->setText(t_fajl_mozhet_byt_obychnoj_fotografiej_ili_kopiej_dokumenta);
    Label22->setText(t_fajl_mozhet_ispolzovatsya_tolko_dlya_otobrazheniya
                     + t_naprimer_v_kachestve_osnovnogo_foto);
    SBREF[0]->setText(t_ogranichennyj_spisok);
    for (std::size_t i = 1; i < SBREF.size(); ++i) {
        QString caption = list_name(button_lists[i]);
        split_text_in_two_lines(caption);
        SBREF[i]->setText(caption);
    }
    // Seven buttons share the panel, the six of SBREF and SBREF_Create. A width of 700 gives 100
    // each and a minimum of 96; a very narrow panel would give a negative number, which qMax turns
    // into 0.
    const int width = Panel29->width() / 7;
    for (QToolButton *b : SBREF)
        b->setMinimumWidth(qMax(0, width - 4));
    texts_set_up = true;
}

void FilePropertiesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The minimum widths depend on the panel's width, so they are worked out again at each resize.
    set_up_texts_and_buttons();
}

void FilePropertiesPage::show_file_property_states()
{
    int counted = 0;
    int copies = 0;
    int illustrations = 0;
    VIC2_BASE &archive = current_archive();
    for (const FileServiceEntry &entry : host.marked_files()) {
        // Only existing photo and sound rows are counted; unconnected files have list 0 and fall
        // out here too.
        if ((entry.list != photo_list && entry.list != sound_list) || !row_exists(entry.list, entry.row))
            continue;
        ++counted;
        copies += archive.is_document_copy(entry.list, entry.row) ? 1 : 0;
        illustrations += archive.is_illustration_only(entry.list, entry.row) ? 1 : 0;
    }
    const QSignalBlocker doc_blocker(CB_Doc);
    const QSignalBlocker ill_blocker(CB_Ill);
    CB_Doc->setCheckState(state_of(counted, copies));
    CB_Ill->setCheckState(state_of(counted, illustrations));
}

void FilePropertiesPage::set_flag_on_marked(bool document_copy, bool on)
{
    VIC2_BASE &archive = current_archive();
    bool changed = false;
    for (const FileServiceEntry &entry : host.marked_files()) {
        // The document mark is written to photos only, the illustration mark to photos and sounds.
        const bool allowed = document_copy ? entry.list == photo_list
                                           : (entry.list == photo_list || entry.list == sound_list);
        if (!allowed || !row_exists(entry.list, entry.row))
            continue;
        VIC2_ELEMENT &element = archive.lists[entry.list].rows[entry.row];
        const int wanted = on ? 1 : 0;
        // Rows that already have the wanted value are left alone, so a click that alters nothing
        // does not mark the archive as changed.
        if ((document_copy ? element.document_copy : element.illustration_only) != wanted) {
            if (document_copy)
                element.document_copy = wanted;
            else
                element.illustration_only = wanted;
            changed = true;
        }
    }
    // A changed mark is the user's work: the exit must ask before it is lost.
    if (changed)
        mark_archive_changed();
    // The boxes are set again from the rows, so they show what was really stored and not the state
    // the click left.
    show_file_property_states();
}

void FilePropertiesPage::CB_DocClick()
{
    // A greyed box becomes checked; a checked one unchecked.
    set_flag_on_marked(true, CB_Doc->checkState() != Qt::Unchecked);
}

void FilePropertiesPage::CB_IllClick()
{
    // Qt moves a clicked three-state box from unchecked to partial, from partial to checked and
    // from checked to unchecked. Partial therefore counts as on here, and one click on an empty
    // box sets the mark.
    set_flag_on_marked(false, CB_Ill->checkState() != Qt::Unchecked);
}

void FilePropertiesPage::TS_refShow()
{
    if (!texts_set_up)
        set_up_texts_and_buttons();
    collect_reference_rows();
    SBREF_Click(0);
    // setChecked does not send clicked, so the panel is not filled a second time.
    SBREF[0]->setChecked(true);
}

void FilePropertiesPage::SBREF_Click(int button)
{
    if (button < 0 || button >= int(button_lists.size()))
        return;
    panel.ref_panel_fill_rows(button_lists[std::size_t(button)]);
}

void FilePropertiesPage::refill_reference_panel()
{
    panel.ref_panel_refill();
}

void FilePropertiesPage::SBREF_CreateClick()
{
    // The reference and date editor shows lists 9 and 10, 11 and 12 together; this page's own
    // buttons show them apart again once it is back.
    panel.ref_panel_set_split_switch(false);
    const bool applied
        = list_edit_windows().edit_ref_and_date(state.current_file_list, state.current_file_row, false, t_menyu_ssylok);
    // Restored before the result is looked at, so that cancelling the editor also brings the split
    // lists back.
    panel.ref_panel_set_split_switch(true);
    if (!applied)
        return;
    // Fills the panel with choice 0, as the first button does, and then has the host select the
    // file again.
    panel.ref_panel_fill_rows(0);
    host.reselect_in_strip(3, 0);
}
