#include "app/program.h"

#include <QApplication>
#include <QToolButton>

#include "albums/albumsmodule.h"
#include "archive/archivelisteners.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/commenteditor/editcommentform.h"
#include "connect/connectmodule.h"
#include "editing/drives/drivewatch.h"
#include "editing/drives/mounttable.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/connect/connectpage.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/window/geform.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/referencepanel/setreferencepanel.h"
#include "imageviews/controlpictures.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailset.h"
#include "model/archiveevents.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/mainviewrequests.h"
#include "model/splashprogress.h"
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
#include "shell/memorabledates/memorabledateswindow.h"
#include "shell/quickviewer.h"
#include "shell/search/findentries.h"
#include "shell/search/findwindow.h"
#include "shell/slideshow/slideshow.h"
#include "shell/smallinfowindow.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/viewerfilekind.h"
#include "shell/windowsnotbuilt.h"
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

// The program's window opener: the windows of the parts built so far; every other window answers
// as not built yet.
class ProgramWindows final : public WindowsNotBuilt
{
public:
    explicit ProgramWindows(Program &program)
        : program(program)
    {
    }

    void show_main_home_view() override
    {
        if (program.main)
            program.main->show_main_home_view();
    }
    void go_to_row(int list, int row) override
    {
        if (program.main)
            program.main->go_to_row(list, row);
    }
    void show_list(int list) override
    {
        if (program.main)
            program.main->ShowList(list);
    }

    void show_small_view(int photo_row) override { program.small_view->show_photo_row(photo_row, 0); }
    void show_small_view_row(int list, int row) override
    {
        program.small_view->show_small_view_row(list, row);
    }
    void show_small_view_file(const QString &path, int kind) override
    {
        program.small_view->show_small_view_file(path, kind);
    }
    void show_small_view_set(const LIST_BOX &rows, int start, int page) override
    {
        program.small_view->show_set(rows, start, page);
    }
    void show_small_view_bitmap(const ImageView *view) override { program.small_view->show_bitmap(view); }
    void hide_small_view_buttons() override { program.small_view->bare = 1; }
    void close_small_view() override { program.small_view->close_view(); }

    void show_small_info(int list, int row) override { program.small_info->show_small_info(list, row); }

