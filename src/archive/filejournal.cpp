#include "archive/filejournal.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "archive/archiverows.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/nativepaths.h"
#include "storage/openedfolders.h"
#include "texts/catalogue_texts.h"

namespace {

const QByteArray journal_move("move");
const QByteArray journal_gone("gone");
const QByteArray journal_part("part");
const QByteArray journal_mode("mode");

// The Album folder the journal names its paths below, as the file system spells it, ending with
// '/'; empty when there is none.
QByteArray journal_album_native()
{
    const QString root = current_archive().root_dir;
    if (root.isEmpty())
        return {};
    QByteArray album = native_path_of(as_folder_text(root));
    if (!album.endsWith('/'))
        album += '/';
    return album;
}

QByteArray without_trailing_slashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// A path's field in the journal: below the Album relative to it, elsewhere whole; its bytes
// percent-encoded, so that any name (a tab, a line break, bytes that are no text) goes whole.
QByteArray journal_field_of_native(const QByteArray &native, const QByteArray &album)
{
    QByteArray path = without_trailing_slashes(native);
    if (!album.isEmpty() && path.size() > album.size() && path.startsWith(album))
        path = path.mid(album.size());
    return path.toPercentEncoding("/");
}

QByteArray journal_field(const QString &path, const QByteArray &album)
{
    return journal_field_of_native(native_path_of(clean_path(path)), album);
}

bool journal_steps_up(const QByteArray &relative)
{
    const QList<QByteArray> parts = relative.split('/');
    return parts.contains(QByteArrayLiteral("..")) || parts.contains(QByteArrayLiteral("."));
}

// The place a field names: relative below the Album, else the whole path; empty for a field that
// steps out of the Album by "..", which is then left alone.
QByteArray journal_place(const QByteArray &field, const QByteArray &album)
{
    const QByteArray path = QByteArray::fromPercentEncoding(field);
    if (path.isEmpty() || journal_steps_up(path))
        return {};
    if (path.startsWith('/'))
        return path;
    return album.isEmpty() ? QByteArray() : album + path;
}

struct JournalMove
{
    QByteArray from;
    QByteArray to;
    bool built = false; // its tree was built as a copy in a part, never renamed from its old place
};

struct JournalEntries
{
    std::vector<JournalMove> moves;
    std::vector<QByteArray> gone;
    std::vector<QByteArray> parts;
    std::vector<OpenedFolder> modes;
    bool found = false;
};

JournalEntries read_journal()
{
    JournalEntries entries;
    QFile file(file_journal_path());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return entries;
    entries.found = true;
    const QByteArray album = journal_album_native();
    std::vector<QByteArray> built_targets;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue; // a line cut short by the end of the program names nothing whole
        const QByteArray first = journal_place(fields[1], album);
        if (first.isEmpty())
            continue;
        if (fields[0] == journal_move && fields.size() == 3) {
            const QByteArray second = journal_place(fields[2], album);
            if (!second.isEmpty())
                entries.moves.push_back({first, second});
        } else if (fields[0] == journal_gone && fields.size() == 2) {
            entries.gone.push_back(first);
        } else if (fields[0] == journal_part && fields.size() == 3) {
            entries.parts.push_back(first);
            built_targets.push_back(journal_place(fields[2], album));
        } else if (fields[0] == journal_mode && fields.size() == 3) {
            bool ok = false;
            const uint mode = fields[2].toUInt(&ok, 8);
            if (ok && mode <= 07777)
                entries.modes.push_back({first, mode_t(mode)});
        }
    }
    for (JournalMove &move : entries.moves)
        move.built = std::find(built_targets.begin(), built_targets.end(), move.to) != built_targets.end();
    return entries;
}

bool lstat_of(const QByteArray &path, struct stat &info)
{
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0;
}

bool entry_there(const QByteArray &path)
{
    struct stat info;
    return lstat_of(path, info);
}

// An old file of a move whose new place holds it whole goes; its folder is opened for it when it is
// a read-only one of the user's.
void remove_moved_original(const QByteArray &from, const QByteArray &to, OpenedFolders &opened)
{
    struct stat old_info;
    struct stat new_info;
    if (!lstat_of(from, old_info) || !lstat_of(to, new_info))
        return;
    const bool same_kind = (S_ISREG(old_info.st_mode) && S_ISREG(new_info.st_mode) && old_info.st_size == new_info.st_size)
        || (S_ISLNK(old_info.st_mode) && S_ISLNK(new_info.st_mode));
    if (!same_kind)
        return;
    if (::unlink(from.constData()) == 0 || (errno != EACCES && errno != EPERM))
        return;
    if (opened.open_native(from.left(qMax<qsizetype>(from.lastIndexOf('/'), 1))))
        ::unlink(from.constData());
}

