/*
 * Finds out which places of a journal batch can be reached now, and keeps batches that must wait
 * in numbered files beside the journal. A batch is reduced to the places its lines change, and two
 * pieces of work meet when a place of one meets a place of the other. New work is checked by
 * reading the waiting files back and comparing their places with its own; only for a waiting file
 * is the present state of the disks looked up as well. The waiting files themselves are the only
 * state kept between calls.
 */
#include "archive/filejournalwaiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "archive/filejournalplaces.h"
#include "storage/drives.h"
#include "storage/filesystemplaces.h"
#include "storage/removablevolumes.h"

namespace {

// Waiting files tried before one counts as impossible to make.
constexpr int waiting_name_attempts = 1000;

// Writing and finding waiting files both build on this one prefix, so a change here also changes
// which existing files are found.
QString waiting_prefix()
{
    return file_journal_path() + QStringLiteral(".waiting");
}

// Looks at the holding folder, not at the place itself: for "/media/usb/a.jpg" that is
// "/media/usb", and for "/a.jpg" it is "/". stat follows links, so a link to a folder counts as
// one.
bool folder_there(const QByteArray &place)
{
    const qsizetype cut = place.lastIndexOf('/');
    struct stat info;
    return ::stat(cut <= 0 ? "/" : place.left(cut).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A whole path on a removable volume as it can be seen now: where it was when its volume is
// mounted there, else on the removable volume that holds the first of its folders, in either case
// only where its folder is there when that is needed; empty when none holds it.
QByteArray on_a_volume_now(const QByteArray &place, const QByteArray &root, bool folder_needed)
{
    QList<QByteArray> candidates;
    if (drive_ready(QFile::decodeName(root)))
        candidates.append(place);
    // With root "/media/usb" and place "/media/usb/Photos/a.jpg", relative is "Photos/a.jpg" and
    // first is "Photos". The path found for "Photos" then gets "/a.jpg" added back. This needs a
    // root without a slash at its end.
    const QByteArray relative = place.mid(root.size() + 1);
    const qsizetype slash = relative.indexOf('/');
    const QByteArray first = slash < 0 ? relative : relative.left(slash);
    const QString found = find_on_removable_volumes(QFile::decodeName(first));
    if (!found.isEmpty())
        candidates.append(QFile::encodeName(found) + relative.mid(first.size()));
    // The old mount point is tried first, so another volume with a folder of the same name is
    // taken only when the old place does not qualify.
    for (const QByteArray &candidate : std::as_const(candidates))
        if (!folder_needed || folder_there(candidate))
            return candidate;
    return QByteArray();
}

// The places the batch's work changes: both sides of a move, a file that goes, a part.
std::vector<QByteArray> places_of_work(const JournalBatchText &batch, const JournalAlbum &album)
{
    std::vector<QByteArray> places;
    for (const JournalLine &line : batch.lines) {
        // These lines only describe places. Counting the mode line of a folder would make the
        // batch meet all work below that folder, since a place holding another meets it.
        if (line.kind == JournalLineKind::mode || line.kind == JournalLineKind::volume
            || line.kind == JournalLineKind::system)
            continue;
        places.push_back(album.place_of(line.first));
        if (line.kind == JournalLineKind::move)
            places.push_back(album.place_of(line.second));
    }
    return places;
}

// The places outside the Album the batch's work names: those it can wait for.
QStringList places_outside(const JournalBatchText &batch, const JournalAlbum &album)
{
    QStringList places;
    for (const QByteArray &place : places_of_work(batch, album))
        if (place.startsWith('/') && !album.holds(place) && !places.contains(QFile::decodeName(place)))
            places.append(QFile::decodeName(place));
    return places;
}

} // namespace

SeenPlaces places_seen_now(const JournalBatchText &batch, const JournalAlbum &album, bool by_file_system)
{
    // Both maps are filled before any path is looked up, so volume and system lines may stand
    // anywhere in the batch. They are looked up by the whole place, not by the path as a line
    // writes it.
    QHash<QByteArray, QByteArray> roots;
    QHash<QByteArray, FileSystemPlace> systems;
    for (const JournalLine &line : batch.lines)
        if (line.kind == JournalLineKind::volume)
            roots.insert(line.first, line.second);
        else if (line.kind == JournalLineKind::system)
            systems.insert(line.first, line.system);
    FileSystemTable table;
    SeenPlaces seen;
    const auto see = [&](const QByteArray &path, bool folder_needed) {
        const QByteArray place = album.place_of(path);
        if (seen.places.contains(path))
            return;
        // A place inside the Album passes as it is, with no look at the disk; only whole paths
        // outside it can end up unseen.
        QByteArray now = place;
        if (place.startsWith('/') && !album.holds(place) && by_file_system) {
            // Where its file system shows it now; by the journal's own text where that is the
            // same place (a path through a link keeps its text).
            const auto system = systems.constFind(place);
            // A place with no system line counts as unseen, even if a folder of that name is
            // there.
            now = system == systems.constEnd() ? QByteArray() : table.seen_now(*system);
            if (!now.isEmpty() && now != place && table.place_of(place) == *system)
                now = place;
        } else if (place.startsWith('/') && !album.holds(place)) {
            const auto root = roots.constFind(place);
            if (root != roots.constEnd())
                now = on_a_volume_now(place, *root, folder_needed);
            else if (folder_needed && !folder_there(place))
                now.clear();
        }
        if (now.isEmpty())
            seen.unseen.append(QFile::decodeName(place));
        else
            seen.places.insert(path, now);
    };
    for (const JournalLine &line : batch.lines) {
        switch (line.kind) {
        // Both sides need their holding folder, since an entry is taken from one and made in the
        // other. A file that goes or a mode needs none, so a missing folder alone does not make
        // the batch wait.
        case JournalLineKind::move:
            see(line.first, true);
            see(line.second, true);
            break;
        case JournalLineKind::part:
            see(line.first, true);
            see(line.second, true);
            break;
        case JournalLineKind::gone:
        case JournalLineKind::mode:
            see(line.first, false);
            break;
        case JournalLineKind::volume:
        case JournalLineKind::system:
            break;
        }
    }
    return seen;
}

bool batches_meet(const JournalBatchText &a, const JournalBatchText &b, const JournalAlbum &album)
{
    const std::vector<QByteArray> places = places_of_work(b, album);
    for (const QByteArray &place : places_of_work(a, album))
        for (const QByteArray &other : places)
            if (places_meet(place, other))
                return true;
    return false;
}

QStringList waiting_journal_files()
{
    // The empty check below matters: without a journal path the prefix would be just ".waiting",
    // and the search would run in the current folder.
    const QString prefix = waiting_prefix();
    const QFileInfo journal(prefix);
    QStringList files;
    if (file_journal_path().isEmpty())
        return files;
    // Hidden is needed for names that begin with a dot. The order is by text, so number 10 comes
    // before number 2.
    for (const QString &name :
         QDir(journal.path())
             .entryList({journal.fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name))
        files.append(journal.path() + QLatin1Char('/') + name);
    return files;
}

bool keep_batch_waiting(const QByteArray &album_real, const QByteArray &batch_text, int form)
{
    const QString prefix = waiting_prefix();
    const QByteArray bytes = journal_head_line(album_real, form) + batch_text;
    // Numbers start at 1 on each call, so one freed by a removed file is used again. O_EXCL makes
    // a taken number fail with EEXIST instead of overwriting another waiting batch.
    for (int attempt = 1; attempt <= waiting_name_attempts; ++attempt) {
        const QByteArray name = QFile::encodeName(prefix + QString::number(attempt));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        // A short write counts as failure. EINVAL and EROFS from fdatasync mean the file cannot be
        // synced at all, which does not make the batch fail.
        const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size()
            && (::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS);
        ::close(fd);
        // A half-written file must not stay, as it would be listed as waiting work at the next
        // look.
        if (!written)
            ::unlink(name.constData());
        return written;
    }
    return false;
}

WaitingWorkMet waiting_work_met_by(const QList<QByteArray> &lines)
{
    const QStringList files = waiting_journal_files();
    if (files.isEmpty())
        return {};
    const JournalAlbum album = JournalAlbum::of_current_archive();
    // The new batch read as the journal reads it.
    const JournalText written = read_journal_text(journal_head_line(album.real) + journal_batch_text(lines));
    // Gathered once from the whole new work, then held against each waiting batch; the first
    // meeting found ends the search.
    std::vector<QByteArray> touched;
    for (const JournalBatchText &batch : written.batches)
        for (const QByteArray &place : places_of_work(batch, album))
            touched.push_back(place);
    for (const QString &file_name : files) {
        QFile file(file_name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const JournalText waiting = read_journal_text(file.readAll());
        for (const JournalBatchText &batch : waiting.batches) {
            // The form in the waiting file's own first line decides how places are looked up, so
            // files of different forms can wait side by side.
            const QStringList unseen = places_seen_now(batch, album, waiting.head_form >= 2).unseen;
            for (const QByteArray &place : places_of_work(batch, album))
                for (const QByteArray &other : touched)
                    if (places_meet(place, other)) {
                        QStringList places = unseen.isEmpty() ? places_outside(batch, album) : unseen;
                        // A batch that names only Album places has none outside to give. The place
                        // that met is given instead, because an empty list tells the caller that
                        // nothing was met.
                        if (places.isEmpty())
                            places.append(QFile::decodeName(place));
                        return {places, unseen.isEmpty()};
                    }
        }
    }
    return {};
}
