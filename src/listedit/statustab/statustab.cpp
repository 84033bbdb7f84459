/*
 * Shows the status, secrecy, illustration and document marks of the edited row as radio groups and
 * writes clicks back into its record. Opening the tab lays out the groups and then fills them; a
 * click stores the buttons, may warn about secret files the row still refers to, and fills again.
 * The fill also remembers the secrecy and illustration state it showed, and later steps compare
 * the buttons with these. The buttons must therefore have been filled for the same row before they
 * are stored.
 */
#include "listedit/statustab/statustab.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <initializer_list>
#include <vector>

#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowrecords.h"
#include "services/namedwidgets.h"
#include "texts/catalogue_texts.h"

namespace {

// Geometry of the radio buttons in their groups.
constexpr int status_radio_left = 7;
constexpr int status_radio_top = 23;
constexpr int status_radio_step = 23;
constexpr int status_radio_width = 260;
constexpr int status_group_bottom = 26;

// The secret state is followed only for the subject lists; the file lists and the albums never warn.
constexpr int last_unwatched_list = album_list;

// Builds a group and stores the new buttons through the given member addresses. Names are paired
// with buttons by position, so there must be at least as many names as buttons. The group gets no
// layout here; layout_status_tab places the buttons.
QGroupBox *status_group(QWidget *parent, const char *name, std::initializer_list<QRadioButton **> radios,
                        std::initializer_list<const char *> names)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    auto name_at = names.begin();
    for (QRadioButton **radio : radios) {
        *radio = make_radio(group, QLatin1String(*name_at));
        ++name_at;
    }
    return group;
}

// Checks one of the buttons, or none (a value none of them stands for).
void check_only(std::initializer_list<QRadioButton *> buttons, QRadioButton *checked)
{
    for (QRadioButton *button : buttons) {
        if (button == checked)
            continue;
        // Qt does not let the checked button of an exclusive set be unchecked directly, so
        // exclusiveness is lifted for the moment. Without this, a null checked would leave the old
        // choice standing.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    if (checked)
        checked->setChecked(true);
}

} // namespace

ListEditorStatusTab::ListEditorStatusTab(ListEditorState &state, QWidget *row_page, QTabWidget *bottom_pages,
                                         QWidget *parent)
    : QWidget(parent)
    , state(state)
    , row_page(row_page)
    , bottom_pages(bottom_pages)
{
    setObjectName(QStringLiteral("TS_file_status"));
    GB_status = status_group(this, "GB_status", {&RB_32_status_STD, &RB_32_status_BAD, &RB_32_status_SPEC},
                             {"RB_32_status_STD", "RB_32_status_BAD", "RB_32_status_SPEC"});
    GB_illustration = status_group(this, "GB_illustration", {&RB_32_std, &RB_32_only_illustration},
                                   {"RB_32_std", "RB_32_only_illustration"});
    GB_secret = status_group(this, "GB_secret", {&RB_32_not_secret, &RB_32_is_secret},
                             {"RB_32_not_secret", "RB_32_is_secret"});
    GB_doc = status_group(this, "GB_doc", {&RB_32_not_DOC, &RB_32_is_DOC}, {"RB_32_not_DOC", "RB_32_is_DOC"});
    auto *columns = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(GB_status);
    left->addWidget(GB_secret);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(GB_illustration);
    right->addWidget(GB_doc);
    right->addStretch(1);
    // The two columns share the tab's width; the groups take what their column gives them.
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    for (QGroupBox *group : {GB_status, GB_illustration, GB_secret, GB_doc})
        group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The document buttons are connected apart from these because only they pass true, which also
    // sets document_links_changed.
    for (QRadioButton *radio : {RB_32_status_STD, RB_32_status_BAD, RB_32_status_SPEC, RB_32_std,
                                RB_32_only_illustration, RB_32_not_secret, RB_32_is_secret})
        connect(radio, &QRadioButton::clicked, this, [this] { on_radio_clicked(false); });
    for (QRadioButton *radio : {RB_32_not_DOC, RB_32_is_DOC})
        connect(radio, &QRadioButton::clicked, this, [this] { on_radio_clicked(true); });
    connect(bottom_pages, &QTabWidget::currentChanged, this, [this] {
        // The signal comes for a switch to any tab of the control. The this-> is needed: the plain
        // name would mean the constructor's parameter, which the lambda does not capture.
        if (this->bottom_pages->currentWidget() != this)
            return;
        layout_status_tab();
        fill_status_tab(false);
    });
}

