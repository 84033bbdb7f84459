/*
 * Runs the graphic editor's window: it joins the panels to one shared state and carries the window
 * through showing, polling, closing and clearing. Opening pauses the home view's timer and hides
 * the album viewer; closing asks about unwritten pictures, empties the panels, tells the receiver
 * and then restores both. The flag shown marks the time between these two steps, and the drive
 * poll does nothing outside it. Closing by the exit button and by the window manager meet in
 * closeEvent, so the question and the clearing are the same for both.
 */
#include "grapheditor/window/geform.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "editing/drives/drivewatch.h"
#include "grapheditor/editpage/editpage.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/popupmenu.h"
#include "shell/openeranswers.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

TFormGE::TFormGE(DriveWatch &drives)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint)
    , drives(drives)
    , IEV_to_crop(new ImageView(this))
    , item_writer(state, *this, *IEV_to_crop)
{
    setObjectName(QStringLiteral("FormGE"));
    build_controls();
    resize(1000, 700);
    ge_apply_texts();

    connect(SB_exit, &QToolButton::clicked, this, [this] { ge_request_close(); });
    connect(SB_q, &QToolButton::clicked, this, [] { handle_global_key(Qt::Key_F1); });
    connect(SB_s, &QToolButton::clicked, this, [this] { view_size_menu(this); });
    // The page number is captured by value, so each button keeps its own.
    for (int page = 0; page < ge_page_count; ++page)
        connect(page_buttons[page], &QToolButton::clicked, this, [this, page] { ge_show_page(page); });
    connect(SB_menu_TMP, &QToolButton::clicked, this, [this] { leave_print_mode(); });
    // The selection belongs to the one shared view, so the page showing decides whose buttons
    // follow it.
    connect(IEV_to_crop, &ImageView::selection_changed, this, [this] {
        if (state.current_page == ge_page_edit)
            PanelEditImage->update_edit_selection_buttons();
        else
            PanelScanImage->ge_update_scan_buttons();
    });
    connect(IEV_to_crop, &ImageView::mouse_pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            PanelEditImage->show_view_menu(true);
    });
    state.own_background = IEV_to_crop->background();
    connect(&global_keys(), &GlobalKeys::ge_reapply_layout, this, &TFormGE::ge_reapply_layout);
    connect(&global_keys(), &GlobalKeys::ge_reapply_texts, this, &TFormGE::ge_reapply_texts);
    ge_update_page_buttons();
    PanelScanImage->ge_update_scan_buttons();
}

TFormGE::~TFormGE() = default;

// Brings a folder path to one form, with forward slashes and one slash at the end: "/home/a/../b"
// becomes "/home/b/", and the root stays "/". An empty path stays empty and does not turn into the
// root.
QString TFormGE::folder_of_dir_listbox(const QString &directory)
{
    if (directory.isEmpty())
        return {};
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(directory));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

LBIEMV *TFormGE::ge_archive_list() const
{
    return PanelScanImage->archive_panel().ge_archive_list();
}

// ---- The heartbeat and the keys

int TFormGE::ge_poll_drives()
{
    // Gives 0 when the editor is closed and nothing was polled, 1 after a full step.
    if (!shown)
        return 0;
    if (LBIEMV *archive = ge_archive_list())
        archive->timer_step();
    PanelSave->folder_files().timer_step();
    // The mount list is read from the table only, so the poll never waits for a volume.
    if (drives_to_reread || drives.drives_changed()) {
        // Cleared before the boxes are rebuilt, so a request made during the rebuilding is kept
        // for the next poll.
        drives_to_reread = false;
        PanelSave->create_drive_folder_boxes();
    }
    return 1;
}

void TFormGE::ge_reapply_layout()
{
    ge_apply_hint_setting();
}

void TFormGE::ge_reapply_texts()
{
    ge_apply_texts();
}

void TFormGE::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        handle_global_key(Qt::Key_F1);
    // Accepts all keys, so Qt does not pass them on from this window.
    event->accept();
}

