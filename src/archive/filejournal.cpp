#include "archive/filejournal.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

#include "archive/filejournalformat.h"
#include "archive/filejournalplaces.h"
#include "archive/filejournaltelling.h"
#include "archive/filejournalwaiting.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/nativepaths.h"
#include "storage/openedfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// A path as the journal names it (before its line encodes it): in the Album relative to it.
QByteArray journal_path(const QString &path, const JournalAlbum &album)
{
    return album.relative_or_whole(native_path_of(clean_path(path)));
}

// Whether the folder surely holds no folder, told without reading it: on a file system that
// counts a folder's sub-folders in its link count (each one's ".." is a link to it), as find(1)
// takes it, a count of 2 ("." and its name) leaves none. Elsewhere the folder is read.
bool holds_no_folders(const QByteArray &folder)
{
    struct stat info;
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_nlink != 2)
        return false;
    struct statfs system;
    if (::statfs(folder.constData(), &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

bool album_is_locked()
{
    return current_archive().access_check_a != 0 && access_code_entered == 0;
}

} // namespace

QString file_journal_path()
{
    // Beside the information file the next save writes (save_current_archive).
    QString info = current_archive().info_file_path;
    if (name_part_of(info).isEmpty() && !archive_folders().library_folder.isEmpty()
        && !archive_folders().info_file_name.isEmpty())
        info
            = clean_path(as_folder_text(archive_folders().library_folder) + archive_folders().info_file_name);
    if (name_part_of(info).isEmpty())
        return {};
    return folder_part_of(info) + QLatin1Char('.') + name_part_of(info) + QStringLiteral(".filerun");
}

void FileJournalBatch::note_file_system(const QByteArray &named)
{
    if (!named.startsWith('/'))
        return; // in the Album
    const FileSystemPlace place = systems.place_of(named);
    if (!place.is_empty())
        lines.append(journal_system_line(named, place));
}

const JournalAlbum &FileJournalBatch::album()
{
    if (!album_found) {
        album_folder = JournalAlbum::of_current_archive();
        album_found = true;
    }
    return album_folder;
}

void FileJournalBatch::move(const QString &from, const QString &to)
{
    const QByteArray old_path = journal_path(from, album());
    const QByteArray new_path = journal_path(to, album());
    lines.append(journal_move_line(old_path, new_path));
    note_file_system(old_path);
    note_file_system(new_path);
}

void FileJournalBatch::deletion(const QString &path)
{
    // A file below the Album in a folder of the files before it: its folder's field as made for
    // them, its name encoded as the whole path would encode it (a text encodes part by part).
    const QString cleaned = clean_path(path);
    const qsizetype name_start = cleaned.lastIndexOf(QLatin1Char('/')) + 1;
    const QStringView name = QStringView(cleaned).sliced(name_start);
    if (name_start > 0 && !name.isEmpty() && !name.contains(QChar::ReplacementCharacter)) {
        const QStringView folder = QStringView(cleaned).first(name_start);
        if (!deleted_folder.known || folder != deleted_folder.text) {
            deleted_folder = DeletedFolder();
            deleted_folder.text = folder.toString();
            const QByteArray &album_folder = album().folder;
            if (!path_shows_undecodable_name(deleted_folder.text) && !album_folder.isEmpty()) {
                const QByteArray native = QFile::encodeName(deleted_folder.text);
                deleted_folder.in_album = native.startsWith(album_folder);
                if (deleted_folder.in_album)
                    deleted_folder.field = journal_path_field(native.mid(album_folder.size()));
            }
            deleted_folder.known = true;
        }
        if (deleted_folder.in_album) {
            // Encoded as QFile::encodeName encodes it: in the locale's encoding.
            lines.append(journal_gone_line(deleted_folder.field, name.toLocal8Bit()));
            return;
        }
    }
    const QByteArray named = journal_path(path, album());
    lines.append(journal_gone_line(named));
    note_file_system(named);
}

void FileJournalBatch::part(const QString &path, const QString &target)
{
    const QByteArray named = journal_path(path, album());
    const QByteArray target_named = journal_path(target, album());
    lines.append(journal_part_line(named, target_named));
    note_file_system(named);
    note_file_system(target_named);
}

void FileJournalBatch::folder_modes(const QString &folder, bool below)
{
    const JournalAlbum &where = album();
    const std::function<void(const QByteArray &)> note = [&](const QByteArray &path) {
        mode_t mode = 0;
        if (folder_needs_opening(path, mode)) {
            // Named by inode and birth time: a line gives its mode back to this folder alone.
            const QByteArray named = where.relative_or_whole(path);
            lines.append(journal_mode_line(named, mode, folder_identity_of(path)));
            note_file_system(named);
        }
        if (!below || holds_no_folders(path))
            return;
        DIR *dir = ::opendir(path.constData());
        if (!dir)
            return;
        std::vector<QByteArray> folders;
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            // The listing tells most entries' kind; only one it leaves open is asked of the disk.
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
                continue;
            const QByteArray sub = path + '/' + QByteArray(entry->d_name);
            struct stat info;
            if (entry->d_type == DT_DIR || (::lstat(sub.constData(), &info) == 0 && S_ISDIR(info.st_mode)))
                folders.push_back(sub);
        }
        ::closedir(dir);
        for (const QByteArray &sub : folders)
            note(sub);
    };
    note(without_closing_slashes(native_path_of(clean_path(folder))));
}

