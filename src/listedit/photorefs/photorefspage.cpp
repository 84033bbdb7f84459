/*
 * Lists the photos that the edited row refers to and lets the user delete them, reorder them and
 * add more from a second view of candidate photos. The edited row comes from the shared editor
 * state and is read anew in each handler, so has_row is checked before anything is written. A
 * change to the row's references goes to the current archive first and is then repeated in the
 * left view, or that view is refilled from the archive. The search window and the row picker add
 * to the candidates, and SB_p_addClick turns the marked ones into references. Handlers that change
 * a view finish with update_photo_buttons, and those that add or delete references also call
 * follow_media.
 */
#include "listedit/photorefs/photorefspage.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "editing/pickers/rowpickers.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/photorefs/blockmoves.h"
#include "listedit/referencetools/referencewidgets.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/popupatcursor.h"
#include "shell/windows/shellwindows.h"
#include "storage/rowmedia.h"
#include "texts/catalogue_texts.h"

namespace {

// Both views take several marks at once, because deleting, adding and moving work on the set of
// marked entries. The prefix differs per view (LP and LA).
LBIEMV *make_photo_view(QWidget *panel, const QString &prefix)
{
    LbiemvOptions options;
    options.thumbnail_size = 80;
    options.multi_select = 1;
    auto *view = new LBIEMV;
    view->create(panel, prefix, options);
    // window() gives the top-level window the panel is in at this moment, so the page must already
    // sit in its final window when the views are made.
    view->share_form_key_handler(panel->window());
    return view;
}

} // namespace

