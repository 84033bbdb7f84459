/*
 * Builds the sorting and moving tabs and keeps their list boxes in step with plain vectors of list
 * numbers, where an entry's position gives its list. TS_sortShow refills everything from the
 * archive and then calls the click handlers itself, because the connected signals come only from
 * the user's actions. Those handlers pass the choice down: a list fills its rows, and a row
 * enables the buttons. The action methods check the choice again, open a dialog or transfer the
 * row, and rebuild the page where rows may have changed place.
 */
#include "fileservice/servicepages/rowspage.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "editing/rowmoves/listswithrows.h"
#include "editing/rowmoves/rowtransfer.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// A plain arrow: the picture beside the move button that moves the row too.
QImage move_arrow()
{
    // The shaft covers rows 9 to 14 up to column 25. The head starts at column 26 at full height
    // and narrows from column 29 on: at column 39 only distances up to 40 - 39 = 1 from row 12
    // pass, so the tip is rows 11 to 13.
    QImage arrow(40, 24, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool shaft = x < 26 && y >= 9 && y < 15;
            const bool head = x >= 26 && qAbs(y - 12) <= (40 - x);
            if (shaft || head)
                arrow.setPixelColor(x, y, QColor(42, 157, 143));
        }
    return arrow;
}

int list_at(const std::vector<int> &lists, int index)
{
    // A box without a selection gives index -1, which becomes 0, the number for no list. The size
    // is cast to int because in an unsigned comparison -1 would count as a huge index.
    return index >= 0 && index < int(lists.size()) ? lists[size_t(index)] : 0;
}

} // namespace

RowsPage::RowsPage(ServicePagesState &state_, QWidget *parent)
    : QWidget(parent)
    , state(state_)
{
    setObjectName(QStringLiteral("TabSheet6"));
    // Object names match the member names, so the widgets can be found by name as well as through
    // the members.
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PageControl2);

    TS_sort = new QWidget;
    TS_sort->setObjectName(QStringLiteral("TS_sort"));
    auto *sort = new QGridLayout(TS_sort);
    LB_to_SORT = new QListWidget(TS_sort);
    LB_to_SORT->setObjectName(QStringLiteral("LB_to_SORT"));
    Label55 = new QLabel(TS_sort);
    LB_sorting_lines = new QListWidget(TS_sort);
    LB_sorting_lines->setObjectName(QStringLiteral("LB_sorting_lines"));
    SB_sort = new QPushButton(t_sortirovka_strok_spiska, TS_sort);
    SB_sort->setObjectName(QStringLiteral("SB_sort"));
    SB_SORT_REF = new QPushButton(TS_sort);
    SB_SORT_REF->setObjectName(QStringLiteral("SB_SORT_REF"));
    SB_SET_REF_IN_SORT = new QPushButton(t_dlya_stroki_izmenit_nabor_ssylok_daty, TS_sort);
    SB_SET_REF_IN_SORT->setObjectName(QStringLiteral("SB_SET_REF_IN_SORT"));
    sort->addWidget(LB_to_SORT, 0, 0, 4, 1);
    sort->addWidget(SB_sort, 0, 1);
    sort->addWidget(Label55, 1, 1);
    sort->addWidget(LB_sorting_lines, 2, 1);
    sort->addWidget(SB_SORT_REF, 3, 1);
    sort->addWidget(SB_SET_REF_IN_SORT, 4, 1);

    TabSheet8 = new QWidget;
    TabSheet8->setObjectName(QStringLiteral("TabSheet8"));
    auto *move = new QGridLayout(TabSheet8);
    ComboBoxToMove = new QComboBox(TabSheet8);
    ComboBoxToMove->setObjectName(QStringLiteral("ComboBoxToMove"));
    ListBoxToMove = new QListWidget(TabSheet8);
    ListBoxToMove->setObjectName(QStringLiteral("ListBoxToMove"));
    ListBoxToMoveDest = new QListWidget(TabSheet8);
    ListBoxToMoveDest->setObjectName(QStringLiteral("ListBoxToMoveDest"));
    SpeedButton13 = new QPushButton(t_peremestit_storoku, TabSheet8);
    SpeedButton13->setObjectName(QStringLiteral("SpeedButton13"));
    II_move_line = new PictureControl(TabSheet8);
    II_move_line->setObjectName(QStringLiteral("II_move_line"));
    II_move_line->set_picture(move_arrow());
    // The picture has no click signal connected here, so its mouse events reach the move through
    // eventFilter.
    II_move_line->installEventFilter(this);
    move->addWidget(ComboBoxToMove, 0, 0);
    move->addWidget(ListBoxToMove, 1, 0, 2, 1);
    move->addWidget(II_move_line, 1, 1);
    move->addWidget(ListBoxToMoveDest, 1, 2);
    move->addWidget(SpeedButton13, 2, 1, 1, 2);

    PageControl2->addTab(TS_sort, t_sortirovka);
    PageControl2->addTab(TabSheet8, t_peremeschenie_strok);

    connect(LB_to_SORT, &QListWidget::itemClicked, this, [this] { LB_to_SORTClick(); });
    connect(LB_sorting_lines, &QListWidget::itemClicked, this, [this] { LB_sorting_linesClick(); });
    connect(SB_sort, &QPushButton::clicked, this, [this] { SB_sortClick(); });
    connect(SB_SORT_REF, &QPushButton::clicked, this, [this] { SB_SORT_REFClick(); });
    connect(SB_SET_REF_IN_SORT, &QPushButton::clicked, this, [this] { SB_SET_REF_IN_SORTClick(); });
    // QComboBox::activated fires only when the user picks an entry. Code that sets the index must
    // call ComboBoxToMoveChange itself.
    connect(ComboBoxToMove, &QComboBox::activated, this, [this] { ComboBoxToMoveChange(); });
    connect(ListBoxToMove, &QListWidget::itemClicked, this, [this] { ListBoxToMoveClick(); });
    connect(ListBoxToMoveDest, &QListWidget::itemClicked, this, [this] { ListBoxToMoveDestClick(); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpeedButton13Click(); });
    // The first fill comes last, since it uses the widgets of both tabs.
    TS_sortShow();
}

