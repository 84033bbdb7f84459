/*
 * Joins the main window's controls, command object and home mosaic to their handlers, and gives
 * the heartbeat and other windows entry points for showing, fading and refreshing the window.
 * Clicks run from a control's signal to a handler of this class; what the command object needs
 * comes back as signals that refresh lists, titles or the mosaic. One flag spans the time from the
 * early show to the heartbeat's show, holding back the title and the first-show work. Layout and
 * rebuild requests have no effect until the mosaic is installed.
 */
#include "shell/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include "archive/standardrows.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "services/ondemandforms.h"
#include "services/screenarea.h"
#include "shell/heartbeat.h"
#include "shell/paintedwait.h"
#include "shell/homemosaic.h"
#include "shell/maincommands.h"
#include "shell/startarchive.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivestream.h"
#include "storage/filekinds.h"

// ---- Wiring the controls to their handlers

void TFormMain_v3::connect_controls()
{
    // The position in the returned list is the number the handler gets, captured by value for each
    // button; reordering the list changes what each button asks for.
    const auto buttons = list_buttons();
    for (int i = 0; i < int(buttons.size()); ++i)
        connect(buttons[i], &QToolButton::clicked, this, [this, i] { ListButtonClick(i); });
    connect(SB0, &QToolButton::clicked, this, [this] { SB0Click(); });
    connect(SB_view_idx, &QToolButton::clicked, this, [this] { SB_view_idxClick(); });
    connect(SB_ref_doc, &QToolButton::clicked, this, [this] { SB_ref_docClick(); });
    connect(SB_SLIDE_SHOW, &QToolButton::clicked, this, [this] { SB_SLIDE_SHOWClick(); });
    connect(SB_album_tmp, &QToolButton::clicked, this, [this] { SB_album_tmpClick(); });
    connect(SB_ref, &QToolButton::clicked, this, [this] { SB_refClick(); });
    connect(SB_no_ref, &QToolButton::clicked, this, [this] { SB_refClick(); });
    for (int i = 0; i < int(SBL.size()); ++i)
        connect(SBL[i], &QToolButton::clicked, this, [this, i] { SBL_Click(i); });
    connect(SB_goto_line, &QToolButton::clicked, this, [this] { SB_goto_lineClick(); });
    connect(SB_view_ref, &QToolButton::clicked, this, [this] { SB_view_refClick(); });
    connect(SB_SORT_LIST, &QToolButton::clicked, this, [this] { SB_SORT_LISTClick(); });
    connect(SB_SORT_LIST_EDIT, &QToolButton::clicked, this, [this] { SB_SORT_LIST_EDITClick(); });
    connect(SB_SORT_REF, &QToolButton::clicked, this, [this] { SB_SORT_REFClick(); });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this](int, int) { Splitter2Moved(); });
    connect(IEV_lst, &ImageView::double_clicked, this, [this] { SB_view_idxClick(); });
    connect(IEV_main, &ImageView::double_clicked, this, [this] { IEV_mainDblClick(); });

    // The commands (maincommands.h); the mosaic's views tell the mosaic of double clicks.
    connect(SB_EDIT, &QToolButton::clicked, this, [this] { SB_EDITClick(); });
    connect(SB_top_EDIT, &QToolButton::clicked, this, [this] { SB_top_EDITClick(); });
    connect(SB_all_photo, &QToolButton::clicked, this, [this] { SB_all_photoClick(); });
    connect(SB_next_functions, &QToolButton::clicked, this, [this] { SB_next_functionsClick(); });
    connect(SB_all_lists, &QToolButton::clicked, this, [this] { SB_all_listsClick(); });
    connect(SB_info, &QToolButton::clicked, this, [this] { SB_infoClick(); });
    connect(SB_Help, &QToolButton::clicked, this, [this] { SB_HelpClick(); });
    connect(SB_Exit, &QToolButton::clicked, this, [this] { SB_ExitClick(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SB_screensize, &QToolButton::clicked, this, [this] { SB_screensizeClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SB_total_1, &QToolButton::clicked, this, [this] { SB_total_1Click(); });
    connect(SB_EDIT_ref, &QToolButton::clicked, this, [this] { SB_EDIT_refClick(); });

    // Double clicks on the row's title (renaming), the archive's title and the album-kind
    // picture; the list widgets follow their panels' sizes themselves.
    for (QWidget *control : {static_cast<QWidget *>(LL_name_idx), static_cast<QWidget *>(LL_title),
                             static_cast<QWidget *>(II_album_kind), static_cast<QWidget *>(Panel1),
                             static_cast<QWidget *>(LL_date), static_cast<QWidget *>(PP_IEMV_REF),
                             static_cast<QWidget *>(PP_obj_list), static_cast<QWidget *>(IEV_main),
                             static_cast<QWidget *>(IEV_main_photo)})
        control->installEventFilter(this);
}

void TFormMain_v3::connect_commands()
{
    // With both objects on the GUI thread these slots run inside the emit: after a renaming, the
    // standard lists and the title are dealt with before edit_archive_title_command goes on to
    // send the comment hint.
    connect(commands, &MainCommands::set_list_button_captions, this,
            &TFormMain_v3::update_list_button_captions);
    connect(commands, &MainCommands::refresh_main_window, this, &TFormMain_v3::refresh);
    connect(commands, &MainCommands::show_title, this, [this] {
        ensure_standard_lists();
        update_title();
    });
    // The rebuild lays the mosaic out itself, so no separate layout request is needed.
    connect(commands, &MainCommands::rebuild_mosaic_sources, this, &TFormMain_v3::run_mosaic_source_rebuild);
    connect(commands, &MainCommands::set_comment_hint, SB_info, &QToolButton::setToolTip);
    // The title bar follows the program's title, which names the Album (a new Album's title is
    // chosen after the first show); while the first read is awaited it names no Album yet.
    connect(qApp, &QGuiApplication::applicationDisplayNameChanged, this, [this] {
        if (!waiting_for_read)
            setWindowTitle(QGuiApplication::applicationDisplayName());
    });
}

// ---- The home mosaic

void TFormMain_v3::install_mosaic()
{
    // Position i must hold a panel and the view inside it, since the mosaic pairs them by index.
    // The strip PP_SPH becomes the mosaic's parent and so deletes it.
    QList<QWidget *> panels;
    QList<ImageView *> views;
    for (int i = 0; i < mosaic_slot_count; ++i) {
        panels << PP_mosaic[i];
        views << II_mosaic[i];
    }
    // The spacer BB_1 is never shown; its width is the gap between the pictures.
    mosaic = new HomeMosaic(PP_SPH, panels, views, BB_1 ? BB_1->minimumWidth() : 0);
    // The mosaic's constructor sends no such signal, so the button keeps its visibility until
    // background creation is first set on or off.
    connect(mosaic, &HomeMosaic::background_creation_changed, SpeedButton1, &QToolButton::setVisible);
    connect(mosaic, &HomeMosaic::photo_double_clicked, this,
            [](int row) { shell_windows().show_small_view(row); });
}

void TFormMain_v3::run_mosaic_layout()
{
    if (mosaic)
        mosaic->lay_out();
}

void TFormMain_v3::run_mosaic_source_rebuild()
{
    if (mosaic)
        mosaic->rebuild_sources();
}

bool TFormMain_v3::take_file_service_home_request()
{
    // Read and cleared in one go, so a request is answered with true once; a second call gives
    // false until it is set again.
    const bool asked = file_service_home_request != 0;
    file_service_home_request = 0;
    return asked;
}

// ---- What the heartbeat and other windows ask

void TFormMain_v3::show_before_read()
{
    // Raised before show(), so that whatever the show sets off already finds the window waiting.
    waiting_for_read = true;
    show();
    raise();
    activateWindow();
    wait_until_painted(this);
}

void TFormMain_v3::show_for_heartbeat()
{
    // The work of the first show that needs the archive was held back while it was read.
    if (waiting_for_read) {
        // Lowered first, so FormShow no longer finds the window waiting. It is called by hand only
        // when the window is already visible, because show() below then brings no new show event;
        // a hidden window gets one there.
        waiting_for_read = false;
        if (isVisible())
            FormShow();
    }
    show();
    raise();
    activateWindow();
    repaint();
}

void TFormMain_v3::set_alpha_for_heartbeat(int alpha)
{
    // Alpha runs from 0 to 255: 51 gives 0.2, while 254 and 255 both give full opacity. It is set
    // before show(), so a hidden window does not first appear at its old opacity.
    setWindowOpacity(alpha >= 254 ? 1.0 : alpha / 255.0);
    if (isHidden())
        show();
    // Painted with the next pass of the message loop: a step of the fade does not wait for it.
    update();
}

void TFormMain_v3::lbiemv_timer_step()
{
    // By pointer: a step may end the window's widgets.
    for (LBIEMV *widget : {list_widget, reference_widget})
        if (widget)
            widget->timer_step();
}

void TFormMain_v3::apply_hint_setting_to_lbiemv()
{
    for (LBIEMV *widget : {list_widget, reference_widget})
        if (widget)
            widget->apply_hint_setting();
}

void TFormMain_v3::show_main_window(int show, int refresh)
{
    if (!show) {
        hide();
        return;
    }
    // The parameters hide the members of the same name, hence the qualified calls. With refresh 0
    // the window goes through SB0's click instead of a refresh.
    QWidget::show();
    if (refresh)
        this->refresh();
    else
        SB0Click();
}

void TFormMain_v3::show_main_home_view()
{
    SB0Click();
}

void TFormMain_v3::send_main_window_back()
{
    lower();
}

void TFormMain_v3::remember_size()
{
    // Qt's width and height leave out the window frame, so the remembered size does too.
    main_window_width = width();
    main_window_height = height();
}

void main_window_refresh_stub() { }
void main_window_texts_stub() { }
void main_window_after_write_stub() { }
void main_window_display_mode_stub() { }
void main_window_album_stub() { }
void main_window_service_mode_stub() { }
void main_window_questionnaire_stub() { }

// ---- The first tick

void TFormMain_v3::first_tick_preparation()
{
    hide();
    detect_small_screen();
    // A changed name reaches the connection made in connect_commands, which copies it to the title
    // bar unless the first read is still awaited.
    QApplication::setApplicationDisplayName(program_title());
    reset_form_tables();
    enable_all_lists();
    build_substitution_table();
    build_extension_tables();
    // The steps above run on every call, but fading is allowed only at the first, so a later call
    // does not turn it back on once it was switched off.
    if (!prepared_once) {
        prepared_once = true;
        heartbeat().fade_allowed = 1;
    }
}