    bool show_memorable_dates(int mode, const QString &) override
    {
        return program.memorable_dates->show_memorable_dates(mode) == 1 && goto_reference.list > 0;
    }
    void view_all_files(const LIST_BOX &set, const QString &) override
    {
        program.viewer->view_all_files(set);
    }
    void view_row_files(int list, int row, const QString &) override
    {
        program.viewer->view_row_files(list, row);
    }
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override
    {
        program.viewer->view_set_at_row(set, list, row, title, go_to);
    }
    void find_open(int owner, int scope, int mode, int list, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &) override
    {
        if (!program.find && !create_form_on_demand(TFormFind_3::window_number))
            return;
        if (program.find)
            program.find->find_open(owner, scope, mode, list, set, receiver, text);
    }
    bool edit_date_only(VIC2_DATE &date, const QString &) override { return program.list_edit->edit_date_only(date); }
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &) override
    {
        return program.list_edit->edit_date(date, with_time, name_mode);
    }
    bool edit_all_dates(int list, int row, const QString &title) override
    {
        return program.list_edit->edit_all_dates(list, row, title);
    }
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &) override
    {
        return program.list_edit->edit_ref_and_date(list, row, main_editor_buttons);
    }
    bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                  const QString &) override
    {
        return program.list_edit->show_ref_and_date_editor(row, set, title, mode);
    }
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override
    {
        return program.connect_part->edit_text_lines_ex(lines, title, mode, comment_view_unchanged,
                                                        comment_view_unchanged);
    }
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                            int layout) override
    {
        return program.connect_part->edit_text_lines_ex(lines, title, mode, edit_permission, layout);
    }
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) override
    {
        return program.connect_part->edit_text_lines_copy(lines, title, edited);
    }
    bool edit_row_comment(int list, int row, const QString &) override
    {
        return program.connect_part->edit_row_comment(list, row);
    }
    void ge_open(int open_kind, int list, int row, int type, const QString &) override
    {
        program.graphic_editor->ge_open(open_kind, list, row, type);
    }
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &) override
    {
        program.graphic_editor->ge_open_set(open_kind, list, row, type, source);
    }
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                            const QString &) override
    {
        program.graphic_editor->ge_edit_list_items(open_kind, source, on_close);
    }
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                           const QString &) override
    {
        program.graphic_editor->ge_open_list_copy(open_kind, source, on_close, offset);
    }
    void ge_bring_to_front() override { program.graphic_editor->ge_bring_to_front(); }
    bool run_auto_correction(int type, ImageView *view, const QString &) override
    {
        return program.graphic_editor->run_auto_correction(type, view);
    }
    void open_list_editor_current(const QString &) override { program.list_edit->open_list_editor_current(); }
    void open_list_editor(int list, int row, const QString &) override
    {
        program.list_edit->open_list_editor(list, row);
    }
    void open_album_editor_for_row(int list, int row, const QString &) override
    {
        program.albums->open_album_editor_for_row(list, row);
    }
    void open_connection_editor_at(int list, int row, const QString &) override
    {
        program.connect_part->open_connection_editor_at(list, row);
    }
    void restore_history_folder() override { program.connect_part->restore_history_folder(); }
    void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                      const QString &) override
    {
        program.file_service->open_add_all(paths, title, caller);
    }
    void start_slide_show_for_row(int list, int row, int mode, const QString &) override
    {
        program.slide_show->start_slide_show_for_row(list, row, mode);
    }
    void open_file_service(int list, int row, int mode, int page, int flag, const QString &caption) override
    {
        program.file_service->open_file_service(list, row, mode, page, flag, caption);
    }
    void open_file_service_at(int list, int row, int mode, const QString &caption) override
    {
        program.file_service->open_file_service_at(list, row, mode, caption);
    }

    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override
    {
        return program.list_edit->pick_rows(title, rows, several, view_kind, keep_shown, start, picked);
    }
    void clear_picker_view() override { program.list_edit->clear_picker_view(); }
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard, const QString &) override
    {
        return program.list_edit->crop_main_photo_from(list, row, view, from_clipboard);
    }

    int play_media_file(const QString &path) override { return ::play_media_file(path); }
    int open_web_address(const QString &address) override { return ::open_web_address(address); }

private:
    Program &program;
};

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

// The search window as the creation of windows on first use makes it, in the program that lives.
class ProgramFindForm final : public OnDemandForm
{
public:
    int ensure_form() override { return built_program ? built_program->make_find_window() : 0; }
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
        window_opener().edit_text_lines_ex(copy, caption, comment_mode_edit, 1, 1);
    }
};

// The shared thumbnail set's loading, one step per idle tick.
class ProgramThumbnailLoading final : public ThumbnailLoading
{
public:
    bool continue_thumbnail_loading() override { return ::continue_thumbnail_loading(); }
};

class Program::Parts
{
public:
    explicit Parts(Program &program)
        : windows(program)
        , reference_panel(windows)
    {
    }

    // The mount list the heartbeat's drive polls share, read from the system's mount table.
    SystemMountTable system_mounts;
    DriveWatch drive_watch{system_mounts};

    // The services' shared windows; they go last, after every window that may still ask them.
    SharedServiceWindows shared_windows;
    ProgramWindows windows;
    ProgramItemMedia item_media;
    ProgramThumbnailLoading thumbnail_loading;
    ProgramCompanionSound companion_sound;
    ProgramInfoLines info_lines;
    // The reference panel the file service and the connection editor host; its small information
    // window opens through the program's opener.
    SetReferencePanel reference_panel;
};

// ---- Building

Program::Program()
    : parts(std::make_unique<Parts>(*this))
{
}

std::unique_ptr<Program> build_program(const QStringList &arguments)
{
    Q_ASSERT(!built_program);
    std::unique_ptr<Program> program(new Program);
    program->build(arguments);
    return program;
}

