#include "storage/filetrash.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/pathnames.h"
#include "storage/albumfolders.h"
#include "storage/filedeletion.h"
#include "storage/filetransfer.h"
#include "storage/nativepaths.h"

namespace {

// Names the trash tries before it gives up ("name", "name.2", ... "name.<n>").
constexpr int trash_name_attempts = 100;
// The longest name a folder entry may have (NAME_MAX of the common Linux file systems).
constexpr qsizetype longest_entry_name = 255;
const QByteArray info_suffix = QByteArrayLiteral(".trashinfo");

using TrashPlace = TrashPlaces::Place;

bool is_own_folder(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool make_own_folder(const QByteArray &path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return is_own_folder(path);
}

bool make_trash_folders(const QByteArray &trash, const QByteArray &top, TrashPlace &place)
{
    if (!make_own_folder(trash) || !make_own_folder(trash + "/files") || !make_own_folder(trash + "/info"))
        return false;
    place = {trash + "/files", trash + "/info", top, true};
    return true;
}

// The folder at the top of the volume that holds path: the last folder up the path with its device.
QByteArray top_of_volume(const QByteArray &path, dev_t device)
{
    QByteArray top = path;
    for (;;) {
        const qsizetype slash = top.lastIndexOf('/');
        if (slash <= 0)
            return QByteArrayLiteral("/");
        const QByteArray parent = top.left(slash);
        struct stat info;
        if (::stat(parent.constData(), &info) != 0 || info.st_dev != device)
            return top;
        top = parent;
    }
}

// The trash for a file on the device; false when the volume has none the program may use.
bool trash_for(dev_t device, const QByteArray &path, TrashPlace &place)
{
    const QString data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data_home.isEmpty() && QDir().mkpath(data_home)) {
        const QByteArray home_trash = QFile::encodeName(data_home) + "/Trash";
        struct stat info;
        if (::stat(QFile::encodeName(data_home).constData(), &info) == 0 && info.st_dev == device)
            return make_trash_folders(home_trash, QByteArray(), place);
    }
    const QByteArray top = top_of_volume(path, device);
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray top_prefix = top == "/" ? QByteArray() : top;
    // The administrator's shared ".Trash" counts only as a real sticky folder, never a link.
    const QByteArray shared = top_prefix + "/.Trash";
    struct stat info;
    if (::lstat(shared.constData(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0
        && make_trash_folders(shared + '/' + uid, top, place))
        return true;
    return make_trash_folders(top_prefix + "/.Trash-" + uid, top, place);
}

// The name cut to fit beside the ".trashinfo" suffix, kept whole as UTF-8 where it was.
QByteArray fitting_name(const QByteArray &name, const QByteArray &tail)
{
    const qsizetype room = longest_entry_name - info_suffix.size() - tail.size();
    if (name.size() <= room)
        return name + tail;
    qsizetype cut = qMax<qsizetype>(room, 1);
    while (cut > 1 && (uchar(name.at(cut)) & 0xC0) == 0x80)
        --cut; // never split a character
    return name.left(cut) + tail;
}

// The name in the trash for the attempt: the file's own, then numbered before its extension;
// the part before the extension is cut where the name would not fit.
QByteArray trash_name(const QByteArray &name, int attempt)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool has_extension = dot > 0 && name.size() - dot <= 16;
    const QByteArray stem = has_extension ? name.left(dot) : name;
    const QByteArray number = attempt == 0 ? QByteArray() : '.' + QByteArray::number(attempt + 1);
    return fitting_name(stem, number + (has_extension ? name.mid(dot) : QByteArray()));
}

// The local time now, to the second, as a DeletionDate line writes it. A run of many files asks it
// for every file: it is made again only once the second is another.
QByteArray deletion_date_text()
{
    thread_local std::time_t made_at = -1;
    thread_local QByteArray made;
    const std::time_t now = std::time(nullptr);
    if (now != made_at || made.isEmpty()) {
        made = QDateTime::fromSecsSinceEpoch(qint64(now))
                   .toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
                   .toLatin1();
        made_at = now;
    }
    return made;
}

QByteArray info_text(const QByteArray &path, const QByteArray &top)
{
    QByteArrayView shown = path;
    if (!top.isEmpty() && top != "/" && path.size() > top.size() && path.startsWith(top)
        && path[top.size()] == '/')
        shown = shown.sliced(top.size() + 1);
    // Path lines are URL-encoded bytes: a name that is no valid text keeps its bytes.
    static constexpr QByteArrayView head("[Trash Info]\nPath=");
    static constexpr QByteArrayView date_key("\nDeletionDate=");
    const QByteArray date = deletion_date_text();
    QByteArray text(head.size() + percent_encoded_size(shown) + date_key.size() + date.size() + 1,
                    Qt::Uninitialized);
    char *to = std::copy(head.begin(), head.end(), text.data());
    to = write_percent_encoded(shown, to);
    to = std::copy(date_key.begin(), date_key.end(), to);
    to = std::copy(date.cbegin(), date.cend(), to);
    *to = '\n';
    return text;
}

// A path of parts, made in one piece: a run of many files makes two for each.
QByteArray joined_bytes(std::initializer_list<QByteArrayView> parts)
{
    qsizetype size = 0;
    for (const QByteArrayView part : parts)
        size += part.size();
    QByteArray joined(size, Qt::Uninitialized);
    char *to = joined.data();
    for (const QByteArrayView part : parts)
        to = std::copy(part.begin(), part.end(), to);
    return joined;
}

// Whether the path is whole and clean as QFileInfo::absoluteFilePath() gives it (no empty, "."
// or ".." part): it is then that path itself, as most paths of a run are.
bool is_absolute_clean_path(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) && !path.contains(u"//") && !path.contains(u"/./")
        && !path.contains(u"/../") && !path.endsWith(u"/.") && !path.endsWith(u"/..");
}

bool write_all(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Into the trash; with keep_name (a regular file on a volume with hard links) the file gets a
// second name there and keeps its own, and linked says so. native: the path's bytes on disk
// (native_path_of) where the caller has them already.
bool put_into_trash(const QString &path, const QByteArray *native, bool keep_name, bool &linked,
                    TrashPlaces &places)
{
    linked = false;
    // A name that is no valid text goes by its real bytes, and the trash keeps them.
    const bool whole = is_absolute_clean_path(path);
    QByteArray file = whole && native
        ? *native
        : native_path_of(clean_path(whole ? path : QFileInfo(path).absoluteFilePath()));
    while (file.size() > 1 && file.endsWith('/'))
        file.chop(1);
    struct stat info;
    if (::lstat(file.constData(), &info) != 0)
        return false;
    // The second name is taken away later: only where the file's folder lets its names go.
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArrayView folder = QByteArrayView(file).first(qMax<qsizetype>(slash, 1));
    keep_name
        = keep_name && S_ISREG(info.st_mode) && ::access(folder.toByteArray().constData(), W_OK | X_OK) == 0;
    TrashPlace place = places.of_file(file, folder, info.st_dev);
    if (!place.usable)
        return false;
    bool found_again = false;
    const QByteArrayView name = QByteArrayView(file).sliced(slash + 1);
    // The first name tried is the file's own wherever it fits beside the information file's suffix.
    const bool own_name_fits = name.size() <= longest_entry_name - info_suffix.size();
    // The information file is made first, under a name no other has: it holds the name.
    for (int attempt = 0; attempt < trash_name_attempts; ++attempt) {
        const QByteArray candidate = attempt == 0 && own_name_fits
            ? QByteArray::fromRawData(name.data(), name.size())
            : trash_name(name.toByteArray(), attempt);
        const QByteArray info_path = joined_bytes({place.info, "/", candidate, info_suffix});
        const int fd = ::open(info_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        // The trash's folders went since the run found them: made again, once.
        const auto find_again = [&] {
            found_again = true;
            places.forget(folder.toByteArray(), info.st_dev);
            place = places.of_file(file, folder, info.st_dev);
            --attempt;
            return place.usable;
        };
        if (fd < 0 && errno == ENOENT && !found_again) {
            if (!find_again())
                return false;
            continue;
        }
        if (fd < 0)
            return false; // the trash cannot take it: no point in another name
        const bool written = write_all(fd, info_text(file, place.top));
        const bool closed = ::close(fd) == 0;
        const QByteArray trashed = joined_bytes({place.files, "/", candidate});
        int error = written && closed ? EAGAIN : EIO;
        if (error == EAGAIN && keep_name) {
            error = ::link(file.constData(), trashed.constData()) == 0 ? 0 : errno;
            linked = error == 0;
            if (error != 0 && error != EEXIST)
                error = EAGAIN; // a volume without hard links: the file goes at once
        }
        if (error == EAGAIN)
            error = rename_native_into_place(file, trashed, S_ISDIR(info.st_mode));
        if (error == 0)
            return true;
        ::unlink(info_path.constData());
        struct stat still;
        if (error == ENOENT && !found_again && ::lstat(file.constData(), &still) == 0) {
            if (!find_again())
                return false;
            continue;
        }
        if (error != EEXIST)
            return false;
    }
    return false;
}

} // namespace

TrashPlaces::Place TrashPlaces::of_file(const QByteArray &file, QByteArrayView folder, std::uint64_t device)
{
    // The files of a folder come one after another.
    if (has_last && last_device == device && QByteArrayView(last_folder) == folder)
        return last_place;
    const QByteArray key = key_of(folder, device);
    const auto found = known.constFind(key);
    if (found != known.cend()) {
        remember_last(folder, device, *found);
        return *found;
    }
    Place place;
    if (!trash_for(dev_t(device), file, place))
        place = Place();
    // The volume's top is looked for from the file's folder up, the same for every file of the
    // folder on its device; only a file that is a top itself stands for no other.
    if (place.top != file) {
        known.insert(key, place);
        remember_last(folder, device, place);
    }
    return place;
}

void TrashPlaces::forget(const QByteArray &folder, std::uint64_t device)
{
    known.remove(key_of(folder, device));
    if (has_last && last_device == device && last_folder == folder)
        has_last = false;
}

void TrashPlaces::remember_last(QByteArrayView folder, std::uint64_t device, const Place &place)
{
    last_folder = folder.toByteArray();
    last_device = device;
    last_place = place;
    has_last = true;
}

bool move_to_trash(const QString &path)
{
    TrashPlaces places;
    return move_to_trash(path, places);
}

bool move_to_trash(const QString &path, TrashPlaces &places)
{
    bool linked = false;
    return put_into_trash(path, nullptr, false, linked, places);
}

bool move_to_trash(const QString &path, const QByteArray &native, TrashPlaces &places)
{
    bool linked = false;
    return put_into_trash(path, &native, false, linked, places);
}

bool stage_in_trash(const QString &path, StagedTrash &staged)
{
    if (path_is_inside_standard_folder(path))
        return false;
    bool linked = false;
    TrashPlaces places;
    if (!put_into_trash(path, nullptr, true, linked, places))
        return false;
    staged.file = path;
    staged.moved = !linked;
    return true;
}

void finish_trashing(const StagedTrash &staged)
{
    const QString companion = companion_file_of(staged.file);
    if (!staged.moved)
        QFile::remove(staged.file); // its contents are in the trash under the second name
    if (!companion.isEmpty())
        move_to_trash(companion);
}

bool trash_file_with_companion(const QString &path)
{
    if (path_is_inside_standard_folder(path))
        return false;
    const QString companion = companion_file_of(path);
    if (!move_to_trash(path))
        return false;
    if (!companion.isEmpty())
        move_to_trash(companion);
    return true;
}
