/*
 * Lets the user reorder either the rows of one list or the references one row holds to another
 * list, by moves or by sorting on name or date. show_sort_dialog chooses between the two by its
 * row argument, copies the list into working and fills the matching page. Moves and sorts change
 * only the order of entries in that page's thumbnail widget, which mode_widget() picks.
 * SB_SETClick turns the final order into a change of the archive; a cancel leaves the archive as
 * it was. done() empties the widgets and the copy after either outcome.
 */
#include "listedit/sortdialog/sortform.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "editing/rowmoves/listorder.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowmainphoto.h"
#include "imageviews/thumbnailsort.h"
#include "listedit/sortdialog/sorttexts.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "services/toolbuttons.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The heartbeat's slot the dialog holds while it is shown.
constexpr int sort_timer_slot = 41;
constexpr int sort_window_width = 900;
constexpr int sort_window_height = 640;
constexpr int sort_name_font_size = 10;
constexpr int sort_title_font_size = 12;
constexpr int result_label_size = 12;
constexpr int refit_list_columns = -5;
// The lists whose references the references page offers.
constexpr int first_reference_list = 1;
constexpr int last_reference_list = 18;

const ToolButtonLook sort_button_look{.text_only = true, .width_policy = QSizePolicy::Expanding};

QToolButton *sort_button(QWidget *parent, const char *name)
{
    return make_tool_button(parent, QLatin1String(name), QString(), sort_button_look);
}

} // namespace

TForm_SORT::TForm_SORT(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_SORT"));
    setModal(true);
    // Closing this dialog must not count as closing the last window, which could end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(t_sortirovka);
    fill_background(this, common_background_color);
    make_controls();
    resize(sort_window_width, sort_window_height);
}

TForm_SORT::~TForm_SORT() = default;

void TForm_SORT::make_controls()
{
    auto *column = new QVBoxLayout(this);
    PP_sort_list_BKG = make_list_page();
    PP_sort_ref_BKG = make_references_page();
    // Both pages share the column with equal stretch; show_sort_dialog hides one, and the other
    // then takes the whole space.
    column->addWidget(PP_sort_list_BKG, 1);
    column->addWidget(PP_sort_ref_BKG, 1);
    auto *closing = new QHBoxLayout;
    SB_SET = sort_button(this, "SB_SET");
    SB_CANCEL = sort_button(this, "SB_CANCEL");
    SB_CANCEL->setText(t_otmena);
    closing->addWidget(SB_SET, 3);
    closing->addWidget(SB_CANCEL, 1);
    column->addLayout(closing);

    // One set of handlers serves the move buttons of both pages, since move_current asks
    // mode_widget() which list to work on.
    const auto moves = [this](QToolButton *first, QToolButton *up, QToolButton *down, QToolButton *last) {
        connect(first, &QToolButton::clicked, this, [this] { move_current(move_to_first); });
        connect(up, &QToolButton::clicked, this, [this] { move_current(move_one_up); });
        connect(down, &QToolButton::clicked, this, [this] { move_current(move_one_down); });
        connect(last, &QToolButton::clicked, this, [this] { move_current(move_to_last); });
    };
    moves(SBSORT_1, SBSORT_2, SBSORT_3, SBSORT_4);
    moves(SBSORT_REF_1, SBSORT_REF_2, SBSORT_REF_3, SBSORT_REF_4);
    connect(SB_SORT, &QToolButton::clicked, this, [this] { sort_by_name(false); });
    connect(SB_SORT_UP, &QToolButton::clicked, this, [this] { sort_by_name(true); });
    connect(SB_SORT_REF, &QToolButton::clicked, this, [this] { sort_by_name(false); });
    connect(SB_SORT_REF_UP, &QToolButton::clicked, this, [this] { sort_by_name(true); });
    // The argument is the descending flag: the to_upper buttons pass false and the to_lower
    // buttons true.
    for (QToolButton *button : {SB_SORT_DATE_to_upper, SB_REF_SORT_DATE_to_upper})
        connect(button, &QToolButton::clicked, this, [this] { sort_by_date(false); });
    for (QToolButton *button : {SB_SORT_DATE_to_lower, SB_REF_SORT_DATE_to_lower})
        connect(button, &QToolButton::clicked, this, [this] { sort_by_date(true); });
    connect(SB_SET, &QToolButton::clicked, this, [this] { SB_SETClick(); });
    connect(SB_CANCEL, &QToolButton::clicked, this, &QDialog::reject);
    // itemClicked comes from the user's clicks and not from setCurrentRow, so refresh_list_page
    // can set the current line without being called back through this handler.
    connect(ListBox_start_list, &QListWidget::itemClicked, this, [this] { ListBox_start_listClick(); });
    connect(LB_line_ref, &QListWidget::itemClicked, this, [this] { LB_line_refClick(); });
}

