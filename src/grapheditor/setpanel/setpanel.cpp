/*
 * Keeps the strip of thumbnails beside the editor in step with the working set and makes the
 * chosen one current. Row n of the list stands for item n of the set, so whoever changes one must
 * change the other. A change of row, by the user or through ge_select_item, ends in
 * IEMV_scan_listImageSelect, which sets the current item, loads its picture into the shared scan
 * view and updates the buttons and the label. Changes made to the list by the code itself run with
 * its signals blocked, so that they do not pass for a choice. The view's key and its flag in the
 * state prevent loading a picture that already shows.
 */
#include "grapheditor/setpanel/setpanel.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/workingset/setlabels.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/textfit.h"
#include "services/toolbuttons.h"
#include "shell/commandwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int left_panel_width = 140;
constexpr int thumbnail_frame = 2;
// The side of the pictures the thumbnails are drawn from; the list scales them to its size.
constexpr int thumbnail_source_side = 256;
constexpr int label_font_size = 14;

QIcon thumbnail_of(const QImage &picture)
{
    // An item without a picture still gets its row, with an empty icon.
    if (picture.isNull())
        return {};
    // A fast halving first and a smooth last step: a large photo costs little, a small one looks well.
    const QSize box(thumbnail_source_side, thumbnail_source_side);
    QImage step = picture;
    // Only pictures with a side above 1024 take the fast step: 6000 by 4000 becomes 512 by 341 and
    // then 256 by 170, while 1000 by 800 is scaled smoothly at once.
    if (picture.width() > 4 * box.width() || picture.height() > 4 * box.height())
        step = picture.scaled(box * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QIcon(QPixmap::fromImage(step.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

SetPanel::SetPanel(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
{
    setObjectName(QStringLiteral("PanelListOfScan"));
    build_controls();
    build_set_menu();
    connect(SB_get_file, &QToolButton::clicked, this, [this] { SB_get_fileClick(); });
    connect(SB_del_from_list, &QToolButton::clicked, this, [this] { SB_del_from_listClick(); });
    // Inside the lambda a plain host would name the constructor's parameter, which is not
    // captured; this-> reaches the member.
    connect(SB_add_to_print, &QToolButton::clicked, this, [this] { this->host.place_current_picture(); });
    // Fires for changes made by code as well as by the user, which is why the methods below block
    // the list's signals.
    connect(IEMV_scan_list, &QListWidget::currentRowChanged, this,
            [this](int row) { IEMV_scan_listImageSelect(row); });
    connect(IEMV_scan_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (this->state.set.valid(this->state.set.current))
            shell_windows().show_small_view_bitmap(&view);
    });
}

void SetPanel::build_controls()
{
    setFixedWidth(left_panel_width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PP_add_file = make_holder(this, "PP_add_file");
    auto *add_row = new QVBoxLayout(PP_add_file);
    add_row->setContentsMargins(0, 0, 0, 0);
    SB_get_file = make_tool_button(PP_add_file, "SB_get_file", {}, flat_text_button_look);
    SB_get_file->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    add_row->addWidget(SB_get_file);
    column->addWidget(PP_add_file);
    PanelAddToPrint = make_holder(this, "PanelAddToPrint");
    auto *print_row = new QVBoxLayout(PanelAddToPrint);
    print_row->setContentsMargins(0, 0, 0, 0);
    SB_add_to_print = make_tool_button(PanelAddToPrint, "SB_add_to_print", {}, flat_text_button_look);
    print_row->addWidget(SB_add_to_print);
    column->addWidget(PanelAddToPrint);

    IEMV_scan_list = new QListWidget(this);
    IEMV_scan_list->setObjectName(QStringLiteral("IEMV_scan_list"));
    IEMV_scan_list->setViewMode(QListView::IconMode);
    IEMV_scan_list->setFlow(QListView::TopToBottom);
    IEMV_scan_list->setMovement(QListView::Static);
    IEMV_scan_list->setWrapping(false);
    IEMV_scan_list->setSelectionMode(QAbstractItemView::SingleSelection);
    IEMV_scan_list->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { border: %1px solid #2060d0; }").arg(thumbnail_frame));
    IEMV_scan_list->installEventFilter(this);
    // A thumbnail is dragged out with the left button (the print page takes it); pictures of the
    // program's lists are dropped in.
    IEMV_scan_list->setDragDropMode(QAbstractItemView::DragOnly);
    // Has to follow setDragDropMode, since DragOnly switches the accepting of drops off.
    IEMV_scan_list->setAcceptDrops(true);
    // Mouse and drop events of a scrolling list arrive at its viewport, so the filter is needed
    // there besides the list itself.
    IEMV_scan_list->viewport()->installEventFilter(this);
    // The list covers only part of the panel; both ask for the same menu, so it opens beside the
    // thumbnails too.
    for (QWidget *area : {static_cast<QWidget *>(IEMV_scan_list), static_cast<QWidget *>(this)}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this, [this] { show_set_menu(true); });
    }
    column->addWidget(IEMV_scan_list, 1);
    LabelFN_to_save = new QLabel(this);
    LabelFN_to_save->setObjectName(QStringLiteral("LabelFN_to_save"));
    LabelFN_to_save->setAlignment(Qt::AlignCenter);
    column->addWidget(LabelFN_to_save);
    SB_del_from_list = make_tool_button(this, "SB_del_from_list", {}, flat_text_button_look);
    SB_del_from_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(SB_del_from_list);
}

void SetPanel::apply_texts()
{
    SB_get_file->setText(t_dobavit_izobrazhenie_v_spisok);
    SB_add_to_print->setText(t_dobavit_iz_spiska_dlya_pechati);
    SB_del_from_list->setText(t_udalit_iz_spiska_redaktirovaniya);
    set_control_hint(SB_del_from_list, t_udalit_izobrazhenie_iz_spiska);
}

void SetPanel::arrange_for_page(int page)
{
    PP_add_file->setVisible(page == ge_page_scan);
    PanelAddToPrint->setVisible(page == ge_page_print);
}

void SetPanel::clear_thumbnails()
{
    // Clearing would report row -1 and so run the selection handler, which resets the set's
    // current item.
    const QSignalBlocker blocker(IEMV_scan_list);
    IEMV_scan_list->clear();
}

void SetPanel::update_set_buttons()
{
    // Both buttons depend only on whether the set holds anything, not on a current item.
    SB_del_from_list->setEnabled(!state.set.empty());
    SB_add_to_print->setEnabled(!state.set.empty());
}

void SetPanel::centre_current_thumbnail()
{
    if (QListWidgetItem *item = IEMV_scan_list->currentItem())
        IEMV_scan_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

// ---- Thumbnails, the label and the current item

void SetPanel::add_thumbnail(int index)
{
    // The item must already stand at this index in the set, as its picture is read from there. The
    // new row is not selected here: that is left to ge_select_item.
    const QSignalBlocker blocker(IEMV_scan_list);
    auto *thumbnail = new QListWidgetItem(thumbnail_of(state.set.items[index].picture), QString());
    IEMV_scan_list->insertItem(index, thumbnail);
}

void SetPanel::refresh_thumbnail(int index)
{
    // A row that the list does not have gives null, and the set is then not touched.
    if (QListWidgetItem *thumbnail = IEMV_scan_list->item(index))
        thumbnail->setIcon(thumbnail_of(state.set.items[index].picture));
}

void SetPanel::ge_size_thumbnails()
{
    // 96 dots per inch count as scale 1, so a screen at 144 gives 1.5.
    const double scale = logicalDpiX() / 96.0;
    const QSize size = set_thumbnail_size(width(), state.set.empty(), scale, 2, state.set.largest_size());
    // The thumbnails leave room for the scroll bar, which shows there whenever the set holds a
    // picture instead of a bare strip beside them.
    IEMV_scan_list->setVerticalScrollBarPolicy(state.set.empty() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
    IEMV_scan_list->setIconSize(size);
    // The cell is 4 pixels larger each way, room for the 2-pixel frame of the selected thumbnail
    // on both sides: 120 by 90 gets a cell of 124 by 94.
    IEMV_scan_list->setGridSize(size + QSize(4, 4));
}

void SetPanel::show_current_label()
{
    const WorkingSet &set = state.set;
    const SCAN_LIST *item = set.valid(set.current) ? &set.items[set.current] : nullptr;
    // Without a current item the old text and its hint must both go, or they would describe a
    // picture no longer chosen.
    if (!item) {
        LabelFN_to_save->clear();
        LabelFN_to_save->setToolTip(QString());
        return;
    }
    const QString text = set_item_label_text(*item);
    // The label is greyed for an item that has no file path.
    LabelFN_to_save->setEnabled(!item->path.isEmpty());
    // The font is fitted to the panel's width, starting from label_font_size; the tooltip carries
    // the item's label text separately.
    set_text_shrinking_font(LabelFN_to_save, set_item_label(*item), width(), label_font_size);
    LabelFN_to_save->setText(set_item_label(*item));
    LabelFN_to_save->setToolTip(text);
}

void SetPanel::ge_show_set_item(int index)
{
    // A negative index stands for the current item, which may itself be -1 and is then refused by
    // the check below.
    if (index < 0)
        index = state.set.current;
    if (!state.set.valid(index))
        return;
    // The picture is already in the view, so it is not set again. Code that changes an item's
    // picture in place has to clear view_shows_key first, as the archive panel does before reading
    // a file again.
    if (state.view_shows_key && state.view_key == state.item_key(index))
        return;
    view.set_image(state.set.items[index].picture);
    // The key is noted only after the picture is set, so key and flag describe what the view
    // really holds.
    state.view_key = state.item_key(index);
    state.view_shows_key = true;
}

void SetPanel::IEMV_scan_listImageSelect(int index)
{
    WorkingSet &set = state.set;
    // The list reports -1 when no row is current; any other index outside the set is also stored
    // as -1.
    set.current = set.valid(index) ? index : -1;
    if (set.current >= 0) {
        ge_show_set_item(set.current);
        state.remember_current_key();
        const SCAN_LIST &item = set.items[set.current];
        // Reset first, so an item without a file does not keep the parameters of the one chosen
        // before.
        state.scan_params = ImageParams{};
        if (!item.path.isEmpty())
            read_image_params_from_file(state.scan_params, item.path);
        show_with_dpi(&view, item.dpi);
        // A selection belongs to the picture it was drawn on, so mode and selection are dropped
        // before the new picture is fitted.
        set_view_selection_mode(&view, 0);
        view.deselect();
        fit_view_capped(&view);
    }
    // Runs without a current item too, so that the buttons are disabled and the label is emptied.
    host.ge_update_scan_buttons();
    show_current_label();
}

void SetPanel::ge_select_item(int index)
{
    {
        // With the signal let through, a change of row would run the handler twice.
        const QSignalBlocker blocker(IEMV_scan_list);
        IEMV_scan_list->setCurrentRow(index);
    }
    // Called directly because setting a row that is already current gives no signal, yet its
    // picture may have changed and must be shown.
    IEMV_scan_listImageSelect(index);
}

void SetPanel::ge_select_last_item()
{
    // With 4 items this selects index 3; an empty set gives -1, which leaves no row and no item
    // current.
    ge_select_item(state.set.count() - 1);
}
