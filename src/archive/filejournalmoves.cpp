#include "archive/filejournalmoves.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "archive/journalsettlingwait.h"
#include "storage/openedfolders.h"

namespace {

// Pieces small enough that both stay in the processor's cache while they are compared.
constexpr qsizetype compare_piece = qsizetype(1) << 18;
constexpr qsizetype longest_link_text = 4096;

bool moved_lstat_of(const QByteArray &path, struct stat &info)
{
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
}

// An entry named in a folder open as dir (AT_FDCWD: name is a whole path), never followed
// through a link. A name looked up in an open folder costs the lookup of that name alone.
bool moved_lstat_at(int dir, const char *name, struct stat &info)
{
    return *name != '\0' && ::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool moved_one_entry(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Two names of one file that are hard links of it, not one name a file system that ignores case
// gives twice (a move that changed only the case of a name).
bool moved_hard_links(const struct stat &a, const struct stat &b)
{
    return moved_one_entry(a, b) && S_ISREG(a.st_mode) && a.st_nlink > 1;
}

QByteArray moved_link_text(int dir, const char *name)
{
    QByteArray text(longest_link_text, '\0');
    const ssize_t n = ::readlinkat(dir, name, text.data(), std::size_t(text.size()));
    if (n < 0 || n >= text.size())
        return QByteArray();
    text.truncate(n);
    return text;
}

// Reads up to count bytes; fewer only at the end of the file: where a read comes back short,
// or once one came back short with the bytes the file should hold in (its size, enough). -1 on an
// error.
qsizetype moved_read_piece(int fd, char *bytes, qsizetype count, qsizetype enough)
{
    qsizetype done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, bytes + done, std::size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
        if (done >= enough && done < count)
            break;
    }
    return done;
}

// A file read from its start; -1 when it cannot be opened (never through a link).
int moved_open_for_reading(int dir, const char *name, qint64 size)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // A file of many pieces is read through: the disk may read ahead.
    if (fd >= 0 && size > compare_piece)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

qint64 moved_files_below(const QByteArray &folder)
{
    qint64 files = 0;
    std::vector<QByteArray> folders;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const QByteArray path = folder + '/' + entry->d_name;
            struct stat info;
            if (entry->d_type == DT_DIR
                || (entry->d_type == DT_UNKNOWN && moved_lstat_of(path, info) && S_ISDIR(info.st_mode)))
                folders.push_back(path);
            else
                ++files;
        }
        ::closedir(dir);
    }
    for (const QByteArray &path : folders)
        files += moved_files_below(path);
    return files;
}

QByteArray moved_folder_of(const QByteArray &path)
{
    return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1));
}

// One old file of a move and its new place, each a name in a folder open as a descriptor
// (AT_FDCWD: the name is a whole path); from is the old file's whole path.
struct MovedEntry
{
    int old_dir;
    const char *old_name;
    int new_dir;
    const char *new_name;
    const QByteArray &from;
};

// False when the new place holds something else than the old file.
bool moved_remove_moved_original(const MovedEntry &entry, OpenedFolders &opened, MovedFilesCheck &check)
{
    const MovedFilesCheck::Holds holds
        = check.compare_at(entry.old_dir, entry.old_name, entry.new_dir, entry.new_name);
    check.file_checked();
    if (holds != MovedFilesCheck::Holds::same)
        return holds == MovedFilesCheck::Holds::not_both;
    if (::unlinkat(entry.old_dir, entry.old_name, 0) == 0 || (errno != EACCES && errno != EPERM))
        return true;
    if (opened.open_native(moved_folder_of(entry.from)))
        ::unlinkat(entry.old_dir, entry.old_name, 0);
    return true;
}

bool moved_finish_tree_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened,
                            MovedFilesCheck &check)
{
    bool agrees = true;
    // The old folder is listed; in the new one names are only looked up, which its search right
    // allows without its read right.
    const int listed = ::open(from.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR *dir = listed >= 0 ? ::fdopendir(listed) : nullptr) {
        const int old_dir = ::dirfd(dir);
        const int new_dir = ::open(to.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        std::vector<std::pair<QByteArray, unsigned char>> names;
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name, entry->d_type);
        for (const auto &[name, type] : names) {
            const QByteArray old_path = from + '/' + name;
            // The listing tells a file's kind; a folder's (or an unknown kind's) is asked.
            const bool maybe_folder = type == DT_DIR || type == DT_UNKNOWN;
            struct stat info;
            struct stat there;
            if (maybe_folder && !moved_lstat_at(old_dir, name.constData(), info))
                continue;
            if (!maybe_folder || !S_ISDIR(info.st_mode))
                agrees = moved_remove_moved_original(
                             {old_dir, name.constData(), new_dir, name.constData(), old_path}, opened, check)
                    && agrees;
            else if (moved_lstat_at(new_dir, name.constData(), there) && S_ISDIR(there.st_mode)
                     && !moved_one_entry(info, there))
                agrees = moved_finish_tree_move(old_path, to + '/' + name, opened, check) && agrees;
            else if (moved_lstat_at(new_dir, name.constData(), there))
                agrees = false;
        }
        if (new_dir >= 0)
            ::close(new_dir);
        ::closedir(dir);
    } else if (listed >= 0) {
        ::close(listed);
    }
    if (::rmdir(from.constData()) != 0 && (errno == EACCES || errno == EPERM)
        && opened.open_native(moved_folder_of(from)))
        ::rmdir(from.constData());
    return agrees;
}

} // namespace

