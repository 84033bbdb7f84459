#include "storage/realfolders.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "model/archivefolders.h"
#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"

namespace {

// Links followed by their text before they count as going round, as the system's own limit.
constexpr int max_links_followed = 40;

// The path with "." and ".." parts taken out by their text; a whole path stays whole.
QByteArray without_dot_parts(const QByteArray &path)
{
    QList<QByteArray> kept;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(part);
    }
    return '/' + kept.join('/');
}

// Where the link leads by its text, when it is a link (its folder is there then); empty else.
QByteArray place_a_link_names(const QByteArray &link)
{
    struct stat info;
    if (::lstat(link.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return QByteArray();
    QByteArray text(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), text.data(), std::size_t(text.size()));
    if (n <= 0 || n >= text.size())
        return QByteArray();
    text.truncate(n);
    if (text.startsWith('/'))
        return without_dot_parts(text);
    char *folder = ::realpath(link.left(qMax<qsizetype>(link.lastIndexOf('/'), 1)).constData(), nullptr);
    if (!folder)
        return QByteArray();
    const QByteArray real(folder);
    std::free(folder);
    return without_dot_parts(real + '/' + text);
}

// The real path of the folder (its native path without closing separators): the part of it that
// is there as it really is, the rest appended as it stands; empty when the folder is not absolute
// or cannot be read. A link whose target is not there (a folder it leads to renamed) leads where
// its text names.
QByteArray real_native_folder_with_rest(QByteArray native)
{
    QByteArray rest; // each part not there, with its separator before it
    int links_followed = 0;
    while (native.startsWith('/')) {
        if (char *real = ::realpath(native.constData(), nullptr)) {
            QByteArray result(real);
            std::free(real);
            if (result == "/" && !rest.isEmpty())
                result.clear();
            return result + rest;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return QByteArray();
        if (links_followed < max_links_followed) {
            const QByteArray named = place_a_link_names(native);
            if (!named.isEmpty()) {
                ++links_followed;
                native = named;
                continue;
            }
        }
        const qsizetype cut = native.lastIndexOf('/');
        rest.prepend(native.mid(cut));
        native.truncate(cut);
        if (native.isEmpty())
            native = "/";
    }
    return QByteArray();
}

// The same for many folders, each folder's real path kept in known: a folder whose own name is
// no link (or is not there) is where its parent really is, under its own name, so that the
// folders beside it ask the disk of their own names alone. A link, or a name that cannot be asked,
// is read whole.
QByteArray real_native_folder_known(const QByteArray &native, QHash<QByteArray, QByteArray> &known)
{
    if (const auto found = known.constFind(native); found != known.constEnd())
        return *found;
    const qsizetype cut = native.lastIndexOf('/');
    const QByteArray name = native.mid(cut + 1);
    QByteArray real;
    struct stat info;
    if (cut < 0 || name.isEmpty() || name == "." || name == "..")
        real = real_native_folder_with_rest(native);
    else if (::lstat(native.constData(), &info) == 0 ? S_ISLNK(info.st_mode)
                                                     : errno != ENOENT && errno != ENOTDIR)
        real = real_native_folder_with_rest(native);
    else if (const QByteArray parent
             = real_native_folder_known(cut == 0 ? QByteArray("/") : native.left(cut), known);
             !parent.isEmpty())
        real = (parent == "/" ? QByteArray() : parent) + '/' + name;
    known.insert(native, real);
    return real;
}

// The folder text (ending with its separator) as the Album names it, or the text itself: the
// folder itself is seen through, the last part of it too. Real folders already read are in known.
QString folder_named_under(const QString &folder, const AlbumPlace &album,
                           QHash<QByteArray, QByteArray> &known)
{
    if (album.folder.isEmpty() || album.real.isEmpty() || !folder.startsWith(QLatin1Char('/')))
        return folder;
    QByteArray native = native_path_of(folder);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    const QByteArray real = native.startsWith('/') ? real_native_folder_known(native, known) : QByteArray();
    if (real.isEmpty())
        return folder;
    if (real == album.real)
        return album.folder;
    const QByteArray album_prefix = album.real == "/" ? album.real : album.real + '/';
    if (!real.startsWith(album_prefix))
        return folder;
    return as_folder_text(album.folder + QFile::decodeName(real.mid(album_prefix.size())));
}

// Whether the real place of the path, or a folder above it, is the one the test takes.
template<class IsFolder> bool real_place_or_above(const QString &path, IsFolder is_folder)
{
    QByteArray real = real_path_or_above(without_closing_slashes(native_path_of(path)));
    while (!real.isEmpty()) {
        struct stat info;
        if (::stat(real.constData(), &info) == 0
            && is_folder(std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)))
            return true;
        if (real == "/")
            break;
        real.truncate(real.lastIndexOf('/'));
        if (real.isEmpty())
            real = "/";
    }
    return false;
}

} // namespace

