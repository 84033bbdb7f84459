// Opening, preparing and closing the album editor.

#include "albums/editor/albumeditorform.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>

#include "albums/pagelayers/albumbackgrounds.h"
#include "albums/pagelayers/albumpageview.h"
#include "editing/pickers/rowpickers.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/picturereader.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/buttonrows.h"
#include "services/formplacement.h"
#include "services/heartbeatstate.h"
#include "services/ondemandforms.h"
#include "services/programstyle.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"


// Also returns 1 when the album viewer window cannot be made, not just when the access code blocks
// editing. The album index is stored before prepare_album_editor runs, so the preparation already
// works on the wanted album.
int TFormAlbom3Editor::open_album_editor(int album, int page)
{
    if (block_edit_without_access_code())
        return 1;
    current_album_index = album;
    if (!create_form_on_demand(album_viewer_window_number))
        return 1;
    prepare_album_editor();
    show();
    raise();
    activateWindow();
    // The window is placed again just when the program's placing mode differs from the one last
    // used, so a position the user gave it survives later openings in the same mode.
    if (placing_mode != program_placing_mode) {
        placing_mode = program_placing_mode;
        place_form(this, placing_mode);
    }
    // Without a valid album there is nothing to show, so creation starts at once and the page
    // argument is ignored.
    if (current_archive().album_count() == 0 || !current_album()) {
        SB_create_new_albumClick();
    } else if (page >= 0) {
        // Set before the tab changes, since the click handler carries no page number.
        current_page = page;
        SB_menu_edit_pageClick();
    }
    fit_check_boxes_to_captions(this);
    return 0;
}

// Takes the album count and the copy of the albums before any editing can happen, as FormClose
// compares both with the state at closing. The controls' one-time setup runs on the first opening
// alone. change_count_at_close starts at -1, which makes that opening build the photo set.
void TFormAlbom3Editor::prepare_album_editor()
{
    picker_counter = 0;
    setWindowTitle(program_title());
    pages_grid_cells = 0;
    editor_open = true;
    refresh_album_editor_texts();
    album_count_at_open = current_archive().album_count();
    albums_at_open = current_archive().albums;
    if (first_preparation) {
        first_preparation = false;
        apply_default_form_size(this);
        IEV_main_photo->set_scroll_bars(ScrollBarSetting::none);
        IEV_main_photo->set_background(common_background_color);
        load_backgrounds();
    }
    fill_album_list();
    // The set is kept between openings while the archive stays as it was.
    if (current_archive().change_count != change_count_at_close)
        rebuild_photo_set(0);
    SB_font_12Click();
    show_tab(0);
}

// A missing or unreadable background leaves its path empty and its button hidden. Positions are
// not closed up, so button n still stands for background n.
void TFormAlbom3Editor::load_backgrounds()
{
    show_wait(t_formirovanie_obraza_alboma);
    for (int n = 0; n < background_count; ++n) {
        QToolButton *button = background_buttons[size_t(n)];
        backgrounds[size_t(n)].clear();
        const QString path = album_background_path(n);
        if (!path.isEmpty()) {
            // Read by content: a background may be a JPEG or a PNG under its "frv" name.
            const PictureRead read = QFileInfo::exists(path) ? read_picture_file(path) : PictureRead();
            if (read.ok()) {
                backgrounds[size_t(n)] = path;
                const int width = 60;
                button->setIcon(QPixmap::fromImage(
                    read.image.scaledToWidth(width, Qt::SmoothTransformation)));
                // Keeps the picture's proportions: 1024 by 768 gives 60 by 45. The max guards the
                // division against a width of zero.
                button->setIconSize(QSize(width, width * read.image.height() / std::max(read.image.width(), 1)));
            }
        }
        button->setVisible(!backgrounds[size_t(n)].isEmpty());
    }
    background_buttons[0]->setChecked(true);
    load_background_picture(0);
    close_wait();
}

// Spontaneous show events, such as restoring a minimised window, must not reach the lines below: a
// second pass would store timer_busy as 1, and closing would then restore the wrong value.
void TFormAlbom3Editor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    fill_background(this, common_background_color);
    IEV_album_page->setBackgroundBrush(common_background_color);
    // The home view's mosaic keeps still while the editor is open.
    busy_before_show = timer_busy;
    timer_busy = 1;
    snapshot_change_counter(changes);
    fill_offered_lists();
}

// editor_open is cleared in FormClose, so a repeated close event does not run the closing steps
// twice.
void TFormAlbom3Editor::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && editor_open)
        FormClose();
}

void TFormAlbom3Editor::FormClose()
{
    picker_counter = 0;
    clear_picker_view();
    VIC2_BASE &archive = current_archive();
    // List 6 is made again from the albums: that alone changes nothing of the Album.
    const int counted = archive.change_count;
    archive.rebuild_album_rows();
    archive.change_count = counted;
    editor_open = false;
    // The page view points into the albums, which the rebuild trimmed.
    IEV_album_page->render_album_page(nullptr, false, false);
    // The albums are edited in place: closing counts their change, when there was one.
    if (archive.albums != albums_at_open)
        mark_archive_changed();
    albums_at_open.clear();
    const int count = archive.album_count();
    // The main window needs the update when the archive went from no albums to some or back, or
    // when it is showing the album list itself.
    if ((album_count_at_open == 0) != (count == 0) || main_current_list == album_list)
        apply_editor_changes(changes, true);
    emit main_window_shown(1, 1);
    // Read after mark_archive_changed, so that the editor's own changes do not force a new photo
    // set at the next opening.
    change_count_at_close = archive.change_count;
    timer_busy = busy_before_show;
    set_timer_mode(2);
    emit main_list_hidden();
    emit album_editor_closed();
}
