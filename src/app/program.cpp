#include "app/program.h"

#include <QApplication>
#include <QToolButton>

#include "albums/albumsmodule.h"
#include "app/albumhold.h"
#include "app/programpictures.h"
#include "archive/archivelisteners.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/commenteditor/editcommentform.h"
#include "connect/connectmodule.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "fileservice/fileservicemodule.h"
#include "grapheditor/grapheditormodule.h"
#include "listedit/listeditmodule.h"
#include "listedit/referencepanel/setreferencepanel.h"
#include "imageviews/controlpictures.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailset.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/mainviewrequests.h"
#include "model/splashprogress.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/messagewindow.h"
#include "services/ondemandforms.h"
#include "services/screenarea.h"
#include "services/screenuserinterface.h"
#include "services/sharedservices.h"
#include "services/sharedservicewindows.h"
#include "shell/commandwindows.h"
#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/media/mediaopening.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "shell/media/webaddress.h"
#include "shell/quickviewer.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/viewerfilekind.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/heapmerging.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

namespace {

// The program built and not yet taken down: the interfaces it installs are program-wide, so
// only one may live at a time.
Program *built_program = nullptr;

} // namespace

// ---- The parts of the program that answer the interfaces

// The preview's media: the recently used references of the model and the media window's
// playback.
class ProgramItemMedia final : public ItemMedia
{
public:
    void add_recent_reference(int list, int row) override { ::add_recent_reference(list, row); }
    void play_row_media_in_bevel(int sound, QWidget *frame, QWidget *control, int list, int row) override
    {
        ::play_row_media_in_bevel(sound, frame, control, list, row);
    }
};

// The sound companion of a connected photo plays on the program's media playback.
class ProgramCompanionSound final : public CompanionSoundPlayer
{
public:
    int play_sound_file(const QString &path) override { return ::play_sound_file(path); }
    void stop_media() override { ::stop_media(); }
};

// EXIF information is shown in the comment editor, read-only with its menu bar shown.
class ProgramInfoLines final : public InfoLinesViewer
{
public:
    void show_lines_read_only(const VIC2_COMMENT &lines, const QString &caption) override
    {
        VIC2_COMMENT copy = lines;
        connect_windows().edit_text_lines_ex(copy, caption, comment_mode_edit, 1, 1);
    }
};

// The shared thumbnail set's loading, one step per idle tick.
class ProgramThumbnailLoading final : public ThumbnailLoading
{
public:
    bool continue_thumbnail_loading() override { return ::continue_thumbnail_loading(); }
};

// An access code typed at start is entered as in the coding window.
class ProgramStartCodeEntry final : public StartCodeEntry
{
public:
    bool enter_access_code(const QString &code) override { return enter_access_code_text(code); }
};

class Program::Parts
{
public:
    // The mount list the heartbeat's drive polls share, read from the system's mount table.
    SystemMountTable system_mounts;
    DriveWatch drive_watch{system_mounts};

    // The services' shared windows; they go last, after every window that may still ask them.
    SharedServiceWindows shared_windows;
    ProgramItemMedia item_media;
    ProgramThumbnailLoading thumbnail_loading;
    ProgramCompanionSound companion_sound;
    ProgramInfoLines info_lines;
    // The check values of access codes come from the key the code gives.
    AccessCodeKeyChecks access_code_checks;
    ProgramStartCodeEntry start_code_entry;
    // The reference panel the file service and the connection editor host; its small information
    // window is the shell's. Made with the shell's module.
    std::unique_ptr<SetReferencePanel> reference_panel;
    // Every window of the program opens, and stays, inside the screen's work area.
    WorkAreaKeeper work_area_keeper;
};

// ---- Building

Program::Program()
    : parts(std::make_unique<Parts>())
{
}

std::unique_ptr<Program> build_program(const QStringList &arguments)
{
    Q_ASSERT(!built_program);
    std::unique_ptr<Program> program(new Program);
    program->build_first_show(arguments);
    program->make_parts();
    return program;
}

std::unique_ptr<Program> build_program_for_start(const QStringList &arguments)
{
    Q_ASSERT(!built_program);
    std::unique_ptr<Program> program(new Program);
    program->build_first_show(arguments);
    // Connected after the main window's own show before the read: the window is painted first.
    Program *built = program.get();
    const auto make_parts_once = [built] {
        if (!built->parts_made())
            built->make_parts();
    };
    QObject::connect(&heartbeat(), &Heartbeat::show_before_read, built->start.get(), make_parts_once);
    return program;
}

