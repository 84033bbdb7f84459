#pragma once

#include <QString>

// One program on one Album: while a program has an Album open it holds an exclusive lock
// (flock) on the Album's folder itself, opened for reading only, so that it writes nothing,
// holds on a read-only Album too, and the system lets it go when the program ends, killed or
// not. A second program finds the Album held and leaves it alone. On a file system that refuses
// such locks (some network shares) the Album opens as if nothing held it.

enum class AlbumLockResult {
    held, // this program holds the Album now
    held_elsewhere, // another program (or another lock of this one) holds it
    not_held, // no lock here: no such folder, or a file system without locks
};

class AlbumLock
{
public:
    AlbumLock() = default;
    ~AlbumLock() { release(); }
    AlbumLock(const AlbumLock &) = delete;
    AlbumLock &operator=(const AlbumLock &) = delete;
    AlbumLock(AlbumLock &&other) noexcept;
    AlbumLock &operator=(AlbumLock &&other) noexcept;

    // Holds the Album folder, letting go of the one held before. A folder this lock holds
    // already stays held.
    AlbumLockResult hold(const QString &album_folder);
    void release();
    bool holds() const { return fd >= 0; }
    // The folder held (its real path, ending with '/'), empty when none.
    const QString &folder() const { return held_folder; }

private:
    int fd = -1;
    QString held_folder;
};

// The real path of the Album folder, ending with '/', as a lock names it: the same folder reached
// another way (a link, "..") is the same Album. Empty when there is no such folder.
QString album_lock_folder(const QString &album_folder);

// What reads an information file of another Album at run time asks first, and tells after, and
// what writes an information file asks first; a save of the Album tells where it wrote. The
// program gives it one that keeps its locks on the Albums it writes (install_album_opening_guard).
// Without one every Album may be opened and written.
class AlbumOpeningGuard
{
public:
    virtual ~AlbumOpeningGuard() = default;
    // False, the user told, when another program has the Album that holds the file.
    virtual bool may_open(const QString &information_file) = 0;
    // The file was read (read) or not: the Album opened is held from now on, as long as its
    // information file is the one the program saves.
    virtual void opening_ended(const QString &information_file, bool read) = 0;
    // False, the user told, when the file would be written into an Album another program has.
    virtual bool may_write(const QString &information_file) = 0;
    // The Album's save wrote this file, the one the next save writes too.
    virtual void saved_to(const QString &information_file) = 0;
};

void install_album_opening_guard(AlbumOpeningGuard *guard);
bool album_may_be_opened(const QString &information_file);
void album_opening_ended(const QString &information_file, bool read);
bool album_may_be_written(const QString &information_file);
void album_saved_to(const QString &information_file);
