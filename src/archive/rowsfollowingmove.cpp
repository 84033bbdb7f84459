#include "archive/rowsfollowingmove.h"

#include <algorithm>

#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

RowsFollowingMove::RowsFollowingMove(const std::vector<FileToFolder> &files, const QString &wait_text)
    : wait_text(wait_text)
{
    for (const FileToFolder &file : files)
        if (file.list != 0)
            rows.insert(normalize_path(clean_path(file.path)), {file.list, file.row});
}

bool RowsFollowingMove::files_arrived(const QStringList &old_paths, const QStringList &new_paths)
{
    int changed = 0;
    for (qsizetype i = 0; i < old_paths.size(); ++i) {
        const QString key = normalize_path(clean_path(old_paths[i]));
        for (auto found = rows.constFind(key); found != rows.constEnd() && found.key() == key; ++found) {
            set_file_path(current_archive(), found->first, found->second, new_paths[i]);
            ++changed;
        }
    }
    if (changed == 0)
        return true;
    rows_repointed += changed;
    drop_attached_file_index();
    const bool written = save_current_archive() == 1;
    if (!wait_text.isEmpty())
        show_wait(wait_text); // the writing closed it
    return written;
}

TreeTransfer transfer_folder_taking_rows(bool move, const QString &source, const QString &new_folder,
                                         const std::vector<FileToFolder> &files, TransferProgress *progress,
                                         const QString &wait_text)
{
    const bool connected = std::any_of(files.begin(), files.end(), [](const FileToFolder &f) { return f.list != 0; });
    if (!move || !connected)
        return transfer_folder_tree(move, source, new_folder, progress);
    RowsFollowingMove rows(files, wait_text);
    return transfer_folder_tree(true, source, new_folder, progress, &rows);
}
