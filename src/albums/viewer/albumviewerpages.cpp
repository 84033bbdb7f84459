// The album viewer's albums and pages: copying an album of the archive or composing a row's,
// preparing the window, showing a page, the page list, the menu, pictures, videos and the
// comment window.

#include "albums/viewer/albumviewerform.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QToolButton>

#include <algorithm>

#include "albums/pagelayers/albumbackgrounds.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerhost.h"
#include "albums/viewer/automaticalbum.h"
#include "imageviews/picturefiles/picturereader.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/rowfiles.h"
#include "model/waitwindow.h"
#include "services/formplacement.h"
#include "storage/archivepaths.h"
#include "services/popupmenu.h"
#include "services/screenarea.h"
#include "shell/quickviewer.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// More files than this make composing an album long enough for the wait window.
constexpr int album_wait_threshold = 500;

} // namespace

// ---- Albums

void TFormHistory3::show_album(int album, int first, int last)
{
    const VIC2_BASE &archive = current_archive();
    if (album < 0 || album >= archive.album_count())
        return;
    // The viewer works on its own copy, so the smaller font of a small screen never reaches the
    // archive's album.
    viewed = archive.albums[album];
    viewed_album = album;
    if (small_screen)
        viewed.font_size -= 1;
    const int final_page = viewed.page_count() - 1;
    // A negative bound on either side means the whole album.
    if (first < 0 || last < 0) {
        first_page = 0;
        last_page = final_page;
    } else {
        // Pages the album does not have are never shown.
        first_page = std::clamp(first, 0, std::max(final_page, 0));
        // In an album of 5 pages, 2 to 9 becomes 2 to 4, and 3 to 1 becomes 3 to 3. The maximum
        // with 0 keeps the clamp's bounds in order for an album without pages, whose final page is
        // -1.
        last_page = std::clamp(last, first_page, std::max(final_page, 0));
    }
    open_viewer();
}

void TFormHistory3::show_album_of_row(int list, int row, GoToReferenceReceiver *go_to)
{
    // Kept for open_comment_of, which sends a chosen reference there; with null the jump goes
    // through the shell's windows.
    go_to_receiver = go_to;
    // A row of the album list is itself an album, so it is shown whole and nothing is composed.
    if (list == album_list) {
        show_album(row, -1, -1);
        return;
    }
    LIST_BOX files;
    // Everything is gathered first and filtered afterwards, from the end, so that a removal does
    // not shift the entries still to be tested.
    collect_files_of_row(0, list, row, files, true);
    // The viewer shows pictures: photos, videos and sounds that are not document copies.
    for (int i = files.count() - 1; i >= 0; --i)
        if (files.list_at(i) > 3)
            files.remove_at(i);
    if (files.count() == 0) {
        show_message(t_otsutstvuyut_foto_video_dlya_alboma);
        return;
    }
    // Set before opening, because place_info_buttons reads it while the first page is shown. Each
    // path that fails to open clears it again.
    row_album = true;
    const bool long_work = files.count() > album_wait_threshold;
    if (long_work)
        show_wait(t_sozdanie_alboma);
    const int placed = compose_automatic_album(files, viewed);
    // -1 says that the archive has no such album: the menu then disables the editor, and
    // return_to_album_viewer closes the viewer.
    viewed_album = -1;
    first_page = 0;
    last_page = viewed.page_count() - 1;
    if (long_work)
        close_wait();
    // Pages alone are not enough: entries without a list still produce pages, but no picture is
    // placed.
    if (placed > 0)
        open_viewer();
    else
        row_album = false;
}

// ---- Opening

void TFormHistory3::open_viewer()
{
    if (!prepare_viewer()) {
        row_album = false;
        return;
    }
    show();
    if (first_show) {
        first_show = false;
        if (small_screen)
            place_form(this, 10);
    }
    host.send_main_window_back();
    raise();
    activateWindow();
    IEV_album->setFocus();
    lay_out_bars();
    // prepare_viewer drew the page before the window was shown and the bars were laid out here, so
    // it is drawn once more at the final layout.
    show_album_page(-100);
}

