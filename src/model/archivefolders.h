#pragma once

#include <QString>

// The folders of the open Album, one value: the start fixes it from the command line and
// "START.pth", opening another information file keeps its Album folder. Folder texts keep their
// real case and end with '/' once set up; they are empty before the start found a folder.
struct ArchiveFolders
{
    QString album_folder;
    // The library folder ("___Lib") most paths are built from: the start folder's, which an
    // information file named on the command line does not move.
    QString library_folder;
    // The information file's name; the command line may name another for the run.
    QString info_file_name = QStringLiteral("Zelvo.klv");

    bool operator==(const ArchiveFolders &) const = default;
};

// What the set-up derives from the folders (setup_program_paths, setup_file_lib_folders): the
// upper-case keys the path tests compare whole components on, each ending with '/', and the
// Album folder's own library folder.
struct ArchiveFolderKeys
{
    QString album; // <Album>/
    QString library; // <Album>/___LIB/
    QString standard; // <Album>/___LIB/_STD_/
    QString album_library_folder; // the Album folder followed by its "___Lib/", real case

    bool operator==(const ArchiveFolderKeys &) const = default;
};

// The current archive's folders and their keys, kept with it (currentarchive.cpp): set by the
// start and by opening another information file, read by every path that is built from them.
const ArchiveFolders &archive_folders();
void set_archive_folders(const ArchiveFolders &folders);
const ArchiveFolderKeys &archive_folder_keys();
void set_archive_folder_keys(const ArchiveFolderKeys &keys);