// What the first show needs: the start and splash windows, the shared windows, the main window,
// the media window and the viewers, connected to the heartbeat and the lower layers.
void Program::build_first_show(const QStringList &arguments)
{
    built_program = this;
    // Long listings free hundreds of thousands of small blocks: they are merged as they go.
    merge_small_blocks_when_freed();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(&parts->work_area_keeper);

    // The windows in their fixed order: the start window first (it fixes the Album folder from
    // the arguments), then the splash, the wait and message windows, the main window, the media
    // window and the viewers.
    start = std::make_unique<TFormStart>(arguments);
    splash = std::make_unique<TFormLoadProcess>();
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    install_shared_services(parts->shared_windows);
    install_archive_listeners();
    // The lower layers' start-up progress shows on the splash window.
    ScreenUserInterface &ui = screen_user_interface();
    QObject::connect(&ui, &ScreenUserInterface::splash_bars_set, splash.get(),
                     &TFormLoadProcess::update_splash_progress);
    QObject::connect(&ui, &ScreenUserInterface::splash_stepped, splash.get(), &TFormLoadProcess::splash_step);
    splash_step(); // the message window's creation
    make_main_window();
    make_media_window(); // previews, F5 and the storage stops play through it from now on
    make_viewers(); // double clicks in the lists show here from now on

    connect_heartbeat();
    connect_list_widgets();
    install_lower_hooks();
}

// The parts: each part's module with its windows, installed as the windows of its part and
// connected.
void Program::make_parts()
{
    // The reference panel the file service and the connection editor host.
    parts->reference_panel = std::make_unique<SetReferencePanel>(*shell);
    make_file_service();
    make_list_edit();
    make_connect_part();
    make_albums();
    make_graphic_editor();
    install_windows();

    connect_parts_to_heartbeat();
    connect_keys();
    install_part_hooks();
}

bool Program::parts_made() const
{
    return graphic_editor != nullptr;
}

void Program::make_main_window()
{
    main = std::make_unique<TFormMain_v3>();
    main->commands->start = &start->start_archive;
}

void Program::make_media_window()
{
    media = std::make_unique<MediaWindow>();
    sound_device();
    install_item_media(&parts->item_media);
    splash_step();
}

void Program::make_viewers()
{
    shell = std::make_unique<ShellModule>(*main, *media, start->start_archive);
    install_shell_windows(shell.get());
}

void Program::make_file_service()
{
    file_service = std::make_unique<FileServiceModule>(*main, *parts->reference_panel, *shell, parts->drive_watch);
}

void Program::make_list_edit()
{
    list_edit = std::make_unique<ListEditModule>(*main);
}

void Program::make_connect_part()
{
    // The list editor's changes of the lists empty the file service's list of rows that get
    // references on connecting.
    FileServiceModule *service = file_service.get();
    QObject::connect(list_edit.get(), &ListEditModule::auto_reference_rows_outdated, main.get(),
                     [service] { service->clear_auto_reference_rows(); });
    connect_part = std::make_unique<ConnectModule>(*main, parts->drive_watch, *parts->reference_panel);
    // The batch connect dialog attaches files as the connection editor does, wherever it opens;
    // the file service keeps its current file and its row chooser.
    connect_part->share_batch_connector(file_service->own_batch_connector());
    file_service->use_batch_connector(connect_part->batch_connector());
}

void Program::make_albums()
{
    albums = std::make_unique<AlbumsModule>(*main);
}

void Program::make_graphic_editor()
{
    graphic_editor = std::make_unique<GraphicEditorModule>(parts->drive_watch);
}

// Each part's module answers the windows of its part from now on.
void Program::install_windows()
{
    install_file_service_windows(file_service.get());
    install_list_edit_windows(list_edit.get());
    install_connect_windows(connect_part.get());
    install_album_windows(albums.get());
    install_graphic_editor_windows(graphic_editor.get());
}