bool TFormHistory3::prepare_viewer()
{
    // The size is worked out once for this window, so later openings keep the size it has by then.
    // On a small screen only the first dimension that does not fit is cut, and the other follows
    // at 4 to 3: a height of 600 gives a width of 800, a width of 640 a height of 480.
    if (!sized) {
        sized = true;
        ensure_work_area_measured();
        const QRect area = available_work_area(this);
        int w = default_form_width;
        int h = default_form_height;
        if (small_screen && area.height() < default_form_height) {
            h = area.height();
            w = int(h * 4.0 / 3.0);
        } else if (small_screen && area.width() < default_form_width) {
            w = area.width();
            h = int(w * 0.75);
        }
        resize(w, h);
    }
    show_wait(t_zagruzhaetsya_albom);
    setWindowTitle(program_title());
    PanelViewVideo->hide();
    if (!load_background()) {
        close_wait();
        return false;
    }
    if (placing_mode != program_placing_mode) {
        placing_mode = program_placing_mode != 0 ? 10 : 0;
        place_form(this, placing_mode);
    }
    IEV_album->setGeometry(rect());
    IEV_album->set_up_album_page(LabelTitle, viewed, false);
    close_media();
    if (!host.album_editor_open())
        host.hide_main_window();
    // Must be set before the page is shown: show_album_page returns at once while it is false, and
    // the video and comment buttons stay hidden.
    viewer_open = true;
    album_viewer_reapply_layout();
    lay_out_bars();
    // Forgets the page of the previous opening. If that was page 0 and this view starts at 0 too,
    // show_album_page would take it for the same page and not draw the new album.
    current_page = -1;
    show_album_page(first_page);
    close_wait();
    return true;
}

// The album's background, else the first of the backgrounds that loads.
bool TFormHistory3::load_background()
{
    const auto load = [this](int n) {
        const QString path = album_background_path(n);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return false;
        // The background is replaced only after a successful read, so a missing or unreadable file
        // leaves the view as it was and the next number can be tried.
        const PictureRead read = read_picture_file(path);
        if (!read.ok())
            return false;
        IEV_album->set_background(read.image);
        return true;
    };
    if (load(viewed.background))
        return true;
    // The wait window goes before the message appears. prepare_viewer calls close_wait again on
    // both outcomes, so that call must tolerate having no wait window.
    close_wait();
    show_message(t_ne_mogu_zagruzit_fonovyj_risunok_alboma);
    // The replacement is given to the view only; viewed.background keeps the album's own number.
    for (int n = 0; n < album_background_count; ++n)
        if (load(n))
            return true;
    show_message(t_otsutstvuyut_fonovye_risunki_albomov);
    return false;
}

// ---- Pages

void TFormHistory3::show_album_page(int n)
{
    // Also guards the clamp and the page index below, which need at least one page.
    if (!viewer_open || viewed.page_count() == 0)
        return;
    close_media();
    // -100 asks for the current page to be drawn again. It has to be recognised before the clamp,
    // which would turn it into the first page.
    const bool again = n == -100;
    if (again)
        n = current_page;
    // A step past either end stays at that end: in a view of pages 2 to 4, asking for 5 gives 4,
    // and nothing is redrawn if 4 is already current.
    n = std::clamp(n, first_page, last_page);
    // Asking for the page already shown keeps its drawing and selection; the media and buttons
    // below are still brought up to date.
    if (n != current_page || again) {
        current_page = n;
        selected_list = 0;
        selected_row = 0;
        IEV_album->set_up_album_page(LabelTitle, viewed, false);
        IEV_album->render_album_page(&viewed.pages[current_page], false, false);
        // Type 0 is what compose_automatic_album makes; its pages hold only pictures, and their
        // captions are added after the drawing.
        if (viewed.album_type == 0)
            IEV_album->add_picture_captions();
    }
    attach_label_handlers();
    update_page_buttons();
    // A page with a video makes its first video current, under which its play button stands.
    video_layer = 0;
    const auto &pictures = IEV_album->picture_entries();
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].list == 2) {
            // Layers are numbered from 1 and picture entries from 0, so 0 can mean that no picture
            // is current.
            video_layer = int(i) + 1;
            break;
        }
    lay_out_video_buttons();
    SB_view_photo_video->setVisible(selected_list > 0);
    SB_info->hide();
    // The first two pictures feed the left and right comment buttons. A page with fewer gets list
    // 0, which hides the button and makes open_comment_of return.
    const ALBUM_PAGE_3 &page = viewed.pages[current_page];
    for (int k = 0; k < 2; ++k) {
        info_list[k] = k < page.sources.size() ? page.sources[k].list : 0;
        info_row[k] = k < page.sources.size() ? page.sources[k].row : 0;
    }
    place_info_buttons();
}

