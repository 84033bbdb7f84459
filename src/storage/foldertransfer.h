#pragma once

#include <QString>
#include <QStringList>

#include "storage/filetransfer.h"

// Copying and moving a whole folder tree. Links to folders are neither entered nor followed:
// a link is copied as a link. Special files (pipes, sockets, devices) are left where they are.
// Names are walked and copied with their own bytes, so a name that is no valid text goes along
// like any other; the paths this gives as text show such bytes as a replacement character.

// The files of a tree in their real case: each folder's files by name, then its sub-folders by
// name; nothing below a link to a folder. With total_bytes, also the sum of their sizes, taken in
// the same walk.
QStringList tree_file_paths(const QString &folder, qint64 *total_bytes = nullptr);
qint64 tree_file_size(const QStringList &paths);

struct TreeTransfer
{
    TransferResult result = TransferResult::done;
    QString failed_source; // the file that could not be copied or moved, when one failed
    QString failed_target;
    int files_done = 0;
};

// Told by a move that goes file by file of the files that are whole in their new place while
// their old ones are still there, a folder's files (or a bounded run of them) at a time. What it
// records of them (the rows that follow them) is written before it returns, and only then do the
// old files go: no end of the program leaves a record naming a file that is gone. False (the
// record could not be written) stops the move with those files in both places.
class TreeMoveRecord
{
public:
    virtual ~TreeMoveRecord() = default;
    virtual bool files_arrived(const QStringList &old_paths, const QStringList &new_paths) = 0;
};

// Removes what copies ended with the program left in the folder: the hidden files and folders
// the copies are made under (".~kelvara-" with sixteen hex digits and ".part", hidden_name_in),
// of the running user, that no running copy holds. Nothing else is touched, whatever its name.
// How many it removed.
int remove_stale_parts(const QString &folder);
// The same in the folder and in every folder below it, links not followed: the Album's folders
// when the Album is read.
int remove_stale_parts_in_tree(const QString &folder);

// Copies or moves the folder with everything in it to new_folder, which must not exist yet
// (TransferResult::exists when it does; nothing is done then). A copy is built under a hidden name
// beside new_folder and renamed to it, never over anything, once whole; one that fails or is broken
// off takes away everything it made, and what one ended with the program left is cleared by the
// next copy into that folder. Its files are copied on a few threads (filecopyworkers.h); the
// progress is asked from the caller's thread only, file by file in the walk's order. Each new
// folder is filled while it is writable and given its source's mode once it is whole, so a tree
// from a read-only disc is copied by any user. A new_folder named as the folder reads keeps the
// folder's own name bytes, a name that is no valid text too. A move within one file system is one
// rename of the folder; across file systems each file is moved on its own (copy, check, remove)
// straight into new_folder, so a move that fails, is broken off or is ended with the program leaves
// the files that reached new_folder there, in sight, and the others where they were, and no
// new_folder at all when no file went. A move with a record goes file by file on one file system
// too (a hard link, or a checked copy where the volume has none), each file kept in its old place
// until the record has it in its new one.
TreeTransfer transfer_folder_tree(bool move, const QString &folder, const QString &new_folder,
                                  TransferProgress *progress, TreeMoveRecord *record = nullptr);
