#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"

class TFormADD_EImage;
struct ConnectionOptions;

// The connection editor of the program as build_program makes it, started once for a test run,
// over a fixture Album made anew for each test: the editor opened at a folder, rows connected to
// files the test makes, and the messages answered «Нет» unless the test answers them. A test class
// derives from it (after QObject) and calls its set-up and tear-down from its own slots.
class EditorOverAlbum
{
protected:
    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

    void start_program() { program.start(mounts); }
    void end_program() { program.end(); }
    // A new Album as the options ask, with the archive (false when it could not be made), the
    // messages answered «Нет» unless the test answers them, the mount table the root file system
    // alone and the main window shown; the editor's options are left as they are.
    bool open_album(fixture::AlbumOptions album_options);
    // The editor closed when it is shown, the messages and the Album gone.
    void close_album();
    // open_album of the photo rows, the editor's options as at a first start; and back.
    bool set_up_album(int photos);
    void tear_down_album();

    TFormADD_EImage *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    ConnectionOptions &options() const;

    // The editor opened with its left tree at the folder, its file list built.
    void open_at(const QString &folder);
    // The copy panel's target folder.
    void set_target(const QString &folder);
    // A photo row titled so, connected to the file at the absolute path, which is made.
    int connected_row(const QString &title, const QString &path);
    // «Удалить папку» of the folder menu on the left tree's folder, both its questions answered
    // «Да»: false when the menu's line is off.
    bool delete_folder_from_menu();
    // The photo row of the title, or -1.
    static int row_titled(const QString &title);
    // The file of the first row of the file lists that names a file not there; empty when every
    // row's file is there.
    static QString row_at_a_missing_file();
};
