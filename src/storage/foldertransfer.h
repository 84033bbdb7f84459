#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "storage/filetransfer.h"

// Copying and moving a whole folder tree. Links to folders are neither entered nor followed:
// a link is copied as a link, and a folder given as a link is copied or moved as a link, never by
// what it leads to. Special files (pipes, sockets, devices) are left where they are.
// Names are walked and copied with their own bytes, so a name that is no valid text goes along
// like any other; the paths this gives as text show such bytes as a replacement character.

// The files of a tree in their real case: each folder's files by name, then its sub-folders by
// name; nothing below a link to a folder, and nothing of the current Album's library folder, known
// by where it lies on disk (albumfolders.h). A folder that is itself a link, or whose real place
// lies in the library, has no files here. With total_bytes, also the sum of their sizes, taken in
// the same walk.
QStringList tree_file_paths(const QString &folder, qint64 *total_bytes = nullptr);
qint64 tree_file_size(const QStringList &paths);

// An old file, link or folder of a move that could not be removed once its copy was whole in its
// new place: it stays beside the copy. error is the system's error number of the last removal tried.
struct OldEntryKept
{
    QByteArray path;
    QByteArray copy; // its new place
    int error = 0;
    bool folder = false;
};

struct TreeTransfer
{
    TransferResult result = TransferResult::done;
    QString failed_source; // the file that could not be copied or moved, when one failed
    QString failed_target;
    int files_done = 0;
    // A move whose tree took its new name while old entries of it could not go: they stay beside
    // their copies, the result is failed and the first of them is failed_source.
    std::vector<OldEntryKept> kept_old;
};

// Told by a move that goes file by file of the files that are whole in their new place while
// their old ones are still there, a folder's files (or a bounded run of them) at a time. What it
// records of them (the rows that follow them) is written before it returns, and only then do the
// old files go: no end of the program leaves a record naming a file that is gone. False (the
// record could not be written) stops the move with those files in both places. A move by one
// rename tells it of every file of the tree at once, just after the rename; false then renames
// the folder back.
class TreeMoveRecord
{
public:
    virtual ~TreeMoveRecord() = default;
    virtual bool files_arrived(const QStringList &old_paths, const QStringList &new_paths) = 0;
    // A move that builds the tree under a hidden name tells it first, before anything goes there:
    // false leaves nothing made and stops the move.
    virtual bool building_in(const QString & /*part*/) { return true; }
};

// Removes what copies and moves ended with the program left in the folder: the hidden files and
// folders they are made under (".~kelvara-" with sixteen hex digits and ".part", hidden_name_in),
// of the running user, that no running copy holds. Nothing else is touched, whatever its name.
// How many it removed.
int remove_stale_parts(const QString &folder);
// The same in the folder and in every folder below it, links not followed: the Album's folders
// when the Album is read.
int remove_stale_parts_in_tree(const QString &folder);
// The same for one part named by its path (a journal's): true when it went.
bool remove_stale_part_at(const QByteArray &path);

// Whether a copy of the folder made in target would lie in the folder itself, judged where each
// really is: a target reached through a link to the folder (or to one inside it), or that is one,
// holds it. A folder given as a link holds nothing of itself (it goes as a link). The text of the
// paths is not looked at (lies_under_folder does that).
bool folder_would_hold_itself(const QString &folder, const QString &target);

// Copies or moves the folder with everything in it to new_folder, which must not exist yet
// (TransferResult::exists when it does; nothing is done then), nor lie in the folder itself, by
// its text or where it really is (TransferResult::failed). A move within one file system is one
// rename of the folder, with a record too, and a read-only folder of the user's is opened for it
// and given its mode back in its new place. Otherwise the new tree is built under a hidden name
// beside new_folder and renamed to it, never over anything, once whole; one that fails or is
// broken off takes away everything it made, and what one ended with the program left is cleared
// by the next copy into that folder (remove_stale_parts). A copy's files are copied on a few threads
// (filecopyworkers.h); the progress is asked from the caller's thread only, file by file in the
// walk's order. Each new folder is made as the program makes a folder, whatever its source's mode,
// so a tree from a read-only disc is copied by any user and stays the user's to change and delete;
// the files keep their modes. A new_folder named as the folder reads keeps the folder's own name
// bytes, a name that is no valid text too. A move's files are placed in the hidden tree by a second
// name where the volume allows, else by a copy checked against its source; its old files stay until
// the new tree has its name, so a move that fails, is broken off or is ended with the program before
// leaves every file where it was. Then the old files go (a read-only folder of the user's opened
// for it, and given its mode back where it stays), and the emptied old folders; with a record,
// each run of files is kept in its old place until the record has it in its new one. An old file
// or an emptied old folder that cannot go for any reason is named in kept_old and the move ends
// failed, everything else of it done.
TreeTransfer transfer_folder_tree(bool move, const QString &folder, const QString &new_folder,
                                  TransferProgress *progress, TreeMoveRecord *record = nullptr);
