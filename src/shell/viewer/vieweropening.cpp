/*
 * Opens the viewer on a set of rows and closes it again. The entry methods all end in open_viewer,
 * which shows the window, filters the set into viewer_set, finds the start row there, fills the
 * text list and the thumbnails and shows the item. Showing the window runs FormShow, which saves
 * the timer state and the mosaic flag and asks for the main window to step back; closing runs
 * FormClose, which restores them. The two must therefore stay paired, one close for one show.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listoperations.h"
#include "model/mainselection.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/rowfiles.h"
#include "model/waitwindow.h"
#include "services/formplacement.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "shell/heartbeat.h"
#include "shell/media/mediaopening.h"
#include "shell/media/soundplayback.h"
#include "shell/windows/albumwindows.h"
#include "storage/heapmerging.h"
#include "storage/userfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// The thumbnail-hint setting that gives the thumbnails a vertical scroll bar.
constexpr int strip_option_scroll_bars = 2;
constexpr int viewer_small_font_size = 11;

} // namespace

// ---- The entries

void TFormVP_24::view_row_files(int list, int row)
{
    // Clears a receiver left by an earlier view_set_at_row, so that go_to_reference goes through
    // shell_windows instead.
    go_to_receiver = nullptr;
    LIST_BOX set;
    collect_visible_files_of_row(0, list, row, set);
    open_viewer(set, 0, t_foto_video_dlya + row_title(list, row) + t_skobka_zakryta);
}

void TFormVP_24::view_all_files(const LIST_BOX &set)
{
    go_to_receiver = nullptr;
    open_viewer(set, 0, QString());
}

void TFormVP_24::view_file_set(const LIST_BOX &set, int start, int, int)
{
    go_to_receiver = nullptr;
    open_viewer(set, start, QString());
}

// The receiver is kept as a bare pointer, so it must stay alive for as long as the viewer can call
// it. A row that is not in the set starts the viewer at the first entry.
void TFormVP_24::view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                                 GoToReferenceReceiver *go_to)
{
    go_to_receiver = go_to;
    const int start = set.find(list, row);
    open_viewer(set, start < 0 ? 0 : start, title);
}

// ---- Opening

int TFormVP_24::prepare_viewer_layout()
{
    if (layout_prepared)
        return 1;
    layout_prepared = 1;
    ensure_work_area_measured();
    // The comment and its date take a fifth of the window on a small screen, else a third.
    PanelComment->setFixedHeight(height() / (small_screen ? 5 : 3));
    list_panel_width = 172;
    references_panel_width = 352;
    set_left_width(list_panel_width);
    std_folder = std_folder_path();
    return 1;
}

void TFormVP_24::open_viewer(const LIST_BOX &set, int start, const QString &title)
{
    // Closing first lets FormClose restore the timer state and the mosaic flag before FormShow
    // saves them again.
    if (isVisible())
        close_viewer();
    prepare_viewer_layout();
    setWindowTitle(title);
    IEMView_VP->set_scroll_bar_mode(ThumbnailView::ScrollBarMode::never);
    stop_media();
    set_texts();
    // This comes before show, because FormShow reads CheckBoxScroll to choose the scroll bar mode.
    if (first_opening) {
        first_opening = 0;
        if (program_settings().viewer_strip_option == strip_option_scroll_bars)
            CheckBoxScroll->setChecked(true);
        apply_viewer_hint_mode();
        apply_zoom_filter_setting(ImageEnViewVP_main);
        placing_mode = 0;
        place_form(this, placing_mode);
    }

    show();
    place_form_by_setting(this, placing_mode);
    empty_window();
    // Paints the emptied window at once, as filling the list and the thumbnails below holds up the
    // event loop.
    repaint();

    filter_viewable_references(set, viewer_set);
    item_count = viewer_set.count();
    // The start entry is looked up by its row: the filter may have moved it or taken it out.
    current_index = 0;
    int start_list = 0;
    int start_row = 0;
    // start counts in set, not in viewer_set: with rows A, B and C and start 2, a filter that
    // drops A leaves C at index 1. If C itself is dropped, the viewer starts at 0.
    if (item_count > 0 && set.get_at(start, start_list, start_row)) {
        const int found = viewer_set.find(start_list, start_row);
        current_index = found < 0 ? 0 : found;
    }
    viewer_set.current_index = current_index;

    if (item_count == 0) {
        show_empty_set();
        return;
    }
    PanelVP_man->show();
    for (QWidget *control :
         std::initializer_list<QWidget *>{Panel4, PP_SIZE, Panel6, SpeedButton9, SpeedButton4})
        control->setEnabled(true);
    set_view_mode(viewer_mode_thumbnails);
    show_list_building_wait(item_count);
    // quiet is raised while code changes the list; the item is shown by the call of
    // ListBoxSourceListClick below, which reads the row set here.
    quiet = true;
    for (int i = 0; i < item_count; ++i)
        ListBoxSourceList->addItem(row_title(viewer_set.list_at(i), viewer_set.item_at(i)));
    ListBoxSourceList->setCurrentRow(current_index);
    quiet = false;

    // The thumbnails show the same entry as the list: its place in the viewer's own set.
    if (thumbnails_filled)
        standard_thumbnail_set.select_item(current_index);
    // The thumbnails are not filled again here unless the first call got none.
    set_view_mode(viewer_mode_thumbnails);
    ListBoxSourceListClick();
    SB_3->setFixedSize(SB_1->size());
    SB_5->setFixedSize(SB_1->size());
    fit_thumbnails_to_panel();
    raise();
    activateWindow();
    standard_thumbnail_set.load_pending_thumbnails();
    close_wait();
}

// The window stays open with its controls disabled; open_viewer enables them again for a later set
// that has entries.
void TFormVP_24::show_empty_set()
{
    PanelVP_man->hide();
    for (QWidget *control :
         std::initializer_list<QWidget *>{Panel4, PP_SIZE, Panel6, SpeedButton9, SpeedButton4})
        control->setEnabled(false);
    SB_play->hide();
    SpeedButton9->show();
    PP_SIZE->show();
    set_item_buttons();
    show_message(t_otsutstvuet_spisok_fajlov_dlya_prosmotra);
}

void TFormVP_24::empty_window()
{
    IEMView_VP->clear();
    quiet = true;
    ListBoxSourceList->clear();
    quiet = false;
    clear_item_panel();
    thumbnails_filled = 0;
    same_item = 0;
    current_list = -1;
    current_row = -1;
    shown_row = -1;
}

// ---- Showing and closing

void TFormVP_24::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. Running FormShow then would push the timer state a second time with only one pop
    // to match.
    if (!event->spontaneous())
        FormShow();
}

void TFormVP_24::FormShow()
{
    IEMView_VP->set_scroll_bar_mode(CheckBoxScroll->isChecked() ? ThumbnailView::ScrollBarMode::always
                                                                : ThumbnailView::ScrollBarMode::as_needed);
    fill_background(this, common_background_color);
    goto_reference = RowReference{};
    push_timer_state(viewer_timer_slot);
    // The timer mode stays 0 during the setup and becomes 1 as the last step.
    set_timer_mode(0);
    setup_thumbnail_view(IEMView_VP);
    first_display = 1;
    Heartbeat &beat = heartbeat();
    // The old value is saved before the flag is cleared, and FormClose puts it back.
    mosaic_was_enabled = beat.mosaic_enabled;
    beat.mosaic_enabled = 0;
    emit main_window_wanted(0);
    if (!shown_once) {
        shown_once = 1;
        set_control_font_size(Label2, viewer_small_font_size);
        set_control_font_size(CheckBoxScroll, viewer_small_font_size);
        place_scroll_box();
        fit_form_to_work_area(this);
        build_editors_menu();
        const QRect area = available_work_area(this);
        if (height() > area.height())
            setGeometry(x(), area.top(), width(), area.height());
    }
    Panel4Caption->setText(SB_ref->isHidden() ? t_spisok : t_spisok_ekran);
    ImageEnViewVP_main->set_background(common_background_color);
    if (reference_widget)
        reference_widget->configure(-700, 0, 0);
    set_timer_mode(1);
}

void TFormVP_24::close_viewer()
{
    // close() would send a close event to a hidden window too, and FormClose would then pop a
    // timer state that this viewer had not pushed.
    if (isVisible())
        close();
}

void TFormVP_24::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TFormVP_24::FormClose()
{
    // The thumbnail size is kept for the next fill before the set lets go of the view.
    if (thumbnails_filled)
        viewer_thumbnail_size = IEMView_VP->look.thumb_width;
    standard_thumbnail_set.reset();
    empty_window();
    IEMView_VP->set_scroll_bar_mode(ThumbnailView::ScrollBarMode::never);
    // The column's pictures and texts are gone; their pages go back to the system.
    return_freed_memory();
    stop_media();
    stop_all_playback();
    heartbeat().mosaic_enabled = mosaic_was_enabled;
    // While the album viewer is still shown, the main window is not called back.
    if (!album_windows().album_viewer_shown())
        emit main_window_wanted(1);
    pop_timer_state(viewer_timer_slot);
}

void TFormVP_24::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormVP_24::FormResize()
{
    if (QCoreApplication::closingDown())
        return;
    SB_3->setFixedSize(SB_1->size());
    SB_5->setFixedSize(SB_1->size());
}
