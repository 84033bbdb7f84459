#pragma once

#include <QByteArray>

class OpenedFolders;

// Finishing a move a journal names (filejournal.h) from what is on disk: an old file goes only
// where its new place holds its bytes (a link: its target's text), never where both names are one
// file, and an old folder only once it is empty.

// Whether the two entries hold the same: two files of the same bytes, or two links of the same
// text; false for one file named twice (the same entry, or two links to it).
bool same_content_elsewhere(const QByteArray &old_path, const QByteArray &new_path);

// Whether both entries are there, are not one file, and hold something else each.
bool holds_other_content(const QByteArray &old_path, const QByteArray &new_path);

// A move that reached its new place: a file (or link) whose copy is whole there goes; a folder's
// files whose copies are whole go, then the emptied old folders. Read-only folders of the user's
// are opened for it (and given their modes back when opened goes). False when the new place holds
// something else than an old file that stays, or is a hard link of it (no move of this program
// leaves either).
bool finish_journalled_move(const QByteArray &from, const QByteArray &to, OpenedFolders &opened);
