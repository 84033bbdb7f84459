/*
 * Reorders either the rows of an archive list or the references one row holds into another list.
 * The left tabs choose what is sorted, the right tabs how, and sorting_references tells the sort,
 * move and apply handlers which of the two is meant. Sorting and moving change only sort_order or
 * reference_order and the list box showing it; apply_new_order is the step that carries the result
 * to the archive. Choosing another list or another right-hand tab reloads the stored order and
 * drops a result not applied. TS_service_SORTShow has to run first, as it fills the lists on
 * offer.
 */
#include "listedit/sortpage/sortpage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "editing/rowmoves/listorder.h"
#include "editing/rowmoves/listswithrows.h"
#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "listedit/listeditor/activatepage.h"
#include "listedit/sortpage/listwidgetlines.h"
#include "listedit/sortpage/ordermoves.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The lists offered for sorting: the subject lists and the file lists but the photos.
constexpr int first_sorted_list = video_list;
constexpr int last_sorted_list = map_list;
// The lists whose references a row may have sorted.
constexpr int last_referenced_list = map_list;

// The button stretches across the page's column but keeps its own height, so the spare height goes
// to the stretches and the photo.
QToolButton *sort_page_button(QWidget *parent, const char *name)
{
    auto *button = make_tool_button(parent, QLatin1String(name), QString(), text_button_look);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QListWidget *sort_page_list(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

// Builds a titled pair of radio buttons and hands both back through the reference parameters,
// straight into the page's fields. Radio buttons with the same parent exclude each other, so every
// pair needs a group box of its own; in a shared one, choosing a date direction would uncheck the
// choice about undated rows.
QGroupBox *sort_page_choices(QWidget *parent, const char *name, QRadioButton *&first, const char *first_name,
                             QRadioButton *&second, const char *second_name)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(group);
    first = make_radio(group, QLatin1String(first_name));
    second = make_radio(group, QLatin1String(second_name));
    column->addWidget(first);
    column->addWidget(second);
    return group;
}

// Line k of the box shows the title of rows[k], which is what lets the click handlers turn a line
// back into a row. Clearing the box loses its current line, so a caller that wants one selected
// has to set it afterwards.
void fill_titles(QListWidget *box, int list, const std::vector<int> &rows)
{
    box->clear();
    for (const int row : rows)
        box->addItem(row_title(list, row));
}

} // namespace

ListEditorSortPage::ListEditorSortPage(ListEditorState &state, ListEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("SortPage"));
    auto *page = new QHBoxLayout(this);
    PageControlSortList = new QTabWidget(this);
    PageControlSortList->setObjectName(QStringLiteral("PageControlSortList"));
    PageControlSortType = new QTabWidget(this);
    PageControlSortType->setObjectName(QStringLiteral("PageControlSortType"));
    // The left part takes two fifths of the page.
    page->addWidget(PageControlSortList, 2);
    page->addWidget(PageControlSortType, 3);
    // The order of these four calls matters. The first tab added to a tab widget becomes current
    // and emits currentChanged, so the handlers are connected only after the pages are built. The
    // captions come after the building too, because setTabText needs tabs that already exist.
    build_list_side();
    build_type_pages();
    connect_controls();
    set_captions();
}

void ListEditorSortPage::build_list_side()
{
    // The page is made without a parent; addTab at the end of this method hands it to the tab
    // widget, which then owns it.
    TS_sort_current_list = make_holder(nullptr, QStringLiteral("TS_sort_current_list"));
    auto *lists = new QGridLayout(TS_sort_current_list);
    LabelObjToSort = make_label(TS_sort_current_list, QStringLiteral("LabelObjToSort"));
    ListBoxObjToSort = sort_page_list(TS_sort_current_list, "ListBoxObjToSort");
    LabelSortList = make_label(TS_sort_current_list, QStringLiteral("LabelSortList"));
    ListBoxListToSort = sort_page_list(TS_sort_current_list, "ListBoxListToSort");
    LabelSortResult = make_label(TS_sort_current_list, QStringLiteral("LabelSortResult"));
    ListBoxSortResult = sort_page_list(TS_sort_current_list, "ListBoxSortResult");
    lists->addWidget(LabelObjToSort, 0, 0);
    lists->addWidget(ListBoxObjToSort, 1, 0);
    lists->addWidget(LabelSortList, 0, 1);
    lists->addWidget(ListBoxListToSort, 1, 1);
    lists->addWidget(LabelSortResult, 0, 2);
    lists->addWidget(ListBoxSortResult, 1, 2);

    TabSheet7 = make_holder(nullptr, QStringLiteral("TabSheet7"));
    auto *references = new QGridLayout(TabSheet7);
    Label89 = make_label(TabSheet7, QStringLiteral("Label89"));
    ListBoxRefTo = sort_page_list(TabSheet7, "ListBoxRefTo");
    ImageEnView3 = new ImageView(TabSheet7);
    ImageEnView3->setObjectName(QStringLiteral("ImageEnView3"));
    ImageEnView3->setMinimumSize(96, 96);
    // Double clicks on the photo arrive in eventFilter, which opens the row in the small view.
    ImageEnView3->installEventFilter(this);
    LabelRowCaption = make_label(TabSheet7, QStringLiteral("LabelRowCaption"));
    LabelRowTitle = make_label(TabSheet7, QStringLiteral("LabelRowTitle"));
    LabelListCaption = make_label(TabSheet7, QStringLiteral("LabelListCaption"));
    LabelRowList = make_label(TabSheet7, QStringLiteral("LabelRowList"));
    LabelReferences = make_label(TabSheet7, QStringLiteral("LabelReferences"));
    ListBoxrefeRences = sort_page_list(TabSheet7, "ListBoxrefeRences");
    references->addWidget(ImageEnView3, 0, 0, 2, 1);
    references->addWidget(LabelRowCaption, 0, 1);
    references->addWidget(LabelRowTitle, 0, 2);
    references->addWidget(LabelListCaption, 1, 1);
    references->addWidget(LabelRowList, 1, 2);
    references->addWidget(Label89, 2, 0);
    references->addWidget(ListBoxRefTo, 3, 0);
    references->addWidget(LabelReferences, 2, 1, 1, 2);
    references->addWidget(ListBoxrefeRences, 3, 1, 1, 2);
    // Only the row with the two list boxes takes spare height; the photo and the labels above keep
    // their size.
    references->setRowStretch(3, 1);

    PageControlSortList->addTab(TS_sort_current_list, QString());
    PageControlSortList->addTab(TabSheet7, QString());
}

