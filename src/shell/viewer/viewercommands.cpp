/*
 * Routes the viewer's mouse, key and button input to the window's action methods. Widgets that
 * emit a suitable signal are connected directly, while the list, labels, comment and placeholder
 * are watched by an event filter that picks out presses, double clicks, keys and pointer moves.
 * Both routes end in the same methods, such as right_click_walk, full_view and go_to_reference, so
 * one gesture must not reach them by both routes. The filters are installed last in
 * connect_commands, after the hint timer which the filter stops has been created. The reference
 * widget is wired separately because it does not exist until references are first filled.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "imageviews/viewsetup.h"
#include "services/cursors.h"
#include "services/popupmenu.h"
#include "shell/media/mediawindow.h"
#include "shell/windows/shellwindows.h"

namespace {

// The mouse must rest this long over the thumbnails before the hint appears, as each move restarts
// the timer.
constexpr int thumbnail_hint_pause = 200; // ms

} // namespace

// The commands' controls and the mouse of the window's parts. The key handler sees the keys of
// the text list, the thumbnails, the main view and the comment before they do.
void TFormVP_24::connect_commands()
{
    // Dragging scrolls the main view and the wheel zooms it around the mouse.
    setup_image_view_interaction(ImageEnViewVP_main);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not refresh the cursor on a plain move.
    setMouseTracking(true);

    // The inner two buttons pass a step of -1 or 1, the outer two a named constant for the ends of
    // the set. set_item_buttons disables the pair that has nowhere to go.
    connect(SBNP_0, &QToolButton::clicked, this, [this] { go_to_item(viewer_walk_first); });
    connect(SBNP_1, &QToolButton::clicked, this, [this] { go_to_item(-1); });
    connect(SBNP_2, &QToolButton::clicked, this, [this] { go_to_item(1); });
    connect(SBNP_3, &QToolButton::clicked, this, [this] { go_to_item(viewer_walk_last); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { zoom_main_view(viewer_zoom_fit); });
    connect(SB_100, &QToolButton::clicked, this, [this] { zoom_main_view(viewer_zoom_100); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { zoom_main_view(viewer_zoom_in); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { zoom_main_view(viewer_zoom_out); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { view_size_menu(this); });
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormVP_24::SpeedButton4Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TFormVP_24::full_view);
    connect(SB_play, &QToolButton::clicked, this, &TFormVP_24::SB_playClick);
    connect(SB_1, &QToolButton::clicked, this, &TFormVP_24::SB_1Click);
    connect(SB_3, &QToolButton::clicked, this, &TFormVP_24::SB_3Click);
    connect(SB_5, &QToolButton::clicked, this, &TFormVP_24::SB_5Click);
    connect(SB_go_to_line, &QToolButton::clicked, this, &TFormVP_24::go_to_reference);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormVP_24::change_item_date);
    connect(SB_EDIT_DATES, &QToolButton::clicked, this, &TFormVP_24::edit_item_comment);

    // The main view and, through it, the page strip.
    connect(ImageEnViewVP_main, &ImageView::mouse_pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                // Only the right button is taken here, which leaves the left one to the dragging
                // set up above.
                if (button == Qt::RightButton)
                    right_click_walk();
            });
    connect(ImageEnViewVP_main, &ImageView::double_clicked, this, &TFormVP_24::full_view);
    connect(ImageEnViewVP_main, &ImageView::mouse_released, this, [this] { main_view_mouse_up(); });
    connect(ImageEnViewVP_main, &ImageView::zoom_changed, this, [this] { update_main_view_cursor(); });
    // Mouse clicks and keyboard moves in the page strip share one slot, so a page is shown the
    // same way whichever is used.
    connect(IEMV_multipage, &ThumbnailView::clicked, this, &TFormVP_24::IEMV_multipageClick);
    connect(IEMV_multipage, &ThumbnailView::selection_moved_by_key, this, &TFormVP_24::IEMV_multipageClick);
    connect(SB_next, &QToolButton::clicked, this, &TFormVP_24::show_next_page);
    connect(SB_prev, &QToolButton::clicked, this, &TFormVP_24::show_previous_page);

    // The thumbnails.
    connect(IEMView_VP, &ThumbnailView::mouse_pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                if (button == Qt::RightButton)
                    right_click_walk();
            });
    connect(IEMView_VP, &ThumbnailView::double_clicked, this, &TFormVP_24::full_view);
    // The window is the timer's parent and deletes it. Starting a running timer restarts it, so
    // moves at 0, 100 and 150 ms give a single timeout at 350 ms, for the last position stored.
    thumbnail_hint_timer = new QTimer(this);
    thumbnail_hint_timer->setSingleShot(true);
    thumbnail_hint_timer->setInterval(thumbnail_hint_pause);
    connect(thumbnail_hint_timer, &QTimer::timeout, this, &TFormVP_24::show_thumbnail_hint);
    connect(IEMView_VP, &ThumbnailView::mouse_moved, this, [this](QPoint at) {
        thumbnail_hint_position = at;
        thumbnail_hint_timer->start();
    });
    // Moving the splitter chooses the list's line again among the thumbnails.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        // The current row is -1 when the list has no line chosen, and there is nothing to centre
        // then or before the thumbnails are filled.
        const int line = ListBoxSourceList->currentRow();
        if (!thumbnails_filled || line < 0)
            return;
        center_selected_thumbnail(IEMView_VP, line);
        continue_thumbnail_loading();
    });

    // The reference's small photo.
    connect(ImageEnViewSmallPhoto, &ImageView::double_clicked, this, &TFormVP_24::go_to_reference);
    connect(ImageEnViewSmallPhoto, &ImageView::mouse_pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                // The reference widget is null until first use, so it is tested before it is
                // asked. A negative result or list 0 means that no reference is current, and the
                // right click then does nothing.
                int list = 0;
                int row = 0;
                if (button == Qt::RightButton && reference_widget
                    && reference_widget->current_item(list, row) >= 0 && list > 0)
                    shell_windows().show_small_info(list, row);
            });

    // Scrolling widgets are listed together with their viewports because Qt delivers keys to the
    // widget itself but mouse and wheel events to its viewport. The labels are here because QLabel
    // has no double-click signal, and the reference panel for its resizing.
    for (QObject *control : std::initializer_list<QObject *>{
             ListBoxSourceList, ListBoxSourceList->viewport(), IEMView_VP, IEMView_VP->viewport(),
             ImageEnViewVP_main, MemoVPComment, MemoVPComment->viewport(), ImageVideo, LabelName1,
             LabelDateSrc, LabelNameRef, LabelDateRef_1, LabelDateRef_2, PanelLBIEMV_ref})
        control->installEventFilter(this);
}

// The reference widget is made on first use; its requests reach the window from then on.
void TFormVP_24::connect_reference_widget()
{
    // To be called once for each widget made, as a second call would connect every slot twice and
    // run it twice per click. The click's arguments are dropped because PanelLBIEMV_refClick asks
    // the widget for its current entry.
    connect(reference_widget, &LBIEMV::clicked, this, [this](QObject *, bool) { PanelLBIEMV_refClick(); });
    connect(reference_widget, &LBIEMV::double_clicked, this, &TFormVP_24::PanelLBIEMV_refDblClick);
    connect(reference_widget, &LBIEMV::mouse_pressed, this,
            [this](QObject *, Qt::MouseButton button, int, int, bool) {
                if (button == Qt::RightButton)
                    PanelLBIEMV_refRightClick();
            });
}

// Returning true stops the event before the watched widget sees it, and false lets the widget
// handle it as usual. Each branch therefore returns true only where the viewer's action replaces
// the widget's own.
bool TFormVP_24::command_event_filter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == ListBoxSourceList || watched == IEMView_VP || watched == ImageEnViewVP_main
            || watched == MemoVPComment) {
            // Qt events start out accepted, so a key counts as taken unless FormKeyDown ignores
            // it. An ignored key goes on to the widget, which lets the list or the comment still
            // scroll by keyboard.
            auto *key = static_cast<QKeyEvent *>(event);
            FormKeyDown(key);
            return key->isAccepted();
        }
        return false;
    case QEvent::MouseButtonPress:
        // The list's right button walks rather than choosing the line under the mouse.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::RightButton)
            return false;
        if (watched == PanelVP_main) {
            // A press the main view let pass has walked through its own signal already.
            const QWidget *child
                = PanelVP_main->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // childAt returns the deepest child, which can be a part inside the main view, hence
            // the ancestor test as well. Without this check one right click would walk twice.
            if (child && (child == ImageEnViewVP_main || ImageEnViewVP_main->isAncestorOf(child)))
                return false;
        }
        if (watched == PanelVP_main || watched == ImageVideo || watched == ListBoxSourceList->viewport()) {
            right_click_walk();
            return true;
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // The press before a double click was passed on, so the list has already chosen the line
        // under the mouse when the full view opens.
        if (watched == ImageVideo || watched == ListBoxSourceList->viewport()) {
            full_view();
            return true;
        }
        if (watched == LabelName1) {
            rename_item();
            return true;
        }
        if (watched == LabelDateSrc) {
            change_item_date();
            return true;
        }
        // Taking the event also keeps the text field from selecting the word under the mouse.
        if (watched == MemoVPComment->viewport()) {
            edit_item_comment();
            return true;
        }
        if (watched == LabelNameRef || watched == LabelDateRef_1 || watched == LabelDateRef_2) {
            go_to_reference();
            return true;
        }
        return false;
    case QEvent::Wheel:
        // The wheel event is still passed on, so the thumbnails scroll as usual after the loading
        // has been continued.
        if (watched == IEMView_VP->viewport())
            continue_thumbnail_loading();
        return false;
    case QEvent::Enter:
        // Taking the focus on entry sends the following keys to the main view, where the filter
        // hands them to FormKeyDown.
        if (watched == ImageEnViewVP_main) {
            ImageEnViewVP_main->setFocus();
            update_main_view_cursor();
        }
        return false;
    case QEvent::Leave:
        if (watched == ImageEnViewVP_main)
            reset_cursors(ImageEnViewVP_main);
        else if (watched == IEMView_VP->viewport()) {
            // Stopping the timer drops a hint that is still waiting, and hiding the text removes
            // one already shown.
            thumbnail_hint_timer->stop();
            QToolTip::hideText();
        }
        return false;
    case QEvent::Resize:
        // The panel can be resized before the first references are filled, while the widget is
        // still null.
        if (watched == PanelLBIEMV_ref && reference_widget)
            reference_widget->apply_layout();
        return false;
    default:
        return false;
    }
}

// ---- The window's background

void TFormVP_24::mousePressEvent(QMouseEvent *event)
{
    // A click on the window can bring it above the video, so the video window is raised again;
    // there is none until media_window is set.
    if (media_window)
        media_window->raise_video_window();
    QWidget::mousePressEvent(event);
}

// Gets the releases that fall on the window itself; those of the main view arrive through its
// mouse_released signal and main_view_mouse_up.
void TFormVP_24::mouseReleaseEvent(QMouseEvent *event)
{
    restore_scroll_interaction();
    QWidget::mouseReleaseEvent(event);
}

// Runs without a pressed button only because connect_commands turned mouse tracking on.
void TFormVP_24::mouseMoveEvent(QMouseEvent *event)
{
    update_main_view_cursor();
    QWidget::mouseMoveEvent(event);
}
