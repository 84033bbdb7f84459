/*
 * Makes the album editor and the album viewer on demand and passes album requests from the rest of
 * the program to them. Requests that open an album first go through an ensure method, which makes
 * the window when needed and wires its signals. Requests that only query or adjust a window use
 * the pointers from editor() and viewer(), and have no effect or give a neutral answer while that
 * window does not exist. Once both windows exist they are linked, so the viewer's bar sizes reach
 * the editor and the editor's closing reaches the viewer.
 */
#include "albums/albumsmodule.h"

#include "albums/editor/albumeditorform.h"
#include "albums/viewer/albumviewerform.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/globalkeys.h"
#include "shell/mainwindow.h"

AlbumsModule::AlbumsModule(TFormMain_v3 &main_window)
    : main_window(main_window)
    , viewer_form(*this)
{
    // The ensure methods ask for the windows by these same numbers, so both holders are registered
    // before any request can arrive.
    register_ensure_routine(TFormAlbom3Editor::window_number, &editor_form);
    register_ensure_routine(TFormHistory3::window_number, &viewer_form);
    QObject::connect(&global_keys(), &GlobalKeys::refresh_album_editor_texts, &main_window,
                     [this] { refresh_album_editor_texts(); });
    QObject::connect(&global_keys(), &GlobalKeys::album_viewer_reapply_layout, &main_window, [this] {
        if (TFormHistory3 *form = viewer())
            form->album_viewer_reapply_layout();
    });
}

AlbumsModule::~AlbumsModule()
{
    // The lambdas capture this module but have the main window as their context, so Qt would keep
    // them after the module is gone. With a null slot, every connection from this signal to the
    // main window is dropped, not just the module's own.
    QObject::disconnect(&global_keys(), &GlobalKeys::refresh_album_editor_texts, &main_window, nullptr);
    QObject::disconnect(&global_keys(), &GlobalKeys::album_viewer_reapply_layout, &main_window, nullptr);
    // The registered pointers refer to members, so they are withdrawn before those members are
    // destroyed.
    unregister_ensure_routine(TFormHistory3::window_number, &viewer_form);
    unregister_ensure_routine(TFormAlbom3Editor::window_number, &editor_form);
}

bool AlbumsModule::ensure_album_editor_form()
{
    if (!create_form_on_demand(TFormAlbom3Editor::window_number) || !editor_form.form())
        return false;
    // This runs on every request for the editor; the unique connection keeps one click from being
    // answered several times.
    static_cast<void>(QObject::connect(editor_form.form(), &TFormAlbom3Editor::main_window_shown, &main_window,
                                       &TFormMain_v3::show_main_window, Qt::UniqueConnection));
    static_cast<void>(QObject::connect(editor_form.form(), &TFormAlbom3Editor::main_list_hidden, &main_window,
                                       &TFormMain_v3::SB0Click, Qt::UniqueConnection));
    // The editor lays out by the viewer's bars: the viewer is made with it.
    if (create_form_on_demand(TFormHistory3::window_number))
        connect_editor_and_viewer();
    // The answer concerns the editor alone: it is true even when the viewer could not be made.
    return true;
}

bool AlbumsModule::ensure_album_viewer_form()
{
    if (!create_form_on_demand(TFormHistory3::window_number) || !viewer_form.form())
        return false;
    connect_editor_and_viewer();
    return true;
}

// The editor draws where the viewer's bars will cover a page, and gives the viewer the album back
// when it closes.
void AlbumsModule::connect_editor_and_viewer()
{
    TFormAlbom3Editor *edit = editor();
    TFormHistory3 *view = viewer();
    if (!edit || !view)
        return;
    // Qt::UniqueConnection does not work with lambdas, so a flag keeps repeated ensure calls from
    // connecting twice.
    if (!editor_and_viewer_connected) {
        editor_and_viewer_connected = true;
        QObject::connect(view, &TFormHistory3::bars_measured, edit, [edit, view] {
            edit->set_viewer_bars(view->bottom_bar_height, view->bottom_bar_width, view->top_bar_height,
                                  view->top_bar_width);
        });
        QObject::connect(edit, &TFormAlbom3Editor::album_editor_closed, view, &TFormHistory3::return_to_album_viewer);
    }
    // The signal reports only later measurements, so the present sizes are handed over on each
    // call.
    edit->set_viewer_bars(view->bottom_bar_height, view->bottom_bar_width, view->top_bar_height,
                          view->top_bar_width);
}

// ---- The viewer

void AlbumsModule::show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &)
{
    if (ensure_album_viewer_form())
        viewer()->show_album_of_row(list, row, go_to);
}

void AlbumsModule::show_album(int album, int first_page, int last_page, const QString &)
{
    if (ensure_album_viewer_form())
        viewer()->show_album(album, first_page, last_page);
}

bool AlbumsModule::album_viewer_shown() const
{
    return viewer() && viewer()->is_open();
}

void AlbumsModule::hide_album_viewer()
{
    if (TFormHistory3 *form = viewer())
        form->hide_album_viewer();
}

void AlbumsModule::show_album_viewer_again()
{
    if (TFormHistory3 *form = viewer())
        form->show_album_viewer_again();
}

bool AlbumsModule::album_editor_open() const
{
    return editor() && editor()->editor_open;
}

int AlbumsModule::album_editor_album() const
{
    return editor() ? editor()->current_album_index : -1;
}

void AlbumsModule::open_album_editor_at(int album, int page)
{
    if (ensure_album_editor_form())
        editor()->open_album_editor(album, page);
}

void AlbumsModule::album_viewer_closed()
{
    // An open editor takes over from the viewer; the main window comes back only without one. Tab
    // 2 is the page editor, whose page is painted anew.
    if (album_editor_open()) {
        editor()->album_editor_to_front();
        if (editor()->current_tab == 2)
            editor()->repaint_album_editor_page();
    } else {
        main_window.show_main_window(1, 1);
    }
}

void AlbumsModule::hide_main_window()
{
    main_window.show_main_window(0, 0);
}

void AlbumsModule::send_main_window_back()
{
    main_window.repaint();
    main_window.send_main_window_back();
}

// ---- The editor

void AlbumsModule::open_album_editor_for_row(int list, int row, const QString &)
{
    // The main window's current row is an album only while it shows the albums list; otherwise
    // the albums list's own current row is.
    if (list != album_list) {
        const VIC2_OBJECT *albums = archive_list(album_list);
        // Row 0 stands in when the archive has no albums list.
        row = albums ? albums->current_row : 0;
    }
    open_album_editor_on_album(row);
}

void AlbumsModule::open_album_editor_on_album(int album)
{
    if (ensure_album_editor_form())
        editor_form.form()->open_album_editor(album, -1);
}

void AlbumsModule::refresh_album_editor_texts()
{
    if (TFormAlbom3Editor *form = editor_form.form())
        form->refresh_album_editor_texts();
}

void AlbumsModule::album_editor_to_front()
{
    if (TFormAlbom3Editor *form = editor_form.form())
        form->album_editor_to_front();
}
