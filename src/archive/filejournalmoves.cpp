#include "archive/filejournalmoves.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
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

// A file of many pieces is read through: the disk may read ahead.
void moved_reading_through(int fd, qint64 size)
{
    if (fd >= 0 && size > compare_piece)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// A file read from its start; -1 when it cannot be opened (never through a link).
int moved_open_for_reading(int dir, const char *name, qint64 size)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    moved_reading_through(fd, size);
    return fd;
}

// A file that its folder's listing names as a file, opened at once and asked through the
// descriptor (its name looked up once): -1 when it is not a file by now, or cannot be opened so.
// Opened without waiting, in case a pipe took its name meanwhile.
int moved_open_listed_file(int dir, const char *name, struct stat &info)
{
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// A descriptor closed when it goes.
struct MovedDescriptor
{
    explicit MovedDescriptor(int fd)
        : fd(fd)
    {
    }
    ~MovedDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    MovedDescriptor(const MovedDescriptor &) = delete;
    MovedDescriptor &operator=(const MovedDescriptor &) = delete;

    int fd;
};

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

// 0 when the name in the folder open as dir is gone, also when it was gone already; else the
// error of the removal.
int moved_removal_error(int dir, const char *name)
{
    return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT ? 0 : errno;
}

bool moved_refused_by_rights(int error)
{
    return error == EACCES || error == EPERM;
}

// An old folder gone through goes where it is empty, its parent opened for it where the parent's
// rights refuse. One that is not empty stays (what is in it was kept, or is no move's); one that
// cannot go for another reason is kept, beside its new place.
void moved_remove_old_folder(const QByteArray &folder, const QByteArray &new_place, OpenedFolders &opened,
                             std::vector<OldEntryKept> &kept)
{
    int error = ::rmdir(folder.constData()) == 0 ? 0 : errno;
    if (moved_refused_by_rights(error) && opened.open_native(moved_folder_of(folder)))
        error = ::rmdir(folder.constData()) == 0 ? 0 : errno;
    if (error != 0 && error != ENOTEMPTY && error != EEXIST && error != ENOENT)
        kept.push_back({folder, new_place, error, true});
}

// The end of a folder tree's move: the old files whose copies were found whole are removed on a
// thread of their own while the next files are compared (a removal costs the system about as
// much as the reads of a small file and its copy), and each old folder gone through goes once its
// removals are over, a few folders at a time, the folders in a folder before it. The first few
// files go at once, so that a move of a few files starts no thread. A removal that a folder's
// rights refused is done again once the folder is opened for it; a file that cannot go even so, or
// for any other reason, is kept.
class MovedTreeEnd
{
public:
    MovedTreeEnd(OpenedFolders &opened, std::vector<OldEntryKept> &kept)
        : opened(opened)
        , kept(kept)
    {
    }
    ~MovedTreeEnd()
    {
        finish_folders();
        {
            const std::lock_guard<std::mutex> guard(lock);
            ending = true;
        }
        work_ready.notify_all();
        if (thread.joinable())
            thread.join();
    }
    MovedTreeEnd(const MovedTreeEnd &) = delete;
    MovedTreeEnd &operator=(const MovedTreeEnd &) = delete;

    // The name in the folder open as dir, which stays open until the folder is gone through.
    void remove(int dir, const QByteArray &name)
    {
        if (!thread.joinable() && (removed_at_once-- > 0 || !start())) {
            if (const int error = moved_removal_error(dir, name.constData()))
                unremoved.push_back({dir, name, error});
            return;
        }
        gathered.emplace_back(dir, name);
        if (gathered.size() >= handed_together)
            hand_over();
    }

    // The old folder (listed as dir, its new place new_folder open as new_dir) is gone through: it
    // is closed and goes once its removals are over.
    void gone_through(const QByteArray &folder, DIR *dir, const QByteArray &new_folder, int new_dir)
    {
        folders.push_back({folder, new_folder, dir, new_dir});
        if (folders.size() >= folders_held)
            finish_folders();
    }

    // Every removal handed over is done, and the folders gone through go.
    void finish_folders()
    {
        hand_over();
        {
            std::unique_lock<std::mutex> guard(lock);
            all_done.wait(guard, [this] { return under_way == 0; });
        }
        for (const GoneThrough &folder : folders) {
            const int old_dir = ::dirfd(folder.dir);
            // A read-only folder of the user's is opened for the files its rights kept (it may have
            // been opened meanwhile, for a folder in it that went). The files of folders still
            // gone through wait for theirs.
            bool opened_for_them = false;
            for (auto entry = unremoved.begin(); entry != unremoved.end();) {
                if (entry->dir != old_dir) {
                    ++entry;
                    continue;
                }
                int error = entry->error;
                if (moved_refused_by_rights(error)) {
                    if (!opened_for_them)
                        opened.open_native(folder.path);
                    opened_for_them = true;
                    error = moved_removal_error(old_dir, entry->name.constData());
                }
                if (error != 0)
                    kept.push_back(
                        {folder.path + '/' + entry->name, folder.new_path + '/' + entry->name, error, false});
                entry = unremoved.erase(entry);
            }
            if (folder.new_dir >= 0)
                ::close(folder.new_dir);
            ::closedir(folder.dir);
            moved_remove_old_folder(folder.path, folder.new_path, opened, kept);
        }
        folders.clear();
    }

private:
    struct GoneThrough
    {
        QByteArray path;
        QByteArray new_path;
        DIR *dir;
        int new_dir;
    };

    // A name in a folder open as dir whose removal failed, and why.
    struct Unremoved
    {
        int dir;
        QByteArray name;
        int error;
    };

    // The names gathered go to the thread together: it is woken once for them.
    void hand_over()
    {
        if (gathered.empty())
            return;
        {
            const std::lock_guard<std::mutex> guard(lock);
            under_way += int(gathered.size());
            waiting.insert(waiting.end(), std::make_move_iterator(gathered.begin()),
                           std::make_move_iterator(gathered.end()));
        }
        gathered.clear();
        work_ready.notify_one();
    }

    // False when no thread could be started: the removals go at once then.
    bool start()
    {
        if (no_thread)
            return false;
        try {
            thread = std::thread([this] { work(); });
        } catch (const std::system_error &) {
            no_thread = true;
        }
        return !no_thread;
    }

    void work()
    {
        std::unique_lock<std::mutex> guard(lock);
        std::vector<std::pair<int, QByteArray>> taken;
        std::vector<Unremoved> failed;
        for (;;) {
            work_ready.wait(guard, [this] { return ending || !waiting.empty(); });
            if (waiting.empty())
                return;
            taken.swap(waiting);
            guard.unlock();
            for (const auto &[dir, name] : taken)
                if (const int error = moved_removal_error(dir, name.constData()))
                    failed.push_back({dir, name, error});
            guard.lock();
            unremoved.insert(unremoved.end(), failed.begin(), failed.end());
            under_way -= int(taken.size());
            taken.clear();
            failed.clear();
            if (under_way == 0)
                all_done.notify_all();
        }
    }

    static constexpr std::size_t handed_together = 32;
    // Folders kept open until their removals are waited for together.
    static constexpr std::size_t folders_held = 16;
    OpenedFolders &opened;
    std::vector<OldEntryKept> &kept;
    int removed_at_once = 32;
    bool no_thread = false;
    std::vector<std::pair<int, QByteArray>> gathered; // not handed to the thread yet
    std::vector<GoneThrough> folders; // in the order they were gone through
    std::thread thread;
    std::mutex lock;
    std::condition_variable work_ready; // a removal waits, or the thread is to end
    std::condition_variable all_done;
    std::vector<std::pair<int, QByteArray>> waiting;
    int under_way = 0; // handed to the thread and not done
    bool ending = false;
    std::vector<Unremoved> unremoved; // handled once their folder is gone through
};

// One old file of a move and its new place, each a name in a folder open as a descriptor
// (AT_FDCWD: the name is a whole path); old_folder is the old file's folder, listed_file whether
// its listing names it as a file.
struct MovedEntry
{
    int old_dir;
    const char *old_name;
    int new_dir;
    const char *new_name;
    const QByteArray &old_folder;
    bool listed_file = false;
};

// False when the new place holds something else than the old file. The old file goes through
// removals (a name in its folder's listing), or else at once: named by its whole path then, and
// kept where it cannot go.
bool moved_remove_moved_original(const MovedEntry &entry, OpenedFolders &opened, MovedFilesCheck &check,
                                 MovedTreeEnd *removals, std::vector<OldEntryKept> &kept)
{
    const MovedFilesCheck::Holds holds
        = check.compare_at(entry.old_dir, entry.old_name, entry.new_dir, entry.new_name, entry.listed_file);
    check.file_checked();
    if (holds != MovedFilesCheck::Holds::same)
        return holds == MovedFilesCheck::Holds::not_both;
    if (removals) {
        removals->remove(entry.old_dir, QByteArray(entry.old_name));
        return true;
    }
    int error = moved_removal_error(entry.old_dir, entry.old_name);
    if (moved_refused_by_rights(error) && opened.open_native(entry.old_folder))
        error = moved_removal_error(entry.old_dir, entry.old_name);
    if (error != 0)
        kept.push_back({QByteArray(entry.old_name), QByteArray(entry.new_name), error, false});
    return true;
}

bool moved_finish_tree_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened,
                            MovedFilesCheck &check, MovedTreeEnd &removals, std::vector<OldEntryKept> &kept)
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
            // The listing tells a file's kind; a folder's (or an unknown kind's) is asked.
            const bool maybe_folder = type == DT_DIR || type == DT_UNKNOWN;
            struct stat info;
            struct stat there;
            if (maybe_folder && !moved_lstat_at(old_dir, name.constData(), info))
                continue;
            if (!maybe_folder || !S_ISDIR(info.st_mode))
                agrees = moved_remove_moved_original(
                             {old_dir, name.constData(), new_dir, name.constData(), from, type == DT_REG},
                             opened, check, &removals, kept)
                    && agrees;
            else if (moved_lstat_at(new_dir, name.constData(), there) && S_ISDIR(there.st_mode)
                     && !moved_one_entry(info, there))
                agrees = moved_finish_tree_move(from + '/' + name, to + '/' + name, opened, check, removals,
                                                kept)
                    && agrees;
            else if (moved_lstat_at(new_dir, name.constData(), there))
                agrees = false;
        }
        removals.gone_through(from, dir, to, new_dir);
        return agrees;
    }
    if (listed >= 0)
        ::close(listed);
    moved_remove_old_folder(from, to, opened, kept);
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
                                                   const char *new_name, bool listed_file)
{
    struct stat old_info;
    struct stat new_info;
    MovedDescriptor fa(listed_file ? moved_open_listed_file(old_dir, old_name, old_info) : -1);
    if ((fa.fd < 0 && !moved_lstat_at(old_dir, old_name, old_info))
        || !moved_lstat_at(new_dir, new_name, new_info))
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
    if (fa.fd < 0)
        fa.fd = moved_open_for_reading(old_dir, old_name, old_info.st_size);
    else
        moved_reading_through(fa.fd, old_info.st_size);
    if (fa.fd < 0)
        return Holds::other;
    const MovedDescriptor fb(moved_open_for_reading(new_dir, new_name, new_info.st_size));
    if (fb.fd < 0)
        return Holds::other;
    return same_bytes(fa.fd, fb.fd, old_info.st_size) ? Holds::same : Holds::other;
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
                            MovedFilesCheck &check, std::vector<OldEntryKept> &kept)
{
    struct stat old_info;
    struct stat new_info;
    if (!moved_lstat_of(from, old_info) || !moved_lstat_of(to, new_info))
        return true;
    if (moved_one_entry(old_info, new_info))
        return !moved_hard_links(old_info, new_info);
    if (S_ISDIR(old_info.st_mode) && S_ISDIR(new_info.st_mode)) {
        MovedTreeEnd removals(opened, kept);
        const bool agrees = moved_finish_tree_move(from, to, opened, check, removals, kept);
        removals.finish_folders();
        return agrees;
    }
    return moved_remove_moved_original(
        {AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), moved_folder_of(from)}, opened, check, nullptr,
        kept);
}