// Builds the controls, the layout and the connections, but leaves the two panels empty: their
// views come from ensure_photo_views. Handlers that can run before the page was filled must
// therefore call that method or test the pointer first.
ListEditorPhotoPage::ListEditorPhotoPage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TS_photo"));
    Label5 = reference_label(this, "Label5");
    PanelListOfPhoto = make_holder(this, QStringLiteral("PanelListOfPhoto"));
    PanelPhotoToAdd = make_holder(this, QStringLiteral("PanelPhotoToAdd"));
    LabelToAdd = reference_label(this, "LabelToAdd");
    SB_p_del = reference_button(this, "SB_p_del");
    SB_p_find = reference_button(this, "SB_p_find");
    LabelMove = reference_label(this, "LabelMove");
    SB_p_first = reference_button(this, "SB_p_first");
    SB_p_prev = reference_button(this, "SB_p_prev");
    SB_p_next = reference_button(this, "SB_p_next");
    SB_p_last = reference_button(this, "SB_p_last");
    SB_p_first->setText(QStringLiteral("|<"));
    SB_p_prev->setText(QStringLiteral("<"));
    SB_p_next->setText(QStringLiteral(">"));
    SB_p_last->setText(QStringLiteral(">|"));
    CheckBoxAskDeleteRef = new QCheckBox(this);
    CheckBoxAskDeleteRef->setObjectName(QStringLiteral("CheckBoxAskDeleteRef"));
    CheckBoxAskDeleteRef->setChecked(true);
    SB_p_add = reference_button(this, "SB_p_add");
    SB_p_find_to_add = reference_button(this, "SB_p_find_to_add");
    SB_p_line_pic = reference_button(this, "SB_p_line_pic");
    SB_p_All_photos = reference_button(this, "SB_p_All_photos");
    SB_p_clear = reference_button(this, "SB_p_clear");
    PopupMenuLinePic = new QMenu(this);
    PopupMenuLinePic->setObjectName(QStringLiteral("PopupMenuLinePic"));
    for (int i = 0; i < 8; ++i) {
        NPL[i] = PopupMenuLinePic->addAction(QString());
        // The names count from 1 while the array counts from 0: NPL[2] is NPL_3.
        // pick_photos_of_list takes the number from the name, 1 to 8.
        NPL[i]->setObjectName(QStringLiteral("NPL_%1").arg(i + 1));
        connect(NPL[i], &QAction::triggered, this, [this, i] {
            // The item's number is the one in its name.
            pick_photos_of_list(number_in_component_name(NPL[i], QLatin1Char('N'), 4));
        });
    }

    auto *grid = new QGridLayout(this);
    auto *left_buttons = new QVBoxLayout;
    left_buttons->addWidget(SB_p_del);
    left_buttons->addWidget(SB_p_find);
    left_buttons->addWidget(LabelMove);
    auto *moves = new QHBoxLayout;
    for (QToolButton *button : {SB_p_first, SB_p_prev, SB_p_next, SB_p_last}) {
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        moves->addWidget(button);
    }
    left_buttons->addLayout(moves);
    left_buttons->addWidget(CheckBoxAskDeleteRef);
    left_buttons->addStretch(1);
    auto *right_buttons = new QVBoxLayout;
    for (QToolButton *button : {SB_p_add, SB_p_find_to_add, SB_p_line_pic, SB_p_All_photos, SB_p_clear})
        right_buttons->addWidget(button);
    right_buttons->addStretch(1);
    grid->addWidget(Label5, 0, 0, 1, 3);
    grid->addWidget(LabelToAdd, 0, 3);
    grid->addWidget(PanelListOfPhoto, 1, 0);
    grid->addLayout(left_buttons, 1, 1);
    grid->addLayout(right_buttons, 1, 2);
    grid->addWidget(PanelPhotoToAdd, 1, 3);
    // The two view columns share all spare width equally, and the button columns between them keep
    // the width they need.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(3, 3);
    grid->setRowStretch(1, 1);
    // Runs only after all controls exist, since it writes into them without testing the pointers.
    set_captions();

    connect(SB_p_del, &QToolButton::clicked, this, [this] { SB_p_delClick(); });
    connect(SB_p_add, &QToolButton::clicked, this, [this] { SB_p_addClick(); });
    connect(SB_p_All_photos, &QToolButton::clicked, this, [this] { SB_p_All_photosClick(); });
    connect(SB_p_clear, &QToolButton::clicked, this, [this] { SB_p_clearClick(); });
    connect(SB_p_find, &QToolButton::clicked, this, [this] { SB_p_findClick(); });
    connect(SB_p_find_to_add, &QToolButton::clicked, this, [this] { SB_p_find_to_addClick(); });
    connect(SB_p_line_pic, &QToolButton::clicked, this, [this] { SB_p_line_picClick(); });
    const std::pair<QToolButton *, int> block_buttons[]
        = {{SB_p_first, 0}, {SB_p_prev, -1}, {SB_p_next, 1}, {SB_p_last, 100}};
    // Each connection keeps its own copy of where, because the array ends with the constructor.
    for (const auto &[button, where] : block_buttons)
        connect(button, &QToolButton::clicked, this, [this, where] { move_photo_references(where); });
}

// Sets texts and hints only, so it can be called again at any time. SB_p_del and SB_p_add are left
// out: their texts carry the number of marked photos and come from update_photo_buttons.
void ListEditorPhotoPage::set_captions()
{
    SB_p_find->setText(t_najti_dobavit_ssylku_na_foto);
    set_control_hint(SB_p_find, t_najti_foto_v_albome_i_dobavit_v_spisok);
    LabelMove->setText(t_peremestit_2);
    set_control_hint(SB_p_first, t_peremestit_v_nachalo_spiska_ssylok);
    set_control_hint(SB_p_prev, t_peremestit_na_odnu_poziciyu_v_nachalo);
    set_control_hint(SB_p_next, t_peremestit_na_odnu_poziciyu_v_konec);
    set_control_hint(SB_p_last, t_peremestit_v_konec_spiska_ssylok);
    LabelToAdd->setText(t_spisok_foto_dlya_dobavleniya);
    CheckBoxAskDeleteRef->setText(t_zapros_pri_udalenii_ssylok);
    SB_p_find_to_add->setText(t_poisk_foto_nabora_foto_dlya_dobavleniya);
    set_control_hint(SB_p_find_to_add, t_sformirovat_nabor_foto_dlya_ustanovki_ssylok);
    SB_p_line_pic->setText(t_foto_dlya_stroki_spiska);
    SB_p_All_photos->setText(t_vse_foto_alboma_v_spisok);
    set_control_hint(SB_p_All_photos, t_vse_foto_alboma_v_nabor);
    SB_p_clear->setText(t_steret_spisok_2);
}

