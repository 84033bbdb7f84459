#pragma once

#include <QByteArray>

#include <vector>

// The rows a settled journal (filejournal.h) makes follow or leave, found as every question
// "which row has this file" finds them: by where their files lie (AttachedFileLookup), so that a
// row stored through a link, even one the change left leading nowhere, is the row of the file
// the journal names.

struct JournalRowMove
{
    QByteArray from; // as the file system spells it
    QByteArray to;
};

struct JournalRowChanges
{
    std::vector<JournalRowMove> moves;
    std::vector<QByteArray> gone;
    // Old files of a move that could not be removed beside their whole copies: their rows follow
    // the copies, though the old files are there.
    std::vector<JournalRowMove> beside_copies;
};

// Rows of the file lists whose files are not there: a row of a file (or of one in a folder) that
// moved follows it where the new place holds a file, a row of a file that is gone leaves; a row
// of an old file kept beside its copy follows the copy. How many rows changed; the information
// file is not written.
int settle_journal_rows(const JournalRowChanges &changes);

// Whether a row of the file lists names a file at the place, or below it, that is not there: an
// old file of a move that is gone.
bool rows_miss_files_at(const QByteArray &place);
