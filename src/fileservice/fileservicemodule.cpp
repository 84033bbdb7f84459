/*
 * Owns the file service window and the batch connector and add-all forms that go with it, and ties
 * them to the rest of the program. The constructor builds the three, hands the window its shared
 * helpers and connects it to the main window, heartbeat, global keys, list widgets and archive
 * events. After that, calls from outside are passed straight on to the window, its connect page or
 * the add-all forms. What is registered by hand has to be taken back in the destructor, while the
 * Qt connections end with their objects.
 */
#include "fileservice/fileservicemodule.h"

#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/startupphoto.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/mainviewrequests.h"
#include "services/globalkeys.h"
#include "services/ondemandforms.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/windows/shellwindows.h"

// The window has to exist first: the batch connector is built on a field of its state, and the
// add-all forms on the connector.
FileServiceModule::FileServiceModule(TFormMain_v3 &main_window, ReferencePanel &reference_panel,
                                     ShellWindows &windows, DriveWatch &drives)
    : window(std::make_unique<TForm_SE_files>(reference_panel))
    , batch_connector(window->state.current_file_path)
    , add_all_forms(batch_connector)
{
    window->batch_connector = &batch_connector;
    window->shared_drives = &drives;
    connect_main_window(main_window);
    register_ensure_routine(add_all_window_number, &add_all_forms);
    connect_heartbeat_and_keys();
    for (LBIEMV *widget : window->list_widgets())
        connect_list_widget_requests(widget, windows);
    connect_archive_events(main_window);
}

FileServiceModule::~FileServiceModule()
{
    // The same number and address as at registration. This comes first, so that nobody can reach
    // the forms through the registry while they are being destroyed.
    unregister_ensure_routine(add_all_window_number, &add_all_forms);
    heartbeat().remove_drive_polling_window(window.get());
    // Destroyed here by hand, while the batch connector the window points to still exists.
    window.reset();
}

void FileServiceModule::connect_main_window(TFormMain_v3 &main_window)
{
    TFormMain_v3 *main = &main_window;
    // The receiver given to each connect call is also its context: Qt drops the connection when
    // that object dies, so the raw pointers captured for it are not used afterwards.
    TForm_SE_files *service = window.get();
    // The custom header of album kind 5 is looked for once, at the main window's first show.
    AlbumSettingsPage *settings = service->settings_page;
    QObject::connect(main, &TFormMain_v3::load_custom_header_picture, settings,
                     [settings] { settings->load_custom_header_picture(); });
    QObject::connect(service, &TForm_SE_files::main_window_shown, main, &TFormMain_v3::show_main_window);
    QObject::connect(service, &TForm_SE_files::main_window_home_on_next_show, main,
                     [main] { main->file_service_home_request = 1; });
    QObject::connect(service, &TForm_SE_files::main_window_repaint, main, [main] { main->repaint(); });
    // The main window's extra switch (F11 then F9) offers the sixth album kind in the file service.
    QObject::connect(main->commands, &MainCommands::full_editors_switched, service,
                     [service](bool on) { service->full_editors_shown = on; });
}

void FileServiceModule::connect_heartbeat_and_keys()
{
    TForm_SE_files *service = window.get();
    heartbeat().add_drive_polling_window(service);
    QObject::connect(&heartbeat(), &Heartbeat::idle_step, service, &TForm_SE_files::lbiemv_timer_step);
    QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, service,
                     &TForm_SE_files::apply_hint_setting_to_lbiemv);
}

// The width is read twice, now and when the splash closes, because it may be set only in between.
// A limit of 0 or less is ignored and keeps the earlier value. The splash must still exist when
// close_splash is emitted, since the lambda reads it through a raw pointer.
void FileServiceModule::follow_splash(TFormLoadProcess &splash)
{
    TForm_SE_files *service = window.get();
    TFormLoadProcess *splash_window = &splash;
    const auto take_splash_width = [service, splash_window] {
        if (splash_window->picture_width_limit > 0)
            service->service_state.startup_photo_width_limit = splash_window->picture_width_limit;
    };
    take_splash_width();
    QObject::connect(&heartbeat(), &Heartbeat::close_splash, service, take_splash_width);
}

void FileServiceModule::connect_archive_events(TFormMain_v3 &main_window)
{
    TForm_SE_files *service = window.get();
    TFormMain_v3 *main = &main_window;
    // The main window's header shows the picture of the album kind the title page offers.
    AlbumSettingsPage *settings = service->settings_page;
    QObject::connect(&main_view_requests(), &MainViewRequests::apply_album_kind, service, [main, settings] {
        // The picture is set before the kind is applied, so the main window applies it with the
        // new header in place.
        main->II_album_kind->set_picture(settings->header_picture(current_album_kind));
        main->apply_album_kind();
    });
    ArchiveEvents *events = &archive_events();
    // After every save of the Album its start-up photo is written too, when its main photo changed.
    QObject::connect(events, &ArchiveEvents::written, service, [service](const VIC2_BASE *archive) {
        // Compared by address: saving another archive object, even one with equal contents, does
        // not write the start-up photo.
        if (archive == &current_archive())
            save_startup_photo(service->service_state);
    });
}

void FileServiceModule::open_file_service(int list, int row, int mode, int page, int flag, const QString &)
{
    window->open_file_service(list, row, mode, page, flag);
}

void FileServiceModule::open_file_service_at(int list, int row, int mode, const QString &)
{
    window->open_file_service_at(list, row, mode);
}

void FileServiceModule::clear_auto_reference_rows()
{
    window->connect_page->clear_auto_ref_list();
}

void FileServiceModule::open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                                     const QString &)
{
    add_all_forms.open_add_all(paths, title, caller);
}

// The window and the add-all forms must share one connector, so both are changed together. The
// window keeps a plain pointer, so the given connector has to outlive its use there.
void FileServiceModule::use_batch_connector(BatchConnector &connector)
{
    window->batch_connector = &connector;
    add_all_forms.use_connector(connector);
}
