#include "archive/filestofolder.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "archive/filejournal.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filetransfer.h"
#include "storage/foldertransfer.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"
#include "storage/transfertofolder.h"
#include "storage/waitwindowprogress.h"
#include "texts/catalogue_texts.h"

namespace {

// Runs of fewer files show the wait window too when they are this large.
constexpr qint64 large_copy_bytes = qint64(64) << 20;

// Where a file of a tree from `from` (a folder text; empty: each file by its name) is once the
// tree is in `to`; empty for a file outside the tree.
QString path_in_new_folder(const QString &from, const QString &to, const QString &path)
{
    const QString old_path = clean_path(path);
    if (from.isEmpty())
        return to + name_part_of(old_path);
    if (lies_under_folder(from, old_path))
        return to + path_below_folder(from, old_path);
    return QString();
}

QString folder_text_or_empty(const QString &folder)
{
    return folder.isEmpty() ? QString() : as_folder_text(clean_path(folder));
}

// The new place of each file a move would take, as the run gives them (its own name or the first
// free numbered name after it), written into the journal with the modes of the folders the move may
// open, before any file moves; empty for a file the run leaves. False when the journal could not
// be written.
bool journal_planned_moves(const std::vector<FileToFolder> &files, const QString &folder,
                           const FolderNameKeys &names, std::vector<QString> &planned)
{
    FolderNameKeys plan = names;
    FileJournalBatch batch;
    QSet<QString> noted_folders;
    planned.assign(files.size(), QString());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileToFolder &file = files[i];
        const QString name = name_part_of(clean_path(file.path));
        const QString plain = as_folder_text(folder) + name;
        if (normalize_path(file.path) == normalize_path(plain)
            || (file.list != 0 && !archive_can_hold_path(current_archive(), plain)))
            continue;
        const QString free = plan.free_name(name);
        plan.add(free);
        planned[i] = as_folder_text(folder) + free;
        batch.move(file.path, planned[i]);
        const QString from_folder = folder_part_of(clean_path(file.path));
        if (!noted_folders.contains(from_folder)) {
            noted_folders.insert(from_folder);
            batch.folder_modes(from_folder, false);
        }
    }
    return write_file_journal(batch);
}

} // namespace

FilesToFolderRun transfer_files_to_folder(bool move, const std::vector<FileToFolder> &files,
                                          const QString &folder, FilesToFolderSteps *steps)
{
    const int n = int(files.size());
    qint64 total = 0;
    int connected = 0;
    for (const FileToFolder &file : files) {
        total += QFileInfo(file.path).size();
        if (file.list != 0)
            ++connected;
    }
    FilesToFolderRun run;
    // A move is journalled before any file goes: each file's old and new place.
    if (move && !file_journal_clear_for_change())
        return run;
    const bool waiting = n > 2 || total > large_copy_bytes;
    const QString wait_text = t_kopirovanie_fajlov_2 + QString::number(n) + close_bracket_text;
    if (waiting)
        show_wait(wait_text);

    WaitWindowProgress progress(total);
    // What a copy into the folder ended with the program left there goes first.
    remove_stale_parts(folder);
    FolderNameKeys names(folder);
    std::vector<QString> planned;
    if (move && !journal_planned_moves(files, folder, names, planned)) {
        close_wait();
        return run;
    }
    bool ask_about_names = true;
    bool broken_off = false;
    AlbumNamedPaths album_names; // the target folder is seen through once for the run
    QStringList unholdable; // the paths of connected files left where they are: their rows could not follow
    for (int i = 0; i < n; ++i) {
        const FileToFolder &file = files[std::size_t(i)];
        // A copy keeps its file's name as the user wrote it ("Зелёный.jpg" stays so).
        const QString name = name_part_of(clean_path(file.path));
        const QString plain = as_folder_text(folder) + name;
        if (normalize_path(file.path) == normalize_path(plain))
            continue; // already where it would go
        // A row naming a path the information file cannot hold would stop every save: such a
        // file does not go, and its row keeps it. A free numbered name differs in digits only.
        if (file.list != 0 && !archive_can_hold_path(current_archive(), plain, album_names)) {
            unholdable.append(plain);
            continue;
        }
        if (steps && steps->answers_name_clash() && names.contains(name)) {
            if (!steps->go_on_under_free_name(plain, move))
                break;
            if (waiting)
                show_wait(wait_text); // a question closed it
        } else if (ask_about_names && names.contains(name)) {
            if (!ask_custom(3, t_izmenyat_nazvaniya_fajlov_prodolzhit_kopirovanie, t_otmena_kopirovaniya_2,
                            t_fajl_s_takim_nazvaniem + plain + t_uzhe_suschestvuet_2))
                break;
            ask_about_names = false;
            if (waiting)
                show_wait(wait_text); // the question closed it
        }
        if (waiting && !progress.start_file(QString::number(i + 1), QFileInfo(file.path).size())) {
            broken_off = true;
            break;
        }
        QString new_path;
        const TransferResult result = transfer_file_to_folder(move, file.path, folder, name, names,
                                                              waiting ? &progress : nullptr, new_path);
        if (result == TransferResult::broken_off) {
            broken_off = true;
            break;
        }
        if (result != TransferResult::done) {
            close_wait();
            show_message(t_ne_mogu_skopirovat_fajl + file.path + t_v_2 + new_path);
            break;
        }
        // Another program took the planned name meanwhile: the journal learns the one it got.
        if (move && new_path != planned[std::size_t(i)]) {
            FileJournalBatch late;
            late.move(file.path, new_path);
            write_file_journal(late);
        }
        ++run.copied;
        if (file.list != 0) {
            // The row follows its file to the copy (or to its new place); a move writes the
            // information file once, at the run's end.
            set_file_path(current_archive(), file.list, file.row, new_path, album_names);
            ++run.rows_repointed;
        }
        if (steps)
            steps->file_done(i, new_path);
    }

    if (connected > 0 || run.rows_repointed > 0)
        drop_attached_file_index();
    if (move)
        save_and_end_file_journal(run.rows_repointed > 0);
    close_wait();
    tell_unholdable_files(unholdable);
    if (broken_off)
        show_message((move ? t_peremeschenie_prervano_esc : t_kopirovanie_prervano_esc)
                     + QString::number(run.copied));
    return run;
}

