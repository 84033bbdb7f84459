#include "archive/filejournalmoves.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "storage/openedfolders.h"

namespace {

constexpr qsizetype compare_piece = qsizetype(1) << 20;
constexpr qsizetype longest_link_text = 4096;

bool moved_lstat_of(const QByteArray &path, struct stat &info)
{
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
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

QByteArray moved_link_text(const QByteArray &path)
{
    QByteArray text(longest_link_text, '\0');
    const ssize_t n = ::readlink(path.constData(), text.data(), std::size_t(text.size()));
    if (n < 0 || n >= text.size())
        return QByteArray();
    text.truncate(n);
    return text;
}

// Reads up to count bytes; fewer only at the end of the file. -1 on an error.
qsizetype moved_read_piece(int fd, char *bytes, qsizetype count)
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
    }
    return done;
}

bool moved_same_bytes(const QByteArray &a, const QByteArray &b)
{
    const int fa = ::open(a.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fa < 0)
        return false;
    const int fb = ::open(b.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    std::vector<char> pa(static_cast<std::size_t>(compare_piece));
    std::vector<char> pb(static_cast<std::size_t>(compare_piece));
    bool same = true;
    for (;;) {
        const qsizetype na = moved_read_piece(fa, pa.data(), compare_piece);
        const qsizetype nb = moved_read_piece(fb, pb.data(), compare_piece);
        if (na < 0 || nb < 0 || na != nb || std::memcmp(pa.data(), pb.data(), std::size_t(na)) != 0) {
            same = false;
            break;
        }
        if (na < compare_piece)
            break;
    }
    ::close(fa);
    ::close(fb);
    return same;
}

QByteArray moved_folder_of(const QByteArray &path)
{
    return path.left(qMax<qsizetype>(path.lastIndexOf('/'), 1));
}

// False when the new place holds something else than the old file.
bool moved_remove_moved_original(const QByteArray &from, const QByteArray &to, OpenedFolders &opened)
{
    struct stat old_info;
    struct stat new_info;
    if (moved_lstat_of(from, old_info) && moved_lstat_of(to, new_info) && moved_hard_links(old_info, new_info))
        return false;
    if (!same_content_elsewhere(from, to))
        return !holds_other_content(from, to);
    if (::unlink(from.constData()) == 0 || (errno != EACCES && errno != EPERM))
        return true;
    if (opened.open_native(moved_folder_of(from)))
        ::unlink(from.constData());
    return true;
}

bool moved_finish_tree_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened)
{
    bool agrees = true;
    if (DIR *dir = ::opendir(from.constData())) {
        std::vector<QByteArray> names;
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(dir);
        for (const QByteArray &name : names) {
            const QByteArray old_path = from + '/' + name;
            const QByteArray new_path = to + '/' + name;
            struct stat info;
            struct stat there;
            if (!moved_lstat_of(old_path, info))
                continue;
            if (!S_ISDIR(info.st_mode))
                agrees = moved_remove_moved_original(old_path, new_path, opened) && agrees;
            else if (moved_lstat_of(new_path, there) && S_ISDIR(there.st_mode)
                     && !moved_one_entry(info, there))
                agrees = moved_finish_tree_move(old_path, new_path, opened) && agrees;
            else if (moved_lstat_of(new_path, there))
                agrees = false;
        }
    }
    if (::rmdir(from.constData()) != 0 && (errno == EACCES || errno == EPERM)
        && opened.open_native(moved_folder_of(from)))
        ::rmdir(from.constData());
    return agrees;
}

} // namespace

bool same_content_elsewhere(const QByteArray &old_path, const QByteArray &new_path)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_of(old_path, old_info) || !moved_lstat_of(new_path, new_info)
        || moved_one_entry(old_info, new_info))
        return false;
    if (S_ISLNK(old_info.st_mode) && S_ISLNK(new_info.st_mode)) {
        const QByteArray text = moved_link_text(old_path);
        return !text.isEmpty() && text == moved_link_text(new_path);
    }
    return S_ISREG(old_info.st_mode) && S_ISREG(new_info.st_mode) && old_info.st_size == new_info.st_size
        && moved_same_bytes(old_path, new_path);
}

bool holds_other_content(const QByteArray &old_path, const QByteArray &new_path)
{
    struct stat old_info;
    struct stat new_info;
    return moved_lstat_of(old_path, old_info) && moved_lstat_of(new_path, new_info)
        && !moved_one_entry(old_info, new_info) && !same_content_elsewhere(old_path, new_path);
}

bool finish_journalled_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_of(from, old_info) || !moved_lstat_of(to, new_info))
        return true;
    if (moved_one_entry(old_info, new_info))
        return !moved_hard_links(old_info, new_info);
    if (S_ISDIR(old_info.st_mode) && S_ISDIR(new_info.st_mode))
        return moved_finish_tree_move(from, to, opened);
    return moved_remove_moved_original(from, to, opened);
}