QWidget *TForm_SORT::make_list_page()
{
    QWidget *page = make_holder(this, QStringLiteral("PP_sort_list_BKG"));
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);

    auto *start = new QVBoxLayout;
    Label_start_list = make_label(page, QStringLiteral("Label_start_list"), sort_start_rows_caption);
    ListBox_start_list = new QListWidget(page);
    ListBox_start_list->setObjectName(QStringLiteral("ListBox_start_list"));
    start->addWidget(Label_start_list);
    start->addWidget(ListBox_start_list, 1);
    columns->addLayout(start, 2);

    auto *result = new QVBoxLayout;
    // An empty holder for now: first_opening_setup creates the thumbnail widget inside it.
    PP_sort_list = make_holder(page, QStringLiteral("PP_sort_list"));
    LL_name = make_label(page, QStringLiteral("LL_name"));
    LL_date = make_label(page, QStringLiteral("LL_date"));
    LL_date2 = make_label(page, QStringLiteral("LL_date2"));
    result->addWidget(PP_sort_list, 1);
    result->addWidget(LL_name);
    result->addWidget(LL_date);
    result->addWidget(LL_date2);
    columns->addLayout(result, 3);

    auto *buttons = new QVBoxLayout;
    SBSORT_1 = sort_button(page, "SBSORT_1");
    SBSORT_2 = sort_button(page, "SBSORT_2");
    SBSORT_3 = sort_button(page, "SBSORT_3");
    SBSORT_4 = sort_button(page, "SBSORT_4");
    SB_SORT = sort_button(page, "SB_SORT");
    SB_SORT_UP = sort_button(page, "SB_SORT_UP");
    SB_SORT_DATE_to_upper = sort_button(page, "SB_SORT_DATE_to_upper");
    SB_SORT_DATE_to_lower = sort_button(page, "SB_SORT_DATE_to_lower");
    GB_undated = new QGroupBox(sort_undated_group_caption, page);
    GB_undated->setObjectName(QStringLiteral("GB_undated"));
    auto *undated = new QVBoxLayout(GB_undated);
    RB_to_end = new QRadioButton(sort_undated_last_caption, GB_undated);
    RB_to_end->setObjectName(QStringLiteral("RB_to_end"));
    RB_to_begin = new QRadioButton(sort_undated_first_caption, GB_undated);
    RB_to_begin->setObjectName(QStringLiteral("RB_to_begin"));
    // Undated rows go last unless the user changes this. Radio buttons exclude each other within
    // one parent, so this pair and the pair on the references page are independent choices.
    RB_to_end->setChecked(true);
    undated->addWidget(RB_to_end);
    undated->addWidget(RB_to_begin);
    for (QWidget *w : std::initializer_list<QWidget *>{SBSORT_1, SBSORT_2, SBSORT_3, SBSORT_4, SB_SORT, SB_SORT_UP,
                                                        SB_SORT_DATE_to_upper, SB_SORT_DATE_to_lower, GB_undated})
        buttons->addWidget(w);
    buttons->addStretch(1);
    columns->addLayout(buttons, 2);
    return page;
}

