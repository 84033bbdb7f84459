/*
 * Carries out the steps that editor tests share, through the program, album, messages and mounts
 * members. The program must be started first, since the option and folder helpers reach into its
 * editor. set_up_album builds on open_album, and tear_down_album undoes both; between them a test
 * opens the editor at a folder, adds rows or runs the folder menu.
 */
#include "editoroveralbum.h"

#include <QAction>
#include <QFileInfo>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

bool EditorOverAlbum::open_album(fixture::AlbumOptions album_options)
{
    album_options.archive = true;
    album = std::make_unique<fixture::FixtureAlbum>(album_options);
    // A failed start returns before the recorder is replaced or the main window shown, so a test
    // must stop on false.
    if (!album->is_valid())
        return false;
    messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    mount_root_only(mounts);
    program->main->show();
    return true;
}

void EditorOverAlbum::close_album()
{
    // The editor closes first, while the Album it was opened over and the message recorder still
    // exist.
    program.close_editor();
    messages.reset();
    album.reset();
}

bool EditorOverAlbum::set_up_album(int photos)
{
    fixture::AlbumOptions album_options;
    album_options.photos = photos;
    if (!open_album(album_options))
        return false;
    options() = ConnectionOptions();
    return true;
}

void EditorOverAlbum::tear_down_album()
{
    program.close_editor();
    options() = ConnectionOptions();
    close_album();
}

ConnectionOptions &EditorOverAlbum::options() const
{
    return editor()->state.options;
}

void EditorOverAlbum::open_at(const QString &folder)
{
    connect_windows().open_connection_editor_at(0, 0, QString());
    editor()->file_manager()->set_left_tree(folder);
    editor()->file_list_tab()->BuildFileList();
}

void EditorOverAlbum::set_target(const QString &folder)
{
    editor()->copy_panel()->set_target_tree(folder);
    // The target is kept in the editor's state as well as in the panel's tree, so both are set
    // together.
    editor()->state.target_folder = as_folder_text(folder);
}

int EditorOverAlbum::connected_row(const QString &title, const QString &path)
{
    fixture::FixtureAlbum::make_file(path);
    const int row = album->add_file_row(photo_list, title, QStringLiteral("placeholder/") + title);
    // The row is first made with a placeholder path, then pointed at the real file; the index is
    // dropped after that, so that no lookup uses entries from before the change.
    set_file_path(current_archive(), photo_list, row, path);
    drop_attached_file_index();
    return row;
}

bool EditorOverAlbum::delete_folder_from_menu()
{
    // Both answers are queued ahead, because the questions come up inside trigger().
    messages->answer(true);
    messages->answer(true);
    editor()->file_manager()->UpdateFolderMenu();
    auto *line = control<QAction>("N4");
    if (!line || !line->isEnabled())
        return false;
    line->trigger();
    return true;
}

int EditorOverAlbum::row_titled(const QString &title)
{
    for (int row = 0; row < row_count(photo_list); ++row)
        if (row_title(photo_list, row) == title)
            return row;
    return -1;
}

QString EditorOverAlbum::row_at_a_missing_file()
{
    // Both ends of the list range are included, and the lowest list number wins.
    for (int l = first_file_list; l <= last_file_list; ++l)
        for (int row = 0; row < row_count(l); ++row)
            if (!QFileInfo::exists(row_file_path(l, row)))
                return row_file_path(l, row);
    return {};
}