// These are the controls that set_captions gives a hint. A control that gets a hint there has to
// be added here too, or it won't follow the hint setting.
QList<QWidget *> ListEditorPhotoPage::hinted_controls() const
{
    return {SB_p_find, SB_p_first, SB_p_prev, SB_p_next, SB_p_last, SB_p_find_to_add, SB_p_All_photos};
}

// The two views are made together, so a set photo_refs_view also means a set photos_to_add_view.
// update_photo_buttons relies on this when it tests only the first one.
void ListEditorPhotoPage::ensure_photo_views()
{
    if (photo_refs_view)
        return;
    photo_refs_view = make_photo_view(PanelListOfPhoto, QStringLiteral("LP"));
    photos_to_add_view = make_photo_view(PanelPhotoToAdd, QStringLiteral("LA"));
    connect(photo_refs_view, &LBIEMV::clicked, this, [this](QObject *, bool) { update_photo_buttons(); });
    connect(photos_to_add_view, &LBIEMV::clicked, this, [this](QObject *, bool) { update_photo_buttons(); });
    connect(photos_to_add_view, &LBIEMV::double_clicked, this, [this](QObject *) {
        int list = -1;
        int row = -1;
        // Both the index and the list are tested, so a double click with no current entry opens
        // nothing.
        if (photos_to_add_view->current_item(list, row) >= 0 && list > 0)
            shell_windows().show_small_view_row(list, row);
    });
}

// Lists count from 1 and rows from 0: in a list of 5 rows, 0 to 4 pass and 5 does not. The list is
// tested first, so row_count is asked only for a positive list number.
bool ListEditorPhotoPage::has_row() const
{
    return state.editor_list > 0 && state.editor_row >= 0 && state.editor_row < row_count(state.editor_list);
}

// Only the left side is rebuilt for the new row. The photos gathered for adding stay, so one set
// can be used for several rows in turn.
void ListEditorPhotoPage::fill_photo_page()
{
    ensure_photo_views();
    // Cleared before the row is tested, so that without a valid row nothing of the previous one
    // stays on the page.
    photo_refs_view->clear();
    Label5->clear();
    update_photo_buttons();
    if (!has_row())
        return;
    Label5->setText(t_uzhe_ustanovlennye_ssylki_na_foto_dlya + QLatin1Char('\n') + QLatin1Char('"')
                    + row_title(state.editor_list, state.editor_row) + QLatin1Char('"'));
    refill_photo_refs();
    photo_refs_view->select_first();
    update_photo_buttons();
}

// Entry k of the view is the k-th photo in the row's stored order. move_photo_references depends
// on this, as it uses view positions as positions in the archive.
void ListEditorPhotoPage::refill_photo_refs()
{
    LIST_BOX photos;
    row_references_in_order(state.editor_list, state.editor_row, photo_list, photos);
    photo_refs_view->clear();
    for (int i = 0; i < photos.count(); ++i)
        photo_refs_view->add_item_ex(photos.list_at(i), photos.item_at(i), 0);
    photo_refs_view->update_thumb_size();
}

// The positions come out in rising order. SB_p_delClick needs that to walk them from the back, and
// move_photo_references passes them on in this order.
void ListEditorPhotoPage::marked_positions(LBIEMV *view, std::vector<int> &positions) const
{
    positions.clear();
    for (int i = 0; i < view->count(); ++i)
        if (view->is_marked(i))
            positions.push_back(i);
}