void TFormHistory3::update_page_buttons()
{
    SB_first_page->setEnabled(current_page > first_page);
    SB_prev_page->setEnabled(current_page > first_page);
    // The list is offered from three pages up: pages 0 to 1 differ by 1 and leave it disabled,
    // pages 0 to 2 differ by 2.
    SB_pages->setEnabled(last_page - first_page > 1);
    SB_next_page->setEnabled(current_page < last_page);
    SB_last_page->setEnabled(current_page < last_page);
}

// A row album's comment buttons: at the left above the bottom bar for the first picture, half
// the window further right for the second.
void TFormHistory3::place_info_buttons()
{
    const bool shown = viewer_open && row_album;
    const int top = BevelBott->y() - 3 - SB_info_left->height();
    SB_info_left->move(3, top);
    // In a window 1000 wide the second button stands at 503.
    SB_info_right->move(3 + width() / 2, top);
    SB_info_left->setVisible(shown && info_list[0] > 0);
    SB_info_right->setVisible(shown && info_list[1] > 0);
}

// The page list: a title and the first picture's small photo for each page of the view, picked
// from a set of its own (the archive's lists stay as they are).
void TFormHistory3::SB_pagesClick()
{
    // The menu calls this method directly, so the button's state is tested here as well.
    if (!SB_pages->isEnabled())
        return;
    LIST_BOX pictures;
    QStringList titles;
    for (int p = first_page; p <= last_page; ++p) {
        const ALBUM_PAGE_3 &page = viewed.pages[p];
        titles.append(album_page_title_text(page));
        int photo = -1;
        if (!page.sources.isEmpty())
            photo = row_main_photo(page.sources.first().list, page.sources.first().row);
        // A page without a photo still adds an empty entry. Pictures and titles must stay in step,
        // since the picked position is counted from first_page: position 1 in a view starting at
        // page 2 opens page 3.
        if (photo >= 0)
            pictures.add(photo_list, photo);
        else
            pictures.add(0, 0);
    }
    const int picked = list_edit_windows().pick_titled_entry(t_vybor_stranicy_alboma, pictures, titles,
                                                              current_page - first_page, t_spisok_stranic);
    if (picked >= 0)
        show_album_page(first_page + picked);
}

// ---- Right click and menu

int TFormHistory3::view_album_picture()
{
    // With neither answer stored yet the user is asked once; the answer goes into the settings,
    // and later right clicks get it without a question.
    if (right_click_action != right_click_next && right_click_action != right_click_menu) {
        right_click_action = ask_custom_plain(t_schelchok_pravoj_klavishej_myshi_sleduyuschie_foto_video_stranica,
                                              t_prosmotr_sleduyuschego_foto_video, t_menyu_prosmotra_2)
                                 ? right_click_next
                                 : right_click_menu;
        program_settings().album_viewer_page_answer = right_click_action;
    }
    return right_click_action;
}

