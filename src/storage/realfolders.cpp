#include "storage/realfolders.h"

#include <QByteArray>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

#include "model/archivefolders.h"
#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"

namespace {

// The real path of the path, or of the nearest folder above it that is there; empty when none is.
QByteArray real_path_or_above(const QString &path)
{
    QByteArray native = native_path_of(path);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    while (native.startsWith('/')) {
        if (char *real = ::realpath(native.constData(), nullptr)) {
            QByteArray result(real);
            std::free(real);
            return result;
        }
        if (errno != ENOENT && errno != ENOTDIR)
            return QByteArray();
        native.truncate(native.lastIndexOf('/'));
        if (native.isEmpty())
            native = "/";
    }
    return QByteArray();
}

// Whether the real place of the path, or a folder above it, is the one the test takes.
template<class IsFolder> bool real_place_or_above(const QString &path, IsFolder is_folder)
{
    QByteArray real = real_path_or_above(path);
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
    const QByteArray real = real_path_or_above(folder_part_of(path));
    return !real.isEmpty() && (real == real_folder || real.startsWith(real_folder + '/'));
}

bool path_is_link(const QString &path)
{
    QByteArray native = native_path_of(path);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    struct stat info;
    return !native.isEmpty() && ::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}
