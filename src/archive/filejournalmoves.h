#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

#include "storage/foldertransfer.h"

class JournalSettlingWait;
class OpenedFolders;

// Finishing a move a journal names (filejournal.h) from what is on disk: an old file goes only
// where its new place holds its bytes (a link: its target's text), never where both names are one
// file, and an old folder only once it is empty.

// What a new place holds against an old one, for the moves of one settling: an old file and its
// copy compared, sizes first, then their bytes piece by piece in two buffers made once for all
// the files; each file that went through its check is told to the settling's wait window (none:
// nothing shows).
class MovedFilesCheck
{
public:
    explicit MovedFilesCheck(JournalSettlingWait *wait = nullptr);

    enum class Holds {
        same, // two files of the same bytes, or two links of the same text
        other, // both there, not one file, each holding something else
        not_both, // one of them is not there, or both names are one file
        hard_links, // both names are hard links of one file: no move leaves that
    };
    Holds compare(const QByteArray &old_path, const QByteArray &new_path);
    // The same for names in folders open as descriptors (AT_FDCWD: whole paths); listed_file: the
    // old folder's listing names the old entry as a file.
    Holds compare_at(int old_dir, const char *old_name, int new_dir, const char *new_name,
                     bool listed_file = false);
    void file_checked();

private:
    bool same_bytes(int fa, int fb, qint64 size);

    JournalSettlingWait *wait;
    std::unique_ptr<char[]> piece_a;
    std::unique_ptr<char[]> piece_b;
};

// Whether the two entries hold the same: two files of the same bytes, or two links of the same
// text; false for one file named twice (the same entry, or two links to it).
bool same_content_elsewhere(const QByteArray &old_path, const QByteArray &new_path);

// Whether both entries are there, are not one file, and hold something else each.
bool holds_other_content(const QByteArray &old_path, const QByteArray &new_path);

// A move that reached its new place: a file (or link) whose copy is whole there goes; a folder's
// files whose copies are whole go, then the emptied old folders. Read-only folders of the user's
// are opened for it (and given their modes back when opened goes). An old file or emptied old
// folder that cannot go even so, or for any other reason (a busy file, a disk that is read-only
// now, a file the system protects), stays beside its copy and is added to kept. False when the new
// place holds something else than an old file that stays, or is a hard link of it (no move of
// this program leaves either).
bool finish_journalled_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened,
                            MovedFilesCheck &check, std::vector<OldEntryKept> &kept);

// How many files (and links) finish_journalled_move goes through for the move: every one below an
// old folder whose new place is a folder, one for a file; 0 where the move has nothing to finish.
qint64 journalled_move_files(const QByteArray &from, const QByteArray &to);
