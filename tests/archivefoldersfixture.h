#pragma once

#include <QString>

#include "model/archivefolders.h"

// Set-ups that give the current archive one of its folders; the other folders stay as they are.
// The keys follow only when the test calls setup_file_lib_folders, as in the program.

inline void use_album_folder(const QString &folder)
{
    ArchiveFolders folders = archive_folders();
    folders.album_folder = folder;
    set_archive_folders(folders);
}

inline void use_library_folder(const QString &folder)
{
    ArchiveFolders folders = archive_folders();
    folders.library_folder = folder;
    set_archive_folders(folders);
}

inline void use_info_file_name(const QString &name)
{
    ArchiveFolders folders = archive_folders();
    folders.info_file_name = name;
    set_archive_folders(folders);
}
