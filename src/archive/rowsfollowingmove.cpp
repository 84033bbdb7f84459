#include "archive/rowsfollowingmove.h"

#include "archive/filejournal.h"
#include "archive/filejournaltelling.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

namespace {

QString folder_holding(const QString &folder)
{
    QString path = clean_path(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return folder_part_of(path);
}

} // namespace

RowsFollowingMove::RowsFollowingMove(const std::vector<FileToFolder> &files, const QString &new_folder)
    : new_folder(new_folder)
{
    rows.reserve(qsizetype(files.size()));
    file_rows.reserve(files.size());
    for (const FileToFolder &file : files)
        if (file.list != 0) {
            qsizetype &last = rows[clean_path(file.path)]; // by its exact name
            file_rows.push_back({file.list, file.row, last});
            last = qsizetype(file_rows.size());
        }
}

bool RowsFollowingMove::building_in(const QString &part)
{
    FileJournalBatch batch;
    batch.part(part, new_folder);
    return write_file_journal(batch);
}

bool RowsFollowingMove::files_arrived(const QStringList &old_paths, const QStringList &new_paths)
{
    int changed = 0;
    for (qsizetype i = 0; i < old_paths.size(); ++i) {
        for (qsizetype at = rows.value(clean_path(old_paths[i])); at != 0;) {
            const FileRow &row = file_rows[std::size_t(at - 1)];
            at = row.before;
            set_file_path(current_archive(), row.list, row.row, new_paths[i], names);
            ++changed;
        }
    }
    if (changed > 0)
        drop_attached_file_index();
    rows_repointed += changed;
    return true;
}

TreeTransfer transfer_folder_taking_rows(bool move, const QString &source, const QString &new_folder,
                                         const std::vector<FileToFolder> &files, TransferProgress *progress,
                                         const QString &wait_text)
{
    if (!move)
        return transfer_folder_tree(false, source, new_folder, progress);
    TreeTransfer refused;
    refused.result = TransferResult::failed;
    refused.failed_source = source;
    refused.failed_target = new_folder;
    // The journal names the folder's old and new place and the read-only folders of the user's
    // the move may open before anything moves: the folders around the old and the new place, and
    // the tree itself.
    if (!file_journal_clear_for_change())
        return refused;
    FileJournalBatch batch;
    batch.move(source, new_folder);
    const QString old_parent = folder_holding(source);
    const QString new_parent = folder_holding(new_folder);
    batch.folder_modes(old_parent, false);
    if (new_parent != old_parent)
        batch.folder_modes(new_parent, false);
    batch.folder_modes(source, true);
    if (!write_file_journal(batch))
        return refused;
    if (!wait_text.isEmpty())
        show_wait(wait_text); // a question about the journal may have closed it
    RowsFollowingMove rows(files, new_folder);
    const TreeTransfer done = transfer_folder_tree(true, source, new_folder, progress, &rows);
    // Old files that could not go beside their whole copies are no work left for the journal: the
    // rows name the copies once written, and the user is told what stays and why.
    save_and_end_file_journal(rows.rows_repointed > 0);
    if (!done.kept_old.empty()) {
        close_wait();
        show_message(old_entries_kept_text(done.kept_old, false));
    }
    return done;
}
