#include "grapheditor/window/geform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>

#include "editing/drives/drivewatch.h"
#include "grapheditor/editing/pictureeditstack.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/popupmenu.h"
#include "shell/commandwindows.h"
#include "shell/openeranswers.h"
#include "shell/windowopener.h"
#include "texts/catalogue_texts.h"

TFormGE::TFormGE(DriveWatch &drives)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint)
    , drives(drives)
{
    setObjectName(QStringLiteral("FormGE"));
    build_controls();
    resize(1000, 700);
    reset_date(condition_date);
    ge_apply_texts();

    connect(SB_exit, &QToolButton::clicked, this, [this] { ge_request_close(); });
    connect(SB_q, &QToolButton::clicked, this, [] { handle_global_key(Qt::Key_F1); });
    connect(SB_s, &QToolButton::clicked, this, [this] { view_size_menu(this); });
    for (int page = 0; page < ge_page_count; ++page)
        connect(page_buttons[page], &QToolButton::clicked, this, [this, page] { ge_show_page(page); });
    connect(SB_menu_TMP, &QToolButton::clicked, this, [this] { leave_print_mode(); });
    connect(SB_get_file, &QToolButton::clicked, this, [this] { SB_get_fileClick(); });
    connect(SB_del_from_list, &QToolButton::clicked, this, [this] { SB_del_from_listClick(); });
    // The print page that takes pictures of the set is not built yet.
    connect(SB_add_to_print, &QToolButton::clicked, this, [] { report_window_not_built(t_pechat); });
    connect(IEMV_scan_list, &QListWidget::currentRowChanged, this,
            [this](int row) { IEMV_scan_listImageSelect(row); });
    connect(IEMV_scan_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (set.valid(set.current))
            window_opener().show_small_view_bitmap(IEV_to_crop);
    });
    connect(SB_Make_a_rectangular_selection, &QToolButton::clicked, this,
            [this] { SB_Make_a_rectangular_selectionClick(); });
    connect(SB_add_to_set, &QToolButton::clicked, this, [this] { SB_add_to_setClick(); });
    connect(SB_Deselect, &QToolButton::clicked, this, [this] { SB_DeselectClick(); });
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { IEV_to_crop->set_zoom(100); });
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { IEV_to_crop->fit(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { zoom_view_by_mode(IEV_to_crop, 4); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { zoom_view_by_mode(IEV_to_crop, 3); });
    connect(IEV_to_crop, &ImageView::selection_changed, this, [this] {
        if (current_page == ge_page_edit)
            update_edit_selection_buttons();
        else
            ge_update_scan_buttons();
    });
    connect(IEV_to_crop, &ImageView::mouse_pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            show_view_menu(true);
    });
    own_background = IEV_to_crop->background();
    connect(SB_by_date, &QToolButton::clicked, this, [this] { SB_by_dateClick(); });
    connect(SB_all_photos, &QToolButton::clicked, this, [this] { SB_all_photosClick(); });
    connect(SB_add_from_archive, &QToolButton::clicked, this, [this] { SB_add_from_archiveClick(); });
    connect(&global_keys(), &GlobalKeys::ge_reapply_layout, this, &TFormGE::ge_reapply_layout);
    connect(&global_keys(), &GlobalKeys::ge_reapply_texts, this, &TFormGE::ge_reapply_texts);
    ge_update_page_buttons();
    ge_update_scan_buttons();
}

TFormGE::~TFormGE()
{
    delete ge_archive_list;
}

QString TFormGE::folder_of_dir_listbox(const QString &directory)
{
    if (directory.isEmpty())
        return {};
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(directory));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// ---- The heartbeat and the keys

int TFormGE::ge_poll_drives()
{
    if (!shown)
        return 0;
    if (ge_archive_list)
        ge_archive_list->timer_step();
    // The mount list is read from the table only, so the poll never waits for a volume.
    if (drives_to_reread || drives.drives_changed())
        drives_to_reread = false;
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
    event->accept();
}

bool TFormGE::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == IEMV_scan_list->viewport() && set_list_event(event))
        return true;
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
            move(drag_window_start + static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - drag_start);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            drag_active = false;
        }
    } else if (watched == IEV_to_crop && event->type() == QEvent::Wheel) {
        leave_zoom_tool();
    } else if (event->type() == QEvent::KeyPress) {
        // The views pass F1 on and keep every other key to themselves.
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
    if (shown)
        return;
    // The home view's mosaic pauses while the editor is open.
    saved_busy = timer_busy;
    timer_busy = 1;
    view_key.clear();
    view_shows_key = false;
    PanelArchiveFiles->setVisible(row_count(photo_list) > 0);
    closing = false;
    change_count = 0;
    shown = true;
}

bool TFormGE::ask_to_drop_changes()
{
    return !set.any_changed() || ask_yes_no(t_byli_proizvedeny_izmeneniya_fajly_ne_zapisany_vse_ravno);
}

bool TFormGE::ge_request_close()
{
    if (!isVisible())
        return true;
    close();
    return !isVisible();
}

void TFormGE::closeEvent(QCloseEvent *event)
{
    // Every way of closing, the window manager's too, asks before unwritten pictures are lost.
    if (!closing && !ask_to_drop_changes()) {
        event->ignore();
        return;
    }
    closing = true;
    event->accept();
    QWidget::closeEvent(event);
    finish_close();
}

void TFormGE::finish_close()
{
    const bool was_shown = shown;
    shown = false;
    ge_clear_all();
    GraphicEditorCloseReceiver *receiver = close_receiver;
    close_receiver = nullptr;
    if (receiver)
        receiver->graphic_editor_closed(change_count);
    if (open_kind == ge_opened_by_main_window || open_kind == ge_opened_by_viewer) {
        window_opener().show_main_home_view();
        set_timer_mode(2);
    }
    if (was_shown)
        timer_busy = saved_busy;
}

void TFormGE::ge_clear_all()
{
    set.clear();
    {
        const QSignalBlocker blocker(IEMV_scan_list);
        IEMV_scan_list->clear();
    }
    files_written = 0;
    edit_stack->clear();
    edit_page_flag = false;
    oval_flag = false;
    IEV_to_crop->clear();
    IEV_to_crop->deselect();
    view_key.clear();
    view_shows_key = false;
    if (ge_archive_list)
        ge_archive_list->clear();
    ge_update_page_buttons();
    ge_update_scan_buttons();
    show_current_label();
}

void TFormGE::ge_bring_to_front()
{
    if (!shown)
        return;
    raise();
    activateWindow();
}