// A folder move whose tree has its new name, ended before every old file went: each old file whose
// copy is whole there goes, then the emptied old folders.
void finish_tree_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened)
{
    std::vector<QByteArray> folders;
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
            if (!lstat_of(old_path, info))
                continue;
            if (S_ISDIR(info.st_mode)) {
                struct stat there;
                if (lstat_of(new_path, there) && S_ISDIR(there.st_mode))
                    finish_tree_move(old_path, new_path, opened);
            } else {
                remove_moved_original(old_path, new_path, opened);
            }
        }
    }
    if (::rmdir(from.constData()) != 0 && (errno == EACCES || errno == EPERM)
        && opened.open_native(from.left(qMax<qsizetype>(from.lastIndexOf('/'), 1))))
        ::rmdir(from.constData());
}

// The place a path had before the moves when it lies in a moved folder's new place; the path
// itself else.
QByteArray place_after_moves(const QByteArray &path, const std::vector<JournalMove> &moves)
{
    for (const JournalMove &move : moves)
        if (!move.built && (path == move.from || path.startsWith(move.from + '/')))
            return move.to + path.mid(move.from.size());
    return path;
}

// Where a row's file is now by the journal: the new place of a file that moved (or of one inside a
// folder that moved) when it is there and the old one is not; empty else.
QString new_place_of(const QString &row_path, const QByteArray &native,
                     const QHash<QByteArray, QByteArray> &file_moves, const std::vector<JournalMove> &moves)
{
    QByteArray to = file_moves.value(native);
    if (to.isEmpty())
        for (const JournalMove &move : moves)
            if (native.startsWith(move.from + '/')) {
                to = move.to + native.mid(move.from.size());
                break;
            }
    if (to.isEmpty() || !entry_there(to))
        return {};
    // A name that is no text keeps the row's own text of the folders it did not leave.
    const QString decoded = QFile::decodeName(to);
    return path_shows_undecodable_name(row_path) ? decoded : clean_path(decoded);
}

// The rows of the file lists whose files are not there and that the journal names: rows of files
// that moved follow them, rows of files that are gone go. How many rows changed.
int settle_rows(const JournalEntries &entries)
{
    QHash<QByteArray, QByteArray> file_moves;
    for (const JournalMove &move : entries.moves)
        file_moves.insert(move.from, move.to);
    QHash<QByteArray, bool> gone;
    for (const QByteArray &path : entries.gone)
        gone.insert(path, true);
    // Keys that fold the case, for a row that names its file in another case.
    QHash<QString, QByteArray> folded_moves;
    for (auto it = file_moves.cbegin(); it != file_moves.cend(); ++it)
        folded_moves.insert(normalize_path(QFile::decodeName(it.key())), it.key());
    QHash<QString, bool> folded_gone;
    for (const QByteArray &path : entries.gone)
        folded_gone.insert(normalize_path(QFile::decodeName(path)), true);

    VIC2_BASE &archive = current_archive();
    std::vector<std::pair<int, int>> to_delete; // (row, list): the highest row first once sorted
    int changed = 0;
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        for (int row = 0; row < rows; ++row) {
            const QString path = full_file_path(archive, list, row);
            if (path.isEmpty())
                continue;
            QByteArray native = without_trailing_slashes(native_path_of(path));
            if (native.isEmpty() || entry_there(native))
                continue;
            const QString key = normalize_path(path);
            if (!file_moves.contains(native) && !gone.contains(native)) {
                // The same file named in another case.
                native = folded_moves.value(key, native);
                if (!file_moves.contains(native) && folded_gone.contains(key))
                    gone.insert(native, true);
            }
            if (gone.contains(native) && !file_moves.contains(native)) {
                to_delete.emplace_back(row, list);
                continue;
            }
            const QString now_at = new_place_of(path, native, file_moves, entries.moves);
            if (now_at.isEmpty())
                continue;
            set_file_path(archive, list, row, now_at);
            ++changed;
        }
    }
    // Each list's rows in one pass, the highest first as one by one.
    std::sort(to_delete.begin(), to_delete.end(), std::greater<>());
    QMap<int, QList<int>> by_list;
    for (const auto &[row, list] : to_delete)
        by_list[list].append(row);
    for (auto list = by_list.cbegin(); list != by_list.cend(); ++list)
        changed += delete_rows(archive, list.key(), *list);
    return changed;
}

