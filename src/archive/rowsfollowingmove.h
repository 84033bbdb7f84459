#pragma once

#include <QMultiHash>
#include <QString>

#include <utility>
#include <vector>

#include "archive/filestofolder.h"
#include "storage/foldertransfer.h"

// The rows of a folder's connected files following them while a move of the folder goes file by
// file (foldertransfer.h): each run of files that arrived is written into the information file
// before their old places are cleared, so that the program ended at any moment leaves every row
// at a file that is there. The wait window the writing closes is shown again with wait_text.
class RowsFollowingMove final : public TreeMoveRecord
{
public:
    RowsFollowingMove(const std::vector<FileToFolder> &files, const QString &wait_text);
    bool files_arrived(const QStringList &old_paths, const QStringList &new_paths) override;

    int rows_repointed = 0;

private:
    QMultiHash<QString, std::pair<int, int>> rows; // path key -> (list, row); two rows may show one file
    QString wait_text;
};

// A folder tree copied or moved to new_folder (transfer_folder_tree). On a move, the rows of the
// connected files among files follow them as they go, each run written before its old files go;
// a copy leaves its rows to the caller, who knows whether they follow it.
TreeTransfer transfer_folder_taking_rows(bool move, const QString &source, const QString &new_folder,
                                         const std::vector<FileToFolder> &files, TransferProgress *progress,
                                         const QString &wait_text);
