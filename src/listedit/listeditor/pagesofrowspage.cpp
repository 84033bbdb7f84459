#include "listedit/listeditor/pagesofrowspage.h"

#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "listedit/listeditor/editorwidgets.h"
#include "listedit/referencetools/referencewidgets.h"
#include "listedit/rowpages/pageorder.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/folders.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/namedwidgets.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int first_paged_list = person_list;
constexpr int last_paged_list = map_list;
// Fills longer than this show the busy text.
constexpr int busy_fill_rows = 100;

VECTOR_FOLDER_V3 *pages_of(int list)
{
    if (list < 0 || list >= int(current_archive().folders.size()))
        return nullptr;
    return &current_archive().folders[std::size_t(list)];
}

FOLDER_V3 *page_of(int list, int page)
{
    VECTOR_FOLDER_V3 *pages = pages_of(list);
    if (!pages || page < 0 || page >= pages->folders.size())
        return nullptr;
    return &pages->folders[page];
}

QWidget *move_buttons_panel(QWidget *parent, const char *name, QLabel *&label, QToolButton *&first,
                            QToolButton *&previous, QToolButton *&next, QToolButton *&last, const char *prefix)
{
    auto *panel = make_holder(parent, QLatin1String(name));
    auto *column = new QVBoxLayout(panel);
    label = reference_label(panel, "");
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    const QString names[] = {QStringLiteral("First"), QStringLiteral("Prev"), QStringLiteral("Next"),
                             QStringLiteral("Last")};
    const QString arrows[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    QToolButton **buttons[] = {&first, &previous, &next, &last};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QToolButton(panel);
        (*buttons[i])->setObjectName(QLatin1String(prefix) + names[i]);
        (*buttons[i])->setText(arrows[i]);
        row->addWidget(*buttons[i]);
    }
    row->addStretch(1);
    row->insertStretch(0, 1);
    column->addWidget(label);
    column->addLayout(row);
    return panel;
}

// The list box (0) or the thumbnail view (1) of a rows widget.
QObject *view_control(LBIEMV *view, int which)
{
    if (!view)
        return nullptr;
    return which == 0 ? static_cast<QObject *>(view->list_box) : static_cast<QObject *>(view->thumbnail_view);
}

} // namespace

