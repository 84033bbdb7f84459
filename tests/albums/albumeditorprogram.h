#pragma once

#include <QTemporaryDir>

#include <memory>

#include "app/program.h"
#include "fixturealbum.h"
#include "testpictures.h"

class TFormAlbom3Editor;

// The program as build_program makes it, over a fixture Album with drawn photos and two album
// backgrounds in the standard-picture folder: "A" a JPEG and "A1" a PNG, both under the "frv"
// name (no "A2"). The main window is shown.
class AlbumEditorProgram
{
public:
    // False when the Album or its backgrounds could not be made.
    bool start(int photos, int persons);
    void stop();
    // Each test starts without albums, with no change counted and the main window on list 7.
    void start_test();
    TFormAlbom3Editor *editor() const;

    std::unique_ptr<Program> program;
    std::unique_ptr<fixture::FixtureAlbum> album;

private:
    QTemporaryDir start_folder;
    DrawnPictures pictures;
};
