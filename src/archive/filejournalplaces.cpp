/*
 * Turns paths between the text a journal field holds and native places on disk, and tells where
 * such places lie. The text conversions work on folder, whose closing slash lets a plain prefix
 * test or join do; holds compares real paths instead.
 */
#include "archive/filejournalplaces.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"

namespace {

QByteArray real_path_of(const QByteArray &path)
{
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray result(real);
    // With a null buffer realpath allocates its result, which the caller must free.
    std::free(real);
    return result;
}

} // namespace

bool places_meet(const QByteArray &a, const QByteArray &b)
{
    // The added slash keeps siblings apart: /a/bc does not meet /a/b, but /a/b/c does.
    return a == b || a.startsWith(b + '/') || b.startsWith(a + '/');
}

bool journal_entry_there(const QByteArray &path)
{
    struct stat info;
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
}

JournalAlbum JournalAlbum::of_current_archive()
{
    JournalAlbum album;
    const QString root = current_archive().root_dir;
    if (root.isEmpty())
        return album;
    album.folder = native_path_of(as_folder_text(root));
    if (!album.folder.endsWith('/'))
        album.folder += '/';
    album.real = real_path_of(without_closing_slashes(album.folder));
    if (album.real.isEmpty())
        album.real = without_closing_slashes(album.folder);
    return album;
}

QByteArray JournalAlbum::relative_or_whole(const QByteArray &native) const
{
    const QByteArray path = without_closing_slashes(native);
    // With folder /a/, /a/b/c becomes b/c, while /a itself stays whole.
    if (!folder.isEmpty() && path.size() > folder.size() && path.startsWith(folder))
        return path.mid(folder.size());
    return path;
}

QByteArray JournalAlbum::place_of(const QByteArray &path) const
{
    if (path.startsWith('/'))
        return path;
    return folder.isEmpty() ? QByteArray() : folder + path;
}

bool JournalAlbum::holds(const QByteArray &place) const
{
    if (real.isEmpty() || !place.startsWith('/'))
        return false;
    const qsizetype cut = place.lastIndexOf('/');
    // Only the holding folder is resolved, so a link counts by where it stands, not by its target;
    // for /x the cut is 0 and the holder is the root.
    const QByteArray holder = real_path_or_above(cut == 0 ? QByteArray("/") : place.left(cut));
    return !holder.isEmpty() && (holder == real || holder.startsWith(real + '/'));
}