void ListEditorSortPage::build_type_pages()
{
    TS_sort_by_date = make_holder(nullptr, QStringLiteral("TS_sort_by_date"));
    auto *date = new QVBoxLayout(TS_sort_by_date);
    LabelDateAdvice = make_label(TS_sort_by_date, QStringLiteral("LabelDateAdvice"));
    LabelDateTitle = make_label(TS_sort_by_date, QStringLiteral("LabelDateTitle"));
    SB_sort_by_DATE = sort_page_button(TS_sort_by_date, "SB_sort_by_DATE");
    LabelFirstDate = make_label(TS_sort_by_date, QStringLiteral("LabelFirstDate"));
    Label50 = make_label(TS_sort_by_date, QStringLiteral("Label50"));
    GroupDateOrder = sort_page_choices(TS_sort_by_date, "GroupDateOrder", RB_dates_up, "RB_dates_up",
                                       RB_dates_down, "RB_dates_down");
    GroupUndated = sort_page_choices(TS_sort_by_date, "GroupUndated", RB_undated_keep, "RB_undated_keep",
                                     RB_undated_alphabet, "RB_undated_alphabet");
    GroupUndatedPlace = sort_page_choices(TS_sort_by_date, "GroupUndatedPlace", RB_undated_first,
                                          "RB_undated_first", RB_undated_last, "RB_undated_last");
    SB_set_new_list_DATE = sort_page_button(TS_sort_by_date, "SB_set_new_list_DATE");
    RB_dates_up->setChecked(true);
    RB_undated_keep->setChecked(true);
    RB_undated_last->setChecked(true);
    // Shown as the settled choices: the sorting does not read them.
    GroupUndated->setEnabled(false);
    GroupUndatedPlace->setEnabled(false);
    // The element type is written out because the braces mix labels, a button and group boxes,
    // from which the compiler could not deduce one common pointer type.
    for (QWidget *control : std::initializer_list<QWidget *>{LabelDateAdvice, LabelDateTitle, SB_sort_by_DATE,
                                                            LabelFirstDate, Label50, GroupDateOrder, GroupUndated,
                                                            GroupUndatedPlace})
        date->addWidget(control);
    date->addStretch(1);
    date->addWidget(SB_set_new_list_DATE);

    TS_sort_by_text = make_holder(nullptr, QStringLiteral("TS_sort_by_text"));
    auto *text = new QVBoxLayout(TS_sort_by_text);
    LabelTextAdvice = make_label(TS_sort_by_text, QStringLiteral("LabelTextAdvice"));
    LabelTextTitle = make_label(TS_sort_by_text, QStringLiteral("LabelTextTitle"));
    LabelChosenList = make_label(TS_sort_by_text, QStringLiteral("LabelChosenList"));
    Label43 = make_label(TS_sort_by_text, QStringLiteral("Label43"));
    SB_sort_by_TEXT = sort_page_button(TS_sort_by_text, "SB_sort_by_TEXT");
    GroupLatin = sort_page_choices(TS_sort_by_text, "GroupLatin", RB_latin_first, "RB_latin_first", RB_latin_last,
                                   "RB_latin_last");
    GroupEqual = sort_page_choices(TS_sort_by_text, "GroupEqual", RB_equal_keep, "RB_equal_keep", RB_equal_by_date,
                                   "RB_equal_by_date");
    SB_set_new_list_TEXT = sort_page_button(TS_sort_by_text, "SB_set_new_list_TEXT");
    RB_latin_first->setChecked(true);
    RB_equal_keep->setChecked(true);
    // SB_sort_by_TEXTClick reads neither of these groups, so they are greyed like the undated
    // groups of the date page.
    GroupLatin->setEnabled(false);
    GroupEqual->setEnabled(false);
    for (QWidget *control : std::initializer_list<QWidget *>{LabelTextAdvice, LabelTextTitle, LabelChosenList,
                                                            Label43, SB_sort_by_TEXT, GroupLatin, GroupEqual})
        text->addWidget(control);
    text->addStretch(1);
    text->addWidget(SB_set_new_list_TEXT);

    TS_manual_sort = make_holder(nullptr, QStringLiteral("TS_manual_sort"));
    auto *manual = new QVBoxLayout(TS_manual_sort);
    LabelManualAdvice = make_label(TS_manual_sort, QStringLiteral("LabelManualAdvice"));
    SB_sort_to_first = sort_page_button(TS_manual_sort, "SB_sort_to_first");
    SB_sort_to_PREV = sort_page_button(TS_manual_sort, "SB_sort_to_PREV");
    SB_sort_to_NEXT = sort_page_button(TS_manual_sort, "SB_sort_to_NEXT");
    SB_sort_to_LAST = sort_page_button(TS_manual_sort, "SB_sort_to_LAST");
    LabelChosenRow = make_label(TS_manual_sort, QStringLiteral("LabelChosenRow"));
    Label54 = make_label(TS_manual_sort, QStringLiteral("Label54"));
    QFont title_font = Label54->font();
    title_font.setPointSize(12);
    Label54->setFont(title_font);
    Label54->setWordWrap(true);
    ImageEnView1 = new ImageView(TS_manual_sort);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    ImageEnView1->setMinimumSize(96, 96);
    ImageEnView1->installEventFilter(this);
    SB_set_new_list_MANUAL = sort_page_button(TS_manual_sort, "SB_set_new_list_MANUAL");
    manual->addWidget(LabelManualAdvice);
    manual->setSpacing(11);
    for (QToolButton *button : {SB_sort_to_first, SB_sort_to_PREV, SB_sort_to_NEXT, SB_sort_to_LAST})
        manual->addWidget(button);
    manual->addWidget(LabelChosenRow);
    manual->addWidget(Label54);
    manual->addWidget(ImageEnView1, 1);
    manual->addWidget(SB_set_new_list_MANUAL);

    // The tabs stand as date, manual, text, which is not the order in which they are built above.
    // The rest of the code finds a page by its widget, never by a tab number, so the order can be
    // changed here alone. The first page added is the one shown at the start.
    PageControlSortType->addTab(TS_sort_by_date, QString());
    PageControlSortType->addTab(TS_manual_sort, QString());
    PageControlSortType->addTab(TS_sort_by_text, QString());
}