QWidget *TForm_SORT::make_references_page()
{
    QWidget *page = make_holder(this, QStringLiteral("PP_sort_ref_BKG"));
    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);

    auto *row = new QVBoxLayout;
    Label5 = make_label(page, QStringLiteral("Label5"));
    LL_oNeN = make_label(page, QStringLiteral("LL_oNeN"));
    LL_oNeN->setWordWrap(true);
    IEV_ref = new ImageView(page);
    IEV_ref->setObjectName(QStringLiteral("IEV_ref"));
    IEV_ref->setMinimumSize(160, 160);
    // eventFilter turns a double click on the photo into opening the row in the small view.
    IEV_ref->installEventFilter(this);
    LB_line_ref = new QListWidget(page);
    LB_line_ref->setObjectName(QStringLiteral("LB_line_ref"));
    row->addWidget(Label5);
    row->addWidget(LL_oNeN);
    row->addWidget(IEV_ref, 1);
    row->addWidget(LB_line_ref, 1);
    columns->addLayout(row, 2);

    auto *result = new QVBoxLayout;
    PP_sort_ref = make_holder(page, QStringLiteral("PP_sort_ref"));
    Label6 = make_label(page, QStringLiteral("Label6"));
    Label7 = make_label(page, QStringLiteral("Label7"));
    result->addWidget(PP_sort_ref, 1);
    result->addWidget(Label6);
    result->addWidget(Label7);
    columns->addLayout(result, 3);

    auto *buttons = new QVBoxLayout;
    SBSORT_REF_1 = sort_button(page, "SBSORT_REF_1");
    SBSORT_REF_2 = sort_button(page, "SBSORT_REF_2");
    SBSORT_REF_3 = sort_button(page, "SBSORT_REF_3");
    SBSORT_REF_4 = sort_button(page, "SBSORT_REF_4");
    SB_SORT_REF = sort_button(page, "SB_SORT_REF");
    SB_SORT_REF_UP = sort_button(page, "SB_SORT_REF_UP");
    SB_REF_SORT_DATE_to_upper = sort_button(page, "SB_REF_SORT_DATE_to_upper");
    SB_REF_SORT_DATE_to_lower = sort_button(page, "SB_REF_SORT_DATE_to_lower");
    GB_ref_undated = new QGroupBox(sort_undated_group_caption, page);
    GB_ref_undated->setObjectName(QStringLiteral("GB_ref_undated"));
    auto *undated = new QVBoxLayout(GB_ref_undated);
    RadioButton1 = new QRadioButton(sort_undated_last_caption, GB_ref_undated);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(sort_undated_first_caption, GB_ref_undated);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The same default as on the list page. sort_by_date reads RadioButton2, the "first" choice of
    // this pair.
    RadioButton1->setChecked(true);
    undated->addWidget(RadioButton1);
    undated->addWidget(RadioButton2);
    for (QWidget *w :
         std::initializer_list<QWidget *>{SBSORT_REF_1, SBSORT_REF_2, SBSORT_REF_3, SBSORT_REF_4, SB_SORT_REF,
                                          SB_SORT_REF_UP, SB_REF_SORT_DATE_to_upper, SB_REF_SORT_DATE_to_lower,
                                          GB_ref_undated})
        buttons->addWidget(w);
    buttons->addStretch(1);
    columns->addLayout(buttons, 2);
    return page;
}

