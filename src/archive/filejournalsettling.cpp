// Settling the journal of the current archive (filejournal.h) from what is on disk. Only whole
// batches are settled, and of them only lines that pass their checks; settling clears a hidden part
// of the program's own naming that the journal names, finishes a move where the new place holds
// each old file's bytes, makes rows follow or leave, and gives a folder the work opened its mode
// back. An Album that is not the one the journal names (a copy, or an earlier journal that names
// none) does nothing outside itself. A journal with anything it could not trust or do is set aside
// under a hidden name no settling reads, and the user is told.

#include "archive/filejournal.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <algorithm>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "archive/filejournalformat.h"
#include "archive/filejournalmoves.h"
#include "archive/filejournalplaces.h"
#include "archive/filejournalrows.h"
#include "archive/filejournaltelling.h"
#include "archive/filejournalwaiting.h"
#include "archive/journalsettlingwait.h"
#include "model/accessors.h"
#include "model/messagebox.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/openedfolders.h"
#include "texts/catalogue_texts.h"

namespace {

// Set-aside names tried before the journal counts as one that cannot be set aside.
constexpr int aside_name_attempts = 100;

struct PlannedMove
{
    QByteArray from;
    QByteArray to;
};

// What settling may do, from the lines that passed.
struct SettlingPlan
{
    std::vector<QByteArray> parts;
    std::vector<PlannedMove> disk_moves;
    std::vector<PlannedMove> renames; // moves that took the old tree along (not built in a part)
    JournalRowChanges rows;
    std::vector<OpenedFolder> modes;
    std::vector<std::optional<FolderIdentity>> mode_folders; // each mode's folder, where its line names it
    QStringList outside; // places outside a copy's Album that hold the other half of its work
    std::vector<QByteArray> waiting; // batches (as written) that name a place not seen now
    QStringList unseen; // those places
    QStringList missing_new_sides; // folders a move's files went to, gone while its old files are gone
    int failed = 0; // lines that failed their checks
    bool left_undone = false; // lines of a copy that name a place outside it
};

void note_outside(SettlingPlan &plan, const QByteArray &place)
{
    plan.left_undone = true;
    const QString text = folder_the_user_knows(place);
    if (!plan.outside.contains(text))
        plan.outside.append(text);
}

void plan_batch(const JournalBatchText &batch, const JournalAlbum &album, bool own,
                const std::vector<QByteArray> &built_targets, const SeenPlaces &seen, SettlingPlan &plan)
{
    // Each path where it can be seen now (a removable volume mounted elsewhere this time).
    const auto place_of
        = [&](const QByteArray &path) { return seen.places.value(path, album.place_of(path)); };
    // The places the batch's moves and deletions name: a mode is given back only to a folder
    // that meets one. A deletion names its files, and opens the folders they lie in and the
    // folders below those (a folder emptied before it goes).
    std::vector<QByteArray> named;
    for (const JournalLine &line : batch.lines)
        if (line.kind == JournalLineKind::move) {
            named.push_back(place_of(line.first));
            named.push_back(place_of(line.second));
        } else if (line.kind == JournalLineKind::gone) {
            const QByteArray gone = place_of(line.first);
            named.push_back(gone.left(qMax<qsizetype>(gone.lastIndexOf('/'), 1)));
        }
    for (const JournalLine &line : batch.lines) {
        const QByteArray place = place_of(line.first);
        switch (line.kind) {
        case JournalLineKind::move: {
            const QByteArray to = place_of(line.second);
            // A row follows where a file is there, whoever moved it.
            plan.rows.moves.push_back({place, to});
            if (!own && !(album.holds(place) && album.holds(to))) {
                note_outside(plan, album.holds(to) ? place : to);
                break;
            }
            plan.disk_moves.push_back({place, to});
            if (std::find(built_targets.begin(), built_targets.end(), to) == built_targets.end())
                plan.renames.push_back({place, to});
            break;
        }
        case JournalLineKind::gone:
            if (!own && !album.holds(place))
                plan.left_undone = true;
            else
                plan.rows.gone.push_back(place);
            break;
        case JournalLineKind::part: {
            if (!own && !album.holds(place)) {
                plan.left_undone = true;
                break;
            }
            struct stat info;
            if (::lstat(place.constData(), &info) == 0 && !S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))
                ++plan.failed; // a part is a file or a folder, never a link
            else
                plan.parts.push_back(place);
            break;
        }
        case JournalLineKind::volume:
        case JournalLineKind::system:
            break;
        case JournalLineKind::mode:
            if (!own && !album.holds(place))
                plan.left_undone = true;
            else if (std::none_of(named.begin(), named.end(),
                                  [&](const QByteArray &other) { return places_meet(place, other); })
                     || (line.mode & S_IRWXU) == S_IRWXU)
                ++plan.failed;
            else {
                plan.modes.push_back({place, line.mode});
                plan.mode_folders.push_back(line.folder);
            }
            break;
        }
    }
}