QString ListEditorStatusTab::tab_caption() const
{
    return state.editor_list > last_file_list ? t_svojstva_stroki : t_svojstva_fajla;
}

bool ListEditorStatusTab::row_edited() const
{
    return state.editor_row >= 0 && row_exists(state.editor_list, state.editor_row);
}

// Works on the first two calls only; afterwards captions and geometry stay as they are. On opening
// the tab it runs before the fill, so in the first pass the status and secrecy buttons may still
// lack the captions that fill_status_tab gives them, while the second pass measures them with
// their text.
void ListEditorStatusTab::layout_status_tab()
{
    if (layouts_done >= 2)
        return;
    ++layouts_done;
    GB_status->setTitle(t_status_2);
    GB_illustration->setTitle(t_illyustraciya);
    GB_secret->setTitle(t_sekretnost);
    GB_doc->setTitle(t_dokument);
    RB_32_std->setText(t_obychnyj_fajl);
    RB_32_only_illustration->setText(t_tolko_dlya_illyustracii);
    RB_32_not_DOC->setText(t_obychnoe_foto);
    RB_32_is_DOC->setText(t_kopiya_dokumenta);
    for (QGroupBox *group : {GB_status, GB_illustration, GB_secret, GB_doc}) {
        // Tops go down in steps of 23: three buttons stand at 23, 46 and 69, which makes the
        // minimum height 69 + 26 = 95; two buttons end at 46 and give 72.
        int top = status_radio_top;
        int last_top = top;
        for (QRadioButton *radio : group->findChildren<QRadioButton *>()) {
            radio->setGeometry(status_radio_left, top, status_radio_width, radio->sizeHint().height());
            last_top = top;
            top += status_radio_step;
        }
        // Only the height is kept: a narrow row page clips the captions rather than widening.
        group->setMinimumHeight(last_top + status_group_bottom);
    }
}

// With only_when_visible the work is skipped while the tab is out of sight, since switching to it
// fills it anyway. Without an edited row the status and secrecy buttons are hidden and the checks
// are left untouched.
void ListEditorStatusTab::fill_status_tab(bool only_when_visible)
{
    if (only_when_visible && !(row_page->isVisible() && bottom_pages->currentWidget() == this))
        return;
    const int list = state.editor_list;
    const bool edited = row_edited();
    for (QRadioButton *radio : {RB_32_not_secret, RB_32_is_secret, RB_32_status_STD, RB_32_status_BAD,
                                RB_32_status_SPEC})
        radio->setVisible(edited);
    GB_doc->setVisible(list == photo_list);
    GB_illustration->setVisible(list == photo_list || list == sound_list);
    // -1 means that secrecy is not followed. It stays so without an edited row and for lists up to
    // last_unwatched_list; otherwise 0 or 1 replaces it below.
    secret_at_filling = -1;

    const bool subject = list > last_file_list;
    RB_32_status_STD->setText(subject ? t_obychnaya_stroka_2 : t_obychnoe_foto_video);
    RB_32_status_BAD->setText(subject ? t_neobyazatelnaya_stroka_2 : t_neobyazatelnoe);
    RB_32_status_SPEC->setText(subject ? t_osobaya_stroka_2 : t_osoboe);
    RB_32_not_secret->setText(subject ? t_obychnaya_stroka_2 : t_obychnoe_foto_video);
    RB_32_is_secret->setText(subject ? t_sekretnaya_stroka_2 : t_sekretnoe_foto_video);
    // The index is -1 as long as this page has not been added to the control.
    if (const int index = bottom_pages->indexOf(this); index >= 0)
        bottom_pages->setTabText(index, tab_caption());

    filling = true;
    if (edited) {
        const VIC2_ELEMENT *element = archive_row(list, state.editor_row);
        // Stays null for a status other than the three known ones, and check_only then leaves the
        // whole group unchecked.
        QRadioButton *status = nullptr;
        if (element->status == row_status_ordinary)
            status = RB_32_status_STD;
        else if (element->status == row_status_optional)
            status = RB_32_status_BAD;
        else if (element->status == row_status_special)
            status = RB_32_status_SPEC;
        check_only({RB_32_status_STD, RB_32_status_BAD, RB_32_status_SPEC}, status);
        illustration_shown = element->illustration_only != 0;
        check_only({RB_32_std, RB_32_only_illustration}, illustration_shown ? RB_32_only_illustration : RB_32_std);
        check_only({RB_32_not_secret, RB_32_is_secret}, element->secret != 0 ? RB_32_is_secret : RB_32_not_secret);
        check_only({RB_32_not_DOC, RB_32_is_DOC}, element->document_copy != 0 ? RB_32_is_DOC : RB_32_not_DOC);
        if (list > last_unwatched_list)
            secret_at_filling = RB_32_is_secret->isChecked() ? 1 : 0;
    }
    filling = false;
}