void ListEditorSortPage::connect_controls()
{
    // itemClicked comes from the user's mouse and not from setCurrentRow. Code that selects a line
    // itself therefore has to call the matching click method when it wants the same effect.
    connect(ListBoxObjToSort, &QListWidget::itemClicked, this, [this] { ListBoxObjToSortClick(); });
    connect(ListBoxListToSort, &QListWidget::itemClicked, this, [this] { ListBoxListToSortClick(); });
    connect(ListBoxSortResult, &QListWidget::itemClicked, this, [this] { ListBoxSortResultClick(); });
    connect(ListBoxRefTo, &QListWidget::itemClicked, this, [this] { ListBoxRefToClick(); });
    connect(ListBoxrefeRences, &QListWidget::itemClicked, this, [this] { ListBoxrefeRencesClick(); });
    connect(SB_sort_by_TEXT, &QToolButton::clicked, this, [this] { SB_sort_by_TEXTClick(); });
    connect(SB_sort_by_DATE, &QToolButton::clicked, this, [this] { SB_sort_by_DATEClick(); });
    // One handler serves the three apply buttons; the pointer is captured by value, so each
    // connection keeps its own button after the loop has ended.
    for (QToolButton *apply : {SB_set_new_list_DATE, SB_set_new_list_TEXT, SB_set_new_list_MANUAL})
        connect(apply, &QToolButton::clicked, this, [this, apply] { apply_new_order(apply); });
    // The first number is the jump, -1 to the first place and 1 to the last; the second is the
    // single step, used when the first is 0. They reach move_in_order unchanged.
    connect(SB_sort_to_first, &QToolButton::clicked, this, [this] { manual_move(-1, 0); });
    connect(SB_sort_to_PREV, &QToolButton::clicked, this, [this] { manual_move(0, -1); });
    connect(SB_sort_to_NEXT, &QToolButton::clicked, this, [this] { manual_move(0, 1); });
    connect(SB_sort_to_LAST, &QToolButton::clicked, this, [this] { manual_move(1, 0); });
    for (QRadioButton *direction : {RB_dates_up, RB_dates_down})
        connect(direction, &QRadioButton::clicked, this, [this] { on_date_direction(); });
    // Emitted for changes made by code as well as by the user, which is why TS_service_SORTShow
    // blocks the signals of both tab widgets while it sets their pages.
    connect(PageControlSortType, &QTabWidget::currentChanged, this, [this] { on_type_page_shown(); });
    connect(PageControlSortList, &QTabWidget::currentChanged, this, [this] {
        if (PageControlSortList->currentWidget() == TabSheet7) {
            // Reads sort_row_list and sort_row as the list tab left them, so the references shown
            // belong to the row last picked there.
            fill_reference_sort_page();
            sorting_references = 1;
        } else {
            sorting_references = 0;
            // Back on the list tab the chosen list is loaded afresh: a result not applied is gone,
            // and sort_row is again the first row of that list.
            ListBoxObjToSortClick();
            row_picked = true;
        }
    });
}