bool file_journal_clear_for_change()
{
    const QString path = file_journal_path();
    if (path.isEmpty() || !QFile::exists(path))
        return true;
    if (album_is_locked()) {
        show_message(t_ne_opredelen_kod_dostupa);
        return false;
    }
    // The rows the change chose stay where they are: work that waits is left to the next read.
    return settle_file_journal(true, false) != JournalSettling::kept;
}

bool journal_file_deletions(const QStringList &paths)
{
    if (!file_journal_clear_for_change())
        return false;
    FileJournalBatch batch;
    batch.reserve(paths.size());
    QSet<QString> folders;
    // The files of one folder follow one another: the folder is looked at for the first of them.
    QStringView last_folder;
    bool any_folder = false;
    for (const QString &path : paths) {
        batch.deletion(path);
        const QStringView folder_text = QStringView(path).left(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (any_folder && folder_text == last_folder)
            continue;
        any_folder = true;
        last_folder = folder_text;
        // As folder_part_of(clean_path(path)): cleaning keeps the last '/' and what follows it.
        const QString folder = clean_path(folder_text.toString());
        if (!folders.contains(folder)) {
            folders.insert(folder);
            batch.folder_modes(folder, false);
        }
    }
    return write_file_journal(batch);
}

bool write_file_journal(const FileJournalBatch &batch)
{
    if (batch.is_empty())
        return true;
    const QString path = file_journal_path();
    if (path.isEmpty())
        return true; // no information file names rows to keep in step
    // Work that waits for a place not seen now is never crossed by new work.
    const WaitingWorkMet waiting = waiting_work_met_by(batch.entries());
    if (!waiting.places.isEmpty()) {
        show_message(waiting_refusal_text(waiting.places, waiting.there_now));
        return false;
    }
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Append);
    // A new journal names its Album first; each batch closes with the proof that it is whole.
    // Written one after the other, not joined: a batch of many files is long.
    const QByteArray head = written && file.size() == 0
        ? journal_head_line(JournalAlbum::of_current_archive().real)
        : QByteArray();
    const QByteArray text = journal_batch_text(batch.entries());
    written = written && (head.isEmpty() || file.write(head) == head.size())
        && file.write(text) == text.size() && file.flush();
    // On the disk before any of the batch is done: a power cut too finds it.
    if (written && ::fdatasync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        written = false;
    if (!written)
        show_message(t_ne_mogu_zapisat_zhurnal_raboty_s_fajlami + path);
    return written;
}

void end_file_journal()
{
    const QString path = file_journal_path();
    if (!path.isEmpty())
        QFile::remove(path);
}

bool save_and_end_file_journal(bool rows_changed)
{
    if (rows_changed) {
        drop_attached_file_index();
        mark_archive_changed();
        if (save_current_archive() != 1)
            return false; // the next read settles the journal
    }
    end_file_journal();
    return true;
}

void install_file_journal_settling()
{
    static QMetaObject::Connection on_read;
    static QMetaObject::Connection on_unlocked;
    if (on_read)
        return;
    const auto connect_settling = [] {
        QObject::disconnect(on_unlocked);
        on_unlocked
            = QObject::connect(&archive_events(), &ArchiveEvents::unlocked, [](const VIC2_BASE *archive) {
                  if (archive == &current_archive())
                      settle_file_journal(true);
              });
    };
    connect_settling();
    // Connected anew at each read, so that it runs after the listeners the windows connected
    // meanwhile: the code removal's journal is finished before this one is settled.
    on_read = QObject::connect(&archive_events(), &ArchiveEvents::read,
                               [connect_settling](const VIC2_BASE *archive) {
                                   if (archive == &current_archive())
                                       connect_settling();
                               });
}
