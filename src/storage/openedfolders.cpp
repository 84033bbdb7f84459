/*
 * Adds the owner's rights to folders that lack them, remembers each earlier mode and sets it again
 * later. OpenedFolders records a folder once its chmod has succeeded, rewrites the recorded paths
 * when a folder moves, and empties the list in put_back. Apart from that list,
 * put_opened_folder_mode_back works from a single record and checks the folder's owner, present
 * mode and identity before it changes anything.
 */
#include "storage/openedfolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/nativepaths.h"

bool folder_needs_opening(const QByteArray &folder, mode_t &mode)
{
    // With a closing slash lstat would follow a link to its folder, so the slashes go first.
    const QByteArray path = without_closing_slashes(folder);
    struct stat info;
    if (path.isEmpty() || ::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid() || (info.st_mode & S_IRWXU) == S_IRWXU)
        return false;
    // Drops the file type but keeps the set-id and sticky bits, so the later chmod restores them
    // too.
    mode = info.st_mode & 07777;
    return true;
}

void put_folder_mode_back(const OpenedFolder &folder)
{
    struct stat info;
    if (::lstat(folder.path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && (info.st_mode & 07777) != folder.mode)
        ::chmod(folder.path.constData(), folder.mode);
}

bool OpenedFolders::open(const QString &folder)
{
    return open_native(native_path_of(folder));
}

bool OpenedFolders::open_native(const QByteArray &folder)
{
    const QByteArray path = without_closing_slashes(folder);
    mode_t mode = 0;
    // The check fills mode before chmod uses it: 0555 becomes 0755, while a folder already at 0755
    // is not opened.
    if (!folder_needs_opening(path, mode) || ::chmod(path.constData(), mode | S_IRWXU) != 0)
        return false;
    opened.push_back({path, mode});
    return true;
}

void OpenedFolders::moved(const QByteArray &from, const QByteArray &to)
{
    const QByteArray old_place = without_closing_slashes(from);
    const QByteArray new_place = without_closing_slashes(to);
    // The added '/' keeps neighbours out: moving /a/b to /c turns /a/b/x into /c/x and leaves
    // /a/bc alone.
    for (OpenedFolder &folder : opened)
        if (folder.path == old_place || folder.path.startsWith(old_place + '/'))
            folder.path = new_place + folder.path.mid(old_place.size());
}

// Going backwards also restores a folder inside another while the outer one, opened earlier, can
// still be entered.
void OpenedFolders::put_back()
{
    // The last opened first, should one be opened twice.
    for (auto folder = opened.rbegin(); folder != opened.rend(); ++folder)
        put_folder_mode_back(*folder);
    // Emptied so that the destructor, or a second call, does not set the modes again.
    opened.clear();
}

std::optional<FolderIdentity> folder_identity_of(const QByteArray &folder)
{
    const QByteArray path = without_closing_slashes(folder);
    struct statx info;
    if (path.isEmpty()
        || ::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &info)
            != 0
        || !(info.stx_mask & STATX_TYPE) || !S_ISDIR(info.stx_mode))
        return std::nullopt;
    FolderIdentity identity;
    identity.inode = info.stx_ino;
    // Without a birth time the fields stay zero and has_birth false, so such an identity never
    // equals one that has it.
    if (info.stx_mask & STATX_BTIME) {
        identity.has_birth = true;
        identity.birth_seconds = info.stx_btime.tv_sec;
        identity.birth_nanoseconds = info.stx_btime.tv_nsec;
    }
    return identity;
}

ModeGivenBack put_opened_folder_mode_back(const OpenedFolder &folder,
                                          const std::optional<FolderIdentity> &identity)
{
    struct stat info;
    const QByteArray path = without_closing_slashes(folder.path);
    if ((folder.mode & S_IRWXU) == S_IRWXU || (folder.mode & ~mode_t(07777)) != 0 || path.isEmpty()
        || ::lstat(path.constData(), &info) != 0)
        return ModeGivenBack::left;
    // The work opens folders, never links: a link where the line names a folder is not its.
    if (S_ISLNK(info.st_mode))
        return ModeGivenBack::refused;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return ModeGivenBack::left;
    // A failed identity lookup is empty and so differs from the one given. Without an identity
    // 0555 passes, but 0300 is refused for lacking read.
    if (identity ? folder_identity_of(path) != identity
                 : (folder.mode & (S_IRUSR | S_IXUSR)) != (S_IRUSR | S_IXUSR))
        return ModeGivenBack::refused;
    // A recorded 0555 expects 0755 now; any other present mode was set by something else and
    // stays.
    if ((info.st_mode & 07777) != (folder.mode | S_IRWXU))
        return ModeGivenBack::left;
    return ::chmod(path.constData(), folder.mode) == 0 ? ModeGivenBack::given : ModeGivenBack::left;
}
