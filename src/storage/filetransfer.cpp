#include "storage/filetransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/pathnames.h"
#include "storage/nativepaths.h"

namespace {

constexpr qint64 compare_piece_size = qint64(1) << 20;
// The read buffer of a copy between file systems: the file's size up to a megabyte, and enough
// for a file that grew since it was opened to be read in few calls.
constexpr qint64 buffer_least_size = qint64(64) << 10;
constexpr int name_attempts = 10000;

// Closes a descriptor when it goes out of scope.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1)
        : fd(fd)
    {
    }
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    void reset(int new_fd)
    {
        close();
        fd = new_fd;
    }
    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // The result of close(2): a write error of the file system may show only here.
    bool close()
    {
        if (fd < 0)
            return true;
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// A listed name that is no valid text is reached by its real bytes.
QByteArray native(const QString &path)
{
    return native_path_of(path);
}

// The length of the valid UTF-8 character at the position; 0 for a byte that begins none.
qsizetype utf8_character_length(const QByteArray &bytes, qsizetype at)
{
    const auto byte_at = [&bytes](qsizetype i) { return i < bytes.size() ? uint(uchar(bytes[i])) : 0u; };
    const uint lead = byte_at(at);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uint low = 0x80; // the second byte's range: overlong forms and surrogates are no text
    uint high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    for (qsizetype i = 1; i < length; ++i) {
        const uint next = byte_at(at + i);
        if (next < (i == 1 ? low : 0x80u) || next > (i == 1 ? high : 0xBFu))
            return 0;
    }
    return length;
}

// A piece of a name as the file system spells it: one valid character, or a run of bytes that is
// no text, with what it reads as (a replacement character for each byte).
struct NamePiece
{
    QByteArray bytes;
    QString text;
    bool valid;
};

std::vector<NamePiece> pieces_of_name(const QByteArray &name)
{
    std::vector<NamePiece> pieces;
    for (qsizetype at = 0; at < name.size();) {
        const qsizetype length = utf8_character_length(name, at);
        const bool valid = length > 0;
        qsizetype end = at + (valid ? length : 1);
        if (!valid)
            while (end < name.size() && utf8_character_length(name, end) == 0)
                ++end;
        const QByteArray bytes = name.mid(at, end - at);
        pieces.push_back({bytes, QFile::decodeName(bytes), valid});
        at = end;
    }
    return pieces;
}

// The bytes of a target's name made from its source's (the same name, in upper case, numbered,
// given another extension or an ending): each run of bytes that is no text in the source stays
// itself where the name shows its replacement characters, since their own bytes would make
// another name. Empty when the name shows a replacement character its source does not explain.
QByteArray name_bytes_after_source(const QByteArray &source_name, const QString &name)
{
    const std::vector<NamePiece> pieces = pieces_of_name(source_name);
    QByteArray made;
    std::size_t next = 0; // the source's piece the name is compared with
    for (qsizetype at = 0; at < name.size();) {
        if (next < pieces.size()) {
            const NamePiece &piece = pieces[next];
            const QStringView here = QStringView(name).mid(at, piece.text.size());
            if (piece.valid ? here.compare(piece.text, Qt::CaseInsensitive) == 0 : here == piece.text) {
                made += piece.valid ? QFile::encodeName(here.toString()) : piece.bytes;
                at += here.size();
                ++next;
                continue;
            }
        }
        // The target's own character ("_1" before the extension).
        if (name[at] == QChar(QChar::ReplacementCharacter))
            return QByteArray();
        const qsizetype length = name[at].isHighSurrogate() && at + 1 < name.size() ? 2 : 1;
        made += QFile::encodeName(name.mid(at, length));
        at += length;
    }
    return QFile::decodeName(made) == name ? made : QByteArray();
}

// The target of a copy or move as the file system spells it. A name that is no valid text shows
// a replacement character for each byte that is no text; a target named after such a source keeps
// the source's own bytes, as a rename keeps what the user typed, while nothing in its folder reads
// as the target yet (a name that does stays the one the target names).
QByteArray native_target(const QByteArray &source, const QString &target)
{
    const QByteArray as_read = native(target);
    const QString name = name_part_of(target);
    struct stat there;
    if (!path_shows_undecodable_name(name) || as_read.isEmpty() || ::lstat(as_read.constData(), &there) == 0)
        return as_read;
    const QByteArray own = name_bytes_after_source(source.mid(source.lastIndexOf('/') + 1), name);
    return own.isEmpty() ? as_read : as_read.left(as_read.lastIndexOf('/') + 1) + own;
}

// rename(2) that fails with EEXIST rather than replace; 0 or an errno.
int rename_no_replace(const QByteArray &from, const QByteArray &to, bool folder)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    struct stat there;
    if (::lstat(to.constData(), &there) == 0)
        return EEXIST;
    if (!folder) {
        // A hard link never replaces; then the old name goes.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return 0;
        }
        if (errno == EEXIST)
            return EEXIST;
    }
    // No way to refuse on this file system: the name was free a moment ago.
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Writes in to out from their current offsets, piece by piece, asking progress after each piece.
// In-kernel copies first; plain reads and writes where the file systems do not offer them. The
// copy ends at the end of the file, or once the size the file had when it was opened is written.
TransferResult copy_contents(int in, int out, qint64 size, TransferProgress *progress)
{
    bool kernel_copy = true;
    // Left unfilled: a copy between file systems needs no zeroed megabyte per file.
    std::unique_ptr<char[]> buffer;
    const size_t buffer_size = size_t(qBound(buffer_least_size, size, compare_piece_size));
    qint64 done = 0;
    for (;;) {
        qint64 piece = 0;
        bool at_end = false;
        while (piece < transfer_piece_size && !at_end) {
            const qint64 want = transfer_piece_size - piece;
            ssize_t n = -1;
            if (kernel_copy) {
                n = ::copy_file_range(in, nullptr, out, nullptr, size_t(want), 0);
                if (n < 0 && done == 0 && piece == 0
                    && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP
                        || errno == EBADF || errno == EPERM)) {
                    kernel_copy = false;
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return TransferResult::failed;
            } else {
                if (!buffer)
                    buffer.reset(new char[buffer_size]);
                n = ::read(in, buffer.get(), qMin<size_t>(buffer_size, size_t(want)));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0)
                    return TransferResult::failed;
                ssize_t written = 0;
                while (written < n) {
                    const ssize_t w = ::write(out, buffer.get() + written, size_t(n - written));
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w <= 0)
                        return TransferResult::failed;
                    written += w;
                }
            }
            if (n == 0)
                at_end = true;
            piece += n;
            if (done + piece == size)
                at_end = true; // no further call only to learn that the file ends here
        }
        done += piece;
        if (at_end)
            return TransferResult::done;
        if (progress && !progress->keep_going(done))
            return TransferResult::broken_off;
    }
}