void Program::build(const QStringList &arguments)
{
    built_program = this;
    // Long listings free hundreds of thousands of small blocks: they are merged as they go.
    merge_small_blocks_when_freed();
    install_window_opener(&parts->windows);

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
    static ProgramFindForm find_form;
    register_ensure_routine(TFormFind_3::window_number, &find_form);
    make_slide_show();
    make_file_service();
    make_list_edit();
    make_connect_part();
    make_albums();
    make_graphic_editor();

    connect_heartbeat();
    connect_keys();
    connect_list_widgets();
    install_lower_hooks();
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
    small_view = std::make_unique<TFormSmallView>();
    small_view->media_window = media.get();
    splash_step();
    small_info = std::make_unique<TFormSmallInfo4>();
    memorable_dates = std::make_unique<TFormZD4>();
    viewer = std::make_unique<TFormVP_24>();
    viewer->media_window = media.get();
    viewer->start_archive = &start->start_archive;
    TFormMain_v3 *window = main.get();
    QObject::connect(viewer.get(), &TFormVP_24::main_window_wanted, window,
                     [window](int show) { window->show_main_window(show, show); });
    MainCommands *commands = main->commands;
    QObject::connect(memorable_dates.get(), &TFormZD4::help_requested, window,
                     [commands] { commands->show_program_help(); });
    QObject::connect(memorable_dates.get(), &TFormZD4::web_sites_requested, window,
                     [commands] { commands->web_sites_command(); });
}

int Program::make_find_window()
{
    const bool made = !find;
    if (!ensure_find_form(find))
        return 0;
    if (made) {
        // Its result view loads thumbnails on the idle ticks, follows F11 and opens the viewers.
        LBIEMV *view = find->result_view;
        QObject::connect(&heartbeat(), &Heartbeat::idle_step, view, &LBIEMV::timer_step);
        QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, view,
                         &LBIEMV::apply_hint_setting);
        connect_list_widget_requests(view, parts->windows);
    }
    return 1;
}

void Program::make_slide_show()
{
    slide_show = std::make_unique<SlideShow>();
}

void Program::make_file_service()
{
    file_service = std::make_unique<FileServiceModule>(*main, parts->reference_panel, parts->windows);
    file_service->window->shared_drives = &parts->drive_watch;
}

void Program::make_list_edit()
{
    list_edit = std::make_unique<ListEditModule>(*main);
}

void Program::make_connect_part()
{
    // The list editor's changes of the lists empty the file service's list of rows that get
    // references on connecting.
    TForm_SE_files *service = file_service->window.get();
    QObject::connect(list_edit->list_editor->lists_page, &ListEditorListsPage::auto_reference_rows_outdated,
                     service, [service] { service->connect_page->clear_auto_ref_list(); });
    connect_part = std::make_unique<ConnectModule>(*main, parts->drive_watch, parts->reference_panel);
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

void Program::connect_heartbeat()
{
    Heartbeat &beat = heartbeat();
    TFormMain_v3 *window = main.get();
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, window,
                     &TFormMain_v3::first_tick_preparation);
    StartArchive *start_archive = &start->start_archive;
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, start.get(),
                     [start_archive] { start_archive->setup_start_tables(); });
    QObject::connect(&beat, &Heartbeat::load_start_archive, start.get(),
                     [start_archive] { start_archive->load_start_archive(); });
    QObject::connect(&beat, &Heartbeat::show_main_window, window, &TFormMain_v3::show_for_heartbeat);
    // The first show asks a new Album's title and kind; the Album is written right after.
    QObject::connect(&beat, &Heartbeat::show_main_window, start.get(),
                     [start_archive] { start_archive->write_new_archive(); });
    QObject::connect(&beat, &Heartbeat::set_main_window_alpha, window,
                     &TFormMain_v3::set_alpha_for_heartbeat);
    QObject::connect(&beat, &Heartbeat::repaint_requested, window, [window] { window->repaint(); });
    QObject::connect(&beat, &Heartbeat::close_splash, splash.get(), &TFormLoadProcess::close_splash);
    file_service->follow_splash(*splash); // after the splash's own close (just above)
    QObject::connect(&beat, &Heartbeat::raise_message_window, window, &bring_message_box_to_front);
    QObject::connect(&beat, &Heartbeat::rotate_mosaic, window, [window] {
        if (window->mosaic)
            window->mosaic->rotate();
    });
    QObject::connect(&beat, &Heartbeat::first_tick_preparation, viewer.get(),
                     &TFormVP_24::prepare_viewer_layout);
    // The idle work loads thumbnails of the shared set and of the list widgets.
    QObject::connect(&beat, &Heartbeat::idle_step, window, &TFormMain_v3::lbiemv_timer_step);
    TFormVP_24 *photo_viewer = viewer.get();
    QObject::connect(&beat, &Heartbeat::idle_step, photo_viewer, [photo_viewer] {
        if (photo_viewer->reference_widget)
            photo_viewer->reference_widget->timer_step();
    });
    beat.set_thumbnail_loading(&parts->thumbnail_loading);
    // The drive polls in their order: the file service's (added with its window), the
    // connection editor's, then the graphic editor's.
    beat.add_drive_polling_window(connect_part->drive_polling_window());
    beat.add_drive_polling_window(graphic_editor->editor.get());
}

