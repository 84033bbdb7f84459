/*
 * Brings pictures into the working set from files, the clipboard, the scan view and cut-outs, and
 * takes the current one out again. Except for cut-outs, a picture passes through the scan view
 * first and is stored from there. The set and the thumbnail list run in parallel, row for index,
 * so each addition or removal is made in both before anything is selected. After that the page
 * buttons and thumbnail sizes are renewed. state.view_shows_key tells whether the view holds the
 * item named by state.view_key, and is dropped before the view's content changes.
 */
#include "grapheditor/setpanel/setpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/dropdownmenu.h"
#include "shell/viewerfilekind.h"
#include "texts/catalogue_texts.h"

// Pictures joining the set from files, the clipboard and cut-outs, and leaving it.

namespace {

// The lines of the add menu.
constexpr int add_scan = 1;
constexpr int add_batch_scan = 2;
constexpr int add_from_file = 4;
constexpr int add_paste = 5;
constexpr int add_from_album = 6;

} // namespace

// Stores what the scan view shows at that moment, so the caller has to fill the view first. Gives
// the new item's index, or -1 when the set refused it; then no thumbnail is made and the two lists
// stay level.
int SetPanel::ge_put_into_set(int kind)
{
    const QImage &picture = view.image();
    if (state.set.ge_add_set_item(0, 0, kind, QString(), picture, picture_dpi(picture)) == 0)
        return -1;
    // A new item goes to the end: with three items held before, the count is now 4 and the index
    // 3.
    const int index = state.set.count() - 1;
    add_thumbnail(index);
    return index;
}

int SetPanel::ge_load_file_into_set(const QString &path, int list, int row)
{
    SetFileSource source{list, row, 0};
    // Reading fills the scan view and may complete source, which the storing step below takes
    // over.
    if (!read_file_for_set(&view, path, source)) {
        report_unread_file(path);
        return -1;
    }
    // Storing the picture and drawing its thumbnail take a while on a large picture.
    show_wait(t_preobrazovaniya);
    const int index = add_read_picture_to_set(state.set, &view, path, source);
    if (index < 0) {
        // The wait window goes first, so that it is not left standing while the message waits for
        // an answer.
        close_wait();
        report_unread_file(path);
        return -1;
    }
    add_thumbnail(index);
    state.remember_current_key();
    host.ge_update_page_buttons();
    ge_size_thumbnails();
    ge_select_last_item();
    // The view still holds the picture just read, so it is recorded as showing the new item.
    state.view_key = state.item_key(index);
    state.view_shows_key = true;
    fit_view_capped(&view);
    close_wait();
    return index;
}