bool real_place_is_in_library(const AlbumLibraryFolder &library, const QString &path)
{
    if (library.knows_none() || path.isEmpty())
        return false;
    return real_place_or_above(
        path, [&](std::uint64_t device, std::uint64_t inode) { return library.is_at(device, inode); });
}

bool real_folder_holds_album_folder(const QString &folder)
{
    const QString &album = archive_folders().album_folder;
    struct stat held;
    if (album.isEmpty() || folder.isEmpty() || ::stat(native_path_of(folder).constData(), &held) != 0
        || !S_ISDIR(held.st_mode))
        return false;
    return real_place_or_above(album, [&](std::uint64_t device, std::uint64_t inode) {
        return device == std::uint64_t(held.st_dev) && inode == std::uint64_t(held.st_ino);
    });
}

bool real_folder_of_file_lies_in(const QString &path, const QString &folder)
{
    QByteArray native = native_path_of(folder);
    char *found = ::realpath(native.constData(), nullptr);
    if (!found)
        return false;
    const QByteArray real_folder(found);
    std::free(found);
    const QByteArray real = real_path_or_above(without_closing_slashes(native_path_of(folder_part_of(path))));
    return !real.isEmpty() && (real == real_folder || real.startsWith(real_folder + '/'));
}

QByteArray real_path_or_above(QByteArray native)
{
    QByteArray rest; // each part not there, with its separator before it
    while (native.startsWith('/')) {
        if (char *real = ::realpath(native.constData(), nullptr)) {
            QByteArray result(real);
            std::free(real);
            return (result == "/" && !rest.isEmpty() ? QByteArray() : result) + rest;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return QByteArray();
        const qsizetype cut = native.lastIndexOf('/');
        rest.prepend(native.mid(cut));
        native.truncate(cut);
        if (native.isEmpty())
            native = "/";
    }
    return QByteArray();
}

bool path_is_link(const QString &path)
{
    QByteArray native = native_path_of(path);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    struct stat info;
    return !native.isEmpty() && ::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

AlbumPlace AlbumPlace::of_current_album()
{
    AlbumPlace place;
    const QString &album = archive_folders().album_folder;
    if (album.isEmpty())
        return place;
    place.folder = as_folder_text(album);
    if (char *found = ::realpath(native_path_of(album).constData(), nullptr)) {
        place.real = QByteArray(found);
        std::free(found);
    }
    return place;
}

QString path_as_album_names_it(const QString &path)
{
    AlbumNamedPaths names;
    return names.of(path);
}

QString folder_as_album_names_it(const QString &folder)
{
    AlbumNamedPaths names;
    const QString named = names.folder(folder);
    return named == as_folder_text(clean_path(folder)) ? folder : named;
}

void AlbumNamedPaths::set_album(const AlbumPlace &place)
{
    if (album_known && place.folder == album.folder && place.real == album.real)
        return;
    album = place;
    album_known = true;
    folders.clear();
}

const AlbumPlace &AlbumNamedPaths::place()
{
    if (!album_known)
        set_album(AlbumPlace::of_current_album());
    return album;
}

QString AlbumNamedPaths::folder(const QString &folder)
{
    const QString text = as_folder_text(clean_path(folder));
    auto named = folders.constFind(text);
    if (named == folders.constEnd())
        named = folders.insert(text, folder_named_under(text, place(), real_folders));
    return *named;
}

QString AlbumNamedPaths::of(const QString &path)
{
    // A listing's paths are clean already: the folder text they share is looked up as it stands.
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut > 0 && cut < path.size() - 1 && path.startsWith(QLatin1Char('/'))) {
        const QString folder = path.left(cut + 1);
        auto named = folders.constFind(folder);
        if (named != folders.constEnd())
            return *named == folder ? path : *named + path.mid(cut + 1);
    }
    QString clean = clean_path(path);
    const bool closing = clean.size() > 1 && clean.endsWith(QLatin1Char('/'));
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    if (!clean.startsWith(QLatin1Char('/')) || clean.size() < 2)
        return path;
    const QString folder = folder_part_of(clean);
    auto named = folders.constFind(folder);
    if (named == folders.constEnd())
        named = folders.insert(folder, folder_named_under(folder, place(), real_folders));
    if (*named == folder)
        return path;
    return *named + name_part_of(clean) + (closing ? QStringLiteral("/") : QString());
}
