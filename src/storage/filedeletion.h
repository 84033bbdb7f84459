#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <unordered_map>

#include "storage/albumfolders.h"
#include "storage/filetrash.h"
#include "storage/openedfolders.h" // a deletion opens read-only folders of the user's

// Deleting files: to the freedesktop trash, or outright when the user switched the trash off.
// A file the trash refuses is deleted outright only after the user agreed.

// The program settings delete_to_recycle_bin, ask_before_unprotect and file_messages_on
// (model/programsettings.h) decide how.

// True when the file's owner may write it, after asking (ask and the setting
// ask_before_unprotect) and adding the write permission when it lacked one.
bool make_file_writable(bool ask, const QString &path);

bool remove_file(const QString &path);
// Deletes an existing file (never one of the standard pictures) and, with companion, the
// camera's thumbnail beside it ("<name>.THM", the extension in any case). A file that does not go
// at once is made writable, its folder too when that is a read-only folder of the user's, and
// tried once more; the folder gets its mode back, and so does the file when it stays.
bool delete_file_to_recycle_bin(const QString &path, bool companion);
bool delete_file_with_companion(const QString &path);
// The existing ".THM" companion of a file, or "".
QString companion_file_of(const QString &path);

// A run that deletes many files, as a folder tree is deleted: what each file would look up again
// is looked up once per run: its folder's names for the camera companion (read at the folder's
// first file; where one of them ends in ".THM" in any case, the companions are listed at the
// folder's first file that has none by its exact name), the trash its folder's files go to, and
// whether its folder holds standard pictures. A name the run deleted is no companion any more.
// The files and folders the run meets are taken to change only by the run.
class FileDeletionRun
{
public:
    // As delete_file_to_recycle_bin.
    bool delete_file(const QString &path, bool companion);
    // As companion_file_of.
    QString companion_of(const QString &path);

private:
    // A folder's names as the run knows them.
    struct FolderNames
    {
        QSet<QString> all; // every name, as the listings show it; none where companion_names is not set
        bool companion_names = false; // some name ends in ".THM" in any case
        bool listed = false; // companions read: at the folder's first file without its exact companion
        // The files whose names end in ".THM" in any case, by the name before it, as
        // companion_file_of lists them.
        QHash<QString, QStringList> companions;
    };
    // The folder of the file the run met last, as folder_part_of gives it: the files of one folder
    // come one after another, and what the run knows of it is found once for them.
    struct Folder
    {
        QString text;
        FolderNames *names = nullptr; // once read
        QByteArray native; // its bytes on disk, once asked for
        bool native_known = false;
        bool plain = false; // no part of it shows a replacement character
    };
    // The folder of the path, found at the first of its files.
    Folder &folder_of(const QString &path);
    FolderNames &names_of(const QString &folder);
    // As native_path_of for a path in the folder, the folder's bytes found once for its files.
    QByteArray native_in(const QString &path, Folder &folder);
    QString companion_in(const QString &path, Folder &folder);
    void gone(const QString &path, Folder &folder);

    // By folder_part_of; a folder's names stay where they are while the run adds others.
    std::unordered_map<QString, FolderNames> folders;
    Folder last;
    bool any_folder = false;
    TrashPlaces trash;
    StandardFolderCheck standard;
};
