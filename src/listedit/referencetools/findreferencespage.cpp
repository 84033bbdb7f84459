/*
 * Offers references that rows may lack and writes the ticked ones to the current archive. A list
 * and row picked on the left feed the single-row search, while two other searches need no choice.
 * Each search appends to proposals, and show_proposals_added copies the new lines into the check
 * list, so line n of the check list stands for entry n of proposals and clear_proposals empties
 * both together. Selecting a line shows its two rows and, where possible, moves the left side to
 * the first one. Handlers block signals where a change made by code would otherwise start another
 * handler.
 */
#include "listedit/referencetools/findreferencespage.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/referencepanel/checklistbox.h"
#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "listedit/referencetools/referencewidgets.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// Both ends are inclusive: fill_find_references_page offers a list only when its number lies
// between these two, it is enabled and it has rows.
constexpr int first_subject_offered = person_list;
constexpr int last_subject_offered = map_list;
// Lines at least this long show as the check list's hint.
constexpr int long_line = 60;

} // namespace

// Controls are created first, captioned next and connected last, so no handler can run while a
// control it uses does not exist yet.
ListEditorFindReferencesPage::ListEditorFindReferencesPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_set_auto_references"));
    auto *grid = new QGridLayout(this);
    LabelChooseHeading = reference_label(this, "LabelChooseHeading");
    lists_label = reference_label(this, "");
    rows_label = reference_label(this, "");
    ListBox9 = reference_list_box(this, "ListBox9");
    ListBox10 = reference_list_box(this, "ListBox10");
    SpeedButton2 = reference_button(this, "SpeedButton2");
    SpeedButton20 = reference_button(this, "SpeedButton20");
    SB_test_cross_ref = reference_button(this, "SB_test_cross_ref");
    CheckBox5 = new QCheckBox(this);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    CheckBox7 = new QCheckBox(this);
    CheckBox7->setObjectName(QStringLiteral("CheckBox7"));
    auto *left = new QGridLayout;
    left->addWidget(LabelChooseHeading, 0, 0, 1, 2);
    left->addWidget(lists_label, 1, 0);
    left->addWidget(rows_label, 1, 1);
    left->addWidget(ListBox9, 2, 0);
    left->addWidget(ListBox10, 2, 1);
    left->addWidget(SpeedButton2, 3, 0, 1, 2);
    left->addWidget(SpeedButton20, 4, 0, 1, 2);
    left->addWidget(SB_test_cross_ref, 5, 0, 1, 2);
    left->addWidget(CheckBox5, 6, 0, 1, 2);
    left->addWidget(CheckBox7, 7, 0, 1, 2);
    // Row 2 holds the two list boxes; it alone takes the spare height, so the buttons and check
    // boxes keep their natural size.
    left->setRowStretch(2, 1);

    SB_goto_first = reference_button(this, "SB_goto_first");
    SB_goto_second = reference_button(this, "SB_goto_second");
    LabelProposals = reference_label(this, "LabelProposals");
    CheckListBoxDopRef = new CheckListBox(this);
    CheckListBoxDopRef->setObjectName(QStringLiteral("CheckListBoxDopRef"));
    CheckListBoxDopRef->setUniformItemSizes(true);
    LabelFrom = reference_label(this, "LabelFrom");
    Label114 = reference_label(this, "Label114");
    LabelObjSev_from = reference_label(this, "LabelObjSev_from");
    ImageEnView6 = reference_picture(this, "ImageEnView6");
    LabelTo = reference_label(this, "LabelTo");
    Label115 = reference_label(this, "Label115");
    LabelObjSev_to = reference_label(this, "LabelObjSev_to");
    ImageEnView7 = reference_picture(this, "ImageEnView7");
    auto *right = new QGridLayout;
    right->addWidget(SB_goto_first, 0, 0);
    right->addWidget(SB_goto_second, 0, 1);
    right->addWidget(LabelFrom, 1, 0);
    right->addWidget(LabelTo, 1, 1);
    right->addWidget(Label114, 2, 0);
    right->addWidget(Label115, 2, 1);
    right->addWidget(LabelObjSev_from, 3, 0);
    right->addWidget(LabelObjSev_to, 3, 1);
    right->addWidget(ImageEnView6, 4, 0);
    right->addWidget(ImageEnView7, 4, 1);
    right->addWidget(LabelProposals, 5, 0, 1, 2);
    right->addWidget(CheckListBoxDopRef, 6, 0, 1, 2);
    // The pictures and the check list share the spare height one to two: of 300 spare pixels
    // roughly 100 go to the pictures and 200 to the proposals.
    right->setRowStretch(4, 1);
    right->setRowStretch(6, 2);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    set_captions();

    connect(ListBox9, &QListWidget::currentRowChanged, this, [this] { ListBox9Click(); });
    connect(ListBox10, &QListWidget::currentRowChanged, this, [this] { ListBox10Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton20Click(); });
    connect(SB_test_cross_ref, &QToolButton::clicked, this, [this] { SB_test_cross_refClick(); });
    // Moving through the check list, by mouse or keyboard, shows the pair. The line is -1 when
    // nothing is current, which select_proposal takes as a request to show nothing.
    connect(CheckListBoxDopRef, &QListWidget::currentRowChanged, this, [this](int line) { select_proposal(line); });
    connect(CheckListBoxDopRef, &CheckListBox::check_clicked, this, [this](int line) { tick_proposal(line); });
    connect(SB_goto_first, &QToolButton::clicked, this, [this] {
        // The line is looked up at the moment of the click, since the same button serves whichever
        // proposal is current; currentRow gives -1 when there is none.
        const int line = CheckListBoxDopRef->currentRow();
        if (line >= 0 && line < proposals.count())
            emit go_to_row_wanted(proposals.from.list_at(line), proposals.from.item_at(line));
    });
    connect(SB_goto_second, &QToolButton::clicked, this, [this] {
        const int line = CheckListBoxDopRef->currentRow();
        if (line >= 0 && line < proposals.count())
            emit go_to_row_wanted(proposals.to.list_at(line), proposals.to.item_at(line));
    });
    connect(CheckBox7, &QCheckBox::toggled, this, [this](bool on) {
        set_control_shows_hint(CheckListBoxDopRef, on);
    });
    for (const auto &[picture, from] : {std::pair{ImageEnView6, true}, std::pair{ImageEnView7, false}}) {
        connect(picture, &ImageView::double_clicked, this, [this, from] {
            // row_of_picture may leave both values untouched, so they start at -1 and the test
            // below then ignores a double click on an empty picture.
            int list = -1;
            int row = -1;
            row_of_picture(from, list, row);
            if (list > 0 && row >= 0)
                shell_windows().show_small_view_row(list, row);
        });
        connect(picture, &ImageView::mouse_pressed, this, [this, from](Qt::MouseButton button) {
            int list = -1;
            int row = -1;
            row_of_picture(from, list, row);
            if (button == Qt::RightButton && list > 0 && row >= 0)
                shell_windows().show_small_info(list, row);
        });
    }
    // The page starts in the same state that clearing gives: no pair shown, go-to buttons off, and
    // the single-row search off until a row is chosen.
    clear_shown_pair();
    SpeedButton2->setEnabled(false);
}

