/*
 * Swaps the global folder strings in the constructor and back in the destructor, running
 * setup_file_lib_folders() again after each swap.
 */
#include "folderalbum.h"

#include "storage/albumfolders.h"
#include "storage/programfolders.h"

namespace fixture {

FolderAlbum::FolderAlbum(VIC2_BASE &archive, int photo_count, int person_count)
    : FixtureAlbum(archive, photo_count, person_count)
    , saved_album_folder(album_folder)
    , saved_library_folder(library_folder)
{
    // The initialiser list has already saved the old values by now.
    album_folder = album();
    library_folder = album() + QStringLiteral("___Lib/");
    setup_file_lib_folders();
}

FolderAlbum::~FolderAlbum()
{
    album_folder = saved_album_folder;
    library_folder = saved_library_folder;
    setup_file_lib_folders();
}

} // namespace fixture