// Makes the two thumbnail widgets and sets the fixed captions, once in the dialog's life. Until
// this has run both widget pointers are null, so it has to come before either page is filled.
void TForm_SORT::first_opening_setup()
{
    // The loop goes over the addresses of the two members, so that assigning through the pointer
    // sets the member itself; comparing the address tells which panel and name belong to it.
    for (LBIEMV **widget : {&rows_widget, &references_widget}) {
        *widget = new LBIEMV;
        QWidget *panel = widget == &rows_widget ? PP_sort_list : PP_sort_ref;
        (*widget)->create_simple(panel, widget == &rows_widget ? QStringLiteral("SL") : QStringLiteral("SR"), 1, 0,
                                 0);
        (*widget)->share_form_key_handler(this);
        connect_list_widget_requests(*widget, shell_windows());
    }
    connect(rows_widget, &LBIEMV::clicked, this, [this] { refresh_list_page(); });
    connect(references_widget, &LBIEMV::clicked, this, [this] { refresh_references_page(); });
    SB_SORT->setText(sort_by_name_caption);
    SB_SORT_REF->setText(sort_by_name_caption);
    SB_SORT_UP->setText(sort_by_name_down_caption);
    SB_SORT_REF_UP->setText(sort_by_name_down_caption);
    SB_SORT_DATE_to_upper->setText(sort_by_date_up_caption);
    SB_REF_SORT_DATE_to_upper->setText(sort_by_date_up_caption);
    SB_SORT_DATE_to_lower->setText(sort_by_date_down_caption);
    SB_REF_SORT_DATE_to_lower->setText(sort_by_date_down_caption);
    // The three arrays run in parallel: index 2, one place down, gives its caption to both
    // SBSORT_3 and SBSORT_REF_3. The order is the one in which make_controls connects the buttons.
    const QString moves[] = {sort_to_first_caption, sort_one_up_caption, sort_one_down_caption, sort_to_last_caption};
    QToolButton *list_moves[] = {SBSORT_1, SBSORT_2, SBSORT_3, SBSORT_4};
    QToolButton *reference_moves[] = {SBSORT_REF_1, SBSORT_REF_2, SBSORT_REF_3, SBSORT_REF_4};
    for (int i = 0; i < 4; ++i) {
        list_moves[i]->setText(moves[i]);
        reference_moves[i]->setText(moves[i]);
    }
    IEV_ref->setToolTip(sort_double_click_hint);
}

// ---- Opening

bool TForm_SORT::show_sort_dialog(int list, int row)
{
    {
        // The wait cursor belongs to this inner block, so it is gone before exec() hands the
        // dialog to the user.
        const CursorWait cursor;
        if (first_opening) {
            first_opening = false;
            first_opening_setup();
        }
        const VIC2_OBJECT *object = archive_list(list);
        if (!object)
            return false;
        // The labels fit their texts to their widths: the layout is applied before they are filled.
        layout()->activate();
        // A row of 0 or more asks for that row's references; a negative row asks for the order of
        // the whole list.
        references_mode = row >= 0;
        sort_list = list;
        sort_row = row;
        working.clear();
        // The pages read the list from this copy. It is emptied again when the dialog closes, so a
        // cancel has nothing to undo.
        working = *object;
        // Stays off until sorted() reports a first move or sort, so an untouched order cannot be
        // applied.
        SB_SET->setEnabled(false);
        start_set.clear();
        start_order.clear();
        if (references_mode) {
            if (row >= working.rows.size())
                return false;
            PP_sort_list_BKG->hide();
            PP_sort_ref_BKG->show();
            fill_references_page();
            SB_SET->setText(sort_apply_references_caption + working.rows[row].title + QLatin1Char(']'));
        } else {
            PP_sort_ref_BKG->hide();
            PP_sort_list_BKG->show();
            fill_list_page();
            // An empty list or a single row has no order to change. The dialog is not run in this
            // case and done() is not reached, so the copy and the widget are emptied here.
            if (working.rows.size() <= 1) {
                working.clear();
                rows_widget->clear();
                show_message(sort_no_list_message);
                return false;
            }
            SB_SET->setText(sort_apply_list_caption + working.name + QLatin1Char(']'));
        }
    }
    return exec() == QDialog::Accepted;
}

void TForm_SORT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and is not a new opening.
    if (event->spontaneous())
        return;
    // The flag pairs each push with one pop in done(), even if the window is shown more than once
    // before it closes.
    if (!timer_held) {
        push_timer_state(sort_timer_slot);
        timer_held = true;
    }
    LL_date2->clear();
    Label6->clear();
    Label7->clear();
}