SettlingPlan plan_settling(const JournalText &text, const JournalAlbum &album)
{
    SettlingPlan plan;
    plan.failed = text.failed_lines;
    const bool own = text.form == JournalForm::current && text.album == album.real;
    std::vector<QByteArray> built_targets;
    for (const JournalBatchText &batch : text.batches)
        for (const JournalLine &line : batch.lines)
            if (line.kind == JournalLineKind::part)
                built_targets.push_back(album.place_of(line.second));
    // A batch of this Album's own work that names a place not seen now waits whole; a copy's does
    // nothing outside itself anyway. A move whose new side is missing while old files of it are gone
    // is never taken as done: by the file systems of form 2 its new place's folder is gone (nothing
    // of it is done, the user is told), in a journal written before it is a place not seen.
    enum class Batch { planned, waits, refused };
    const bool by_file_system = text.head_form >= 2;
    std::vector<SeenPlaces> seen(text.batches.size());
    std::vector<Batch> state(text.batches.size(), Batch::planned);
    for (std::size_t i = 0; i < text.batches.size(); ++i) {
        const JournalBatchText &batch = text.batches[i];
        seen[i] = places_seen_now(batch, album, by_file_system);
        if (!own) {
            seen[i].places.clear();
            continue;
        }
        if (batch.text.isEmpty())
            continue;
        if (!seen[i].unseen.isEmpty()) {
            state[i] = Batch::waits;
            continue;
        }
        for (const JournalLine &line : batch.lines) {
            if (line.kind != JournalLineKind::move)
                continue;
            const QByteArray from = seen[i].places.value(line.first, album.place_of(line.first));
            const QByteArray to = seen[i].places.value(line.second, album.place_of(line.second));
            // A tree built in a part elsewhere loses old files only once the copy has its name; a
            // rename moves the whole tree at once.
            const bool built = std::find(built_targets.begin(), built_targets.end(), album.place_of(line.second))
                != built_targets.end();
            if (journal_entry_there(to) || (journal_entry_there(from) && !(built && rows_miss_files_at(from))))
                continue;
            struct stat info;
            const bool tree = ::lstat(from.constData(), &info) == 0 && S_ISDIR(info.st_mode);
            const QString folder = QFile::decodeName(tree ? to : to.left(qMax<qsizetype>(to.lastIndexOf('/'), 1)));
            if (by_file_system) {
                state[i] = Batch::refused;
                if (!plan.missing_new_sides.contains(folder))
                    plan.missing_new_sides.append(folder);
            } else {
                state[i] = Batch::waits;
                seen[i].unseen.append(QFile::decodeName(to));
            }
        }
    }
    // The batches of one move (its lines and the part it builds in) are judged together: one that
    // meets a batch that waits or is refused does the same.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < text.batches.size(); ++i)
            for (std::size_t j = 0; j < text.batches.size() && state[i] == Batch::planned; ++j)
                if (state[j] != Batch::planned && !text.batches[i].text.isEmpty()
                    && batches_meet(text.batches[i], text.batches[j], album)) {
                    state[i] = state[j];
                    changed = true;
                }
    }
    for (std::size_t i = 0; i < text.batches.size(); ++i) {
        if (state[i] == Batch::waits) {
            plan.waiting.push_back(text.batches[i].text);
            for (const QString &place : std::as_const(seen[i].unseen))
                if (!plan.unseen.contains(place))
                    plan.unseen.append(place);
        } else if (state[i] == Batch::planned) {
            plan_batch(text.batches[i], album, own, built_targets, seen[i], plan);
        }
    }
    return plan;
}

// The place a folder has after the renames when it lies in a renamed folder's new place; the
// folder itself else.
QByteArray place_after_renames(const QByteArray &path, const std::vector<PlannedMove> &renames)
{
    for (const PlannedMove &move : renames)
        if (path == move.from || path.startsWith(move.from + '/'))
            return move.to + path.mid(move.from.size());
    return path;
}