bool RowsPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool click
        = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (watched == II_move_line && click) {
        // The filter sees the event before the picture does, so the enabled state has to be tested
        // here. The event is consumed either way.
        if (II_move_line->isEnabled())
            SpeedButton13Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RowsPage::clear_lists()
{
    // The boxes keep their entries, but each position now gives list 0, so the sort and move
    // actions return without doing anything until the next TS_sortShow.
    sort_lists.clear();
    move_lists.clear();
    destination_lists.clear();
}

int RowsPage::sort_list() const
{
    return list_at(sort_lists, LB_to_SORT->currentRow());
}

void RowsPage::TS_sortShow()
{
    // Both choices on the moving tab are noted by position before the boxes are emptied, and are
    // put back at the end if that position still exists.
    const int combo_entry = ComboBoxToMove->currentIndex();
    const int destination_entry = ListBoxToMoveDest->currentRow();
    LB_to_SORT->clear();
    LB_sorting_lines->clear();
    ListBoxToMove->clear();
    ListBoxToMoveDest->clear();
    {
        // Emptying the combo box would otherwise send its index signals while the boxes and
        // vectors are only half rebuilt.
        const QSignalBlocker quiet(ComboBoxToMove);
        ComboBoxToMove->clear();
    }
    clear_lists();
    int current_position = -1;
    for (const int list : lists_with_rows(first_subject_list, map_list)) {
        // Box entries and vector entries are added in pairs. Skipping one of them would make each
        // later position point to the wrong list.
        ComboBoxToMove->addItem(list_name(list));
        LB_to_SORT->addItem(list_name(list));
        move_lists.push_back(list);
        sort_lists.push_back(list);
        if (list == state.window.lists_page_list)
            current_position = int(sort_lists.size()) - 1;
    }
    source_list = 0;
    // The sorting tab returns to the list of the lists page after each rebuild, even if another
    // list was just sorted. If that list is not among the entries, -1 leaves nothing chosen.
    LB_to_SORT->setCurrentRow(current_position);
    LB_to_SORTClick();
    ComboBoxToMove->setCurrentIndex(combo_entry < ComboBoxToMove->count() ? combo_entry : -1);
    // This refills the source rows and the destinations. Since destination_lists was cleared
    // above, it finds no earlier destination to keep, so the saved position is applied after it.
    ComboBoxToMoveChange();
    ListBoxToMove->setCurrentRow(-1);
    ListBoxToMoveDest->setCurrentRow(destination_entry < ListBoxToMoveDest->count() ? destination_entry : -1);
    // No source row is selected after a rebuild, so the move button stays disabled until the user
    // picks one.
    ListBoxToMoveClick();
}

void RowsPage::LB_to_SORTClick()
{
    LB_sorting_lines->clear();
    Label55->clear();
    const int list = sort_list();
    if (list == 0) {
        SB_sort->setEnabled(false);
        SB_sort->setText(t_sortirovka_strok_spiska);
    } else {
        // A list with a single row has nothing to sort.
        SB_sort->setEnabled(row_count(list) > 1);
        SB_sort->setText(t_sortirovka_strok_spiska_perenos + list_name(list));
        Label55->setText(t_v_spiske_skobka + list_name(list) + t_imeyutsya_stroki_skobka);
        for (int row = 0; row < row_count(list); ++row)
            LB_sorting_lines->addItem(row_title(list, row));
    }
    LB_sorting_lines->setCurrentRow(-1);
    // The rows were replaced, so the two buttons that work on one row are switched off until a row
    // is clicked.
    LB_sorting_linesClick();
}

bool RowsPage::SB_sortClick()
{
    const int list = sort_list();
    // The button's text, which names the list, is also passed to the sort. A refused sort leaves
    // the page as it is.
    if (list == 0 || !list_edit_windows().sort_list_rows(list, SB_sort->text()))
        return false;
    TS_sortShow();
    return true;
}

void RowsPage::LB_sorting_linesClick()
{
    const int list = sort_list();
    const int row = LB_sorting_lines->currentRow();
    const bool chosen = list != 0 && row >= 0;
    SB_SORT_REF->setEnabled(chosen);
    SB_SET_REF_IN_SORT->setEnabled(chosen);
    // The title is read only for a chosen row, since row -1 has none.
    SB_SORT_REF->setText(chosen ? t_sortirovka_ssylok_u_vybrannoj_stroki_spiska + row_title(list, row)
                                : QString());
}

bool RowsPage::SB_SORT_REFClick()
{
    const int list = sort_list();
    const int row = LB_sorting_lines->currentRow();
    if (list == 0 || row < 0)
        return false;
    // The order of the rows does not change here, so the page is not rebuilt and the selection
    // stays.
    return list_edit_windows().sort_row_references(list, row, t_sortirovka_ssylok);
}

bool RowsPage::SB_SET_REF_IN_SORTClick()
{
    const int list = sort_list();
    const int row = LB_sorting_lines->currentRow();
    if (list == 0 || row < 0)
        return false;
    return list_edit_windows().edit_ref_and_date(list, row, false, SB_SET_REF_IN_SORT->text());
}

void RowsPage::ComboBoxToMoveChange()
{
    // Index -1 gives source list 0, and the loop below then adds no rows.
    source_list = list_at(move_lists, ComboBoxToMove->currentIndex());
    ListBoxToMove->clear();
    for (int row = 0; source_list != 0 && row < row_count(source_list); ++row)
        ListBoxToMove->addItem(row_title(source_list, row));
    ListBoxToMove->setCurrentRow(-1);
    // The destinations are the main window's list-button lists, never the source nor the albums.
    const int destination = list_at(destination_lists, ListBoxToMoveDest->currentRow());
    ListBoxToMoveDest->clear();
    destination_lists.clear();
    for (const int list : list_button_table) {
        // Numbers of 0 or less are passed over, because 0 stands for no list in this page.
        if (list == source_list || list == album_list || list <= 0)
            continue;
        ListBoxToMoveDest->addItem(list_name(list));
        destination_lists.push_back(list);
        if (list == destination)
            ListBoxToMoveDest->setCurrentRow(ListBoxToMoveDest->count() - 1);
    }
    ListBoxToMoveClick();
}

void RowsPage::ListBoxToMoveClick()
{
    // source_row is a copy of the selection that the button text and the move both use, so it has
    // to be renewed after each change of the source box.
    source_row = ListBoxToMove->currentRow();
    update_move_button();
}

void RowsPage::ListBoxToMoveDestClick()
{
    update_move_button();
}

void RowsPage::update_move_button()
{
    const int destination = list_at(destination_lists, ListBoxToMoveDest->currentRow());
    // A move needs a source list, a row in it and a destination. The button and the picture are
    // switched together, so both ways to start the move agree.
    const bool ready = source_list != 0 && source_row >= 0 && destination != 0;
    SpeedButton13->setEnabled(ready);
    II_move_line->setEnabled(ready);
    // The full text names row, source and destination, and it also serves as the confirmation
    // question in SpeedButton13Click.
    SpeedButton13->setText(ready ? t_peremestit_storoku_perenos + row_title(source_list, source_row)
                                   + t_iz_spiska_perenos + list_name(source_list) + t_v_spisok_perenos
                                   + list_name(destination)
                                 : t_peremestit_storoku);
}

bool RowsPage::SpeedButton13Click()
{
    const int destination = list_at(destination_lists, ListBoxToMoveDest->currentRow());
    // The same three conditions are tested again because the method is public and can be called
    // without the button.
    if (source_list == 0 || source_row < 0 || destination == 0)
        return false;
    bool moved = false;
    // Only a confirmed transfer that reports a new row of 0 or more counts as moved.
    if (ask_custom_plain(SpeedButton13->text() + t_tri_voprosa, t_peremestit_knopka, t_otmena))
        moved = transfer_row(false, source_list, source_row, destination).new_row >= 0;
    // The rebuild runs after a refusal too, so the choice of the source row is lost in that case
    // as well.
    TS_sortShow();
    return moved;
}