bool rows_can_follow_or_told(const std::vector<FileToFolder> &files, const QString &source,
                             const QString &new_folder)
{
    const QString from = folder_text_or_empty(source);
    const QString to = as_folder_text(clean_path(new_folder));
    QStringList unholdable;
    AlbumNamedPaths names; // each folder of the tree is seen through once
    for (const FileToFolder &file : files) {
        if (file.list == 0)
            continue;
        const QString now_at = path_in_new_folder(from, to, file.path);
        if (!now_at.isEmpty() && !archive_can_hold_path(current_archive(), now_at, names))
            unholdable.append(now_at);
    }
    tell_unholdable_files(unholdable);
    return unholdable.isEmpty();
}

void repoint_rows_to_folder(const std::vector<FileToFolder> &files, const QString &source,
                            const QString &new_folder, bool moved)
{
    int repointed = 0;
    QStringList unholdable;
    show_wait(t_pereschet_podklyuchennyh_fajlov);
    const QString from = folder_text_or_empty(source);
    const QString to = as_folder_text(clean_path(new_folder));
    AlbumNamedPaths names; // each folder of the tree is seen through once
    for (const FileToFolder &file : files) {
        if (file.list == 0)
            continue;
        const QString now_at = path_in_new_folder(from, to, file.path);
        if (now_at.isEmpty() || !QFileInfo(now_at).isFile())
            continue;
        // A copy the information file cannot name stays a free file; its row keeps the original.
        if (!archive_can_hold_path(current_archive(), now_at, names)) {
            unholdable.append(now_at);
            continue;
        }
        set_file_path(current_archive(), file.list, file.row, now_at, names);
        ++repointed;
    }
    close_wait();
    tell_unholdable_files(unholdable);
    mark_archive_changed();
    if (moved && repointed > 0)
        save_current_archive();
}

int rename_folder_taking_rows(const QString &folder, const QString &new_folder,
                              const std::vector<FileToFolder> &files)
{
    if (!file_journal_clear_for_change())
        return -1;
    FileJournalBatch batch;
    batch.move(folder, new_folder);
    if (!write_file_journal(batch))
        return -1;
    const int error = rename_into_place(folder, new_folder);
    if (error != 0) {
        end_file_journal();
        return error;
    }
    const bool connected = std::any_of(files.begin(), files.end(), [](const FileToFolder &f) { return f.list != 0; });
    if (connected) {
        drop_attached_file_index();
        repoint_rows_to_folder(files, folder, new_folder, false);
    }
    save_and_end_file_journal(connected);
    return 0;
}