void Program::connect_heartbeat()
{
    Heartbeat &beat = heartbeat();
    TFormMain_v3 *window = main.get();
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, window,
                     &TFormMain_v3::first_tick_preparation);
    StartArchive *start_archive = &start->start_archive;
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, start.get(),
                     [start_archive] { start_archive->setup_start_tables(); });
    // The Album read gets the program's standard pictures it lacks; one whose access code must
    // come first is asked for it, and without it the program ends before it shows the Album.
    start_archive->program_pictures_folder = program_pictures_folder();
    start_archive->code_entry = &parts->start_code_entry;
    TFormLoadProcess *splash_window = splash.get();
    const auto load = [start_archive, window, splash_window] {
        start_archive->load_start_archive();
        if (!start_archive->ended_without_album)
            return;
        stop_main_timer();
        window->hide();
        splash_window->close_splash();
        close_archive_on_exit(2);
    };
    QObject::connect(&beat, &Heartbeat::load_start_archive, start.get(), load);
    // While the first read fills its fresh archive, the main window shown before it answers.
    QObject::connect(&storage_window_requests(), &StorageWindowRequests::reading_step, start.get(),
                     [start_archive] { start_archive->take_turn_while_reading(); });
    QObject::connect(&beat, &Heartbeat::show_before_read, window, &TFormMain_v3::show_before_read);
    QObject::connect(&beat, &Heartbeat::show_main_window, window, &TFormMain_v3::show_for_heartbeat);
    // The first show asks a new Album's title and kind; the Album is written right after.
    QObject::connect(&beat, &Heartbeat::show_main_window, start.get(),
                     [start_archive] { start_archive->write_new_archive(); });
    QObject::connect(&beat, &Heartbeat::set_main_window_alpha, window,
                     &TFormMain_v3::set_alpha_for_heartbeat);
    QObject::connect(&beat, &Heartbeat::repaint_requested, window, [window] { window->repaint(); });
    QObject::connect(&beat, &Heartbeat::close_splash, splash.get(), &TFormLoadProcess::close_splash);
    QObject::connect(&beat, &Heartbeat::raise_message_window, window, &bring_message_box_to_front);
    QObject::connect(&beat, &Heartbeat::rotate_mosaic, window, [window] {
        if (window->mosaic)
            window->mosaic->rotate();
    });
    TFormVP_24 *photo_viewer = shell->viewer.get();
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, photo_viewer, &TFormVP_24::prepare_viewer_layout);
    // The idle work loads thumbnails of the shared set and of the list widgets.
    QObject::connect(&beat, &Heartbeat::idle_step, window, &TFormMain_v3::lbiemv_timer_step);
    QObject::connect(&beat, &Heartbeat::idle_step, photo_viewer, [photo_viewer] {
        if (photo_viewer->reference_widget)
            photo_viewer->reference_widget->timer_step();
    });
    beat.set_thumbnail_loading(&parts->thumbnail_loading);
}

void Program::connect_parts_to_heartbeat()
{
    Heartbeat &beat = heartbeat();
    file_service->follow_splash(*splash); // after the splash's own close (connect_heartbeat)
    // The drive polls in their order: the file service's (added with its window), the
    // connection editor's, then the graphic editor's.
    beat.add_drive_polling_window(connect_part->drive_polling_window());
    beat.add_drive_polling_window(graphic_editor->drive_polling_window());
}

void Program::connect_keys()
{
    GlobalKeys &keys = global_keys();
    TFormMain_v3 *window = main.get();
    QObject::connect(&keys, &GlobalKeys::stop_media, window, &stop_media);
    QObject::connect(&keys, &GlobalKeys::apply_hint_setting_to_all_lbiemv, window,
                     &TFormMain_v3::apply_hint_setting_to_lbiemv);
    TFormVP_24 *photo_viewer = shell->viewer.get();
    QObject::connect(&keys, &GlobalKeys::apply_hint_setting_to_all_lbiemv, photo_viewer, [photo_viewer] {
        if (photo_viewer->reference_widget)
            photo_viewer->reference_widget->apply_hint_setting();
    });
    QObject::connect(&keys, &GlobalKeys::apply_viewer_hint_mode, photo_viewer,
                     &TFormVP_24::apply_viewer_hint_mode);
    QObject::connect(&keys, &GlobalKeys::main_window_display_mode_stub, window,
                     &main_window_display_mode_stub);
    QObject::connect(&keys, &GlobalKeys::main_window_texts_stub, window, &main_window_texts_stub);
    ConnectModule *connection_editor = connect_part.get();
    QObject::connect(&keys, &GlobalKeys::apply_hints_to_connection_editor, window,
                     [connection_editor] { connection_editor->apply_hint_setting(); });
}

