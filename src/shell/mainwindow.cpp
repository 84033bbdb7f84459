#include "shell/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include "archive/standardrows.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemvhooks.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/splashprogress.h"
#include "services/messagewindow.h"
#include "services/ondemandforms.h"
#include "services/screenarea.h"
#include "services/shellopen.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindowhooks.h"
#include "shell/mainwindowmosaic.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "storage/archivefiles.h"
#include "storage/archivestream.h"
#include "storage/filekinds.h"

int main_window_width = 0;
int main_window_height = 0;

namespace {

bool prepared_once = false;

void show_for_heartbeat()
{
    if (!FormMain)
        return;
    FormMain->show();
    FormMain->raise();
    FormMain->activateWindow();
    FormMain->repaint();
}

void set_alpha_for_heartbeat(int alpha)
{
    if (!FormMain)
        return;
    FormMain->setWindowOpacity(alpha >= 254 ? 1.0 : alpha / 255.0);
    if (FormMain->isHidden())
        FormMain->show();
    FormMain->repaint();
}

void repaint_for_heartbeat()
{
    if (FormMain)
        FormMain->repaint();
}

void store_main_window_size()
{
    if (!FormMain)
        return;
    main_window_width = FormMain->width();
    main_window_height = FormMain->height();
}

void show_list_for_commands(int index)
{
    if (FormMain)
        FormMain->ShowList(index);
}

void list_button_captions_for_commands()
{
    if (FormMain)
        FormMain->update_list_button_captions();
}

void title_for_commands()
{
    ensure_standard_lists();
    if (FormMain)
        FormMain->update_title();
}

void comment_hint_for_commands(const QString &hint)
{
    if (FormMain)
        FormMain->SB_info->setToolTip(hint);
}

void apply_album_kind_to_main_window()
{
    if (FormMain)
        FormMain->apply_album_kind();
}

} // namespace

// ---- Wiring the controls to their handlers

void TFormMain_v3::connect_controls()
{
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
    for (int i = 0; i < int(II_mosaic.size()); ++i)
        connect(II_mosaic[i], &ImageView::double_clicked, this, [this, i] { mosaic_double_click(i); });

    // The commands (maincommands.h).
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

// ---- What other windows call

void refresh_main_window()
{
    if (FormMain)
        FormMain->refresh();
}

void show_main_window(int show, int refresh)
{
    if (!FormMain)
        return;
    if (!show) {
        FormMain->hide();
        return;
    }
    FormMain->show();
    if (refresh)
        FormMain->refresh();
    else
        FormMain->SB0Click();
}

void show_main_window_refreshed(int show)
{
    show_main_window(show, 1);
}

void hide_main_list()
{
    if (FormMain)
        FormMain->SB0Click();
}

void show_main_home_view()
{
    if (FormMain)
        FormMain->SB0Click();
}

void set_main_window_visible(int visible)
{
    if (!FormMain)
        return;
    FormMain->setVisible(visible != 0);
    FormMain->repaint();
}

void send_main_window_back()
{
    if (FormMain)
        FormMain->lower();
}

void send_main_window_back_unless(int flag)
{
    if (flag == 0)
        send_main_window_back();
}

void main_window_refresh_stub() { }
void main_window_texts_stub() { }
void main_window_after_write_stub() { }
void main_window_display_mode_stub() { }
void main_window_album_stub() { }
void main_window_service_mode_stub() { }
void main_window_questionnaire_stub() { }

bool main_window_open_file(const QString &path)
{
    return shell_open_file(path);
}

// ---- Creation in the start

void main_window_first_tick_preparation()
{
    if (FormMain)
        FormMain->hide();
    detect_small_screen();
    QApplication::setApplicationDisplayName(program_title());
    reset_form_tables();
    enable_all_lists();
    build_substitution_table();
    build_extension_tables();
    if (!prepared_once) {
        prepared_once = true;
        setup_start_tables();
        fade_allowed = 1;
    }
}

void create_main_window()
{
    if (FormMain)
        return;
    FormMain = new TFormMain_v3;
    HeartbeatHooks &hooks = heartbeat_hooks();
    hooks.first_tick_preparation = main_window_first_tick_preparation;
    hooks.show_main_window = show_for_heartbeat;
    hooks.set_main_window_alpha = set_alpha_for_heartbeat;
    hooks.repaint_main_window = repaint_for_heartbeat;
    hooks.close_splash = close_splash;
    hooks.raise_message_window = bring_message_box_to_front;

    ArchiveEvents *events = &archive_events();
    QObject::connect(events, &ArchiveEvents::show_main_home_view, FormMain, &show_main_home_view);
    QObject::connect(events, &ArchiveEvents::apply_album_kind, FormMain, &apply_album_kind_to_main_window);
    QObject::connect(events, &ArchiveEvents::refresh_main_window, FormMain, &refresh_main_window);

    MainWindowLinks links;
    links.window = FormMain;
    links.go_to_row = go_to_row;
    links.show_list = show_list_for_commands;
    links.set_list_button_captions = list_button_captions_for_commands;
    links.refresh_main_window = refresh_main_window;
    links.show_title = title_for_commands;
    links.rebuild_mosaic_sources = run_mosaic_source_rebuild;
    links.set_comment_hint = comment_hint_for_commands;
    install_main_window_links(links);
    install_main_window_size_hook(store_main_window_size);
    install_main_window_mosaic(FormMain);
}

void destroy_main_window()
{
    delete FormMain;
    FormMain = nullptr;
    // A new main window (the tests make one per start) is prepared anew.
    prepared_once = false;
}