// The journal under a hidden name beside it that no settling reads; empty when it cannot be
// moved there (an Album the user may only read).
QString set_journal_aside(const QString &path)
{
    // Named after the journal itself, a waiting batch's file too, so that no reading of waiting
    // files takes it.
    for (int attempt = 1; attempt <= aside_name_attempts; ++attempt) {
        const QString aside = file_journal_path() + QStringLiteral(".aside")
            + (attempt > 1 ? QString::number(attempt) : QString());
        if (QFile::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return QString();
}

// The journal that could not be trusted whole: set aside and told once, or told at each read
// where it must stay.
JournalSettling set_aside_and_tell(const QString &path, const QString &told)
{
    const QString aside = set_journal_aside(path);
    show_message(journal_put_away_text(told, aside, path));
    return aside.isEmpty() ? JournalSettling::kept : JournalSettling::settled;
}

// The files that finishing the moves reads and compares with their copies.
qint64 settling_files_to_check(const SettlingPlan &plan)
{
    qint64 files = 0;
    for (const PlannedMove &move : plan.disk_moves)
        files += journalled_move_files(move.from, move.to);
    return files;
}

// How many moves found their new place holding something else. The old files and folders that
// could not go beside their whole copies are added to kept.
int carry_out(const SettlingPlan &plan, JournalSettlingWait &wait, std::vector<OldEntryKept> &kept)
{
    int contradicted = 0;
    OpenedFolders opened;
    MovedFilesCheck check(&wait);
    // A copy not named yet: its sources are whole where they were.
    for (const QByteArray &part : plan.parts)
        remove_stale_part_at(part);
    // A move that reached its new place: what is whole there leaves the old one.
    for (const PlannedMove &move : plan.disk_moves)
        if (!finish_journalled_move(move.from, move.to, opened, check, kept))
            ++contradicted;
    return contradicted;
}

// How many lines named a folder that is not there as they name it (another folder in its place).
int give_modes_back(const SettlingPlan &plan)
{
    int refused = 0;
    // In their new place when they were renamed along.
    for (std::size_t i = 0; i < plan.modes.size(); ++i) {
        const OpenedFolder &folder = plan.modes[i];
        if (put_opened_folder_mode_back({journal_entry_there(folder.path)
                                             ? folder.path
                                             : place_after_renames(folder.path, plan.renames),
                                         folder.mode},
                                        plan.mode_folders[i])
            == ModeGivenBack::refused)
            ++refused;
    }
    return refused;
}

// Settles one journal file: the journal, or a waiting batch's file (which stays whole as long as
// it waits). The places not seen now are added to unseen.
JournalSettling settle_journal_at(const QString &path, bool waiting_file, bool tell, QStringList &unseen)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return JournalSettling::none;
    const JournalText text = read_journal_text(file.readAll());
    file.close();
    if (text.untrusted())
        return set_aside_and_tell(path, journal_failed_text({}));

    const JournalAlbum album = JournalAlbum::of_current_archive();
    SettlingPlan plan = plan_settling(text, album);
    if (!plan.waiting.empty()) {
        for (const QString &place : std::as_const(plan.unseen))
            if (!unseen.contains(place))
                unseen.append(place);
        if (waiting_file)
            return JournalSettling::kept;
        for (const QByteArray &batch : plan.waiting)
            if (!keep_batch_waiting(text.album, batch, text.head_form)) {
                if (tell)
                    show_message(t_rabota_s_fajlami_alboma_ne_dovedena_do_konca + path);
                return JournalSettling::kept;
            }
    }
    // Many files to compare show the wait window, until the information file is written.
    JournalSettlingWait wait(settling_files_to_check(plan));
    std::vector<OldEntryKept> kept;
    plan.failed += carry_out(plan, wait, kept);
    // An old file that stays beside its whole copy leaves its row to the copy: the move's place.
    for (const OldEntryKept &entry : kept)
        if (!entry.folder)
            plan.rows.beside_copies.push_back({entry.path, entry.copy});
    const int changed = settle_journal_rows(plan.rows);
    plan.failed += give_modes_back(plan);
    // Rows a failed save left only in memory are written too.
    bool settled = true;
    if (changed > 0 || archive_change_count() > 0) {
        drop_attached_file_index();
        keep_archive_change_until_written();
        settled = save_current_archive() == 1;
    }
    wait.close();
    if (!settled) {
        if (tell)
            show_message(t_rabota_s_fajlami_alboma_ne_dovedena_do_konca + path);
        return JournalSettling::kept;
    }
    // Old entries that could not go are told with whatever else is; the journal is set aside then,
    // as for a refused line: read again, it would only fail on them again.
    QString told;
    if (plan.failed > 0 || text.damaged)
        told = journal_failed_text(journal_work_folders(text, album));
    else if (!plan.missing_new_sides.isEmpty())
        told = t_papki_novogo_mesta_net + plan.missing_new_sides.join(QLatin1Char('\n'));
    else if (plan.left_undone)
        told = journal_of_other_place_text(text, plan.outside);
    if (!kept.empty())
        told += (told.isEmpty() ? QString() : QStringLiteral("\n\n")) + old_entries_kept_text(kept, true);
    if (!told.isEmpty())
        return set_aside_and_tell(path, told);
    if (QFile::remove(path) || !QFile::exists(path))
        return JournalSettling::settled;
    if (tell)
        show_message(t_rabota_s_fajlami_alboma_ne_dovedena_do_konca + path);
    return JournalSettling::kept;
}

} // namespace

JournalSettling settle_file_journal(bool tell, bool waiting_too)
{
    QStringList unseen;
    // Batches that waited are tried again first; then the journal, whose batches that name a
    // place not seen now go to waiting files of their own.
    if (waiting_too)
        for (const QString &waiting : waiting_journal_files())
            settle_journal_at(waiting, true, tell, unseen);
    const JournalSettling result = settle_journal_at(file_journal_path(), false, tell, unseen);
    if (!unseen.isEmpty())
        show_message(t_rabota_s_fajlami_zhdet_papku + places_the_user_knows(unseen).join(QLatin1Char('\n')));
    return result;
}