void TFormHistory3::SB_album_menuClick()
{
    // Rebuilt at each opening, because the enabled entries depend on the album and pages in view.
    menu.clear();
    menu.add_item_enabled(menu_page_list, t_spisok_stranic, SB_pages->isEnabled() ? 1 : 0);
    menu.add_item(menu_right_click, t_schelchok_pravoj_klavishej_myshi);
    menu.add_separator();
    menu.add_item(menu_repaint, t_pererisovat_tekuschuyu_stranicu);
    menu.add_separator();
    // Only an album of the archive that is not of the captioned type 0 can go to the editor.
    menu.add_item_enabled(menu_album_editor, t_redaktor_albomov, viewed.album_type != 0 && viewed_album >= 0 ? 1 : 0);
    menu.add_separator();
    menu.add_item(menu_exit, t_vyhod);
    switch (menu.show(0)) {
    case menu_page_list:
        SB_pagesClick();
        break;
    case menu_right_click:
        // Choosing the next picture also moves on one page at once; choosing the menu only stores
        // the answer.
        if (ask_custom_plain(t_schelchok_pravoj_klavishej_myshi, t_sleduyuschee_foto_video, t_menyu_prosmotra)) {
            right_click_action = right_click_next;
            program_settings().album_viewer_page_answer = right_click_action;
            SB_next_pageClick();
        } else {
            right_click_action = right_click_menu;
            program_settings().album_viewer_page_answer = right_click_action;
        }
        break;
    case menu_repaint:
        show_album_page(-100);
        break;
    case menu_album_editor:
        host.open_album_editor_at(viewed_album, current_page);
        break;
    case menu_exit:
        close_album_viewer();
        break;
    default:
        break;
    }
}

void TFormHistory3::SB_screen_sizeClick()
{
    const QSize before = size();
    view_size_menu_ex(this, 1);
    // The page is drawn for the window's size, so it is redrawn only when the menu really changed
    // that size.
    if (size() != before)
        show_album_page(-100);
}

// ---- Pictures and videos

void TFormHistory3::IEV_albumClick()
{
    // A click outside all pictures leaves these at zero, which hides the view and play buttons.
    selected_list = 0;
    selected_row = 0;
    video_layer = 0;
    const auto &pictures = IEV_album->picture_entries();
    // Searched from the last entry, so where pictures overlap the later one is taken. pressed_at
    // must be in scene coordinates, as layer_rect() is.
    for (int i = int(pictures.size()) - 1; i >= 0; --i) {
        const PictureLayerItem *layer = IEV_album->picture_layer(i + 1);
        if (layer && layer->layer_rect().contains(pressed_at)) {
            selected_list = pictures[size_t(i)].list;
            selected_row = pictures[size_t(i)].row;
            video_layer = i + 1;
            break;
        }
    }
    SB_view_photo_video->setVisible(selected_list > 0);
    SB_info->hide();
    // Comes before the layout, which hides the play button for as long as a video is playing.
    close_media();
    lay_out_video_buttons();
}

void TFormHistory3::SB_view_photo_videoClick()
{
    if (video_playing())
        player->pause();
    close_media();
    if (selected_list > 0)
        show_small_view_row_bare(selected_list, selected_row);
}

// The play button stands under the current video or sound while nothing plays.
void TFormHistory3::lay_out_video_buttons()
{
    const auto &pictures = IEV_album->picture_entries();
    const PictureLayerItem *layer = video_layer > 0 ? IEV_album->picture_layer(video_layer) : nullptr;
    // Stays 0 when the layer or its entry does not exist, and the test below then hides the
    // button.
    const int list = layer && video_layer <= int(pictures.size()) ? pictures[size_t(video_layer - 1)].list : 0;
    if (!layer || (list != 2 && list != 3) || video_playing() || !viewer_open) {
        BevelVideo->hide();
        SB_video_RUN->hide();
        return;
    }
    // The layer's rectangle is in scene coordinates, while the buttons are placed in those of the
    // view. For a picture at 100 that is 300 wide, a button 40 wide is centred at 100 + 130 = 230.
    const QRect shown = IEV_album->mapFromScene(layer->layer_rect()).boundingRect();
    BevelVideo->setGeometry(shown.left(), shown.bottom() + 3, shown.width(), SB_screen_size->height() + 4);
    SB_video_RUN->resize(SB_screen_size->size());
    SB_video_pouse->resize(SB_screen_size->size());
    SB_video_RUN->move(shown.left() + (shown.width() - SB_video_RUN->width()) / 2, BevelVideo->y() + 2);
    BevelVideo->show();
    SB_video_RUN->show();
    SB_video_RUN->raise();
}