// Sets the texts apart from building the controls, so it can run again on existing ones. Tabs are
// looked up through indexOf, which keeps each caption with its page whatever the tab order.
void ListEditorSortPage::set_captions()
{
    PageControlSortList->setTabText(PageControlSortList->indexOf(TS_sort_current_list),
                                    t_sortirovka_vybrannogo_spiska);
    PageControlSortList->setTabText(PageControlSortList->indexOf(TabSheet7), t_sortirovka_ssylok);
    PageControlSortType->setTabText(PageControlSortType->indexOf(TS_sort_by_date), t_po_date);
    PageControlSortType->setTabText(PageControlSortType->indexOf(TS_sort_by_text), t_po_alfavitu);
    PageControlSortType->setTabText(PageControlSortType->indexOf(TS_manual_sort), t_sortirovka_vruchnuyu);
    LabelObjToSort->setText(t_spisok_dlya_sortirovki);
    LabelSortList->setText(t_stroki_spiska);
    LabelSortResult->setText(t_rezultat_sortirovki);
    Label89->setText(t_ssylki_na);
    LabelRowCaption->setText(t_stroka);
    LabelListCaption->setText(t_spisok_2);
    LabelReferences->setText(t_spisok_ssylok);
    for (QLabel *advice : {LabelDateAdvice, LabelTextAdvice, LabelManualAdvice})
        advice->setWordWrap(true);
    for (QLabel *advice : {LabelDateAdvice, LabelTextAdvice, LabelManualAdvice})
        advice->setText(t_rekomenduetsya_pered_provedeniem_sortirovki_zapisat_rezervnuyu_kopiyu_informacionnogo);
    LabelDateTitle->setText(t_sortirovka_po_date);
    SB_sort_by_DATE->setText(t_vypolnit_sortirovku_po_date);
    LabelFirstDate->setText(t_pervaya_data);
    GroupDateOrder->setTitle(t_stroki_raspolagayutsya);
    RB_dates_up->setText(t_po_vozrastaniyu_dat);
    RB_dates_down->setText(t_po_ubyvaniyu_dat);
    GroupUndated->setTitle(t_neopredelennye_daty);
    RB_undated_keep->setText(t_ne_sortirovat);
    RB_undated_alphabet->setText(t_sortirovat_po_alfavitu);
    RB_undated_first->setText(t_v_nachale_spiska);
    RB_undated_last->setText(t_v_konce_spiska);
    LabelTextTitle->setText(t_sortirovka_po_alfavitu);
    LabelChosenList->setText(t_vybran_spisok_dlya_sortirovki);
    SB_sort_by_TEXT->setText(t_vypolnit_sortirovku_po_alfavitu);
    GroupLatin->setTitle(t_stroki_raspolagayutsya);
    RB_latin_first->setText(t_latinskie_simvoly_v_nachale_spiska);
    RB_latin_last->setText(t_latinskie_simvoly_v_konce_spiska);
    GroupEqual->setTitle(t_odinakovye_stroki);
    RB_equal_keep->setText(t_ne_sortirovat);
    RB_equal_by_date->setText(t_sortirovat_po_date);
    SB_sort_to_first->setText(t_peremestit_v_nachalo_spiska);
    SB_sort_to_PREV->setText(t_na_odnu_poziciyu_vverh);
    SB_sort_to_NEXT->setText(t_na_odnu_poziciyu_vniz);
    SB_sort_to_LAST->setText(t_peremestit_v_konec_spiska);
    LabelChosenRow->setText(t_vybrannuyu_stroku_spiska);
    for (QToolButton *apply : {SB_set_new_list_DATE, SB_set_new_list_TEXT, SB_set_new_list_MANUAL})
        apply->setText(t_ustanovit_novyj_spisok);
    // The controls in this table are the same six that hinted_controls returns; a hint added here
    // needs its control added there too.
    const std::pair<QWidget *, QString> hints[] = {
        {ListBoxListToSort, t_ishodnyj_spisok},
        {ListBoxSortResult, t_spisok_posle_sortirovki},
        {SB_sort_to_first, t_peremestit_vybrannuyu_stroku_v_nachalo_spiska},
        {SB_sort_to_PREV, t_peremestit_vybrannuyu_stroku_na_odnu_poziciyu_vverh},
        {SB_sort_to_NEXT, t_peremestit_vybrannuyu_stroku_na_odnu_poziciyu_vniz},
        {SB_sort_to_LAST, t_peremestit_vybrannuyu_stroku_v_konec_spiska}};
    for (const auto &[control, hint] : hints)
        set_control_hint(control, hint);
}

QList<QWidget *> ListEditorSortPage::hinted_controls() const
{
    return {ListBoxListToSort, ListBoxSortResult, SB_sort_to_first, SB_sort_to_PREV, SB_sort_to_NEXT, SB_sort_to_LAST};
}