void Program::connect_list_widgets()
{
    for (LBIEMV *widget : {main->list_widget, main->reference_widget})
        connect_list_widget_requests(widget, *shell);
}

void Program::install_lower_hooks()
{
    // What the model asks of the main window.
    MainViewRequests *view_requests = &main_view_requests();
    TFormMain_v3 *window = main.get();
    ShellModule *viewers = shell.get();
    QObject::connect(view_requests, &MainViewRequests::show_main_home_view, window,
                     [viewers] { viewers->show_main_home_view(); });
    // What storage asks of the windows.
    StorageWindowRequests *requests = &storage_window_requests();
    QObject::connect(requests, &StorageWindowRequests::refresh_main_window, window, &TFormMain_v3::refresh);
    QObject::connect(requests, &StorageWindowRequests::close_small_view, viewers->small_view.get(),
                     [viewers] { viewers->close_small_view(); });
    QObject::connect(requests, &StorageWindowRequests::stop_all_playback, window, &stop_all_playback);
    QObject::connect(requests, &StorageWindowRequests::stop_media, window, &stop_media);
    install_file_kind_probe(&viewer_file_kind_probe());
    install_companion_sound_player(&parts->companion_sound);
    QObject::connect(&screen_placement(), &ScreenPlacement::main_window_placed, window,
                     &TFormMain_v3::remember_size);
}

// What the lower layers ask of the parts.
void Program::install_part_hooks()
{
    TFormMain_v3 *window = main.get();
    StorageWindowRequests *requests = &storage_window_requests();
    // Storage's operations open the connection editor on a row they name.
    ConnectModule *connection = connect_part.get();
    QObject::connect(requests, &StorageWindowRequests::open_connection_editor_at, window,
                     [connection](int list, int row) {
                         connection->open_connection_editor_at(list, row, t_polnyj_redaktor_podklyucheniya_fajlov);
                     });
    QObject::connect(requests, &StorageWindowRequests::restore_history_folder, window,
                     [connection] { connection->restore_history_folder(); });
    install_access_code_deriver(&parts->access_code_checks);
    install_info_lines_viewer(&parts->info_lines);
}

// ---- Taking down

Program::~Program()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(&parts->work_area_keeper);
    heartbeat().set_thumbnail_loading(nullptr);
    stop_main_timer();
    install_file_kind_probe(nullptr);
    install_access_code_deriver(nullptr);
    install_companion_sound_player(nullptr);
    install_info_lines_viewer(nullptr);
    // The windows go; the lower layers' requests find no listener of theirs from now on.
    QObject::disconnect(&main_view_requests(), nullptr, main.get(), nullptr);
    QObject::disconnect(&storage_window_requests(), nullptr, main.get(), nullptr);
    if (shell)
        QObject::disconnect(&storage_window_requests(), nullptr, shell->small_view.get(), nullptr);
    // Each part's windows are taken away before its module goes.
    install_graphic_editor_windows(nullptr);
    install_album_windows(nullptr);
    install_connect_windows(nullptr);
    install_list_edit_windows(nullptr);
    install_file_service_windows(nullptr);

    graphic_editor.reset();
    albums.reset();
    if (file_service)
        file_service->use_own_batch_connector(); // the editor's goes now
    connect_part.reset();
    list_edit.reset();
    file_service.reset();
    parts->reference_panel.reset();
    install_shell_windows(nullptr);
    shell.reset();
    main.reset();
    install_item_media(nullptr);
    release_sound_device();
    media.reset();
    splash.reset();
    start.reset();
    if (built_program == this)
        built_program = nullptr;
}

DriveWatch &Program::drive_watch() const
{
    return parts->drive_watch;
}

void Program::show()
{
    start->form_show();
}

int run_program(QApplication &app)
{
    return run_program_on(app, QCoreApplication::arguments());
}

int run_program_on(QApplication &app, const QStringList &arguments)
{
    // The Album is held before anything of it is read, and until the program is taken down.
    AlbumHold album;
    if (!album.hold_for_start(arguments)) {
        tell_album_held_elsewhere(album.refused_folder());
        return 0;
    }
    install_album_opening_guard(&album);
    std::unique_ptr<Program> program = build_program_for_start(arguments);
    program->show();
    const int result = app.exec();
    program.reset();
    install_album_opening_guard(nullptr);
    return result;
}
