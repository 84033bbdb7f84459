#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <memory>

#include "builtprogram.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/window/geform.h"
#include "model/mainselection.h"
#include "shell/windows/grapheditorwindows.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

// A file's bytes; none for a file that cannot be read.
inline QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture in the 24-bit form a JPEG file is read back in, for comparing pixels.
inline QImage rgb(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB888);
}

// The graphic editor of the program as build_program makes it, over a fixture Album with drawn
// photos, the user's answers given by a recording user interface. A test class holds it as a base
// beside QObject: its initTestCase starts the program, its cleanupTestCase ends it, and each case
// makes its own Album.
class EditorOverAlbum
{
protected:
    BuiltProgram program;
    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<FakeUserInterface> messages;

    TFormGE *editor() const { return program->graphic_editor->editor.get(); }
    GraphicEditorState &state() const { return editor()->state; }

    // A new Album as options ask (an information file, its photos drawn) and a new recorder of
    // what the user is told and asked. False when the Album could not be made.
    bool make_album(fixture::AlbumOptions options)
    {
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        messages = std::make_unique<FakeUserInterface>();
        return album->is_valid();
    }

    // The editor opened from the main window with no rows marked there: true when it shows, its
    // set empty.
    bool open_empty_editor()
    {
        work_row_set.clear();
        graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, t_graficheskij_redaktor);
        return editor()->isVisible() && state().set.empty();
    }

    // The editor closed with its set emptied when it is open; the recorder and the Album go.
    void close_editor_and_album()
    {
        if (editor()->isVisible()) {
            state().set.clear();
            editor()->close();
        }
        messages.reset();
        album.reset();
    }
};