// Empties the page and forgets the rows it refers to, so that no row number of the former contents
// is used later. It leaves no list on offer; TS_service_SORTShow fills the page again.
void ListEditorSortPage::clear_views()
{
    clear_list_side();
    for (QListWidget *lines : {ListBoxObjToSort, ListBoxRefTo, ListBoxrefeRences}) {
        const QSignalBlocker quiet(lines);
        lines->clear();
    }
    sort_lists.clear();
    reference_lists.clear();
    reference_order.clear();
    reference_sort_list = -1;
    // clear_list_side has just set these two to 0, so the -1 must come after it.
    // fill_reference_sort_page accepts neither 0 nor -1 as a picked list.
    sort_row_list = -1;
    sort_row = -1;
    row_picked = false;
    picked_reference_list = -1;
    picked_reference_row = -1;
    ImageEnView1->clear();
    ImageEnView3->clear();
}

// ---- Showing the sub-page

void ListEditorSortPage::TS_service_SORTShow()
{
    // Starts the sub-page anew: forget the picked rows, go to the list tab, offer the lists that
    // have rows and load the one open in the editor. row_picked stays false until the end, once
    // sort_row_list and sort_row have been set again.
    row_picked = false;
    picked_reference_list = -1;
    picked_reference_row = -1;
    sort_row_list = -1;
    sort_row = -1;
    {
        // Without the blocker, leaving the references tab here would run the currentChanged
        // handler, which loads a list from the old sort_lists and sets row_picked.
        const QSignalBlocker quiet(PageControlSortList);
        activate_page(PageControlSortList, TS_sort_current_list);
    }
    sorting_references = 0;
    ImageEnView3->hide();
    sort_list = -1;
    // Line k of ListBoxObjToSort stands for sort_lists[k], so the vector and the box have to be
    // filled together and in the same order.
    sort_lists = lists_with_rows(first_sorted_list, last_sorted_list);
    ListBoxObjToSort->clear();
    for (const int list : sort_lists)
        ListBoxObjToSort->addItem(list_name(list));
    // Preselects the list open in the editor. If it is not on offer, for example because it has no
    // rows, the line is -1 and ListBoxObjToSortClick below leaves the sorting side empty.
    const auto edited = std::find(sort_lists.begin(), sort_lists.end(), state.editor_list);
    ListBoxObjToSort->setCurrentRow(edited == sort_lists.end() ? -1 : int(edited - sort_lists.begin()));
    if (!pages_laid_out) {
        // Each right-hand page is shown once, so that all are laid out.
        pages_laid_out = true;
        // Blocked so that the tour through the pages does not reload the list at each step through
        // on_type_page_shown. The date page stands last in the loop as well as first, so that it
        // is the one left showing.
        const QSignalBlocker quiet(PageControlSortType);
        for (QWidget *type_page : {TS_sort_by_date, TS_manual_sort, TS_sort_by_text, TS_sort_by_date})
            activate_page(PageControlSortType, type_page);
    }
    // setCurrentRow does not count as a click, so the chosen list is loaded by this call.
    ListBoxObjToSortClick();
    row_picked = true;
}

// ---- Sorting a list

void ListEditorSortPage::clear_list_side()
{
    // Resets the sorting state and the views tied to it, but leaves ListBoxObjToSort and
    // sort_lists alone: ListBoxObjToSortClick calls this first and then still reads the chosen
    // line from them. It also ends references mode, since sorting_references goes back to 0.
    Label43->clear();
    Label50->clear();
    Label54->clear();
    ImageEnView1->hide();
    for (QToolButton *button : {SB_sort_by_TEXT, SB_sort_by_DATE, SB_set_new_list_DATE, SB_set_new_list_TEXT,
                                SB_set_new_list_MANUAL, SB_sort_to_first, SB_sort_to_PREV, SB_sort_to_NEXT,
                                SB_sort_to_LAST})
        button->setEnabled(false);
    manual_moves = 0;
    sort_order.clear();
    ListBoxListToSort->clear();
    ListBoxSortResult->clear();
    sorting_references = 0;
    sort_row_list = 0;
    sort_row = 0;
    sort_list = 0;
}

void ListEditorSortPage::ListBoxObjToSortClick()
{
    // Loads the stored order of the chosen list, and doubles as the reset used after applying,
    // after a tab change and after a sort that gave nothing. With no valid line the page stays
    // cleared and its buttons disabled.
    clear_list_side();
    const int line = ListBoxObjToSort->currentRow();
    if (line < 0 || line >= int(sort_lists.size()))
        return;
    sort_list = sort_lists[std::size_t(line)];
    // Until a line is clicked, the first row counts as the picked one; switching to the references
    // tab then shows that row.
    sort_row_list = sort_list;
    sort_row = 0;
    Label43->setText(list_name(sort_list));
    const int rows = row_count(sort_list);
    // sort_order[k] is the stored number of the row on line k of ListBoxSortResult. It starts as
    // 0, 1, 2 for a list of three rows and is what gets permuted later, while ListBoxListToSort
    // keeps the stored order, so there a line number is the row number itself.
    for (int row = 0; row < rows; ++row) {
        ListBoxListToSort->addItem(row_title(sort_list, row));
        ListBoxSortResult->addItem(row_title(sort_list, row));
        sort_order.push_back(row);
    }
    if (rows > 0) {
        SB_sort_by_TEXT->setEnabled(true);
        SB_sort_by_DATE->setEnabled(true);
    }
}

