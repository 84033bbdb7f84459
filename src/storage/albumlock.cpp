/*
 * Takes and drops an flock lock on an Album's folder, and passes questions about opening and
 * writing information files to one installed guard. hold compares folders by the real path from
 * album_lock_folder; on success it keeps the open descriptor and that path together, and release
 * ends both. The guard pointer is shared by four forwarding functions, which without a guard allow
 * everything and tell nobody.
 */
#include "storage/albumlock.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

#include "model/pathnames.h"
#include "storage/nativepaths.h"

namespace {

AlbumOpeningGuard *installed_guard = nullptr;

} // namespace

QString album_lock_folder(const QString &album_folder)
{
    if (album_folder.isEmpty())
        return {};
    const QString real = QFileInfo(album_folder).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isDir())
        return {};
    return as_folder_text(real);
}

AlbumLock::AlbumLock(AlbumLock &&other) noexcept
    : fd(std::exchange(other.fd, -1))
    , held_folder(std::exchange(other.held_folder, QString()))
{
}

AlbumLock &AlbumLock::operator=(AlbumLock &&other) noexcept
{
    if (this != &other) {
        // The lock held so far is dropped first; overwriting fd would leave its descriptor open
        // and the old folder locked.
        release();
        fd = std::exchange(other.fd, -1);
        held_folder = std::exchange(other.held_folder, QString());
    }
    return *this;
}

AlbumLockResult AlbumLock::hold(const QString &album_folder)
{
    const QString folder = album_lock_folder(album_folder);
    if (holds() && !folder.isEmpty() && folder == held_folder)
        return AlbumLockResult::held;
    // The old lock goes before the new one is tried, so a hold that fails leaves this object
    // holding nothing.
    release();
    if (folder.isEmpty())
        return AlbumLockResult::not_held;
    // Opened for reading: nothing is written, and a read-only folder opens as well. Not handed
    // to the programs this one starts.
    const int opened = ::open(native_path_of(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return AlbumLockResult::not_held;
    int result = 0;
    do
        result = ::flock(opened, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Copied at once, as close may change errno.
        const int error = errno;
        ::close(opened);
        return error == EWOULDBLOCK ? AlbumLockResult::held_elsewhere : AlbumLockResult::not_held;
    }
    fd = opened;
    held_folder = folder;
    return AlbumLockResult::held;
}

void AlbumLock::release()
{
    if (fd >= 0)
        ::close(fd); // the lock goes with the last descriptor of the open folder
    fd = -1;
    held_folder.clear();
}

// The guard is not owned: it must outlive its use here, and null takes it out again.
void install_album_opening_guard(AlbumOpeningGuard *guard)
{
    installed_guard = guard;
}

bool album_may_be_opened(const QString &information_file)
{
    return !installed_guard || installed_guard->may_open(information_file);
}

void album_opening_ended(const QString &information_file, bool read)
{
    if (installed_guard)
        installed_guard->opening_ended(information_file, read);
}

bool album_may_be_written(const QString &information_file)
{
    return !installed_guard || installed_guard->may_write(information_file);
}

void album_saved_to(const QString &information_file)
{
    if (installed_guard)
        installed_guard->saved_to(information_file);
}
