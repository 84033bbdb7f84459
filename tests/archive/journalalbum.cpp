/*
 * Builds a fixture Album with its archive option on, and reads an information file into the
 * current archive between two drops of the index.
 */
#include "journalalbum.h"

#include <QtTest>

#include "model/currentarchive.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

std::unique_ptr<fixture::FixtureAlbum> album_with_archive()
{
    fixture::AlbumOptions options;
    options.archive = true;
    return std::make_unique<fixture::FixtureAlbum>(options);
}

void read_at_start(const QString &info_file)
{
    drop_attached_file_index();
    QCOMPARE(read_archive_file(current_archive(), info_file), 1);
    drop_attached_file_index();
}