void ListEditorFindReferencesPage::set_captions()
{
    LabelChooseHeading->setText(t_poisk_stroki_k_kotoroj_mogut_byt_dobavleny_ssylki);
    lists_label->setText(t_spiski_imeyuschie_stroki);
    rows_label->setText(t_stroka_dlya_dobavleniya_ssylok);
    SpeedButton2->setText(t_test_dlya_vybrannoj_stroki_spiska);
    SpeedButton20->setText(t_test_dlya_vseh_spiskov_krome_foto_video);
    SB_test_cross_ref->setText(t_test_vzaimnyh_ssylok);
    LabelProposals->setText(t_otmette_stroki_s_pravilnymi_ssylkami);
    LabelFrom->setText(t_dlya);
    LabelTo->setText(t_ssylka_na_2);
    CheckBox5->setText(t_ustanavlivat_tip_rodstvennoj_svyazi_dlya_lichnostej);
    CheckBox7->setText(t_stroka_podskazka_v_spiske_vkl);
}

void ListEditorFindReferencesPage::fill_find_references_page()
{
    clear_proposals();
    clear_shown_pair();
    offered_lists.clear();
    // The size test stands before the lookup because list_enabled may be shorter than the range of
    // list numbers; a list beyond its end counts as not enabled.
    for (int list = first_subject_offered; list <= last_subject_offered; ++list)
        if (list < int(list_enabled.size()) && list_enabled[std::size_t(list)] != 0 && row_count(list) > 0)
            offered_lists.push_back(list);
    {
        // Clearing a list box with a current line would report line -1 to its handler. The
        // handlers stay silent here, which is why chosen_list and chosen_row are reset by hand
        // below.
        const QSignalBlocker quiet(ListBox9);
        const QSignalBlocker quiet_rows(ListBox10);
        ListBox9->clear();
        ListBox10->clear();
        for (const int list : offered_lists)
            ListBox9->addItem(list_name(list));
    }
    chosen_list = -1;
    chosen_row = -1;
    SpeedButton2->setEnabled(false);
}