void Program::connect_keys()
{
    GlobalKeys &keys = global_keys();
    TFormMain_v3 *window = main.get();
    QObject::connect(&keys, &GlobalKeys::stop_media, window, &stop_media);
    QObject::connect(&keys, &GlobalKeys::apply_hint_setting_to_all_lbiemv, window,
                     &TFormMain_v3::apply_hint_setting_to_lbiemv);
    TFormVP_24 *photo_viewer = viewer.get();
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
        connect_list_widget_requests(widget, parts->windows);
}

void Program::install_lower_hooks()
{
    // What the model asks of the main window.
    MainViewRequests *view_requests = &main_view_requests();
    TFormMain_v3 *window = main.get();
    QObject::connect(view_requests, &MainViewRequests::show_main_home_view, window,
                     [] { window_opener().show_main_home_view(); });
    // What storage asks of the windows.
    StorageWindowRequests *requests = &storage_window_requests();
    QObject::connect(requests, &StorageWindowRequests::refresh_main_window, window, &TFormMain_v3::refresh);
    QObject::connect(requests, &StorageWindowRequests::close_small_view, small_view.get(),
                     [] { window_opener().close_small_view(); });
    QObject::connect(requests, &StorageWindowRequests::stop_all_playback, window, &stop_all_playback);
    QObject::connect(requests, &StorageWindowRequests::stop_media, window, &stop_media);
    // Storage's operations open the connection editor on a row they name.
    QObject::connect(requests, &StorageWindowRequests::open_connection_editor_at, window, [](int list, int row) {
        window_opener().open_connection_editor_at(list, row, t_polnyj_redaktor_podklyucheniya_fajlov);
    });
    QObject::connect(requests, &StorageWindowRequests::restore_history_folder, window,
                     [] { window_opener().restore_history_folder(); });
    install_file_kind_probe(&viewer_file_kind_probe());
    install_companion_sound_player(&parts->companion_sound);
    install_info_lines_viewer(&parts->info_lines);
    QObject::connect(&screen_placement(), &ScreenPlacement::main_window_placed, window,
                     &TFormMain_v3::remember_size);
}

// ---- Taking down

Program::~Program()
{
    heartbeat().set_thumbnail_loading(nullptr);
    stop_main_timer();
    install_file_kind_probe(nullptr);
    install_companion_sound_player(nullptr);
    install_info_lines_viewer(nullptr);
    // The windows go; the lower layers' requests find no listener of theirs from now on.
    QObject::disconnect(&main_view_requests(), nullptr, main.get(), nullptr);
    QObject::disconnect(&storage_window_requests(), nullptr, main.get(), nullptr);
    QObject::disconnect(&storage_window_requests(), nullptr, small_view.get(), nullptr);

    viewer.reset();
    memorable_dates.reset();
    find.reset();
    slide_show.reset();
    graphic_editor.reset();
    albums.reset();
    if (file_service)
        file_service->use_own_batch_connector(); // the editor's goes now
    connect_part.reset();
    list_edit.reset();
    file_service.reset();
    small_info.reset();
    small_view.reset();
    main.reset();
    install_item_media(nullptr);
    release_sound_device();
    media.reset();
    splash.reset();
    start.reset();
    if (installed_window_opener() == &parts->windows)
        install_window_opener(nullptr);
    if (built_program == this)
        built_program = nullptr;
}

WindowOpener &Program::windows() const
{
    return parts->windows;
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
    std::unique_ptr<Program> program = build_program(QCoreApplication::arguments());
    program->show();
    const int result = app.exec();
    program.reset();
    return result;
}