void SetPanel::report_unread_file(const QString &path)
{
    // The set stays as it was; the user learns why nothing came.
    const QString reason = picture_error_text(view.load_error());
    show_message(t_problemy_chteniya_fajla_2 + QDir::toNativeSeparators(path)
                 + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
}

// Gives 1 when a new item joined the set, and 0 for an empty path, a failed reading or a file
// already loaded to which the user chose to go instead.
int SetPanel::ge_read_file(const QString &path)
{
    state.last_file_read = path;
    state.read_folder = QFileInfo(path).absolutePath();
    view.clear();
    state.view_shows_key = false;
    if (path.isEmpty())
        return 0;
    const int loaded = state.set.find_path(path);
    // The question comes up only for a path already in the set; a true answer loads the file a
    // second time as a separate item.
    if (loaded >= 0
        && !ask_custom(2, t_zagruzit_povtorno, t_perejti_k_foto, t_fajl_uzhe_zagruzhen + QFileInfo(path).fileName())) {
        ge_select_item(loaded);
        return 0;
    }
    return ge_load_file_into_set(path, 0, 0) >= 0 ? 1 : 0;
}

void SetPanel::SB_get_fileClick()
{
    clear_menu1();
    add_menu1_item(t_skanirovanie, add_scan);
    add_menu1_item(t_paketnoe_skanirovanie_menyu, add_batch_scan);
    add_menu1_separator();
    add_menu1_item(t_vstavit_iz_bufera_obmena, add_paste);
    add_menu1_separator();
    add_menu1_item(t_prochitat_fajl, add_from_file);
    add_menu1_item_enabled(t_dobavit_iz_alboma, row_count(photo_list) > 0 ? 1 : 0, add_from_album);
    add_menu1_separator();
    const int chosen = show_menu1_at(t_dobavit_izobrazhenie_dlya_redaktirovaniya, menu1_show_at_mouse);
    // The numbers identify the lines and say nothing of their order: paste is 5 yet stands above
    // reading a file, which is 4. A menu closed without a choice ends in the default branch.
    switch (chosen) {
    case add_scan:
        emit scan_requested();
        break;
    case add_batch_scan:
        emit batch_scan_requested();
        break;
    case add_paste:
        SB_pasteClick();
        break;
    case add_from_file:
        SB_LoadFileClick();
        break;
    case add_from_album:
        host.SB_ARClick();
        break;
    default:
        break;
    }
}

void SetPanel::SB_LoadFileClick()
{
    host.ge_show_archive_panel(false);
    view.deselect();
    if (state.read_folder.isEmpty())
        state.read_folder = state.write_folder;
    QString folder = state.read_folder;
    // Asked only when the two folders differ, the question is switched on and something has been
    // written in this run. A true answer changes the folder for this dialog; state.read_folder
    // follows later, from the file chosen.
    if (QDir(state.read_folder) != QDir(state.write_folder) && state.ask_read_folder && state.files_written > 0) {
        int check = state.ask_read_folder ? 1 : 0;
        if (ask_custom_with_check_dark(t_perejti_v_papku_zapisi, t_chitat_iz_prezhnej_papki,
                                       t_perejti_v_papku_kuda_zapisan_fajl, t_sprashivat_papku_chteniya_fajla,
                                       &check))
            folder = state.write_folder;
        // The tick is kept whichever folder was picked, and unticking it ends the question for
        // later readings.
        state.ask_read_folder = check != 0;
    }
    QString chosen = QStringLiteral("*.*");
    if (choose_image_file(folder.isEmpty() ? QString() : folder + QStringLiteral("/*.*"), t_prochitat_fajl, chosen)) {
        state.view_shows_key = false;
        ge_read_file(chosen);
    }
    // Runs after a cancelled dialog too, since the archive panel was already hidden above.
    host.ge_arrange_left_panel(ge_page_scan);
    host.ge_update_scan_buttons();
}

void SetPanel::SB_pasteClick()
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull()) {
        // Nothing to paste is said so; no empty picture joins the set.
        show_message(t_v_bufere_obmena_net_izobrazheniya);
        return;
    }
    state.view_shows_key = false;
    host.ge_show_archive_panel(false);
    // The view takes the picture before ge_put_into_set, which stores the view's content.
    view.set_image(to_24bit(pasted));
    const int index = ge_put_into_set(scan_kind_part);
    if (index < 0)
        return;
    host.ge_update_page_buttons();
    ge_size_thumbnails();
    ge_select_last_item();
    fit_view_capped(&view);
    IEMV_scan_list->scrollToItem(IEMV_scan_list->item(index), QAbstractItemView::PositionAtCenter);
    host.ge_arrange_left_panel(ge_page_scan);
}

bool SetPanel::add_scanned_picture()
{
    const int index = ge_put_into_set(scan_kind_scanned);
    if (index < 0)
        return false;
    host.ge_update_page_buttons();
    ge_size_thumbnails();
    ge_select_last_item();
    centre_current_thumbnail();
    return true;
}

void SetPanel::add_cut_out(const QImage &part, int dpi)
{
    // Remembered because the cut-out joins at the end without becoming current: the item it was
    // cut from is selected again below.
    const int previous = state.set.current;
    if (state.set.ge_add_set_item(0, 0, scan_kind_part, QString(), part, dpi) == 0)
        return;
    add_thumbnail(state.set.count() - 1);
    host.ge_update_page_buttons();
    ge_size_thumbnails();
    ge_select_item(previous);
    host.ge_arrange_left_panel(ge_page_scan);
    centre_current_thumbnail();
}

void SetPanel::SB_del_from_listClick()
{
    WorkingSet &set = state.set;
    if (!set.valid(set.current))
        return;
    // Holds the wait cursor until the method returns, by whichever way.
    const CursorWait wait;
    state.view_shows_key = false;
    if (set.items[set.current].changed && !ask_custom(2, t_udalit, t_otmena, t_izobrazhenie_izmeneno_i_ne_zapisano_vse_ravno_udalit))
        return;
    remove_current_item();
}

void SetPanel::remove_current_item()
{
    WorkingSet &set = state.set;
    if (!set.valid(set.current))
        return;
    // Copied first, because removing the item may move set.current, while the thumbnail and the
    // print page still need the old index.
    const int removed = set.current;
    set.ge_remove_set_item(removed);
    {
        // Taking out a row can change the list's current row; its signal would select an item
        // while set and list are only half updated.
        const QSignalBlocker blocker(IEMV_scan_list);
        // takeItem hands the row over to the caller, who has to delete it.
        delete IEMV_scan_list->takeItem(removed);
    }
    host.ge_remove_item_pictures(removed);
    ge_size_thumbnails();
    view.clear();
    state.view_shows_key = false;
    // Selects whatever the set made current after the removal.
    ge_select_item(set.current);
    host.ge_update_page_buttons();
}
