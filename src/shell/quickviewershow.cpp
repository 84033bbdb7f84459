// What the quick viewer shows: photo rows with their pages, rows of any list, files, the
// pictures of other views and sets of rows, and the menu of a set.

#include "shell/quickviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QToolButton>

#include <cmath>

#include "imageviews/controlpictures.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "shell/commandwindows.h"
#include "shell/media/mediaopening.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "shell/viewer/rightclickmode.h"
#include "shell/viewerfilekind.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int kind_photo = 1;
constexpr int kind_video = 2;
constexpr int kind_sound = 3;
constexpr int kind_other = 4;

// Menu ids of the set's right-click menu.
constexpr int menu_next = 1;
constexpr int menu_previous = 2;
constexpr int menu_first = 3;
constexpr int menu_last = 4;
constexpr int menu_right_click_next = 10;
constexpr int menu_zoom_100 = 11;
constexpr int menu_fit = 12;
constexpr int menu_print = 23;
constexpr int menu_copy = 24;
constexpr int menu_close = 31;

// The file lists that follow the photos. Photo rows are kept out because they go through
// show_photo_row, which handles their pages.
bool is_media_list(int list)
{
    return list >= video_list && list <= last_file_list;
}

} // namespace

// Gets the picture through page_view, then brings the controls in line with it and enters the
// modal show last. The path worked out at the start serves both the file label and the two failure
// messages, so it is needed even when no picture can be opened.
void TFormSmallView::show_photo_row(int row, int page)
{
    close_if_shown();
    set_file_label(QString());
    shown_list = photo_list;
    shown_row = row;
    const QString path = full_file_path(current_archive(), photo_list, row);
    setWindowTitle(QStringLiteral("(") + QString::number(row + 1) + QStringLiteral(") ")
                   + row_title(photo_list, row));
    set_file_label(path);

    bool picture_shown;
    if (page <= 0) {
        picture_shown = page_view.open_photo_row(row, fit_capped);
    } else {
        // The strip has to be built before page is checked, because the check reads page_count.
        // Pages count from 0: with a page_count of 3, page 2 is the last one accepted and page 3
        // falls back to 0.
        page_view.build_strip(row);
        // A page the photo does not have is refused by the page view; its first page stands in.
        if (page >= page_view.page_count)
            page = 0;
        picture_shown = page_view.show_page(page, fit_capped);
    }
    // The strip panel needs both conditions: the row has pages of its own and the page view is in
    // its multi-page state.
    IEMV_multipage_PANEL->setVisible(photo_page_count(photo_list, row) > 0 && page_view.multi_page);

    // When this call came from inside the modal loop, the window is closed before the message
    // appears, so the message does not have to compete with a maximised window that stays on top.
    if (!picture_shown) {
        if (in_modal_loop())
            done(QDialog::Rejected);
        // A row that may not be seen as a file gets the text about secret files; otherwise the
        // failure is reported as a file that was not found.
        if (!row_visible_as_file(photo_list, row))
            show_message(t_fajl_2 + t_sekretnyj_fajl_prosmotr_otklyuchen + path);
        else
            show_message(t_fajl_2 + path + t_ne_najden);
        return;
    }
    apply_zoom_filter_setting(ImageEnViewSmallView);
    // The row comes from the page view and not from the argument, so that the small photo is made
    // for the row whose picture the view now holds.
    ensure_small_photo(photo_list, page_view.current_photo_row(), ImageEnViewSmallView);
    press_smoothing_button();
    // The zoom is a fraction, so it is rounded before the comparison: 99.6 and 100.4 both press
    // the 100 % button, 99.4 does not.
    if (std::lround(ImageEnViewSmallView->zoom()) == 100)
        SB_100p->setChecked(true);
    show_modal();
}

// Sorts the item by its list: photos keep the requested page, file lists use the row's own file,
// and other lists go through their main photo, where page is not used.
void TFormSmallView::show_item(int list, int row, int page)
{
    if (list == photo_list) {
        show_photo_row(row, page);
        return;
    }
    if (is_media_list(list)) {
        const QString path = full_file_path(current_archive(), list, row);
        const VIC2_ELEMENT *element = archive_row(list, row);
        // Rows of the later file lists and rows marked for an external player skip the kind
        // detection in show_file. A row without a record still goes to show_file, which judges by
        // the path alone.
        if (list >= other_file_list || (element && element->external_player))
            play_media_file(path, 0, 1);
        else
            show_file(path, -1);
        return;
    }
    // A negative result means the row has no main photo. Nothing is called then, so a window that
    // is already up keeps what it shows.
    const int main_photo = row_main_photo(list, row);
    if (main_photo >= 0)
        show_photo_row(main_photo, 0);
}

