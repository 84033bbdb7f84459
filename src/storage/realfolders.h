#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class AlbumLibraryFolder;

// Folders judged by where they are on disk, not by how a path names them: a path through a link
// lies where the link leads. A path that is not there yet (a folder still to be made) is judged by
// the nearest folder above it that is.

// Whether the path's real place is the library folder or lies inside it: a link in the Album to
// "___Lib/_STD_", or a file reached through one, is inside the library.
bool real_place_is_in_library(const AlbumLibraryFolder &library, const QString &path);

// Whether the folder's real folder is the Album folder's real folder or one above it: a link
// elsewhere to the Album folder holds the Album.
bool real_folder_holds_album_folder(const QString &folder);

// Whether the folder the path's file lies in is, where it really is, the given folder (which must
// be there) or one inside it: a file reached through a link to that folder lies in it, while a
// link itself lies where it is, wherever it leads.
bool real_folder_of_file_lies_in(const QString &path, const QString &folder);

// The real path of a whole native path (without closing separators): of the path itself, or of the
// nearest folder above it that is there with the rest appended as it stands; empty when none can
// be read.
QByteArray real_path_or_above(QByteArray native);

// Whether the path itself is a link (what it leads to not regarded).
bool path_is_link(const QString &path);

// The Album folder as its text names it and where it really lies.
struct AlbumPlace
{
    QString folder; // the Album folder's text, ending with its separator; empty: no Album
    QByteArray real; // its real path; empty when it cannot be read
    // The current Album's, read from the disk now.
    static AlbumPlace of_current_album();
};

// The path as the Album names it: when the folder the path's entry lies in is, where it really is,
// the Album folder or a folder inside it, the path is given under the Album folder's own text
// ("elsewhere/albumlink/2021/a.jpg", albumlink a link to the Album, is "<Album>/2021/a.jpg"), so
// that it acts and is stored as the folder itself. Every folder above the entry is seen through,
// the last one too; an entry that is itself a link stays that link. Any other path comes back as
// it was given, as does one when no Album folder is known. A path not there yet is judged by the
// nearest folder above it that is, the rest kept as it stands. A closing separator stays.
QString path_as_album_names_it(const QString &path);
// The same for a folder into which files go or from which they are listed: the folder itself is
// seen through as well ("<Album>/links/foto", a link to "../2021", is "<Album>/2021/"). Ends with
// its separator when it is named anew.
QString folder_as_album_names_it(const QString &folder);

// The same for many paths: each folder's real place is read once, the Album's with the first
// question (or given).
class AlbumNamedPaths
{
public:
    AlbumNamedPaths() = default;
    explicit AlbumNamedPaths(const AlbumPlace &album)
        : album(album)
        , album_known(true)
    {
    }
    bool knows_album() const { return album_known; }
    void set_album(const AlbumPlace &place);

    // A file's path: its folder seen through, its own name kept.
    QString of(const QString &path);
    // A folder: seen through itself too; ends with its separator.
    QString folder(const QString &folder);

private:
    const AlbumPlace &place();

    AlbumPlace album;
    bool album_known = false;
    QHash<QString, QString> folders; // a folder's text (with its separator) -> as the Album names it
    QHash<QByteArray, QByteArray> real_folders; // a native folder -> its real path (with the rest not there)
};
