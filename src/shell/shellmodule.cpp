/*
 * Holds the viewers that serve the main window and answers requests for them, mostly by passing a
 * call on to the window or function that does the work. The constructor makes the viewers, wires
 * their signals to the main window and registers find_form, so that the search window can be made
 * later by its number. find_open asks for that creation, which reaches make_find_window through
 * FindOnDemand. The main window, the media window and the start archive are borrowed, so they must
 * stay alive as long as the module is in use.
 */
#include "shell/shellmodule.h"

#include "imageviews/lbiemv/lbiemv.h"
#include "model/splashprogress.h"
#include "services/globalkeys.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/media/mediaopening.h"
#include "shell/media/webaddress.h"
#include "shell/memorabledates/memorabledateswindow.h"
#include "shell/quickviewer.h"
#include "shell/search/findentries.h"
#include "shell/search/findwindow.h"
#include "shell/slideshow/slideshow.h"
#include "shell/smallinfowindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "model/mainselection.h"

ShellModule::ShellModule(TFormMain_v3 &main_window, MediaWindow &media, StartArchive &start_archive)
    : main_window(main_window)
{
    small_view = std::make_unique<TFormSmallView>();
    small_view->media_window = &media;
    splash_step();
    small_info = std::make_unique<TFormSmallInfo4>();
    memorable_dates = std::make_unique<TFormZD4>();
    viewer = std::make_unique<TFormVP_24>();
    viewer->media_window = &media;
    viewer->start_archive = &start_archive;
    // The window is also the context object of the connections below, so Qt drops them when it is
    // destroyed.
    TFormMain_v3 *window = &main_window;
    // The one value of the signal fills both arguments of show_main_window.
    QObject::connect(viewer.get(), &TFormVP_24::main_window_wanted, window,
                     [window](int show) { window->show_main_window(show, show); });
    // Read once and kept by the two slots below, so commands must be set before the module is
    // made.
    MainCommands *commands = main_window.commands;
    QObject::connect(memorable_dates.get(), &TFormZD4::help_requested, window,
                     [commands] { commands->show_program_help(); });
    QObject::connect(memorable_dates.get(), &TFormZD4::web_sites_requested, window,
                     [commands] { commands->web_sites_command(); });
    // What is registered is the address of the find_form member; the search window itself waits
    // for its first use.
    register_ensure_routine(TFormFind_3::window_number, &find_form);
    slide_show = std::make_unique<SlideShow>();
}

ShellModule::~ShellModule()
{
    // find_form is destroyed after this body, so its registration has to go first.
    unregister_ensure_routine(TFormFind_3::window_number, &find_form);
}

// May be called again once the window exists: it then returns 1 and leaves the connections as they
// are. 0 means that the window could not be made.
int ShellModule::make_find_window()
{
    // Noted before ensure_find_form, because afterwards a new window could not be told from an
    // earlier one.
    const bool made = !find;
    if (!ensure_find_form(find))
        return 0;
    if (made) {
        // Its result view loads thumbnails on the idle ticks, follows F11 and opens the viewers.
        LBIEMV *view = find->result_view;
        // Connected on the creating call alone; a second connection would run timer_step twice for
        // one idle step.
        QObject::connect(&heartbeat(), &Heartbeat::idle_step, view, &LBIEMV::timer_step);
        QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, view,
                         &LBIEMV::apply_hint_setting);
        connect_list_widget_requests(view, *this);
    }
    return 1;
}

void ShellModule::show_main_home_view()
{
    main_window.show_main_home_view();
}

void ShellModule::go_to_row(int list, int row)
{
    main_window.go_to_row(list, row);
}

void ShellModule::show_list(int list)
{
    main_window.ShowList(list);
}

void ShellModule::show_small_view(int photo_row)
{
    small_view->show_photo_row(photo_row, 0);
}

void ShellModule::show_small_view_row(int list, int row)
{
    small_view->show_small_view_row(list, row);
}

void ShellModule::show_small_view_file(const QString &path, int kind)
{
    small_view->show_small_view_file(path, kind);
}

void ShellModule::show_small_view_set(const LIST_BOX &rows, int start, int page)
{
    small_view->show_set(rows, start, page);
}

void ShellModule::show_small_view_bitmap(const ImageView *view)
{
    small_view->show_bitmap(view);
}

void ShellModule::hide_small_view_buttons()
{
    small_view->bare = 1;
}

void ShellModule::close_small_view()
{
    small_view->close_view();
}

void ShellModule::show_small_info(int list, int row)
{
    small_info->show_small_info(list, row);
}

void ShellModule::find_open(int owner, int scope, int mode, int list, LIST_BOX &set,
                            SearchResultReceiver *receiver, const QString &text, const QString &caption)
{
    // Creation is requested while there is no window yet, and a result of 0 ends the request
    // quietly.
    if (!find && !create_form_on_demand(TFormFind_3::window_number))
        return;
    // The pointer is tested again, as it decides whether there is a window to open, whatever the
    // creation call answered.
    if (find)
        find->find_open(owner, scope, mode, list, set, receiver, text, caption);
}

bool ShellModule::show_memorable_dates(int mode, const QString &)
{
    // Both conditions are needed: an answer of 1 with goto_reference.list at 0 still gives false.
    return memorable_dates->show_memorable_dates(mode) == 1 && goto_reference.list > 0;
}

void ShellModule::view_all_files(const LIST_BOX &set, const QString &)
{
    viewer->view_all_files(set);
}

void ShellModule::view_row_files(int list, int row, const QString &)
{
    viewer->view_row_files(list, row);
}

void ShellModule::view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                                  GoToReferenceReceiver *go_to)
{
    viewer->view_set_at_row(set, list, row, title, go_to);
}

void ShellModule::start_slide_show_for_row(int list, int row, int mode, const QString &)
{
    slide_show->start_slide_show_for_row(list, row, mode);
}

void ShellModule::show_program_help()
{
    // The same command that the help signal of the memorable dates window reaches.
    main_window.commands->show_program_help();
}

int ShellModule::play_media_file(const QString &path)
{
    // The leading :: picks the free function; the plain name would find this method and call
    // itself without end.
    return ::play_media_file(path);
}

int ShellModule::open_web_address(const QString &address)
{
    // Qualified for the same reason as in play_media_file.
    return ::open_web_address(address);
}