MovedFilesCheck::MovedFilesCheck(JournalSettlingWait *wait)
    : wait(wait)
{
}

MovedFilesCheck::Holds MovedFilesCheck::compare(const QByteArray &old_path, const QByteArray &new_path)
{
    return compare_at(AT_FDCWD, old_path.constData(), AT_FDCWD, new_path.constData());
}

MovedFilesCheck::Holds MovedFilesCheck::compare_at(int old_dir, const char *old_name, int new_dir,
                                                   const char *new_name)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_at(old_dir, old_name, old_info) || !moved_lstat_at(new_dir, new_name, new_info))
        return Holds::not_both;
    if (moved_one_entry(old_info, new_info))
        return moved_hard_links(old_info, new_info) ? Holds::hard_links : Holds::not_both;
    if (S_ISLNK(old_info.st_mode) && S_ISLNK(new_info.st_mode)) {
        const QByteArray text = moved_link_text(old_dir, old_name);
        return !text.isEmpty() && text == moved_link_text(new_dir, new_name) ? Holds::same : Holds::other;
    }
    // Files of other sizes hold other bytes: nothing of them is read.
    if (!S_ISREG(old_info.st_mode) || !S_ISREG(new_info.st_mode) || old_info.st_size != new_info.st_size)
        return Holds::other;
    const int fa = moved_open_for_reading(old_dir, old_name, old_info.st_size);
    if (fa < 0)
        return Holds::other;
    const int fb = moved_open_for_reading(new_dir, new_name, new_info.st_size);
    if (fb < 0) {
        ::close(fa);
        return Holds::other;
    }
    const bool same = same_bytes(fa, fb, old_info.st_size);
    ::close(fa);
    ::close(fb);
    return same ? Holds::same : Holds::other;
}

bool MovedFilesCheck::same_bytes(int fa, int fb, qint64 size)
{
    // Made at the first file compared, for all of them; never filled.
    if (!piece_a) {
        piece_a = std::make_unique_for_overwrite<char[]>(std::size_t(compare_piece));
        piece_b = std::make_unique_for_overwrite<char[]>(std::size_t(compare_piece));
    }
    // Both files have size bytes by their entries: the last piece asks for one byte more, so that
    // its read tells the end of the file without a read of its own. What either holds beyond
    // size (written meanwhile) is read and compared as well.
    qint64 left = size; // -1 past it
    for (;;) {
        const bool last = left >= 0 && left < compare_piece;
        const qsizetype want = last ? qsizetype(left) + 1 : compare_piece;
        const qsizetype enough = last ? qsizetype(left) : compare_piece;
        const qsizetype na = moved_read_piece(fa, piece_a.get(), want, enough);
        const qsizetype nb = moved_read_piece(fb, piece_b.get(), want, enough);
        if (na < 0 || nb < 0 || na != nb || std::memcmp(piece_a.get(), piece_b.get(), std::size_t(na)) != 0)
            return false;
        if (na < want)
            return true;
        left = last ? -1 : left - na;
    }
}

void MovedFilesCheck::file_checked()
{
    if (wait)
        wait->file_done();
}

bool same_content_elsewhere(const QByteArray &old_path, const QByteArray &new_path)
{
    MovedFilesCheck check;
    return check.compare(old_path, new_path) == MovedFilesCheck::Holds::same;
}

bool holds_other_content(const QByteArray &old_path, const QByteArray &new_path)
{
    MovedFilesCheck check;
    return check.compare(old_path, new_path) == MovedFilesCheck::Holds::other;
}

qint64 journalled_move_files(const QByteArray &from, const QByteArray &to)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_of(from, old_info) || !moved_lstat_of(to, new_info)
        || moved_one_entry(old_info, new_info))
        return 0;
    return S_ISDIR(old_info.st_mode) && S_ISDIR(new_info.st_mode) ? moved_files_below(from) : 1;
}

bool finish_journalled_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened,
                            MovedFilesCheck &check)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_of(from, old_info) || !moved_lstat_of(to, new_info))
        return true;
    if (moved_one_entry(old_info, new_info))
        return !moved_hard_links(old_info, new_info);
    if (S_ISDIR(old_info.st_mode) && S_ISDIR(new_info.st_mode))
        return moved_finish_tree_move(from, to, opened, check);
    return moved_remove_moved_original({AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), from}, opened,
                                       check);
}
