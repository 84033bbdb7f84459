#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "model/pathnames.h"

// Whether a path lies inside the Album folder, its library folder or its standard-picture folder,
// and how a path is shown to the user. The tests compare whole path components on upper-case
// keys: a file in "Album2" is not inside "Album".

extern QString remembered_work_folder;

// Derives the keys of the current archive's folders (archive_folder_keys(): the Album folder,
// its library and standard-picture folders) from its Album folder, and asks the windows to put
// their folder history back.
void setup_file_lib_folders();

int path_is_inside_archive_folder(const QString &path);
// The same for a path already made a key by normalize_path.
int key_is_inside_archive_folder(const QString &key);
bool path_is_outside_archive_folder(const QString &path);
// By name, and by where the path really leads (storage/realfolders.h): through a link to the
// library or to a folder inside it, a path is inside the library too.
int path_is_inside_library_folder(const QString &path);
int path_is_inside_standard_folder(const QString &path);
// path_is_inside_standard_folder for the many files of one run (a folder tree deleted): the
// standard folder is looked for once, and where each folder of the files really lies once.
class StandardFolderCheck
{
public:
    bool holds(const QString &path);

private:
    std::optional<QString> standard; // as spelt on disk, "" when there is none
    QHash<QString, bool> folders; // whether a folder's files are standard pictures by where it lies
    // The folder of the path asked about last, as the path spells it, and its key: the files of
    // one folder come one after another.
    QString last_folder;
    QString last_folder_key;
    std::optional<bool> last_folder_lies_in; // its answer by where it lies, once asked
    bool has_last_folder = false;
};
bool file_is_in_archive_folder(const QString &folder); // the folder is the Album folder itself
QString default_work_folder();

// "[Папка Альбома]" for the Album folder, "[Папка Альбома]  /<rest>" inside it, else the path
// as a folder text.
QString path_display_text(const QString &path);

// The Album's library folder as the walks down a folder tree meet it: the listings that offer
// files to connect, encode, delete or test leave it out with everything it holds. It is known by
// where it lies on disk, so that it stays out whatever the case of its name ("___LIB") and
// whichever way leads to it (a link). Taken once when a walk starts; the folder a walk starts from
// is the caller's to refuse or to list.
class AlbumLibraryFolder
{
public:
    AlbumLibraryFolder() = default; // knows no folder: leaves nothing out
    static AlbumLibraryFolder of_current_album();

    // Whether the folder (links followed) is the library folder.
    bool is(const QString &folder) const;
    // The same for a folder whose device and inode the walk has read already.
    bool is_at(std::uint64_t device, std::uint64_t inode) const;
    bool knows_none() const { return places.empty(); }

private:
    void add(const QString &folder);
    struct Place
    {
        std::uint64_t device;
        std::uint64_t inode;
    };
    std::vector<Place> places;
};