// Only a picture is shown in this window. For the other kinds the method ends a running modal loop
// and passes the path to play_media_file, whose last argument is 0 for video and sound and 1 for
// the rest.
void TFormSmallView::show_file(const QString &path, int kind)
{
    close_if_shown();
    menu_offered = 0;
    stop_all_playback();
    set_file_label(QString());
    if (kind < 1) {
        kind = viewer_kind_of_file(path);
        // A video recognised from the file is treated as an ordinary file, so it is passed on with
        // a last argument of 1. Only a caller that names kind 2 itself reaches the video branch
        // below; a recognised sound keeps its kind.
        if (kind == kind_video)
            kind = kind_other;
    }
    if (kind == kind_photo) {
        // List 0 with row -1 means that no row stands behind the picture. The print command tests
        // for this and then turns to shown_file.
        shown_list = 0;
        shown_row = -1;
        setWindowTitle(t_fajl_3 + path + QStringLiteral("]"));
        set_file_label(path);
        page_view.close_pages();
        page_view.hide_all();
        // Must follow hide_all, otherwise the picture view would be hidden again.
        ImageEnViewSmallView->set_shown(true);
        if (!load_image_into_view(path, ImageEnViewSmallView)) {
            // An empty window over the whole screen would tell the user nothing: say why instead.
            const PictureError error = ImageEnViewSmallView->load_error();
            // The error was read before this call, so the message depends on the load alone and
            // not on what clearing does to the view.
            clear_image_view(ImageEnViewSmallView);
            if (in_modal_loop())
                done(QDialog::Rejected);
            // A load that failed without giving a reason is reported like a missing file.
            if (error == PictureError::missing || error == PictureError::none)
                show_message(t_fajl_2 + path + t_ne_najden);
            else
                show_message(t_fajl_2 + path + QStringLiteral("\n\n") + picture_error_text(error));
            return;
        }
        ImageEnViewSmallView->set_shown(true);
        apply_zoom_filter_setting(ImageEnViewSmallView);
        press_smoothing_button();
        show_modal();
        return;
    }
    if (in_modal_loop())
        done(QDialog::Rejected);
    if (kind == kind_video || kind == kind_sound) {
        close_media_device();
        play_media_file(path, 0, 0);
    } else {
        play_media_file(path, 0, 1);
    }
}

void TFormSmallView::show_bitmap(const ImageView *view)
{
    close_if_shown();
    stop_all_playback();
    page_view.close_pages();
    page_view.hide_all();
    ImageEnViewSmallView->set_shown(true);
    if (view)
        ImageEnViewSmallView->set_image(view->image());
    // A copied picture has no row, so the print command must not find the row of an earlier show
    // here.
    shown_list = 0;
    shown_row = -1;
    setWindowTitle(QString());
    set_file_label(QString());
    apply_zoom_filter_setting(ImageEnViewSmallView);
    press_smoothing_button();
    show_modal();
}

// Takes over the set, hides the button panel and shows the starting entry through show_item. Later
// entries come from walk_set and show_set_entry, which change the content without another modal
// show.
void TFormSmallView::show_set(const LIST_BOX &rows, int start, int page)
{
    close_if_shown();
    set = rows;
    set_count = set.count();
    if (set_count == 0)
        set.clear();
    // A start outside the set falls back to the first entry; for an empty set current is 0 as
    // well.
    current = start >= 0 && start < set_count ? start : 0;
    PanelButtons->hide();
    if (set_count == 0)
        return;
    show_item(set.list_at(current), set.item_at(current), page);
}

// ---- Walking the set

void TFormSmallView::walk_set(int target)
{
    if (set_count == 0) {
        close_view();
        return;
    }
    // This fallback makes walking forward circular: in a set of 5, show_next at entry 4 passes 5,
    // which is out of range and becomes 0.
    current = target >= 0 && target < set_count ? target : 0;
    if (set_count == 1)
        return;
    show_set_entry();
}

void TFormSmallView::show_next()
{
    walk_set(current + 1);
}

// Going back from the first entry has to be wrapped here, because walk_set would turn -1 into 0.
// With an empty set the target is -1, but walk_set closes the window before using it.
void TFormSmallView::show_previous()
{
    walk_set(current == 0 ? set_count - 1 : current - 1);
}

void TFormSmallView::show_first()
{
    walk_set(0);
}

void TFormSmallView::show_last()
{
    walk_set(set_count - 1);
}

