/*
 * Runs the working set on the scan page: pictures come in from files, the clipboard or a cut-out,
 * get a thumbnail, and can be selected or removed. Row i of IEMV_scan_list stands for
 * set.items[i], so each change to the set is followed by the same change to the list. Loading and
 * pasting go through the view IEV_to_crop, then the set, the thumbnail, and finally the selection,
 * which refreshes label and buttons. view_key with view_shows_key records which item the view
 * holds, so that it is not set again needlessly; code that puts something else in the view must
 * clear the flag.
 */
#include "grapheditor/window/geform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QPolygon>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

#include "grapheditor/workingset/setlabels.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "services/dropdownmenu.h"
#include "services/textfit.h"
#include "shell/commandwindows.h"
#include "shell/viewerfilekind.h"
#include "texts/catalogue_texts.h"

namespace {

// The side of the pictures the thumbnails are drawn from; the list scales them to its size.
constexpr int thumbnail_source_side = 256;
constexpr int label_font_size = 14;

// The lines of the add menu.
constexpr int add_scan = 1;
constexpr int add_batch_scan = 2;
constexpr int add_from_file = 4;
constexpr int add_paste = 5;
constexpr int add_from_album = 6;

QIcon thumbnail_of(const QImage &picture)
{
    // A null picture gives an empty icon, so its row still exists and the rows keep matching the
    // set.
    if (picture.isNull())
        return {};
    // A fast halving first and a smooth last step: a large photo costs little, a small one looks well.
    const QSize box(thumbnail_source_side, thumbnail_source_side);
    // A 4000 x 3000 photo exceeds 4 * 256 = 1024, so it is first reduced fast to 512 x 384 and
    // then smoothly to 256 x 192; a 1000 x 800 picture takes the smooth step alone.
    QImage step = picture;
    if (picture.width() > 4 * box.width() || picture.height() > 4 * box.height())
        step = picture.scaled(box * 2, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QIcon(QPixmap::fromImage(step.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The scan view's selection as the polygon a cut-out takes: the four corners of the dragged
// rectangle. None without a selection, or for a rectangle too thin to hold a part.
QPolygon selection_polygon(const ImageView &view)
{
    const QRect area = view.selection_rect();
    // A side of one pixel is refused here, so callers get either no points or exactly four.
    if (view.selection_shape() != SelectionShape::rectangle || area.width() < 2 || area.height() < 2)
        return {};
    // The corner pixels themselves (QPolygon(QRect) would reach one pixel beyond).
    return QPolygon({area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()});
}

} // namespace

// ---- Thumbnails, labels and the current item

void TFormGE::add_thumbnail(int index)
{
    // The item must already be in the set at this index. The list's signals are held back so that
    // inserting a row cannot start a selection; callers select explicitly afterwards.
    const QSignalBlocker blocker(IEMV_scan_list);
    auto *thumbnail = new QListWidgetItem(thumbnail_of(set.items[index].picture), QString());
    IEMV_scan_list->insertItem(index, thumbnail);
}

void TFormGE::refresh_thumbnail(int index)
{
    if (QListWidgetItem *thumbnail = IEMV_scan_list->item(index))
        thumbnail->setIcon(thumbnail_of(set.items[index].picture));
}

void TFormGE::ge_size_thumbnails()
{
    // 96 pixels per inch is scale 1.0, for example 120 gives 1.25.
    const double scale = logicalDpiX() / 96.0;
    const QSize size = set_thumbnail_size(PanelListOfScan->width(), set.empty(), scale, 2, set.largest_size());
    IEMV_scan_list->setIconSize(size);
    // The 4 extra pixels are the selection frame of 2, passed above, on both sides.
    IEMV_scan_list->setGridSize(size + QSize(4, 4));
}

// Without a valid current item the label and its hint are emptied; for a picture never written to
// a file the label is shown disabled.
void TFormGE::show_current_label()
{
    const SCAN_LIST *item = set.valid(set.current) ? &set.items[set.current] : nullptr;
    if (!item) {
        LabelFN_to_save->clear();
        LabelFN_to_save->setToolTip(QString());
        return;
    }
    const QString text = set_item_label_text(*item);
    LabelFN_to_save->setEnabled(!item->path.isEmpty());
    set_text_shrinking_font(LabelFN_to_save, set_item_label(*item), PanelListOfScan->width(), label_font_size);
    LabelFN_to_save->setText(set_item_label(*item));
    LabelFN_to_save->setToolTip(text);
}

// Identifies an item by its path, or by its index while it has none. An index key goes stale when
// an earlier item is removed: with unwritten items at 2 and 3, removing 2 gives the other the key
// "2". Removal therefore clears view_shows_key.
QString TFormGE::item_key(int index) const
{
    const SCAN_LIST &item = set.items[index];
    return item.path.isEmpty() ? QString::number(index) : item.path;
}

// Puts an item's picture into the view; a negative index stands for the current item, and an index
// outside the set leaves the view alone.
void TFormGE::ge_show_set_item(int index)
{
    if (index < 0)
        index = set.current;
    if (!set.valid(index))
        return;
    // The view already holds this item, so setting the picture again is skipped.
    if (view_shows_key && view_key == item_key(index))
        return;
    IEV_to_crop->set_image(set.items[index].picture);
    view_key = item_key(index);
    view_shows_key = true;
}

// Records the current item as the one in view without touching the view, for callers that know its
// picture is there already.
void TFormGE::remember_current_key()
{
    if (!set.valid(set.current))
        return;
    view_key = item_key(set.current);
    view_shows_key = true;
}

// The central step of every selection made through ge_select_item: it sets the current item, shows
// its picture, reads its file's parameters and refreshes buttons and label. An index outside the
// set becomes -1, and the view then keeps what it has, so a caller that wants it empty must clear
// it first.
void TFormGE::IEMV_scan_listImageSelect(int index)
{
    SB_Make_a_rectangular_selection->setEnabled(index >= 0);
    set.current = set.valid(index) ? index : -1;
    Panel7->setVisible(!archive_shown);
    if (set.current >= 0) {
        ge_show_set_item(set.current);
        remember_current_key();
        const SCAN_LIST &item = set.items[set.current];
        // Reset first, so that an unwritten picture does not keep the parameters of the item
        // selected before it.
        scan_params = ImageParams{};
        if (!item.path.isEmpty())
            read_image_params_from_file(scan_params, item.path);
        show_with_dpi(IEV_to_crop, item.dpi);
        set_view_selection_mode(IEV_to_crop, 0);
        IEV_to_crop->deselect();
        fit_view_capped(IEV_to_crop);
    }
    // Comes after the selection has been dropped and set.current stored, since the buttons are
    // derived from both.
    ge_update_scan_buttons();
    show_current_label();
}

void TFormGE::ge_select_item(int index)
{
    {
        // The row is set silently and the handler called directly, so it runs once even when the
        // row was current already and the list would signal nothing.
        const QSignalBlocker blocker(IEMV_scan_list);
        IEMV_scan_list->setCurrentRow(index);
    }
    IEMV_scan_listImageSelect(index);
}

void TFormGE::ge_select_last_item()
{
    // For an empty set this passes -1, which selects nothing.
    ge_select_item(set.count() - 1);
}

void TFormGE::ge_update_scan_buttons()
{
    // Adding needs a usable rectangle of four corners, while the deselect button appears for a
    // selection of any kind, even one too thin to cut out.
    SB_add_to_set->setEnabled(selection_polygon(*IEV_to_crop).size() > 3);
    SB_Deselect->setVisible(IEV_to_crop->has_selection());
    const bool current = set.valid(set.current);
    for (QToolButton *button :
         {SB_Make_a_rectangular_selection, SpeedButton29, SpeedButton30, SpeedButton2, SpeedButton4})
        button->setEnabled(current);
    SB_del_from_list->setEnabled(!set.empty());
    SB_add_to_print->setEnabled(!set.empty());
}

void TFormGE::ge_show_archive_panel(bool show)
{
    // The archive list is built on first use, so ge_archive_list stays null until the panel has
    // been shown once.
    if (show && !ge_archive_list)
        make_archive_list();
    archive_shown = show;
    scan_stack->setCurrentWidget(show ? PanelArchive : static_cast<QWidget *>(IEV_to_crop));
    Panel7->setVisible(!show);
}

// ---- Adding pictures

int TFormGE::ge_put_into_set(int kind)
{
    const QImage &picture = IEV_to_crop->image();
    // ge_add_set_item returns the new count, so 0 can only mean that nothing was added.
    if (set.ge_add_set_item(0, 0, kind, QString(), picture, picture_dpi(picture)) == 0)
        return -1;
    const int index = set.count() - 1;
    add_thumbnail(index);
    return index;
}

// Reads a file through the view into the set, adds its thumbnail and selects it. Returns the new
// index, or -1 after telling the user why the file could not be read.
int TFormGE::ge_load_file_into_set(const QString &path, int list, int row)
{
    const int index = load_file_into_set(set, IEV_to_crop, path, list, row);
    if (index < 0) {
        // The set stays as it was; the user learns why nothing came.
        const QString reason = picture_error_text(IEV_to_crop->load_error());
        show_message(t_problemy_chteniya_fajla_2 + QDir::toNativeSeparators(path)
                     + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
        return -1;
    }
    add_thumbnail(index);
    remember_current_key();
    ge_update_page_buttons();
    // Follows the addition, because a larger picture or the first item changes the thumbnail size.
    ge_size_thumbnails();
    ge_select_last_item();
    view_key = item_key(index);
    view_shows_key = true;
    fit_view_capped(IEV_to_crop);
    return index;
}

// Returns 1 only when a new item was made; an empty path, a jump to an item already loaded and a
// failed read all give 0.
int TFormGE::ge_read_file(const QString &path)
{
    last_file_read = path;
    read_folder = QFileInfo(path).absolutePath();
    IEV_to_crop->clear();
    // The view has just been emptied, so without this a jump to the loaded item could be skipped
    // as already shown.
    view_shows_key = false;
    if (path.isEmpty())
        return 0;
    const int loaded = set.find_path(path);
    // The first answer loads the file again as a second item; the other one selects the item
    // already there.
    if (loaded >= 0
        && !ask_custom(2, t_zagruzit_povtorno, t_perejti_k_foto, t_fajl_uzhe_zagruzhen + QFileInfo(path).fileName())) {
        ge_select_item(loaded);
        return 0;
    }
    return ge_load_file_into_set(path, 0, 0) >= 0 ? 1 : 0;
}

void TFormGE::SB_get_fileClick()
{
    clear_menu1();
    add_menu1_item(t_skanirovanie, add_scan);
    add_menu1_item(t_paketnoe_skanirovanie_menyu, add_batch_scan);
    add_menu1_separator();
    add_menu1_item(t_vstavit_iz_bufera_obmena, add_paste);
    add_menu1_separator();
    add_menu1_item(t_prochitat_fajl, add_from_file);
    // The album line is enabled only when the photo list has rows.
    add_menu1_item_enabled(t_dobavit_iz_alboma, row_count(photo_list) > 0 ? 1 : 0, add_from_album);
    add_menu1_separator();
    const int chosen = show_menu1_at(t_dobavit_izobrazhenie_dlya_redaktirovaniya, menu1_show_at_mouse);
    switch (chosen) {
    case add_scan:
    case add_batch_scan:
        // Scanning comes with its own page of settings, which is not built yet.
        report_window_not_built(chosen_menu1_caption(chosen));
        break;
    case add_paste:
        SB_pasteClick();
        break;
    case add_from_file:
        SB_LoadFileClick();
        break;
    case add_from_album:
        SB_ARClick();
        break;
    default:
        break;
    }
}

void TFormGE::SB_LoadFileClick()
{
    ge_show_archive_panel(false);
    IEV_to_crop->deselect();
    // Until a file has been read, reading starts in the folder files are written to.
    if (read_folder.isEmpty())
        read_folder = write_folder;
    QString folder = read_folder;
    // The user is asked only if the two folders differ, something has been written and the
    // question has not been switched off.
    if (QDir(read_folder) != QDir(write_folder) && ask_read_folder && files_written > 0) {
        int check = ask_read_folder ? 1 : 0;
        if (ask_custom_with_check_dark(t_perejti_v_papku_zapisi, t_chitat_iz_prezhnej_papki,
                                       t_perejti_v_papku_kuda_zapisan_fajl, t_sprashivat_papku_chteniya_fajla,
                                       &check))
            folder = write_folder;
        // The check box counts with either answer, so the question can be switched off while
        // staying in the old folder.
        ask_read_folder = check != 0;
    }
    // Goes in as the file pattern and comes back as the chosen path.
    QString chosen = QStringLiteral("*.*");
    if (choose_image_file(folder.isEmpty() ? QString() : folder + QStringLiteral("/*.*"), t_prochitat_fajl, chosen)) {
        view_shows_key = false;
        ge_read_file(chosen);
    }
    ge_arrange_left_panel(ge_page_scan);
    ge_update_scan_buttons();
}

void TFormGE::SB_pasteClick()
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull()) {
        // Nothing to paste is said so; no empty picture joins the set.
        show_message(t_v_bufere_obmena_net_izobrazheniya);
        return;
    }
    view_shows_key = false;
    ge_show_archive_panel(false);
    // Put into the view first, because ge_put_into_set takes its picture from there.
    IEV_to_crop->set_image(to_24bit(pasted));
    // This kind has no path and is marked changed, so removing the item unwritten asks for
    // confirmation.
    const int index = ge_put_into_set(scan_kind_part);
    if (index < 0)
        return;
    ge_update_page_buttons();
    ge_size_thumbnails();
    ge_select_last_item();
    fit_view_capped(IEV_to_crop);
    IEMV_scan_list->scrollToItem(IEMV_scan_list->item(index), QAbstractItemView::PositionAtCenter);
    ge_arrange_left_panel(ge_page_scan);
}

// ---- Cutting out and removing

void TFormGE::SB_Make_a_rectangular_selectionClick()
{
    set_view_selection_mode(IEV_to_crop, 2);
    ge_update_scan_buttons();
}

void TFormGE::SB_DeselectClick()
{
    set_view_selection_mode(IEV_to_crop, 0);
    IEV_to_crop->deselect();
    // Runs after the selection is gone, because the buttons read it from the view.
    ge_update_scan_buttons();
}

// Adds the selected rectangle to the set as a new unwritten item and returns to the picture it was
// cut from, so that further parts can be cut out of it.
void TFormGE::SB_add_to_setClick()
{
    const QPolygon polygon = selection_polygon(*IEV_to_crop);
    if (polygon.size() <= 3)
        return;
    // A selection without area cuts out nothing; one too large to make says so.
    const ImageOpResult part = cut_out_polygon(IEV_to_crop->image(), polygon, own_background);
    if (!part.ok()) {
        if (!part.failure.isEmpty())
            show_message(part.failure);
        return;
    }
    const int previous = set.current;
    // The part takes over the resolution of the picture it came from.
    if (set.ge_add_set_item(0, 0, scan_kind_part, QString(), part.picture, picture_dpi(IEV_to_crop->image())) == 0)
        return;
    add_thumbnail(set.count() - 1);
    ge_update_page_buttons();
    ge_size_thumbnails();
    // Adding leaves set.current alone, so this mainly drops the selection just used and refreshes
    // buttons and label.
    ge_select_item(previous);
    ge_arrange_left_panel(ge_page_scan);
    if (QListWidgetItem *item = IEMV_scan_list->currentItem())
        IEMV_scan_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void TFormGE::SB_del_from_listClick()
{
    if (!set.valid(set.current))
        return;
    const CursorWait wait;
    // Forces the next selection to set the picture anew; if the user then cancels, the cost is one
    // repeated display.
    view_shows_key = false;
    if (set.items[set.current].changed && !ask_custom(2, t_udalit, t_otmena, t_izobrazhenie_izmeneno_i_ne_zapisano_vse_ravno_udalit))
        return;
    // Kept because the removal moves set.current to a neighbour, while the list row to delete is
    // the old one.
    const int removed = set.current;
    set.ge_remove_set_item(removed);
    {
        const QSignalBlocker blocker(IEMV_scan_list);
        // takeItem hands ownership to the caller, hence the delete.
        delete IEMV_scan_list->takeItem(removed);
    }
    ge_size_thumbnails();
    // Cleared before selecting, so the view stays empty when the last item has gone.
    IEV_to_crop->clear();
    ge_select_item(set.current);
    ge_update_page_buttons();
}
