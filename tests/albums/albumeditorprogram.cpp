/*
 * Builds the program over a fixture Album and resets the shared archive between tests. start has
 * to succeed before editor is called, since editor goes through the program that start made.
 */
#include "albumeditorprogram.h"

#include <QDir>

#include "albums/albumsmodule.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "programstate.h"
#include "shell/mainwindow.h"
#include "storage/userfolders.h"

bool AlbumEditorProgram::start(int photos, int persons)
{
    program = build_program({QStringLiteral("kelvara"), start_folder.path()});
    fixture::AlbumOptions options;
    options.archive = true;
    options.photos = photos;
    options.persons = persons;
    options.pictures = &pictures;
    album = std::make_unique<fixture::FixtureAlbum>(options);
    if (!album->is_valid())
        return false;
    const QString standard = std_folder_path();
    // The two backgrounds differ in colour, so a test can tell by one pixel which is drawn: (90,
    // 130, 160) means A1.
    if (!QDir().mkpath(standard)
        || !write_qt_jpeg(solid_picture(1600, 1200, QColor(200, 180, 140)), QDir(standard).filePath("A.frv"))
        || !write_png(solid_picture(1600, 1200, QColor(90, 130, 160)), QDir(standard).filePath("A1.frv")))
        return false;
    program->main->show();
    return true;
}

void AlbumEditorProgram::stop()
{
    album.reset();
    program.reset();
    reset_program_state();
}

void AlbumEditorProgram::start_test()
{
    VIC2_BASE &archive = current_archive();
    archive.albums.clear();
    // The albums list's rows are made from the albums, so without this the previous test's rows
    // would stay.
    archive.rebuild_album_rows();
    archive.change_count = 0;
    main_current_list = 7;
}

TFormAlbom3Editor *AlbumEditorProgram::editor() const
{
    return program->albums->editor();
}