// Derives all states from the marks, so it must follow every change of marks or entries. Before
// the views exist there is nothing to count and it returns.
void ListEditorPhotoPage::update_photo_buttons()
{
    if (!photo_refs_view)
        return;
    const int n = photo_refs_view->marked_count();
    const int c = photo_refs_view->current_index();
    const int count = photo_refs_view->count();
    SB_p_del->setText(n > 0 ? t_udalit_ssylki_na_2 + QString::number(n) + t_foto_5 : QString());
    SB_p_del->setEnabled(n > 0);
    SB_p_first->setEnabled(n > 0 && c != 0);
    SB_p_prev->setEnabled(n > 0 && c != 0);
    // The current entry is taken as the start of the marked block. With 5 entries and 2 marked, a
    // block starting at 3 already fills the last places 3 and 4, so moving down is possible only
    // while c is below 3.
    SB_p_next->setEnabled(n > 0 && c < count - n);
    SB_p_last->setEnabled(n > 0 && c < count - n);
    const int m = photos_to_add_view->marked_count();
    SB_p_add->setText(m > 0 ? t_dobavit_ssylki_na + QString::number(m) + t_foto_4 : QString());
    SB_p_add->setEnabled(m > 0);
}

// Reads the row's media from the archive, so it has to come after the references and the main
// photo are written.
void ListEditorPhotoPage::follow_media()
{
    host.show_editor_tab(ListEditorTab::main_photo, current_row_has_media());
}

// ---- Deleting and adding references

void ListEditorPhotoPage::SB_p_delClick()
{
    if (!has_row())
        return;
    CursorWait wait;
    std::vector<int> positions;
    marked_positions(photo_refs_view, positions);
    if (positions.empty())
        return;
    const int list = state.editor_list;
    const int row = state.editor_row;
    // The box switches the question off, not the deletion: unticked, the marked references go at
    // once. The number in brackets is the count of marked entries.
    if (CheckBoxAskDeleteRef->isChecked()
        && !ask_yes_no(t_udalit_u + row_title(list, row) + QLatin1Char('\n') + QLatin1Char('[')
                       + QString::number(int(positions.size())) + QLatin1Char(']') + t_ssylok_na_foto))
        return;
    VIC2_BASE &archive = current_archive();
    LIST_BOX deleted;
    // Goes from the last position to the first, because deleting an entry shifts those behind it.
    // With 1, 3 and 5 marked, removing 5 first leaves 1 and 3 valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        int photo_list_number = -1;
        int photo = -1;
        photo_refs_view->entry_item_at(*it, photo_list_number, photo);
        if (photo_list_number != photo_list)
            continue;
        // Read before the reference is cleared, so the test below compares with the main photo as
        // it was until then.
        const int main_photo = archive.main_photo(list, row);
        archive.set_mutual_reference(list, row, photo_list, photo, false);
        photo_refs_view->delete_entry(*it);
        deleted.add(photo_list, photo);
        // Another main photo is chosen only when the deleted one held that place. If the new
        // choice is marked too, a later pass deletes it and chooses again.
        if (main_photo == photo)
            archive.choose_main_photo(list, row);
    }
    // Deleted photos are offered again, in their order on the page.
    LIST_BOX in_order;
    // The photos were collected from the back, for example from positions 5, 3, 1, so reading them
    // backwards gives 1, 3, 5.
    for (int i = deleted.count() - 1; i >= 0; --i)
        in_order.add(deleted.list_at(i), deleted.item_at(i));
    append_absent(in_order);
    photos_to_add_view->select_none();
    photo_refs_view->unmark_all();
    update_photo_buttons();
    follow_media();
}