void tell_journal_kept()
{
    show_message(t_rabota_s_fajlami_alboma_ne_dovedena_do_konca + file_journal_path());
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
        info = clean_path(as_folder_text(archive_folders().library_folder) + archive_folders().info_file_name);
    if (name_part_of(info).isEmpty())
        return {};
    return folder_part_of(info) + QLatin1Char('.') + name_part_of(info) + QStringLiteral(".filerun");
}

void FileJournalBatch::move(const QString &from, const QString &to)
{
    const QByteArray album = journal_album_native();
    lines.append(journal_move + '\t' + journal_field(from, album) + '\t' + journal_field(to, album));
}

void FileJournalBatch::deletion(const QString &path)
{
    lines.append(journal_gone + '\t' + journal_field(path, journal_album_native()));
}

void FileJournalBatch::part(const QString &path, const QString &target)
{
    const QByteArray album = journal_album_native();
    lines.append(journal_part + '\t' + journal_field(path, album) + '\t' + journal_field(target, album));
}

void FileJournalBatch::folder_modes(const QString &folder, bool below)
{
    const QByteArray album = journal_album_native();
    const std::function<void(const QByteArray &)> note = [&](const QByteArray &path) {
        mode_t mode = 0;
        if (folder_needs_opening(path, mode))
            lines.append(journal_mode + '\t' + journal_field_of_native(path, album) + '\t'
                         + QByteArray::number(uint(mode), 8));
        if (!below)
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
    note(without_trailing_slashes(native_path_of(clean_path(folder))));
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
    return settle_file_journal(true) != JournalSettling::kept;
}

bool journal_file_deletions(const QStringList &paths)
{
    if (!file_journal_clear_for_change())
        return false;
    FileJournalBatch batch;
    QSet<QString> folders;
    for (const QString &path : paths) {
        batch.deletion(path);
        const QString folder = folder_part_of(clean_path(path));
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
    QByteArray text;
    for (const QByteArray &line : batch.entries())
        text += line + '\n';
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Append)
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

JournalSettling settle_file_journal(bool tell)
{
    const JournalEntries entries = read_journal();
    if (!entries.found)
        return JournalSettling::none;
    {
        OpenedFolders opened;
        // A copy not named yet: its sources are whole where they were.
        for (const QByteArray &part : entries.parts)
            remove_stale_part_at(part);
        // A move that reached its new place: what is whole there leaves the old one.
        for (const JournalMove &move : entries.moves) {
            struct stat old_info;
            struct stat new_info;
            if (!lstat_of(move.from, old_info) || !lstat_of(move.to, new_info))
                continue;
            if (S_ISDIR(old_info.st_mode) && S_ISDIR(new_info.st_mode))
                finish_tree_move(move.from, move.to, opened);
            else
                remove_moved_original(move.from, move.to, opened);
        }
    }
    const int changed = settle_rows(entries);
    // The folders the change opened get their modes back, in their new place when they were
    // renamed along.
    for (const OpenedFolder &folder : entries.modes) {
        const QByteArray now_at = entry_there(folder.path) ? folder.path : place_after_moves(folder.path, entries.moves);
        put_folder_mode_back({now_at, folder.mode});
    }
    bool settled = true;
    if (changed > 0) {
        drop_attached_file_index();
        mark_archive_changed();
        settled = save_current_archive() == 1;
    }
    if (settled)
        settled = QFile::remove(file_journal_path()) || !QFile::exists(file_journal_path());
    if (settled)
        return JournalSettling::settled;
    if (tell)
        tell_journal_kept();
    return JournalSettling::kept;
}

void install_file_journal_settling()
{
    static QMetaObject::Connection on_read;
    static QMetaObject::Connection on_unlocked;
    if (on_read)
        return;
    const auto connect_settling = [] {
        QObject::disconnect(on_unlocked);
        on_unlocked = QObject::connect(&archive_events(), &ArchiveEvents::unlocked, [](const VIC2_BASE *archive) {
            if (archive == &current_archive())
                settle_file_journal(true);
        });
    };
    connect_settling();
    // Connected anew at each read, so that it runs after the listeners the windows connected
    // meanwhile: the code removal's journal is finished before this one is settled.
    on_read = QObject::connect(&archive_events(), &ArchiveEvents::read, [connect_settling](const VIC2_BASE *archive) {
        if (archive == &current_archive())
            connect_settling();
    });
}