// Replaces the content of the window with entry current. The picture is cleared and the views
// hidden first, so the previous entry does not linger when the next one is a sound, a file opened
// elsewhere or a picture that fails to open.
void TFormSmallView::show_set_entry()
{
    const int list = set.list_at(current);
    const int row = set.item_at(current);
    clear_image_view(ImageEnViewSmallView);
    media_playing = 0;
    shown_list = list;
    shown_row = row;
    page_view.hide_all();
    if (list == video_list || list == sound_list) {
        // The anchor is set before playback starts; centring and raising follow it. media_window
        // may be null, so each of these calls is guarded separately.
        if (media_window)
            media_window->set_media_anchor(this, PanelBKG_SV, Bevel1, 0, 0);
        show_item_media_in_frame(Bevel1, nullptr, list, row);
        media_playing = 1;
        if (media_window)
            media_window->center_media_window();
        clear_image_view(ImageEnViewSmallView);
        ImageEnViewSmallView->update();
        if (media_window)
            media_window->media_window_to_front();
        return;
    }
    if (list == other_file_list || list == text_list) {
        play_media_file(full_file_path(current_archive(), list, row), 0, 0);
        return;
    }
    if (page_view.open_item(list, row, fit_capped)) {
        apply_zoom_filter_setting(ImageEnViewSmallView);
        press_smoothing_button();
        // An opened item need not have a photo row behind it; a negative row would give
        // ensure_small_photo nothing to work on.
        if (page_view.current_photo_row() >= 0)
            ensure_small_photo(photo_list, page_view.current_photo_row(), ImageEnViewSmallView);
        ImageEnViewSmallView->setFocus();
    }
}

// ---- The right-click menu

void TFormSmallView::build_popup_menu()
{
    popup_menu.clear();
    // The lines that walk the set are left out while the album viewer is shown; zoom, print, copy
    // and close are offered either way.
    if (!album_windows().album_viewer_shown()) {
        popup_menu.add_item(menu_next, t_sleduyuschee_foto_video);
        popup_menu.add_item(menu_previous, t_predyduschee_foto_video);
        popup_menu.add_item(menu_first, t_pervoe_foto_video);
        popup_menu.add_item(menu_last, t_poslednee_foto_video);
        popup_menu.add_separator();
        popup_menu.add_item(menu_right_click_next, t_schelchok_pravoj_klavishej_sleduyuschee_foto);
        popup_menu.add_separator();
    }
    popup_menu.add_item(menu_zoom_100, t_masshtab_100);
    popup_menu.add_item(menu_fit, t_vpisat_v_ekran);
    popup_menu.add_separator();
    popup_menu.add_item(menu_print, t_napechatat_izobrazhenie);
    popup_menu.add_item(menu_copy, t_kopirovat_izobrazhenie_v_bufer_obmena);
    popup_menu.add_separator();
    popup_menu.add_item(menu_close, t_zakryt);
}

void TFormSmallView::run_menu_command(int id)
{
    switch (id) {
    case menu_next:
        show_next();
        break;
    case menu_previous:
        show_previous();
        break;
    case menu_first:
        show_first();
        break;
    case menu_last:
        show_last();
        break;
    case menu_right_click_next:
        // The mode is stored for later right clicks, and the step to the next entry is made at
        // once.
        set_right_click_mode(right_click_next);
        show_next();
        break;
    case menu_zoom_100:
        zoom_100();
        break;
    case menu_fit:
        zoom_fit();
        break;
    case menu_print: {
        // Copied before close_view, so that printing does not depend on what closing does to these
        // fields.
        const int list = shown_list;
        const int row = shown_row;
        const QString file = shown_file;
        close_view();
        if (list > 0 && row >= 0) {
            // The graphic editor prints the shared row set from its current entry.
            work_row_set.clear();
            work_row_set.add(list, row);
            work_row_set.current_index = 0;
            graphic_editor_windows().ge_open(2, list, row, 2, t_napechatat_izobrazhenie);
            graphic_editor_windows().ge_bring_to_front();
        } else if (!file.isEmpty()) {
            print_file(file);
        }
        break;
    }
    case menu_copy:
        if (!ImageEnViewSmallView->is_empty())
            QApplication::clipboard()->setImage(ImageEnViewSmallView->image());
        break;
    case menu_close:
        close_view();
        break;
    default:
        break;
    }
}

// Serves pictures without a row. The panel is never shown and ends with this function, so the
// editor must have its copy by the time ge_open_set returns.
void TFormSmallView::print_file(const QString &path)
{
    // The graphic editor takes its pictures from a list: a hidden one holds the file while it
    // copies it.
    QWidget panel;
    auto *files = new LBIEMV;
    files->create_simple(&panel, QStringLiteral("Q"), 0, 0, 0);
    files->add_entry(QFileInfo(path).fileName(), 0, 0, path, 0);
    files->select_entry(0);
    graphic_editor_windows().ge_open_set(2, 0, 0, 2, files, t_napechatat_izobrazhenie);
    graphic_editor_windows().ge_bring_to_front();
}