// Sets a reference for each marked candidate the row does not have yet. The candidates stay in
// their view and only lose their marks, so the same set can serve the next row.
void ListEditorPhotoPage::SB_p_addClick()
{
    if (!has_row())
        return;
    CursorWait wait;
    std::vector<int> positions;
    marked_positions(photos_to_add_view, positions);
    const int m = int(positions.size());
    if (m == 0)
        return;
    const int list = state.editor_list;
    const int row = state.editor_row;
    VIC2_BASE &archive = current_archive();
    // Noted before the loop, so an existing main photo is kept and one is chosen only for a row
    // that started without any.
    const bool had_main_photo = archive.main_photo(list, row) >= 0;
    int added = 0;
    for (const int i : positions) {
        int photo_list_number = -1;
        int photo = -1;
        photos_to_add_view->entry_item_at(i, photo_list_number, photo);
        if (photo_list_number != photo_list)
            continue;
        // The left view stands for the row's references here. As each added photo goes into it at
        // once, a photo that occurs twice among the candidates is set only once.
        if (photo_refs_view->find_item(photo_list, photo, 0) < 0) {
            archive.set_mutual_reference(list, row, photo_list, photo, true);
            photo_refs_view->add_item_ex(photo_list, photo, 0);
            ++added;
        } else if (m == 1) {
            show_message(t_ssylka_na_eto_foto_uzhe_imeetsya);
        }
    }
    // A single duplicate was already reported in the loop. For several marks there is one summary:
    // with 5 marked and 2 already present it says 3 of 5, and when all 5 were new it says nothing.
    if (m > 1 && added < m) {
        if (added > 0)
            show_message(t_dobavleny_ssylki_na + QString::number(added) + t_foto_iz
                         + QString::number(m) + t_otmechennyh);
        else
            show_message(t_ssylki_na_vse_otmechennye_foto_uzhe_imeyutsya);
    }
    photo_refs_view->unmark_all();
    photos_to_add_view->unmark_all();
    if (!had_main_photo)
        archive.choose_main_photo(list, row);
    photo_refs_view->update_thumb_size();
    update_photo_buttons();
    follow_media();
}

// ---- Moving references as a block

void ListEditorPhotoPage::move_photo_references(int where)
{
    if (!has_row())
        return;
    std::vector<int> marked;
    marked_positions(photo_refs_view, marked);
    const int count = photo_refs_view->count();
    const auto moves = block_moves(marked, count, where);
    if (moves.empty())
        return;
    // Taken from the same old marks and count as the moves, before the refill discards those
    // marks.
    const std::vector<int> targets = block_targets(marked, count, where);
    // The widget shows the row's shown photos first, in stored order (refill_photo_refs): entry k is
    // the k-th stored reference, so each move is made in the archive and the widget is refilled in
    // the same order.
    for (const auto &[from, to] : moves)
        move_row_reference(state.editor_list, state.editor_row, photo_list, from, to);
    refill_photo_refs();
    photo_refs_view->unmark_all();
    for (const int target : targets)
        photo_refs_view->mark_entry(target, false);
    // Makes the block's first target the current entry, which update_photo_buttons takes as the
    // block's start.
    if (!targets.empty())
        photo_refs_view->select_entry(targets.front());
    // Marked once more after select_entry, so the whole block ends up marked whatever selecting
    // does to the marks. The next click then moves the same photos again.
    for (const int target : targets)
        photo_refs_view->mark_entry(target, false);
    update_photo_buttons();
}

// ---- Gathering photos to add

void ListEditorPhotoPage::append_absent(const LIST_BOX &photos)
{
    // Each photo is looked up just before it is added, so one that occurs twice in photos also
    // enters the view only once.
    for (int i = 0; i < photos.count(); ++i)
        if (photos_to_add_view->find_item(photos.list_at(i), photos.item_at(i), 0) < 0)
            photos_to_add_view->add_item_ex(photos.list_at(i), photos.item_at(i), 0);
    photos_to_add_view->update_thumb_size();
}

// Replaces the candidates instead of adding to them. No search for duplicates is needed, as the
// view starts empty and each row is visited once.
void ListEditorPhotoPage::SB_p_All_photosClick()
{
    ensure_photo_views();
    photos_to_add_view->clear();
    const int photos = row_count(photo_list);
    for (int row = 0; row < photos; ++row)
        if (row_unlocked(photo_list, row))
            photos_to_add_view->add_item_ex(photo_list, row, 0);
    photos_to_add_view->update_thumb_size();
    photos_to_add_view->select_none();
    update_photo_buttons();
}

// Empties the candidates only; the row's references in the archive are not touched.
void ListEditorPhotoPage::SB_p_clearClick()
{
    photos_to_add_view->clear();
    update_photo_buttons();
}

void ListEditorPhotoPage::SB_p_findClick()
{
    host.start_editor_search(search_photo_reference);
}