void ListEditorSortPage::on_type_page_shown()
{
    if (sorting_references == 0) {
        // Each page starts from the stored order: a result not applied is dropped.
        ListBoxObjToSortClick();
    } else {
        // The same holds for references: the stored ones are read again for the list chosen in
        // ListBoxRefTo.
        ListBoxRefToClick();
    }
}

void ListEditorSortPage::on_date_direction()
{
    // A finished date sort leaves SB_sort_by_DATE disabled, so a new direction reloads the list,
    // which enables the button again. In references mode that button stays enabled and reads the
    // direction at the click, so nothing is needed here.
    if (sorting_references == 0)
        ListBoxObjToSortClick();
}

void ListEditorSortPage::ListBoxListToSortClick()
{
    const int line = ListBoxListToSort->currentRow();
    if (sort_list <= 0 || line < 0)
        return;
    sort_row_list = sort_list;
    sort_row = line;
    const auto at = std::find(sort_order.begin(), sort_order.end(), line);
    ListBoxSortResult->setCurrentRow(at == sort_order.end() ? -1 : int(at - sort_order.begin()));
}

void ListEditorSortPage::show_row_first_date(int list, int row)
{
    const VIC2_DATE date = row_first_date(list, row);
    QString text = date_display_text(date);
    // A negative time_seconds leaves the time out; 0 is a time like others and is shown.
    if (date.time_seconds >= 0)
        text += QStringLiteral("  (") + seconds_to_time_text(date.time_seconds) + QLatin1Char(')');
    Label50->setText(text);
}

void ListEditorSortPage::ListBoxSortResultClick()
{
    // Shows date, photo and title of the selected result line; manual_move calls it too. The views
    // are emptied and the move buttons updated before the line is checked, so with no line
    // selected nothing of the previous row remains.
    Label50->clear();
    Label54->clear();
    ImageEnView1->hide();
    update_manual_sort_buttons();
    const int line = ListBoxSortResult->currentRow();
    if (line < 0 || line >= int(sort_order.size()))
        return;
    sort_row_list = sort_list;
    // The line is a place in the result; sort_order turns it into the stored row number, which the
    // calls below need.
    sort_row = sort_order[std::size_t(line)];
    show_row_first_date(sort_list, sort_row);
    show_item_small_photo(sort_list, sort_row, ImageEnView1);
    Label54->setText(row_title(sort_list, sort_row));
}

void ListEditorSortPage::SB_sort_by_TEXTClick()
{
    if (sorting_references != 0) {
        ListWidgetLines lines(ListBoxrefeRences);
        // The input is a copy because reference_order is also the output argument. If the call
        // leaves the output empty, the order from before the sort is put back from this copy.
        std::vector<int> rows = reference_order;
        show_rows_in_list_box(reference_sort_list, rows, sort_by_title, lines, reference_order);
        if (reference_order.empty())
            reference_order = rows;
        SB_set_new_list_TEXT->setEnabled(true);
        return;
    }
    ListWidgetLines lines(ListBoxSortResult);
    show_list_in_list_box(sort_list, sort_by_title, lines, sort_order);
    SB_set_new_list_TEXT->setEnabled(!sort_order.empty());
    // Stays off until the list is loaded again, as by a change of tab or after applying.
    SB_sort_by_TEXT->setEnabled(false);
    // An empty result means there is nothing to show or apply, so the stored order is loaded back,
    // which also enables the sort buttons if the list has rows.
    if (sort_order.empty())
        ListBoxObjToSortClick();
}

void ListEditorSortPage::SB_sort_by_DATEClick()
{
    // The date kinds count from the earliest date: "По возрастанию дат" is the plain date order.
    const int kind = RB_dates_up->isChecked() ? sort_by_date : sort_by_date_reversed;
    // The label belongs to the line selected before the sort, and the sort may put another row
    // there.
    Label50->clear();
    if (sorting_references != 0) {
        ListWidgetLines lines(ListBoxrefeRences);
        // Copied for the same reason as in SB_sort_by_TEXTClick: the call reads one vector and
        // writes the other.
        std::vector<int> rows = reference_order;
        show_rows_in_list_box(reference_sort_list, rows, kind, lines, reference_order);
        if (reference_order.empty())
            reference_order = rows;
        SB_set_new_list_DATE->setEnabled(true);
        return;
    }
    ListWidgetLines lines(ListBoxSortResult);
    show_list_in_list_box(sort_list, kind, lines, sort_order);
    SB_set_new_list_DATE->setEnabled(!sort_order.empty());
    SB_sort_by_DATE->setEnabled(false);
    if (sort_order.empty())
        ListBoxObjToSortClick();
}

void ListEditorSortPage::refill_result(int line)
{
    // The three steps depend on their order: refilling drops the current line, so it is set
    // afterwards, and the move buttons are worked out last from the new current line and count.
    fill_titles(ListBoxSortResult, sort_list, sort_order);
    ListBoxSortResult->setCurrentRow(line);
    update_manual_sort_buttons();
}

