#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

#include "archive/filestofolder.h"
#include "storage/foldertransfer.h"
#include "storage/realfolders.h"

// The rows of a folder's connected files following them while a move of the folder goes
// (foldertransfer.h): they follow in memory as the files arrive, and the information file is
// written once the move is done. The journal of the move (filejournal.h) named the folder's old
// and new place, and names the hidden part a move to another file system builds the tree in, so
// that the program ended at any moment is settled from what is on disk at the next read.
class RowsFollowingMove final : public TreeMoveRecord
{
public:
    RowsFollowingMove(const std::vector<FileToFolder> &files, const QString &new_folder);
    bool building_in(const QString &part) override;
    bool files_arrived(const QStringList &old_paths, const QStringList &new_paths) override;

    int rows_repointed = 0;

private:
    // A file's rows (two rows may show one file): by its path key, the number of its last row in
    // file_rows, each row naming the number of the one before it (0: none).
    struct FileRow
    {
        int list = 0;
        int row = 0;
        qsizetype before = 0;
    };
    QHash<QString, qsizetype> rows;
    std::vector<FileRow> file_rows;
    QString new_folder;
    AlbumNamedPaths names; // each folder the files arrive in is seen through once for the move
};

// A folder tree copied or moved to new_folder (transfer_folder_tree). A move is journalled first
// (one that finds an earlier journal unsettled settles it, or does not start), the rows of the
// connected files among files follow their files, and the information file is written once at the
// end; a copy leaves its rows to the caller, who knows whether they follow it. wait_text is the
// wait window's text while the move goes. A move whose old files or emptied folders could not all
// go (kept_old) tells the user which stay beside their copies and why, and ends failed: the caller
// tells nothing more of it.
TreeTransfer transfer_folder_taking_rows(bool move, const QString &source, const QString &new_folder,
                                         const std::vector<FileToFolder> &files, TransferProgress *progress,
                                         const QString &wait_text);
