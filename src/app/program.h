#pragma once

#include <QStringList>

#include <memory>

class AlbumsModule;
class FileServiceModule;
class GraphicEditorModule;
class ConnectModule;
class DriveWatch;
class ListEditModule;
class MediaWindow;
class QApplication;
class ShellModule;
class TFormLoadProcess;
class TFormMain_v3;
class TFormStart;

// The program, built in one place: its windows in their fixed order, each part's module installed
// as the windows of that part, the implementations of the interfaces the lower layers reach the
// screen through, and every signal connected. It is built in two steps, the same in either way
// of building it: first what the first show needs (the start and splash windows, the main
// window, the media window and the viewers), then the parts (the file service, the list editor,
// the connection editor, the album editor and the graphic editor). main() builds it through
// run_program, which makes the parts right after the main window's first paint, before the
// Album is read; the window tests build it whole through build_program on a fixture Album. One
// program at a time: building a second one while the first lives is not allowed.
class Program
{
public:
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The top-level windows, made in this order and owned here.
    std::unique_ptr<TFormStart> start; // fixes the Album folder, owns the heartbeat's timer
    std::unique_ptr<TFormLoadProcess> splash;
    std::unique_ptr<TFormMain_v3> main;
    std::unique_ptr<MediaWindow> media; // never shown: the sound device's owner
    std::unique_ptr<ShellModule> shell; // the viewers, the search window and the slide show
    std::unique_ptr<FileServiceModule> file_service; // its window and dialogs
    std::unique_ptr<ListEditModule> list_edit; // the list editor and the dialogs it shares
    std::unique_ptr<ConnectModule> connect_part; // the connection editor and the comment editor
    std::unique_ptr<AlbumsModule> albums; // the album editor (window 5)
    std::unique_ptr<GraphicEditorModule> graphic_editor;

    // The mount list the heartbeat's drive polls share (tests give it a mount table of theirs).
    DriveWatch &drive_watch() const;

    // The first show: the heartbeat starts.
    void show();

    // Whether the parts' modules are made (see build_program_for_start).
    bool parts_made() const;

private:
    friend std::unique_ptr<Program> build_program(const QStringList &arguments);
    friend std::unique_ptr<Program> build_program_for_start(const QStringList &arguments);
    Program();
    void build_first_show(const QStringList &arguments);
    void make_parts();
    void make_main_window();
    void make_media_window();
    void make_viewers();
    void make_file_service();
    void make_list_edit();
    void make_connect_part();
    void make_albums();
    void make_graphic_editor();
    void connect_heartbeat();
    void connect_parts_to_heartbeat();
    void connect_keys();
    void connect_list_widgets();
    void install_windows();
    void install_lower_hooks();
    void install_part_hooks();

    class Parts;
    std::unique_ptr<Parts> parts;
};

// Builds the program over the arguments (the first is the program; see read_start_path_from).
std::unique_ptr<Program> build_program(const QStringList &arguments);

// The program as a start builds it: what the first show needs now, the parts' modules (their
// windows, installed and connected as build_program does) when the heartbeat shows the main
// window before the read, right after its first paint, so that the window is on the screen
// sooner. Nothing reaches a part before then: the show before the read takes no input.
std::unique_ptr<Program> build_program_for_start(const QStringList &arguments);

// The whole run: the program built over the application's arguments, shown, the event loop, and
// the program taken down again. The application's exit code.
int run_program(QApplication &app);
// The same over the arguments given (the first is the program). A start on an Album another copy
// of the program has open tells the user so and ends at once, without reading or writing anything.
int run_program_on(QApplication &app, const QStringList &arguments);
