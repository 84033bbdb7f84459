#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "archive/filejournalformat.h"

struct JournalAlbum;

// Batches of the journal (filejournal.h) that name a place that cannot be seen now (a removable
// volume that is away, a folder elsewhere whose folder is not there): each waits whole in a hidden
// file of its own beside the journal, and is tried again at each read of the Album. Nothing of it is
// done meanwhile: no row leaves and no file goes for a place that could not be seen.

// The places of the batch's lines as they can be seen now. By file system (a journal of form 2): a
// place outside the Album only through a mount of the file system its system line names, at
// whatever mount point, never because a folder of its name is there. Else as the journal's form was
// read before: a whole path on a removable volume found again on whichever removable volume holds
// it, another one where its folder is there. Empty when every place can be seen, else the places
// that cannot be.
struct SeenPlaces
{
    QHash<QByteArray, QByteArray> places; // as the journal names it -> as it can be seen now
    QStringList unseen;
};
SeenPlaces places_seen_now(const JournalBatchText &batch, const JournalAlbum &album, bool by_file_system);

// Whether work of the two batches meets: the same place, one in the other or one holding it (the
// two batches of one move: its lines and the part it builds the copy in).
bool batches_meet(const JournalBatchText &a, const JournalBatchText &b, const JournalAlbum &album);

// The waiting files there are now.
QStringList waiting_journal_files();
// The batch in a waiting file of its own under the journal's first line, of the form the batch was
// written in; false when it could not be written (on the disk).
bool keep_batch_waiting(const QByteArray &album_real, const QByteArray &batch_text, int form);
// Waiting work that a new batch's lines (as written) meet: a place of the same, one in it or one
// holding it. The places it waits for: those not seen now, or where all are there again (the
// Album not read since), its places outside the Album. No places when none meets the lines.
struct WaitingWorkMet
{
    QStringList places;
    bool there_now = false;
};
WaitingWorkMet waiting_work_met_by(const QList<QByteArray> &lines);