// Stores the buttons of all four groups, hidden ones included, whichever button was clicked. A
// status group with nothing checked is stored as ordinary.
void ListEditorStatusTab::apply_status_tab()
{
    VIC2_ELEMENT *element = archive_row(state.editor_list, state.editor_row);
    if (!element)
        return;
    element->document_copy = RB_32_is_DOC->isChecked() ? 1 : 0;
    element->secret = RB_32_is_secret->isChecked() ? 1 : 0;
    const bool illustration = RB_32_only_illustration->isChecked();
    // Written only when the button differs from what the fill showed, so a nonzero value other
    // than 1 survives a click in another group.
    if (illustration != illustration_shown)
        element->illustration_only = illustration ? 1 : 0;
    if (RB_32_status_BAD->isChecked())
        element->status = row_status_optional;
    else if (RB_32_status_SPEC->isChecked())
        element->status = row_status_special;
    else
        element->status = row_status_ordinary;
}

void ListEditorStatusTab::on_radio_clicked(bool document_button)
{
    if (filling || !row_edited())
        return;
    apply_status_tab();
    // Must come before the refill, which overwrites secret_at_filling. A row shown as secret (1)
    // and clicked to not secret warns once; the refill then records 0, and another click on the
    // same button is silent. The new state is already stored by now, so the message only informs.
    if (secret_at_filling == 1 && RB_32_not_secret->isChecked())
        warn_secret_references(state.editor_list, state.editor_row);
    fill_status_tab(false);
    mark_archive_changed();
    if (document_button)
        document_links_changed = 1;
}

// Searches the row's references into the file lists, from first_file_list to last_file_list
// inclusive, and stops at the first secret one: however many there are, one message appears.
void ListEditorStatusTab::warn_secret_references(int list, int row)
{
    if (secret_warning_silenced != 0)
        return;
    VIC2_BASE &archive = current_archive();
    for (int target = first_file_list; target <= last_file_list; ++target) {
        const int count = archive.reference_count(list, row, target);
        for (int i = 0; i < count; ++i) {
            const VIC2_ELEMENT *referenced = archive_row(target, archive.reference_at(list, row, target, i));
            if (!referenced || referenced->secret == 0)
                continue;
            int silenced = 0;
            message_box_with_check(2, 3, t_u_stroki + row_title(list, row)
                                             + t_kotoraya_stala_ne_sekretnoj_imeyutsya_ssylki_na_sekretnye,
                                   t_preduprezhdenie, t_ne_pokazyvat_eto_soobschenie_v_dalnejshem, &silenced);
            // Remembers the tick of the message's check box; once it is 1, later calls return
            // before searching.
            secret_warning_silenced = silenced != 0 ? 1 : 0;
            return;
        }
    }
}