int ListEditorSortPage::move_in_sort_order(int where, int step)
{
    if (sorting_references != 0)
        return 0;
    const int line = move_in_order(sort_order, ListBoxSortResult->currentRow(), where, step);
    if (line < 0)
        return -1;
    refill_result(line);
    return 1;
}

void ListEditorSortPage::update_manual_sort_buttons()
{
    // A line at the top cannot go up and one at the bottom cannot go down; in a box with a single
    // line, or with none selected, all four buttons are off.
    QListWidget *box = sorting_references != 0 ? ListBoxrefeRences : ListBoxSortResult;
    const int line = box->currentRow();
    const int count = box->count();
    const bool chosen = line >= 0 && line < count;
    SB_sort_to_first->setEnabled(chosen && line > 0);
    SB_sort_to_PREV->setEnabled(chosen && line > 0);
    SB_sort_to_NEXT->setEnabled(chosen && line < count - 1);
    SB_sort_to_LAST->setEnabled(chosen && line < count - 1);
}

void ListEditorSortPage::manual_move(int where, int step)
{
    if (sorting_references != 0) {
        move_in_reference_order(where, step);
        manual_moves = 1;
    } else {
        const int moved = move_in_sort_order(where, step);
        // A result of -1 means that nothing moved, so it must not be added to the count that
        // enables the apply button.
        if (moved > 0) {
            manual_moves += moved;
            // After a jump to the first or last place the selected line holds another row, so its
            // date, photo and title are shown anew.
            ListBoxSortResultClick();
        }
    }
    SB_set_new_list_MANUAL->setEnabled(manual_moves != 0);
}

void ListEditorSortPage::apply_new_order(QToolButton *button)
{
    // Goes off at once; the next sort or manual move enables its apply button again.
    button->setEnabled(false);
    {
        const CursorWait cursor;
        if (sorting_references != 0) {
            write_reference_order();
        } else {
            // When the order is not accepted, the user is told to sort the list first, and the
            // return skips the reload, the signal and the call to the host below.
            if (!apply_list_order(sort_list, sort_order)) {
                show_message(t_snachala_otsortirujte_spisok + list_name(sort_list));
                return;
            }
            // Kept because the reload passes through clear_list_side, which sets sort_list to 0
            // before it is chosen again.
            const int list = sort_list;
            // The shown order is now the stored one: the page starts again from it.
            ListBoxObjToSortClick();
            // Only the list open in the editor needs the signal, since its row numbers there have
            // just changed.
            if (list == state.editor_list)
                emit editor_list_reordered();
        }
    }
    if (button == SB_set_new_list_DATE)
        Label50->clear();
    if (button == SB_set_new_list_MANUAL)
        Label54->clear();
    host.clear_auto_ref_list();
}

// ---- Sorting the references of a row

void ListEditorSortPage::fill_reference_sort_page()
{
    // Chooses the row whose references are offered: the editor's row by default, but the row
    // picked on the list tab if there is one. Loading a list sets sort_row to 0, so without a
    // click on a line it is that list's first row.
    int list = state.editor_list;
    int row = state.editor_row_valid ? state.editor_row : -1;
    if (row_picked && sort_row_list > 0 && sort_row >= 0) {
        list = sort_row_list;
        row = sort_row;
    }
    ImageEnView3->hide();
    // This view sits on the manual page and serves both modes, so the photo from list mode has to
    // go.
    ImageEnView1->hide();
    ListBoxRefTo->clear();
    ListBoxrefeRences->clear();
    reference_lists.clear();
    reference_order.clear();
    reference_sort_list = -1;
    LabelRowTitle->clear();
    LabelRowList->clear();
    // Without a usable row the tab stays empty; everything was cleared above, so no earlier row
    // shows through.
    if (list < 1 || !row_exists(list, row))
        return;
    // From here on both fields name the owner of the references; ListBoxRefToClick and
    // write_reference_order read them.
    sort_row_list = list;
    sort_row = row;
    LabelRowList->setText(list_name(list));
    LabelRowTitle->setText(row_title(list, row));
    show_item_small_photo(list, row, ImageEnView3);
    // Only lists into which the row has references are offered. As skipped lists take no line,
    // reference_lists records which list each line of ListBoxRefTo stands for.
    for (int target = photo_list; target <= last_referenced_list; ++target) {
        if (current_archive().reference_count(list, row, target) <= 0)
            continue;
        reference_lists.push_back(target);
        ListBoxRefTo->addItem(list_name(target));
    }
}