// Empties the check list and the stored proposals as one step, so that no visible line is left
// without an entry. With signals blocked select_proposal does not run, so the pair on display
// stays until clear_shown_pair is called as well.
void ListEditorFindReferencesPage::clear_proposals()
{
    const QSignalBlocker quiet(CheckListBoxDopRef);
    CheckListBoxDopRef->clear();
    proposals.clear();
}

void ListEditorFindReferencesPage::clear_shown_pair()
{
    for (ImageView *picture : {ImageEnView6, ImageEnView7})
        picture->clear();
    for (QLabel *label : {Label114, LabelObjSev_from, Label115, LabelObjSev_to})
        label->clear();
    for (QToolButton *button : {SB_goto_first, SB_goto_second}) {
        button->setEnabled(false);
        button->setText(QString());
        set_control_hint(button, QString());
    }
}

void ListEditorFindReferencesPage::ListBox9Click()
{
    const int line = ListBox9->currentRow();
    chosen_list = line >= 0 && line < int(offered_lists.size()) ? offered_lists[std::size_t(line)] : -1;
    chosen_row = -1;
    // Without the blocker, emptying the rows could run ListBox10Click, which would delete the
    // proposals while select_proposal is still showing one of them.
    const QSignalBlocker quiet(ListBox10);
    ListBox10->clear();
    for (int row = 0; chosen_list > 0 && row < row_count(chosen_list); ++row)
        ListBox10->addItem(row_title(chosen_list, row));
    SpeedButton2->setEnabled(false);
}

// A newly picked row makes the earlier results obsolete, so they are dropped before the row is
// shown on the "from" side. The "to" side stays empty until a proposal is selected.
void ListEditorFindReferencesPage::ListBox10Click()
{
    chosen_row = ListBox10->currentRow();
    clear_proposals();
    clear_shown_pair();
    SpeedButton2->setEnabled(chosen_list > 0 && chosen_row >= 0);
    if (chosen_list > 0 && chosen_row >= 0)
        show_pair_row(chosen_list, chosen_row, Label114, LabelObjSev_from, ImageEnView6);
}

void ListEditorFindReferencesPage::show_pair_row(int list, int row, QLabel *title, QLabel *list_label,
                                                 ImageView *picture)
{
    title->setText(row_title(list, row));
    list_label->setText(list_name(list));
    show_item_small_photo(list, row, picture);
}

// Leaves chosen_list and the filled row box as they are, so another row of the same list can be
// picked straight away. The searches over many rows call it first because they only append to
// proposals.
void ListEditorFindReferencesPage::forget_chosen_row()
{
    clear_proposals();
    clear_shown_pair();
    {
        const QSignalBlocker quiet(ListBox10);
        // Setting the line by code would run ListBox10Click; as it is blocked, chosen_row and the
        // button are brought into line with the empty choice below.
        ListBox10->setCurrentRow(-1);
    }
    chosen_row = -1;
    SpeedButton2->setEnabled(false);
}

// The number added only decides between the message and the filling; the lines themselves come
// from proposals.
void ListEditorFindReferencesPage::show_proposals_added(int added, const QString &none_found)
{
    if (added == 0)
        show_message(none_found);
    if (added <= 0)
        return;
    // Many lines at once: the list is laid out once, after the last.
    const QSignalBlocker quiet(CheckListBoxDopRef);
    CheckListBoxDopRef->setUpdatesEnabled(false);
    // Starts at the first entry not yet in the check list, which keeps line and entry numbers
    // equal: with 3 lines shown and 5 stored, entries 3 and 4 are appended.
    for (int line = CheckListBoxDopRef->count(); line < proposals.lines.size(); ++line)
        CheckListBoxDopRef->add_check_line(proposals.lines[line], false);
    CheckListBoxDopRef->setUpdatesEnabled(true);
}

void ListEditorFindReferencesPage::SpeedButton2Click()
{
    if (chosen_list <= 0 || chosen_row < 0)
        return;
    CursorWait wait;
    // Results of an earlier search go first, since the search below appends and its lines must
    // start at 0.
    clear_proposals();
    LIST_BOX files;
    collect_row_files(chosen_list, chosen_row, files, true);
    // The 0 means no single target list, so the whole range of proposed lists is searched; the
    // false keeps proposals as they are, already emptied together with the check list.
    const int added = propose_references(chosen_list, chosen_row, files, 0, false, proposals);
    show_proposals_added(added, t_vozmozhnye_dopolnitelnye_ssylki_ne_obnaruzheny);
}