bool TFormGE::eventFilter(QObject *watched, QEvent *event)
{
    const bool frame = watched == this || watched == PanelTop || watched == PanelCaptionMenu
                       || watched == LabelCaption;
    if (frame) {
        // The window is dragged by its top panels.
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                drag_active = true;
                drag_start = mouse->globalPosition().toPoint();
                drag_window_start = pos();
            }
        } else if (event->type() == QEvent::MouseMove && drag_active) {
            // Screen coordinates are used because the window moves under the mouse. With the
            // window at (100, 50), a press at (300, 60) and the mouse now at (340, 80), it goes to
            // (140, 70).
            move(drag_window_start + static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - drag_start);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            drag_active = false;
        }
    } else if (watched == IEV_to_crop && event->type() == QEvent::Wheel) {
        // The wheel event is not taken here, so the view still receives it.
        PanelEditImage->leave_zoom_tool();
    } else if (event->type() == QEvent::KeyPress) {
        // The scan view passes F1 on and keeps every other key to itself.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            handle_global_key(Qt::Key_F1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Showing and closing

void TFormGE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can get further show events while it is open. Running on would save the 1 set below
    // as the old timer_busy, and closing would then leave the timer paused.
    if (shown)
        return;
    // The home view's mosaic pauses while the editor is open.
    saved_busy = timer_busy;
    timer_busy = 1;
    state.view_key.clear();
    state.view_shows_key = false;
    PanelScanImage->archive_panel().show_search_buttons(row_count(photo_list) > 0);
    closing = false;
    state.change_count = 0;
    shown = true;
    album_windows().hide_album_viewer();
}

bool TFormGE::ask_to_drop_changes()
{
    // The question comes up only when some item has changed; true means that closing may go on.
    return !state.set.any_changed() || ask_yes_no(t_byli_proizvedeny_izmeneniya_fajly_ne_zapisany_vse_ravno);
}

// Gives true when the window is closed, or was closed already, and false when the user chose to
// stay.
bool TFormGE::ge_request_close()
{
    if (!isVisible())
        return true;
    // The connection editor that opened the editor may go to the last file written.
    const bool offer_written = open_kind == ge_opened_by_connection_editor && state.files_written > 0;
    // Taken before close(), because clearing the editor sets files_written back to 0.
    const QString written = state.last_file_written;
    close();
    // close() runs closeEvent before it returns, so a window still visible means that the closing
    // was refused.
    if (isVisible())
        return false;
    if (offer_written)
        connect_windows().ask_go_to_written_file(written);
    return true;
}

void TFormGE::closeEvent(QCloseEvent *event)
{
    // Every way of closing, the window manager's too, asks before unwritten pictures are lost.
    if (!closing && !ask_to_drop_changes()) {
        event->ignore();
        return;
    }
    // Set once the closing is agreed, so a further close event does not ask again; showEvent
    // resets it.
    closing = true;
    event->accept();
    QWidget::closeEvent(event);
    finish_close();
}

void TFormGE::finish_close()
{
    const bool was_shown = shown;
    // Cleared first, so that a poll arriving during the clearing leaves the panels alone.
    shown = false;
    ge_clear_all();
    GraphicEditorCloseReceiver *receiver = close_receiver;
    // Forgotten before the call, so a receiver that registers itself again while being told is not
    // wiped out afterwards.
    close_receiver = nullptr;
    if (receiver)
        receiver->graphic_editor_closed(state.change_count);
    if (open_kind == ge_opened_by_main_window || open_kind == ge_opened_by_viewer) {
        shell_windows().show_main_home_view();
        set_timer_mode(2);
    }
    // saved_busy holds a value only if showEvent ran its full course.
    if (was_shown) {
        timer_busy = saved_busy;
        album_windows().show_album_viewer_again();
    }
}

void TFormGE::ge_clear_all()
{
    // The set is emptied first, so the panels and buttons renewed below find no pictures in it.
    // state.change_count is left alone, as finish_close still reports it.
    state.set.clear();
    PanelListOfScan->clear_thumbnails();
    state.files_written = 0;
    PanelEditImage->clear_edits();
    IEV_to_crop->clear();
    IEV_to_crop->deselect();
    PanelPrintPage->clear_page();
    PanelSave->show_current_in_save_view();
    state.view_key.clear();
    state.view_shows_key = false;
    PanelScanImage->archive_panel().clear_list();
    ge_update_page_buttons();
    PanelScanImage->ge_update_scan_buttons();
    PanelListOfScan->show_current_label();
}

void TFormGE::ge_bring_to_front()
{
    // A closed editor is not brought up by this; raising and activating are for a window already
    // open.
    if (!shown)
        return;
    raise();
    activateWindow();
}