// Runs for both accept and reject, and leaves nothing of this opening behind for the next one.
// SB_SETClick has to have written its changes by then, because working and the thumbnail widgets
// are emptied here.
void TForm_SORT::done(int result)
{
    for (LBIEMV *widget : {rows_widget, references_widget})
        if (widget)
            widget->clear();
    offered_lists.clear();
    LB_line_ref->clear();
    shown_references.clear();
    chosen_list = -1;
    working.clear();
    if (timer_held) {
        timer_held = false;
        pop_timer_state(sort_timer_slot);
    }
    QDialog::done(result);
}

// Esc rejects and every other key goes to the program-wide handler. QDialog's own handler is not
// called, so Enter does not press a default button through it.
void TForm_SORT::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    handle_global_key(event->key());
}

bool TForm_SORT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == IEV_ref && event->type() == QEvent::MouseButtonDblClick) {
        if (references_mode && sort_row >= 0) {
            shell_windows().hide_small_view_buttons();
            shell_windows().show_small_view_row(sort_list, sort_row);
        }
        // The double click is used up here even when no row is open for its references.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- The list page

void TForm_SORT::fill_list_page()
{
    // Both widgets are emptied, so that no entries of the other mode remain.
    rows_widget->clear();
    references_widget->clear();
    start_set.clear();
    const int rows = int(working.rows.size());
    SB_SORT->setEnabled(rows > 1);
    for (QToolButton *button : {SB_SORT_UP, SB_SORT_DATE_to_upper, SB_SORT_DATE_to_lower})
        button->setEnabled(SB_SORT->isEnabled());
    // The entries go in with their stored row indexes. SB_SETClick later reads these indexes back
    // in the new order, which is how it learns where each row went.
    for (int i = 0; i < rows; ++i)
        start_set.add(sort_list, i);
    rows_widget->fill_from_list_box(start_set, 0);
    rows_widget->show_message_label(t_rezultat_sortirovki, result_label_size);
    // Keeps the order from before any sorting. Line i of ListBox_start_list, filled below from the
    // same rows, stands for entry i here, and both click directions rely on that match.
    start_order = start_set;
    ListBox_start_list->clear();
    for (const VIC2_ELEMENT &element : std::as_const(working.rows))
        ListBox_start_list->addItem(element.title);
    ListBox_start_list->setCurrentRow(-1);
    refresh_list_page();
}

// Allows the moves that would change something. With four entries, index 0 leaves only down and
// last, index 3 only first and up, and indexes 1 and 2 all four. With no current entry the index
// is negative and all four are off.
void TForm_SORT::enable_moves(LBIEMV &widget, QToolButton *first, QToolButton *up, QToolButton *down,
                              QToolButton *last)
{
    const int index = widget.current_index();
    const int count = widget.count();
    first->setEnabled(index > 0);
    up->setEnabled(index > 0);
    const bool below = index >= 0 && index < count - 1;
    down->setEnabled(below);
    last->setEnabled(below);
}

void TForm_SORT::refresh_list_page()
{
    LL_name->clear();
    LL_date->clear();
    int list = 0;
    int row = -1;
    // A current entry is used only if it names a row that working really has, since the texts
    // below are read from that copy.
    if (rows_widget->current_item(list, row) != 0 && list > album_list && row >= 0
        && row < working.rows.size()) {
        const VIC2_ELEMENT &element = working.rows[row];
        LL_name->setText(fit_text_to_width(LL_name, element.title, LL_name->width(), sort_name_font_size));
        LL_date->setText(date_display_text(element.first_date));
        LL_date2->setText(date_is_undefined(element.second_date)
                              ? QString()
                              : sort_end_date_line + date_display_text(element.second_date));
        // Points the list on the left at the place the row had before sorting, wherever it stands
        // in the result now.
        ListBox_start_list->setCurrentRow(start_order.find(list, row));
    }
    enable_moves(*rows_widget, SBSORT_1, SBSORT_2, SBSORT_3, SBSORT_4);
}

// The way back from the old order to the result: the clicked line gives a row, and that row is
// looked up in the thumbnail widget. When it is not found the selection there is removed, so the
// labels do not describe some other row.
void TForm_SORT::ListBox_start_listClick()
{
    const int line = ListBox_start_list->currentRow();
    if (line >= 0 && line < start_order.count()) {
        if (rows_widget->find_item(start_order.list_at(line), start_order.item_at(line), 1) < 0)
            rows_widget->select_none();
    }
    refresh_list_page();
}

// ---- The references page

void TForm_SORT::fill_references_page()
{
    rows_widget->clear();
    references_widget->clear();
    Label5->setText(sort_for_the_row_caption);
    VIC2_ELEMENT &element = working.rows[sort_row];
    LL_oNeN->setText(fit_text_to_width(LL_oNeN, element.title, LL_oNeN->width(), sort_title_font_size));
    IEV_ref->clear();
    if (!show_row_main_photo(sort_list, sort_row, IEV_ref))
        IEV_ref->clear();
    LB_line_ref->clear();
    offered_lists.clear();
    for (int list = first_reference_list; list <= last_reference_list; ++list) {
        if (element.reference_count(list) > 1) {
            offered_lists.push_back(list);
            LB_line_ref->addItem(list_name(list));
        }
    }
    LB_line_ref->setCurrentRow(-1);
    chosen_list = -1;
    // Called with no line current, which empties the right side and switches its buttons off until
    // the user picks a list.
    LB_line_refClick();
}

// Shows the references to the list on the clicked line. Everything is emptied and switched off
// first, so that leaving early without a chosen line gives an inactive page.
void TForm_SORT::LB_line_refClick()
{
    references_widget->clear();
    shown_references.clear();
    for (QToolButton *button : {SBSORT_REF_1, SBSORT_REF_2, SBSORT_REF_3, SBSORT_REF_4, SB_SORT_REF, SB_SORT_REF_UP,
                                SB_REF_SORT_DATE_to_upper, SB_REF_SORT_DATE_to_lower})
        button->setEnabled(false);
    Label6->clear();
    Label7->clear();
    const int line = LB_line_ref->currentRow();
    // A line can be current without being selected, so both are asked.
    if (line < 0 || line >= int(offered_lists.size()) || LB_line_ref->selectedItems().isEmpty())
        return;
    chosen_list = offered_lists[std::size_t(line)];
    VIC2_ELEMENT &element = working.rows[sort_row];
    const VIC2_BASE &archive = current_archive();
    // References to illustration-only rows are left out here and put back by SB_SETClick. The sort
    // buttons go by what is shown: of three references with two left out, one remains and sorting
    // stays off, although the list was offered.
    for (const int target : element.references[chosen_list].ids)
        if (!archive.is_illustration_only(chosen_list, target))
            shown_references.add(chosen_list, target);
    references_widget->fill_from_list_box(shown_references, 0);
    const bool several = shown_references.count() > 1;
    for (QToolButton *button : {SB_SORT_REF, SB_SORT_REF_UP, SB_REF_SORT_DATE_to_upper, SB_REF_SORT_DATE_to_lower})
        button->setEnabled(several);
    refresh_references_page();
}

// Title and date come from the row accessors and not from working, which holds only the list being
// edited, while a reference may lead to a row of another list.
void TForm_SORT::refresh_references_page()
{
    int list = 0;
    int row = -1;
    if (references_widget->current_item(list, row) != 0 && list > 0) {
        Label6->setText(fit_text_to_width(Label6, row_title(list, row), Label6->width(), sort_name_font_size));
        Label7->setText(row_first_date_line(list, row));
    } else {
        Label6->clear();
        Label7->clear();
    }
    enable_moves(*references_widget, SBSORT_REF_1, SBSORT_REF_2, SBSORT_REF_3, SBSORT_REF_4);
}

// ---- Sorting and moving

LBIEMV *TForm_SORT::mode_widget() const
{
    // The one place that maps the mode to a widget; sorting and moving go through it and so serve
    // both pages.
    return references_mode ? references_widget : rows_widget;
}

// The common end of every move and sort. The current entry may have changed place, so the page's
// labels and move buttons are worked out again. The new order is not compared with the old one:
// applying is allowed even if both are the same.
void TForm_SORT::sorted()
{
    if (references_mode)
        refresh_references_page();
    else
        refresh_list_page();
    SB_SET->setEnabled(true);
}

void TForm_SORT::sort_by_name(bool descending)
{
    sort_thumbnails_by_name(*mode_widget(), descending ? 1 : 0);
    sorted();
}

void TForm_SORT::sort_by_date(bool descending)
{
    // Each page has its own pair of radio buttons, so the one on the page in use is asked.
    const bool undated_first = references_mode ? RadioButton2->isChecked() : RB_to_begin->isChecked();
    LBIEMV &widget = *mode_widget();
    sort_thumbnails_by_date(widget, descending ? 1 : 0, undated_first ? 1 : 0);
    mark_undated_rows(widget, sort_undated_prefix, 1);
    sorted();
}

void TForm_SORT::move_current(int where)
{
    LBIEMV &widget = *mode_widget();
    // Without a current entry nothing moves, and SB_SET stays as it was.
    if (widget.current_index() < 0)
        return;
    move_thumbnail(widget, where);
    sorted();
}

// Puts the prefix before the line of each entry whose row has no first date, and returns how many
// lines it changed. With upper 1 the line's own text is put in capitals as well, while the prefix
// stays as given. Only the displayed text changes, not the row's title.
int TForm_SORT::mark_undated_rows(LBIEMV &widget, const QString &prefix, int upper)
{
    int marked = 0;
    for (int i = 0; i < widget.count(); ++i) {
        int list = 0;
        int row = -1;
        // Entries that stand for no row have no date to ask for.
        if (widget.entry_item_at(i, list, row) == 0 || list <= 0)
            continue;
        if (!date_is_undefined(row_first_date(list, row)))
            continue;
        // The notice comes with the first undated row found. The flag is cleared before the
        // message opens, so further undated rows in this loop and in later sorts bring no second
        // one.
        if (undated_notice_due) {
            undated_notice_due = false;
            show_message(sort_undated_notice);
        }
        const QString text = widget.line_text(i);
        widget.set_line_text(i, prefix + (upper == 1 ? upper_text(text) : text));
        ++marked;
    }
    widget.set_list_columns(refit_list_columns);
    return marked;
}

// ---- Applying

void TForm_SORT::SB_SETClick()
{
    {
        const CursorWait cursor;
        if (!references_mode) {
            // Each entry still carries the index its row had at the opening. If the last of three
            // rows was moved to the front, the order reads 2, 0, 1.
            std::vector<int> order;
            rows_widget->item_indexes(order);
            apply_list_order(sort_list, order);
        } else if (chosen_list > 0) {
            VIC2_ELEMENT &element = working.rows[sort_row];
            VIC2_REFERENCE &references = element.references[chosen_list];
            // A copy, because clear() on the next line empties the same list and the references
            // not shown would be lost with it.
            const std::vector<int> stored = references.ids;
            references.clear();
            LIST_BOX entries;
            references_widget->to_list_box(entries);
            for (int i = 0; i < entries.count(); ++i)
                element.add_reference(chosen_list, entries.item_at(i));
            // The references the page did not show (illustrations only) stay, after the shown ones.
            for (const int target : stored)
                element.add_reference(chosen_list, target);
            // A main photo, where the row has one, is offered last, so it keeps its place among
            // the photo references even if it was not in the stored ones.
            if (chosen_list == photo_list && element.main_photo >= 0)
                element.add_reference(photo_list, element.main_photo);
            // The archive's row is looked up anew and may be missing. Only its references are
            // replaced; its other fields are not touched.
            if (VIC2_ELEMENT *archive_element = archive_row(sort_list, sort_row))
                archive_element->references = element.references;
        }
        mark_archive_changed();
    }
    // Comes last, since accept() leads to done(), which empties the widgets and the copy read
    // above.
    accept();
}