void TFormHistory3::SB_video_RUNClick()
{
    const auto &pictures = IEV_album->picture_entries();
    if (video_layer <= 0 || video_layer > int(pictures.size()))
        return;
    const LAYERS_SRC &picture = pictures[size_t(video_layer - 1)];
    if (picture.list != 2)
        return; // a sound plays nowhere here
    media_path = full_file_path(current_archive(), picture.list, picture.row);
    const PictureLayerItem *layer = IEV_album->picture_layer(video_layer);
    // The player draws into this panel, so it is laid over the picture and shown before playing
    // starts.
    PanelViewVideo->setGeometry(IEV_album->mapFromScene(layer->layer_rect()).boundingRect());
    PanelViewVideo->show();
    PanelViewVideo->raise();
    // On failure the method ends before the buttons are exchanged, so no pause button appears
    // without a video.
    if (!player->play(media_path, PanelViewVideo)) {
        close_media();
        return;
    }
    SB_video_RUN->hide();
    BevelVideo->hide();
    SB_video_pouse->move(PanelViewVideo->x(), PanelViewVideo->geometry().bottom() + 3);
    SB_video_pouse->show();
    SB_video_pouse->raise();
}

void TFormHistory3::SB_video_pouseClick()
{
    player->pause();
    SB_video_pouse->hide();
    // The play button takes the place the pause button had under the panel, not the centred one of
    // lay_out_video_buttons.
    SB_video_RUN->move(PanelViewVideo->x(), PanelViewVideo->geometry().bottom() + 3);
    SB_video_RUN->show();
    SB_video_RUN->raise();
}

// ---- Comment window

void TFormHistory3::open_comment_of(int which)
{
    if (which < 0 || which > 1 || info_list[which] <= 0)
        return;
    // The comment window reports a chosen reference through go_to_reference, which fills these
    // two. Without clearing them, a choice from an earlier comment would be followed again.
    chosen_list = 0;
    chosen_row = 0;
    if (!list_edit_windows().show_comment_ref(info_list[which], info_row[which], this, t_kommentarij_ssylki))
        return;
    // Copied before the viewer closes, so that closing cannot change where the jump goes. The
    // viewer closes even when no reference was chosen.
    const int list = chosen_list;
    const int row = chosen_row;
    GoToReferenceReceiver *receiver = go_to_receiver;
    close_album_viewer();
    if (list <= 0)
        return;
    if (receiver)
        receiver->go_to_reference(list, row);
    else
        shell_windows().go_to_row(list, row);
}

void TFormHistory3::go_to_reference(int list, int row)
{
    // Only remembers the choice; open_comment_of makes the jump after the comment window has
    // returned.
    chosen_list = list;
    chosen_row = row;
}

// ---- The album editor

void TFormHistory3::return_to_album_viewer()
{
    if (!viewer_open)
        return;
    const int album = host.album_editor_album();
    // The copy can be renewed only if the editor is still on the same album and the archive still
    // has it; a composed album, another album or a deleted one closes the viewer.
    if (viewed_album < 0 || album != viewed_album || album >= current_archive().album_count()) {
        close_album_viewer();
        return;
    }
    // show_album may have lowered the size for a small screen, and a fresh copy would lose that.
    const int font_size = viewed.font_size;
    viewed = current_archive().albums[album];
    viewed.font_size = font_size;
    // Pages the editor removed are no longer shown: the view keeps within the album.
    const int final_page = std::max(viewed.page_count() - 1, 0);
    // The order matters, as each bound relies on the one before. With pages 2 to 6 in view, page 5
    // current and the album cut to 4 pages, last becomes 3, first stays 2 and current becomes 3.
    // Pages added behind the last one do not join the view.
    last_page = std::min(last_page, final_page);
    first_page = std::min(first_page, last_page);
    current_page = std::clamp(current_page, first_page, last_page);
    IEV_album->set_up_album_page(LabelTitle, viewed, false);
    show_album_page(-100);
}