void ListEditorPhotoPage::SB_p_find_to_addClick()
{
    host.start_editor_search(search_photo_set);
}

// Handles both kinds of search by origin and ignores any other. With all_found set, the answer is
// in found; otherwise it is the single address (list, row).
void ListEditorPhotoPage::take_photo_search_result(int origin, int all_found, int list, int row,
                                                   const LIST_BOX &found)
{
    ensure_photo_views();
    if (origin == search_photo_reference) {
        // A reference takes one photo only, so an answer with all found rows is refused. The
        // edited row is checked now, as the reference goes to the row being edited when the answer
        // arrives.
        if (all_found || list != photo_list || row < 0 || !has_row())
            return;
        const int shown = photo_refs_view->find_item(photo_list, row, 0);
        // A photo already referenced is selected in the view and reported, and the archive stays
        // unchanged.
        if (shown >= 0) {
            photo_refs_view->unmark_all();
            photo_refs_view->select_entry(shown);
            show_message(t_ssylka_na_eto_foto_uzhe_imeetsya);
            update_photo_buttons();
            return;
        }
        VIC2_BASE &archive = current_archive();
        archive.set_mutual_reference(state.editor_list, state.editor_row, photo_list, row, true);
        // An existing main photo stays; one is chosen only for a row that has none.
        if (archive.main_photo(state.editor_list, state.editor_row) < 0)
            archive.choose_main_photo(state.editor_list, state.editor_row);
        photo_refs_view->add_item_ex(photo_list, row, 0);
        photo_refs_view->update_thumb_size();
        photo_refs_view->unmark_all();
        photo_refs_view->select_last();
        update_photo_buttons();
        follow_media();
        return;
    }
    if (origin != search_photo_set)
        return;
    if (!all_found) {
        if (list == photo_list && row >= 0) {
            if (photos_to_add_view->find_item(photo_list, row, 0) < 0) {
                photos_to_add_view->add_item_ex(photo_list, row, 0);
                photos_to_add_view->update_thumb_size();
            } else {
                show_message(t_takoe_foto_uzhe_imeetsya);
            }
        }
    } else {
        // Yes starts a new set, No keeps the old one and extends it. append_absent below serves
        // both cases, since it skips what is still there.
        if (ask_yes_no(t_steret_predyduschij_spisok_2))
            photos_to_add_view->clear();
        LIST_BOX photos;
        // Only rows of the photo list are taken over; the search may return rows of other lists as
        // well.
        for (int i = 0; i < found.count(); ++i)
            if (found.list_at(i) == photo_list)
                photos.add(photo_list, found.item_at(i));
        append_absent(photos);
        photos_to_add_view->select_last();
    }
    photos_to_add_view->select_none();
    update_photo_buttons();
}

void ListEditorPhotoPage::SB_p_line_picClick()
{
    // Names and states are set at each opening, so they match the lists as they are now. An item
    // whose list has no rows cannot be chosen.
    for (int i = 0; i < 8; ++i) {
        NPL[i]->setText(list_name(line_pic_lists[i]));
        NPL[i]->setEnabled(row_count(line_pic_lists[i]) > 0);
    }
    popup_menu_near_cursor(PopupMenuLinePic);
}

// Item 7, for example, reads line_pic_lists[6], which is list 15. Numbers outside 1 to 8 are
// refused before they can index past the array.
void ListEditorPhotoPage::pick_photos_of_list(int item)
{
    if (item < 1 || item > 8)
        return;
    ensure_photo_views();
    LIST_BOX picked;
    LIST_BOX photos;
    // The conditions run in order: photos are collected only after a confirmed choice of at least
    // one row. If any step yields nothing, the candidates stay as they were.
    if (pick_row_of_list_default(t_foto_dlya_stroki_spiska, line_pic_lists[item - 1], true, 0, false, 1, false,
                                 picked)
        && picked.count() > 0 && collect_photos_of_picked_rows(picked, photos) > 0) {
        append_absent(photos);
        photos_to_add_view->unmark_all();
    }
    photos_to_add_view->select_none();
    update_photo_buttons();
}