// A hidden name in the folder that no file has yet, opened for writing.
int open_named_temporary(const QByteArray &folder, QByteArray &name)
{
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        name = hidden_name_in(folder);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Held while the copy is written: a copy ended with the program leaves the file unheld,
        // and a later copy into the folder clears it away.
        if (fd >= 0)
            ::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the unnamed file its name; a link never replaces an existing name. 0 or the errno.
int link_unnamed_file(int fd, const QByteArray &target_name)
{
    if (::linkat(fd, "", AT_FDCWD, target_name.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // Without the capability for that, through the descriptor's entry in /proc.
    const QByteArray proc_path = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, proc_path.constData(), AT_FDCWD, target_name.constData(), AT_SYMLINK_FOLLOW)
            == 0
        ? 0
        : errno;
}

// How a whole copy gets its final name.
enum class Naming {
    unnamed, // an unnamed file linked under the name, never replacing
    temporary, // a hidden temporary name renamed to it, never replacing
    replacing, // a hidden temporary name renamed over whatever has the name
};

// Writes the copy of in (read from its current offset: the start of a file just opened) as an
// unnamed file of the folder, or under a hidden temporary name, and names it target.
// naming_failed is set when an unnamed file could not be made or named, so that the caller may
// try again with a temporary name.
TransferResult write_copy(int in, const struct stat &info, const QByteArray &folder_name,
                          const QByteArray &target_name, Naming naming, TransferProgress *progress,
                          bool &naming_failed)
{
    const bool unnamed = naming == Naming::unnamed;
    naming_failed = false;
    QByteArray temporary_name;
    FileDescriptor out;
    if (unnamed) {
        // Made with the source's permissions (less the umask, as any new file): the descriptor
        // writes whatever they are.
        out.reset(::open(folder_name.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, info.st_mode & 0777));
        if (!out.valid()) {
            naming_failed = errno != ENOENT && errno != EACCES && errno != ENOSPC && errno != EROFS;
            return TransferResult::failed;
        }
    } else {
        out.reset(open_named_temporary(folder_name, temporary_name));
        if (!out.valid())
            return TransferResult::failed;
    }
    auto give_up = [&](TransferResult result) {
        out.close();
        if (!temporary_name.isEmpty())
            ::unlink(temporary_name.constData());
        return result;
    };

    const TransferResult copied = copy_contents(in, out.get(), info.st_size, progress);
    if (copied != TransferResult::done)
        return give_up(copied);
    if (!unnamed)
        ::fchmod(out.get(), info.st_mode & 0777);
    const std::array<timespec, 2> times = {info.st_atim, info.st_mtim};
    if (::futimens(out.get(), times.data()) != 0)
        return give_up(TransferResult::failed);

    int error = 0;
    if (unnamed) {
        error = link_unnamed_file(out.get(), target_name);
        const bool closed = out.close();
        if (error == 0 && !closed) {
            ::unlink(target_name.constData());
            return TransferResult::failed;
        }
        naming_failed = error != 0 && error != EEXIST;
    } else {
        if (!out.close())
            return give_up(TransferResult::failed);
        if (naming == Naming::replacing)
            error = ::rename(temporary_name.constData(), target_name.constData()) == 0 ? 0 : errno;
        else
            error = rename_no_replace(temporary_name, target_name, false);
        if (error != 0)
            ::unlink(temporary_name.constData());
    }
    if (error == EEXIST)
        return TransferResult::exists;
    return error == 0 ? TransferResult::done : TransferResult::failed;
}

// The folder part of a path as the file system spells it: "." for a bare name.
QByteArray folder_of_native(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Copies the open source (read from its start) to target: an unnamed file first, so that nothing
// with a name exists until the copy is whole; file systems without unnamed files get a hidden
// temporary name instead.
TransferResult copy_open_file(int in, const struct stat &info, const QByteArray &target,
                              TransferProgress *progress)
{
    const QByteArray folder = folder_of_native(target);
    bool naming_failed = false;
    const TransferResult result
        = write_copy(in, info, folder, target, Naming::unnamed, progress, naming_failed);
    if (!naming_failed)
        return result;
    if (::lseek(in, 0, SEEK_SET) != 0)
        return TransferResult::failed;
    return write_copy(in, info, folder, target, Naming::temporary, progress, naming_failed);
}

// Opens a regular file for reading; false for anything else.
bool open_regular_file(const QByteArray &path, FileDescriptor &in, struct stat &info)
{
    in.reset(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    return in.valid() && ::fstat(in.get(), &info) == 0 && S_ISREG(info.st_mode);
}

// The source of a copy or move, opened once the target's name is known to be free.
TransferResult open_source_for_new_target(const QByteArray &source, const QByteArray &target,
                                          FileDescriptor &in, struct stat &info)
{
    struct stat there;
    if (::lstat(target.constData(), &there) == 0)
        return TransferResult::exists;
    return open_regular_file(source, in, info) ? TransferResult::done : TransferResult::failed;
}

// The source opened and copied to a target whose name is free; the source stays open in in, for
// a check of the copy against it.
TransferResult copy_into_new_target(const QByteArray &source, const QByteArray &target, FileDescriptor &in,
                                    TransferProgress *progress)
{
    struct stat info;
    const TransferResult opened = open_source_for_new_target(source, target, in, info);
    if (opened != TransferResult::done)
        return opened;
    return copy_open_file(in.get(), info, target, progress);
}

// True when the file at path holds the bytes the open source holds now, read through its
// descriptor: that still answers when another program removed the source's name meanwhile.
bool same_as_open_source(int in, const QByteArray &path)
{
    FileDescriptor copy(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    struct stat source_info;
    struct stat copy_info;
    if (!copy.valid() || ::fstat(in, &source_info) != 0 || ::fstat(copy.get(), &copy_info) != 0
        || source_info.st_size != copy_info.st_size)
        return false;
    std::vector<char> a(static_cast<size_t>(compare_piece_size));
    std::vector<char> b(static_cast<size_t>(compare_piece_size));
    for (off_t at = 0; at < source_info.st_size;) {
        const ssize_t n = ::pread(in, a.data(), a.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        ssize_t m = 0;
        while (m < n) {
            const ssize_t got = ::pread(copy.get(), b.data() + m, size_t(n - m), at + m);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            m += got;
        }
        if (std::memcmp(a.data(), b.data(), size_t(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

} // namespace

QByteArray hidden_name_in(const QByteArray &folder)
{
    QByteArray name = folder;
    if (!name.endsWith('/'))
        name += '/';
    return name + ".~kelvara-"
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0') + ".part";
}

TransferResult copy_file_into_place(const QString &source, const QString &target, TransferProgress *progress)
{
    const QByteArray from = native(source);
    return copy_native_file_into_place(from, native_target(from, clean_path(target)), progress);
}

TransferResult copy_native_file_into_place(const QByteArray &source, const QByteArray &target,
                                           TransferProgress *progress)
{
    FileDescriptor in;
    return copy_into_new_target(source, target, in, progress);
}

TransferResult copy_native_file_into_made_folder(const QByteArray &source, const QByteArray &target,
                                                 TransferProgress *progress)
{
    FileDescriptor in;
    struct stat info;
    if (!open_regular_file(source, in, info))
        return TransferResult::failed;
    // Nobody sees the folder before it is whole, so the copy is written under its name at once; one
    // that fails is removed at once. Made with the source's permissions, less the umask.
    FileDescriptor out(
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, info.st_mode & 0777));
    if (!out.valid())
        return errno == EEXIST ? TransferResult::exists : TransferResult::failed;
    auto give_up = [&](TransferResult result) {
        out.close();
        ::unlink(target.constData());
        return result;
    };
    const TransferResult copied = copy_contents(in.get(), out.get(), info.st_size, progress);
    if (copied != TransferResult::done)
        return give_up(copied);
    const std::array<timespec, 2> times = {info.st_atim, info.st_mtim};
    if (::futimens(out.get(), times.data()) != 0 || !out.close())
        return give_up(TransferResult::failed);
    return TransferResult::done;
}

TransferResult copy_file_over(const QString &source, const QString &target)
{
    const QFileInfo target_info(target);
    if (target_info.exists() && target_info.canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return TransferResult::done; // a file copied onto itself is already there
    // A link is written through: the file it names gets the copy, the link stays.
    const QString real_target
        = target_info.isSymLink() && target_info.exists() ? target_info.canonicalFilePath() : target;
    FileDescriptor in;
    struct stat info;
    const QByteArray from = native(source);
    if (!open_regular_file(from, in, info))
        return TransferResult::failed;
    bool naming_failed = false;
    const QByteArray target_name = native_target(from, clean_path(real_target));
    return write_copy(in.get(), info, folder_of_native(target_name), target_name, Naming::replacing,
                      nullptr, naming_failed);
}

TransferResult move_file_into_place(const QString &source, const QString &target, TransferProgress *progress)
{
    const QByteArray from = native(source);
    return move_native_file_into_place(from, native_target(from, target), progress);
}

TransferResult move_native_file_into_place(const QByteArray &from, const QByteArray &to,
                                           TransferProgress *progress)
{
    struct stat info;
    if (::lstat(from.constData(), &info) != 0)
        return TransferResult::failed;
    const int error = rename_no_replace(from, to, S_ISDIR(info.st_mode));
    if (error == 0)
        return TransferResult::done;
    if (error == EEXIST)
        return TransferResult::exists;
    if (error != EXDEV || !S_ISREG(info.st_mode))
        return TransferResult::failed;
    return move_native_by_copy(from, to, progress);
}

TransferResult move_by_copy(const QString &source, const QString &target, TransferProgress *progress)
{
    const QByteArray from = native(source);
    return move_native_by_copy(from, native_target(from, target), progress);
}

TransferResult move_native_by_copy(const QByteArray &source, const QByteArray &target,
                                   TransferProgress *progress)
{
    // The source stays open to the end: the copy is checked against what it holds even when
    // another program removes its name meanwhile, and a copy read whole from it is never lost.
    FileDescriptor in;
    const TransferResult copied = copy_into_new_target(source, target, in, progress);
    if (copied != TransferResult::done)
        return copied;
    const bool whole = same_as_open_source(in.get(), target);
    if (whole && (::unlink(source.constData()) == 0 || errno == ENOENT))
        return TransferResult::done; // the copy is the file now, whoever removed the source
    // The copy goes only while the source is still there to keep the file.
    struct stat there;
    if (::lstat(source.constData(), &there) == 0)
        ::unlink(target.constData());
    return TransferResult::failed;
}

TransferResult copy_native_checked(const QByteArray &source, const QByteArray &target, TransferProgress *progress)
{
    FileDescriptor in;
    const TransferResult copied = copy_into_new_target(source, target, in, progress);
    if (copied != TransferResult::done)
        return copied;
    if (same_as_open_source(in.get(), target))
        return TransferResult::done;
    ::unlink(target.constData());
    return TransferResult::failed;
}

int rename_into_place(const QString &from, const QString &to)
{
    return rename_native_into_place(native(from), native(to));
}

int rename_native_into_place(const QByteArray &from, const QByteArray &to)
{
    struct stat info;
    if (::lstat(from.constData(), &info) != 0)
        return errno;
    return rename_no_replace(from, to, S_ISDIR(info.st_mode));
}

int rename_native_into_place(const QByteArray &from, const QByteArray &to, bool folder)
{
    return rename_no_replace(from, to, folder);
}

bool same_contents(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ca = fa.read(compare_piece_size);
        if (ca.isEmpty() || ca != fb.read(compare_piece_size))
            return false;
    }
    return fb.atEnd();
}