void ListEditorSortPage::ListBoxRefToClick()
{
    // Loads the row's stored references into the chosen list and resets what depended on the
    // previous choice. It serves the click, a change of the right-hand tab and the reload after
    // writing, so an order not applied is lost here.
    ListBoxrefeRences->clear();
    reference_order.clear();
    Label50->clear();
    picked_reference_list = -1;
    picked_reference_row = -1;
    sorting_references = 1;
    reference_sort_list = -1;
    manual_moves = 0;
    // The order now shown is the stored one, so there is nothing to apply, and without a selected
    // line nothing to move.
    for (QToolButton *button : {SB_set_new_list_DATE, SB_set_new_list_TEXT, SB_set_new_list_MANUAL,
                                SB_sort_to_first, SB_sort_to_PREV, SB_sort_to_NEXT, SB_sort_to_LAST})
        button->setEnabled(false);
    const int line = ListBoxRefTo->currentRow();
    if (line < 0 || line >= int(reference_lists.size()) || !row_exists(sort_row_list, sort_row))
        return;
    SB_sort_by_TEXT->setEnabled(true);
    SB_sort_by_DATE->setEnabled(true);
    reference_sort_list = reference_lists[std::size_t(line)];
    LIST_BOX references;
    row_references_in_order(sort_row_list, sort_row, reference_sort_list, references);
    // reference_order plays the part sort_order plays for lists: entry k is the row, in the
    // referenced list, shown on line k.
    for (int i = 0; i < references.count(); ++i)
        reference_order.push_back(references.item_at(i));
    fill_titles(ListBoxrefeRences, reference_sort_list, reference_order);
    ListBoxrefeRences->setCurrentRow(-1);
}

void ListEditorSortPage::ListBoxrefeRencesClick()
{
    Label50->clear();
    ImageEnView1->hide();
    picked_reference_list = -1;
    picked_reference_row = -1;
    update_manual_sort_buttons();
    const int line = ListBoxrefeRences->currentRow();
    if (line < 0 || line >= int(reference_order.size()))
        return;
    const int row = reference_order[std::size_t(line)];
    // ImageEnView1 lies on the manual page, so the photo is loaded only while that page is shown.
    // The picked pair is recorded with it, so that a double click on the photo opens the
    // referenced row and not its owner.
    if (PageControlSortType->currentWidget() == TS_manual_sort) {
        picked_reference_list = reference_sort_list;
        picked_reference_row = row;
        show_item_small_photo(reference_sort_list, row, ImageEnView1);
    }
    show_row_first_date(reference_sort_list, row);
}

void ListEditorSortPage::refill_references(int line)
{
    fill_titles(ListBoxrefeRences, reference_sort_list, reference_order);
    ListBoxrefeRences->setCurrentRow(line);
    // Called directly because setCurrentRow does not count as a click; it updates the buttons, the
    // date and the photo for the line now selected.
    ListBoxrefeRencesClick();
}

void ListEditorSortPage::move_in_reference_order(int where, int step)
{
    // The result is -1 when no line is selected or the step would leave the list; the box is then
    // left as it is.
    const int line = move_in_order(reference_order, ListBoxrefeRences->currentRow(), where, step);
    if (line >= 0)
        refill_references(line);
}

void ListEditorSortPage::write_reference_order()
{
    // Writes the shown order by taking all references of the row into this list out and adding
    // them again in the new sequence. It does nothing, and does not mark the archive as changed,
    // if the row is gone or no list of references is chosen.
    const int list = sort_row_list;
    const int row = sort_row;
    const int target = reference_sort_list;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || target < 0)
        return;
    VIC2_BASE &archive = current_archive();
    // Noted before the references are removed and set again after they are back, so that the row
    // keeps its main photo through the rewrite. For other lists it stays -1 and the later step is
    // skipped.
    const int main_photo = target == photo_list ? element->main_photo : -1;
    // The references the page did not show (hidden secret rows) keep their place after the others.
    const std::vector<int> stored = element->references[target].ids;
    // Runs from the last position to the first, so that a removal does not shift the positions
    // still to come. The ids are read from the copy, because the second adding loop needs them
    // after the originals are gone.
    for (int position = int(stored.size()) - 1; position >= 0; --position)
        archive.remove_reference_at(list, row, target, position);
    for (const int referenced : reference_order)
        archive.add_reference(list, row, target, referenced);
    // Goes over all stored ids, the shown ones included, so it relies on add_reference leaving an
    // id that is already present alone. With 3, 8, 5 stored, 8 not shown and 5, 3 as the new
    // order, the row ends with 5, 3, 8.
    for (const int referenced : stored)
        archive.add_reference(list, row, target, referenced);
    if (target == photo_list && main_photo >= 0)
        set_row_main_photo(list, row, main_photo);
    const int line = ListBoxRefTo->currentRow();
    ListBoxRefTo->setCurrentRow(line);
    // Reads the references back from the archive, so the box shows what was stored, and resets the
    // count of manual moves.
    ListBoxRefToClick();
    mark_archive_changed();
}

bool ListEditorSortPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only double clicks on the two photos are handled; returning true ends the event there, and
    // anything else goes on to QWidget.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ImageEnView3 && row_exists(sort_row_list, sort_row)) {
            shell_windows().show_small_view_row(sort_row_list, sort_row);
            return true;
        }
        if (watched == ImageEnView1) {
            // In references mode the photo shows the referenced row once one is picked; otherwise
            // the row picked in the list is opened.
            if (sorting_references != 0 && picked_reference_list > 0)
                shell_windows().show_small_view_row(picked_reference_list, picked_reference_row);
            else if (row_exists(sort_row_list, sort_row))
                shell_windows().show_small_view_row(sort_row_list, sort_row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
