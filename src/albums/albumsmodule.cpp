#include "albums/albumsmodule.h"

#include "albums/editor/albumeditorform.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/globalkeys.h"
#include "shell/mainwindow.h"

AlbumsModule::AlbumsModule(TFormMain_v3 &main_window)
    : main_window(main_window)
{
    register_ensure_routine(TFormAlbom3Editor::window_number, &editor_form);
    QObject::connect(&global_keys(), &GlobalKeys::refresh_album_editor_texts, &main_window,
                     [this] { refresh_album_editor_texts(); });
}

AlbumsModule::~AlbumsModule()
{
    QObject::disconnect(&global_keys(), &GlobalKeys::refresh_album_editor_texts, &main_window, nullptr);
    unregister_ensure_routine(TFormAlbom3Editor::window_number, &editor_form);
}

bool AlbumsModule::ensure_album_editor_form()
{
    if (!create_form_on_demand(TFormAlbom3Editor::window_number) || !editor_form.form())
        return false;
    static_cast<void>(QObject::connect(editor_form.form(), &TFormAlbom3Editor::main_window_shown, &main_window,
                                       &TFormMain_v3::show_main_window, Qt::UniqueConnection));
    static_cast<void>(QObject::connect(editor_form.form(), &TFormAlbom3Editor::main_list_hidden, &main_window,
                                       &TFormMain_v3::SB0Click, Qt::UniqueConnection));
    return true;
}

void AlbumsModule::open_album_editor_for_row(int list, int row, const QString &)
{
    // The main window's current row is an album only while it shows the albums list; otherwise
    // the albums list's own current row is.
    if (list != album_list) {
        const VIC2_OBJECT *albums = archive_list(album_list);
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