void ListEditorFindReferencesPage::SpeedButton20Click()
{
    CursorWait wait;
    // Must come before the search: it empties proposals, which the search would otherwise extend,
    // and removes a row choice that has no bearing on the result.
    forget_chosen_row();
    const int added = propose_references_for_all_lists(proposals);
    show_proposals_added(added, t_vozmozhnye_dopolnitelnye_ssylki_ne_obnaruzheny);
}

void ListEditorFindReferencesPage::SB_test_cross_refClick()
{
    CursorWait wait;
    forget_chosen_row();
    const int added = find_one_way_references(proposals);
    show_proposals_added(added, t_otsutstvuyuschie_vzaimnye_ssylki_ne_obnaruzheny);
}

// Shows both rows of a proposal, captions the go-to buttons with their titles and moves the left
// side to the "from" row. Everything is cleared before the range test, so line -1 leaves an empty
// display.
void ListEditorFindReferencesPage::select_proposal(int line)
{
    clear_shown_pair();
    set_control_hint(CheckListBoxDopRef, QString());
    if (line < 0 || line >= proposals.count())
        return;
    const int from_list = proposals.from.list_at(line);
    const int from_row = proposals.from.item_at(line);
    const int to_list = proposals.to.list_at(line);
    const int to_row = proposals.to.item_at(line);
    show_pair_row(from_list, from_row, Label114, LabelObjSev_from, ImageEnView6);
    show_pair_row(to_list, to_row, Label115, LabelObjSev_to, ImageEnView7);
    const std::pair<QToolButton *, QString> buttons[]
        = {{SB_goto_first, row_title(from_list, from_row)}, {SB_goto_second, row_title(to_list, to_row)}};
    for (const auto &[button, title] : buttons) {
        button->setText(t_perejti_k_redaktirovaniyu + title + QLatin1Char(']'));
        set_control_hint(button, button->text());
        button->setEnabled(true);
    }
    const QString &text = proposals.lines[line];
    // A short line gets an empty hint, which removes the one of the line before: 60 characters
    // bring a hint, 59 do not.
    set_control_hint(CheckListBoxDopRef, text.size() >= long_line ? text : QString());
    // Looks for the line of ListBox9 that holds the "from" list. When that list is not offered,
    // nothing matches and the left side keeps its present choice.
    for (std::size_t i = 0; i < offered_lists.size(); ++i) {
        if (offered_lists[i] != from_list)
            continue;
        // The rows are refilled only when the list really changes. The signal is blocked and the
        // handler called directly, so the refill happens once and before the row is set below.
        if (ListBox9->currentRow() != int(i)) {
            const QSignalBlocker quiet(ListBox9);
            ListBox9->setCurrentRow(int(i));
            ListBox9Click();
        }
        // Essential here: ListBox10Click would clear the proposals, including the one being shown.
        // Since it does not run, chosen_row is set by hand.
        const QSignalBlocker quiet(ListBox10);
        ListBox10->setCurrentRow(from_row);
        chosen_row = from_row;
    }
}

void ListEditorFindReferencesPage::tick_proposal(int line)
{
    if (line < 0 || line >= proposals.count())
        return;
    // Ticking a line also makes it current. Changing the current line runs select_proposal through
    // its signal; when the line is current already no signal comes, so it is called directly.
    if (CheckListBoxDopRef->currentRow() != line)
        CheckListBoxDopRef->setCurrentRow(line);
    else
        select_proposal(line);
    // The state of the item decides the direction of the change: a ticked line passes true for the
    // pair, an unticked one passes false for the same pair.
    const bool on = CheckListBoxDopRef->item(line)->checkState() == Qt::Checked;
    // The archive counts the change.
    current_archive().set_mutual_reference(proposals.from.list_at(line), proposals.from.item_at(line),
                                           proposals.to.list_at(line), proposals.to.item_at(line), on);
}

// A current proposal decides both pictures. Without one, the "from" picture can still show the row
// chosen on the left, so that row is given; for the "to" picture list and row stay unchanged, and
// callers must preset them.
void ListEditorFindReferencesPage::row_of_picture(bool from, int &list, int &row) const
{
    const int line = CheckListBoxDopRef->currentRow();
    if (line >= 0 && line < proposals.count()) {
        list = from ? proposals.from.list_at(line) : proposals.to.list_at(line);
        row = from ? proposals.from.item_at(line) : proposals.to.item_at(line);
        return;
    }
    if (from) {
        list = chosen_list;
        row = chosen_row;
    }
}