ListEditorPagesOfRowsPage::ListEditorPagesOfRowsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_CreateFolders"));
    auto *page = new QVBoxLayout(this);
    LabelHeading = reference_label(this, "LabelHeading");
    LabelChooseList = reference_label(this, "LabelChooseList");
    ComboBoxFolder = new QComboBox(this);
    ComboBoxFolder->setObjectName(QStringLiteral("ComboBoxFolder"));
    ComboBoxFolder->setMinimumHeight(36);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(LabelChooseList);
    chooser->addWidget(ComboBoxFolder, 1);
    chooser->addStretch(1);
    page->addWidget(LabelHeading);
    page->addLayout(chooser);

    auto *columns = new QHBoxLayout;
    PanelListSide = make_holder(this, QStringLiteral("PanelListSide"));
    auto *list_side = new QVBoxLayout(PanelListSide);
    LabelListRows = reference_label(PanelListSide, "LabelListRows");
    PanelListToFolder = make_holder(PanelListSide, QStringLiteral("PanelListToFolder"));
    list_side->addWidget(LabelListRows);
    list_side->addWidget(PanelListToFolder, 1);

    PanelAdd = make_holder(this, QStringLiteral("PanelAdd"));
    auto *add = new QVBoxLayout(PanelAdd);
    SpeedButton15 = reference_button(PanelAdd, "SpeedButton15");
    add->addStretch(1);
    add->addWidget(SpeedButton15);
    add->addStretch(1);

    PanelPages = make_holder(this, QStringLiteral("PanelPages"));
    auto *pages = new QVBoxLayout(PanelPages);
    LabelPages = reference_label(PanelPages, "LabelPages");
    ListBoxFolderList = reference_list_box(PanelPages, "ListBoxFolderList");
    LabelFolderName = reference_label(PanelPages, "LabelFolderName");
    EditFolderName = new QLineEdit(PanelPages);
    EditFolderName->setObjectName(QStringLiteral("EditFolderName"));
    SpeedButton8 = reference_button(PanelPages, "SpeedButton8");
    SB_Del_Folder = reference_button(PanelPages, "SB_Del_Folder");
    PanelPageButtons = move_buttons_panel(PanelPages, "PanelPageButtons", LabelMovePage, SBF_First, SBF_Prev, SBF_Next,
                                          SBF_Last, "SBF_");
    pages->addWidget(LabelPages);
    pages->addWidget(ListBoxFolderList, 1);
    pages->addWidget(LabelFolderName);
    pages->addWidget(EditFolderName);
    pages->addWidget(SpeedButton8);
    pages->addWidget(SB_Del_Folder);
    pages->addWidget(PanelPageButtons);

    PanelListInFolder = make_holder(this, QStringLiteral("PanelListInFolder"));
    auto *page_side = new QVBoxLayout(PanelListInFolder);
    LabelPageRows = reference_label(PanelListInFolder, "LabelPageRows");
    PanelFolderList = make_holder(PanelListInFolder, QStringLiteral("PanelFolderList"));
    SB_Delite_Line_In_Folder = reference_button(PanelListInFolder, "SB_Delite_Line_In_Folder");
    PanelRowButtons = move_buttons_panel(PanelListInFolder, "PanelRowButtons", LabelMoveRow, SBL_First, SBL_Prev,
                                         SBL_Next, SBL_Last, "SBL_");
    page_side->addWidget(LabelPageRows);
    page_side->addWidget(PanelFolderList, 1);
    page_side->addWidget(SB_Delite_Line_In_Folder);
    page_side->addWidget(PanelRowButtons);

    columns->addWidget(PanelListSide, 2);
    columns->addWidget(PanelAdd, 0);
    columns->addWidget(PanelPages, 2);
    columns->addSpacing(18);
    columns->addWidget(PanelListInFolder, 2);
    page->addLayout(columns, 1);
    set_captions();
    PanelListInFolder->hide();

    connect(ComboBoxFolder, &QComboBox::activated, this, [this] { ComboBoxFolderClick(); });
    connect(ListBoxFolderList, &QListWidget::itemClicked, this, [this] { ListBoxFolderListClick(); });
    connect(EditFolderName, &QLineEdit::textChanged, this, [this] { EditFolderNameChange(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SB_Del_Folder, &QToolButton::clicked, this, [this] { SB_Del_FolderClick(); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
    connect(SB_Delite_Line_In_Folder, &QToolButton::clicked, this, [this] { SB_Delite_Line_In_FolderClick(); });
    const std::pair<QToolButton *, int> page_moves[]
        = {{SBF_First, -100}, {SBF_Prev, -1}, {SBF_Next, 1}, {SBF_Last, 100}};
    for (const auto &[button, direction] : page_moves)
        connect(button, &QToolButton::clicked, this, [this, direction] { move_page(direction); });
    const std::pair<QToolButton *, int> row_moves[]
        = {{SBL_First, -100}, {SBL_Prev, -1}, {SBL_Next, 1}, {SBL_Last, 100}};
    for (const auto &[button, direction] : row_moves)
        connect(button, &QToolButton::clicked, this, [this, direction] { move_page_row(direction); });
    for (QWidget *side : {static_cast<QWidget *>(PanelListInFolder), PanelPages, PanelAdd, PanelListSide})
        accept_drops(side);
}

void ListEditorPagesOfRowsPage::set_captions()
{
    LabelHeading->setText(t_raspredelenie_strok_spiskov_po_stranicam);
    LabelChooseList->setText(t_vybor_spiska);
    LabelListRows->setText(t_v_spiske_imeyutsya_stroki);
    LabelPageRows->setText(t_na_stranice_imeyutsya_stroki);
    LabelPages->setText(t_v_spiske_imeyutsya_stranicy);
    LabelFolderName->setText(t_izmenit_nazvanie_stranicy);
    SpeedButton8->setText(t_dobavit_stranicu);
    SB_Del_Folder->setText(t_udalit_stranicu);
    LabelMovePage->setText(t_sortirovka_peremestit_stranicu);
    LabelMoveRow->setText(t_sortirovka_peremestit_stroku);
    SpeedButton15->setText(t_dobavit);
}

void ListEditorPagesOfRowsPage::accept_drops(QWidget *side)
{
    side->setAcceptDrops(true);
    side->installEventFilter(this);
}

void ListEditorPagesOfRowsPage::ensure_list_rows_view()
{
    if (list_rows_view)
        return;
    list_rows_view = make_editor_view(PanelListToFolder, 2);
    connect(list_rows_view, &LBIEMV::clicked, this, [this](QObject *, bool) { update_page_buttons(); });
    connect(list_rows_view, &LBIEMV::double_clicked, this, [this](QObject *) {
        int list = -1;
        int row = -1;
        if (list_rows_view->current_item(list, row) >= 0 && list > 0)
            shell_windows().show_small_view_row(list, row);
    });
    if (auto *box = qobject_cast<QAbstractItemView *>(view_control(list_rows_view, 0)))
        box->setDragEnabled(true);
}

void ListEditorPagesOfRowsPage::ensure_page_rows_view()
{
    if (page_rows_view)
        return;
    page_rows_view = make_editor_view(PanelFolderList, 3);
    connect(page_rows_view, &LBIEMV::clicked, this, [this](QObject *, bool) { update_row_buttons(); });
    connect(page_rows_view, &LBIEMV::double_clicked, this, [this](QObject *) {
        int list = -1;
        int row = -1;
        if (page_rows_view->current_item(list, row) >= 0 && list > 0)
            shell_windows().show_small_view_row(list, row);
    });
    if (auto *box = qobject_cast<QAbstractItemView *>(view_control(page_rows_view, 0)))
        box->setDragEnabled(true);
}

// ---- Filling

void ListEditorPagesOfRowsPage::clear_views()
{
    {
        const QSignalBlocker quiet(ComboBoxFolder);
        ComboBoxFolder->clear();
    }
    if (list_rows_view)
        list_rows_view->clear();
    pages_list = -1;
    chosen_page = -1;
}

void ListEditorPagesOfRowsPage::fill_pages_page(int editor_list)
{
    ensure_list_rows_view();
    ensure_page_rows_view();
    {
        const QSignalBlocker quiet(ComboBoxFolder);
        ComboBoxFolder->clear();
        for (int list = first_paged_list; list <= last_paged_list; ++list)
            ComboBoxFolder->addItem(list_name(list));
        const bool paged = editor_list >= first_paged_list && editor_list <= last_paged_list;
        ComboBoxFolder->setCurrentIndex(paged ? editor_list - first_paged_list : -1);
    }
    ComboBoxFolderClick();
}

void ListEditorPagesOfRowsPage::ComboBoxFolderClick()
{
    choose_list_line(ComboBoxFolder->currentIndex());
}

void ListEditorPagesOfRowsPage::choose_list_line(int line)
{
    name_guard = false;
    list_rows_view->clear();
    page_rows_view->clear();
    ListBoxFolderList->clear();
    EditFolderName->clear();
    PanelListInFolder->hide();
    chosen_page = -1;
    pages_list = line >= 0 ? first_paged_list + line : -1;
    if (pages_list < 0) {
        update_page_buttons();
        return;
    }
    fill_page_source_view(false);
    if (const VECTOR_FOLDER_V3 *pages = pages_of(pages_list))
        for (const FOLDER_V3 &folder : pages->folders)
            ListBoxFolderList->addItem(folder.name);
    choose_page(ListBoxFolderList->count() > 0 ? 0 : -1);
}

int ListEditorPagesOfRowsPage::fill_page_source_view(bool keep_current)
{
    int kept_list = -1;
    int kept_row = -1;
    if (keep_current)
        list_rows_view->current_item(kept_list, kept_row);
    list_rows_view->clear();
    const FOLDER_V3 *page = page_of(pages_list, chosen_page);
    const int rows = row_count(pages_list);
    const bool busy = rows > busy_fill_rows;
    if (busy)
        show_list_building_wait(rows);
    for (int row = 0; row < rows; ++row)
        if (!page || page->find_item(row) < 0)
            list_rows_view->add_item_ex(pages_list, row, 0);
    if (busy)
        close_wait();
    list_rows_view->update_thumb_size();
    const int shown = list_rows_view->count();
    if (kept_list > 0 && list_rows_view->find_item(kept_list, kept_row, 0) >= 0)
        list_rows_view->set_current_item(kept_list, kept_row);
    if (shown == 0)
        list_rows_view->select_none();
    return shown;
}

void ListEditorPagesOfRowsPage::ListBoxFolderListClick()
{
    choose_page(ListBoxFolderList->currentRow());
}

void ListEditorPagesOfRowsPage::choose_page(int index)
{
    PanelListInFolder->hide();
    page_rows_view->clear();
    name_guard = false;
    EditFolderName->clear();
    SB_Del_Folder->hide();
    const FOLDER_V3 *page = page_of(pages_list, index);
    chosen_page = page ? index : -1;
    if (page && ListBoxFolderList->currentRow() != index) {
        const QSignalBlocker quiet(ListBoxFolderList);
        ListBoxFolderList->setCurrentRow(index);
    }
    EditFolderName->setEnabled(page != nullptr);
    const int count = folder_count(pages_list);
    SBF_First->setVisible(page && chosen_page > 0);
    SBF_Prev->setVisible(page && chosen_page > 0);
    SBF_Next->setVisible(page && chosen_page < count - 1);
    SBF_Last->setVisible(page && chosen_page < count - 1);
    LabelMovePage->setVisible(page != nullptr);
    if (page) {
        PanelListInFolder->show();
        EditFolderName->setText(page->name);
        name_guard = true;
        SB_Del_Folder->show();
        const bool busy = page->item_count() > busy_fill_rows;
        if (busy)
            show_list_building_wait(page->item_count());
        for (const int row : page->items)
            page_rows_view->add_item_ex(pages_list, row, 0);
        if (busy)
            close_wait();
        page_rows_view->update_thumb_size();
    }
    page_rows_view->select_first();
    update_row_buttons();
    fill_page_source_view(true);
    update_page_buttons();
}

// ---- Buttons

void ListEditorPagesOfRowsPage::update_page_buttons()
{
    SpeedButton15->setEnabled(list_rows_view && list_rows_view->marked_count() > 0 && chosen_page >= 0);
    PanelRowButtons->setVisible(page_rows_view && page_rows_view->count() > 0);
    PanelPageButtons->setVisible(pages_list > 0 && row_count(pages_list) > 0);
}

void ListEditorPagesOfRowsPage::update_row_buttons()
{
    const int current = page_rows_view ? page_rows_view->current_index() : -1;
    const int count = page_rows_view ? page_rows_view->count() : 0;
    const bool has_current = current >= 0 && current < count;
    SBL_First->setVisible(has_current && current > 0);
    SBL_Prev->setVisible(has_current && current > 0);
    SBL_Next->setVisible(has_current && current < count - 1);
    SBL_Last->setVisible(has_current && current < count - 1);
    LabelMoveRow->setVisible(has_current);
    SB_Delite_Line_In_Folder->setEnabled(false);
    SB_Delite_Line_In_Folder->setText(QString());
    if (chosen_page < 0 || !has_current)
        return;
    if (page_rows_view->marked_count() > 1) {
        SB_Delite_Line_In_Folder->setText(t_udalit_vse_otmechennye_stroki);
        SB_Delite_Line_In_Folder->setEnabled(true);
    } else if (current < folder_size(pages_list, chosen_page)) {
        SB_Delite_Line_In_Folder->setText(t_udalit_stroku_so_stranicy);
        SB_Delite_Line_In_Folder->setEnabled(true);
    }
}

// ---- Pages

void ListEditorPagesOfRowsPage::SpeedButton8Click()
{
    VECTOR_FOLDER_V3 *pages = pages_of(pages_list);
    if (!pages || pages_list < first_paged_list)
        return;
    FOLDER_V3 page;
    page.name = t_stranica + list_name(pages_list) + QLatin1Char(']');
    pages->folders.append(page);
    pages->count = int(pages->folders.size());
    mark_archive_changed();
    ListBoxFolderList->addItem(page.name);
    choose_page(ListBoxFolderList->count() - 1);
}

void ListEditorPagesOfRowsPage::EditFolderNameChange()
{
    if (!name_guard)
        return;
    FOLDER_V3 *page = page_of(pages_list, chosen_page);
    if (!page || page->name == EditFolderName->text())
        return;
    page->name = EditFolderName->text();
    if (QListWidgetItem *line = ListBoxFolderList->item(chosen_page))
        line->setText(page->name);
    mark_archive_changed();
}

void ListEditorPagesOfRowsPage::SB_Del_FolderClick()
{
    const FOLDER_V3 *page = page_of(pages_list, chosen_page);
    if (!page)
        return;
    if (page->item_count() > 0 && !ask_yes_no(t_stranica_soderzhit_stroki_vse_ravno_udalit))
        return;
    current_archive().delete_folder(pages_list, chosen_page);
    mark_archive_changed();
    choose_list_line(pages_list - first_paged_list);
}

void ListEditorPagesOfRowsPage::move_page(int direction)
{
    VECTOR_FOLDER_V3 *pages = pages_of(pages_list);
    if (!pages || !page_of(pages_list, chosen_page))
        return;
    const int moved = move_page_in(*pages, chosen_page, direction);
    if (moved != chosen_page)
        mark_archive_changed();
    choose_list_line(pages_list - first_paged_list);
    choose_page(moved);
}

void ListEditorPagesOfRowsPage::move_page_row(int direction)
{
    FOLDER_V3 *page = page_of(pages_list, chosen_page);
    const int a = page_rows_view->current_index();
    if (!page || a < 0 || a >= page->item_count())
        return;
    std::vector<int> rows = page->items;
    const int moved = move_row_in(rows, a, direction);
    if (moved != a) {
        page->items = rows;
        mark_archive_changed();
    }
    choose_page(chosen_page);
    page_rows_view->unmark_all();
    page_rows_view->select_entry(moved);
    update_row_buttons();
}

// ---- Rows onto and off the page

void ListEditorPagesOfRowsPage::SpeedButton15Click()
{
    FOLDER_V3 *page = page_of(pages_list, chosen_page);
    if (!page || list_rows_view->current_index() < 0)
        return;
    std::vector<int> taken;
    for (int i = 0; i < list_rows_view->count(); ++i) {
        if (!list_rows_view->is_marked(i))
            continue;
        int list = -1;
        int row = -1;
        list_rows_view->entry_item_at(i, list, row);
        if (list != pages_list || page->find_item(row) >= 0)
            continue;
        page->add_item(row);
        page_rows_view->add_item_ex(pages_list, row, 0);
        taken.push_back(i);
    }
    if (!taken.empty())
        mark_archive_changed();
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        list_rows_view->delete_entry(*it);
    if (list_rows_view->count() == 0)
        list_rows_view->clear();
    PanelListInFolder->show();
    update_row_buttons();
    update_page_buttons();
    list_rows_view->update_thumb_size();
    page_rows_view->update_thumb_size();
}

void ListEditorPagesOfRowsPage::SB_Delite_Line_In_FolderClick()
{
    FOLDER_V3 *page = page_of(pages_list, chosen_page);
    if (!page || page_rows_view->marked_count() == 0)
        return;
    for (int i = page_rows_view->count() - 1; i >= 0; --i) {
        if (!page_rows_view->is_marked(i) || i >= page->item_count())
            continue;
        const int row = page->items[std::size_t(i)];
        page->items.erase(page->items.begin() + i);
        list_rows_view->add_item_ex(pages_list, row, 0);
        page_rows_view->delete_entry(i);
    }
    mark_archive_changed();
    if (page_rows_view->count() == 0)
        page_rows_view->clear();
    update_row_buttons();
    update_page_buttons();
    list_rows_view->update_thumb_size();
    page_rows_view->update_thumb_size();
}

// ---- Dragging

bool ListEditorPagesOfRowsPage::from_page_rows(QObject *source) const
{
    return page_rows_view && source && source == view_control(page_rows_view, 0);
}

bool ListEditorPagesOfRowsPage::from_a_view(QObject *source) const
{
    for (LBIEMV *view : {list_rows_view, page_rows_view}) {
        if (!view || !source)
            continue;
        for (const int control : {0, 1})
            if (source == view_control(view, control))
                return true;
    }
    return false;
}

void ListEditorPagesOfRowsPage::drop_on_page_side(QObject *source)
{
    if (!from_a_view(source))
        return;
    if (from_page_rows(source)) {
        if (SB_Delite_Line_In_Folder->isEnabled())
            SB_Delite_Line_In_FolderClick();
    } else if (SpeedButton15->isEnabled()) {
        SpeedButton15Click();
    }
}

void ListEditorPagesOfRowsPage::drop_on_list_side(QObject *source)
{
    if (from_page_rows(source) && SB_Delite_Line_In_Folder->isEnabled())
        SB_Delite_Line_In_FolderClick();
}

bool ListEditorPagesOfRowsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto *drag = static_cast<QDropEvent *>(event);
        if (from_a_view(drag->source())) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        QObject *source = drop->source();
        if (watched == PanelListSide)
            drop_on_list_side(source);
        else
            drop_on_page_side(source);
        drop->acceptProposedAction();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
