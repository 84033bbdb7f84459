#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "archive/filejournalformat.h"
#include "storage/foldertransfer.h"

struct JournalAlbum;

// What settling a journal (filejournal.h) tells the user, in the names the user knows: folders
// and files, never the program's hidden parts; what was done and what was not, and what to check.

// The folder the user knows for a place the work names: the place itself where it is a folder
// now, else the folder holding it; a hidden part's is the folder it was built in.
QString folder_the_user_knows(const QByteArray &place);
// The places, hidden parts given as the folders they were built in, each once.
QStringList places_the_user_knows(const QStringList &places);
// The folders a journal's work touches (both sides of a move, the folder of a file that goes),
// its whole batches and the lines of its damaged part, each once.
QStringList journal_work_folders(const JournalText &text, const JournalAlbum &album);

// A journal that failed its checks: what was and was not done, and the folders to check.
QString journal_failed_text(const QStringList &folders);
// A journal written for another place (a copy of the Album, an Album moved, or an earlier build's
// journal that names no Album): where it was written, that nothing outside was done, and the
// folders outside that hold the other half of its work.
QString journal_of_other_place_text(const JournalText &text, const QStringList &outside);
// What was told, then where the journal went: set aside (aside), or kept where it was (path).
QString journal_put_away_text(const QString &told, const QString &aside, const QString &path);

// Old files and folders of a move that could not be removed beside their whole copies: that the
// files are whole in their new place and the rows name them there, which old ones stay and why in
// the user's words (the files of one folder kept for one reason as that folder, with their count),
// and that the user may remove them once the cause is gone. settled: a killed move finished at a
// read of the Album; else a move just made.
QString old_entries_kept_text(const std::vector<OldEntryKept> &kept, bool settled);

// Work refused because waiting work meets it: the places that work waits for, and whether they
// are there now (the Album not read since they came back).
QString waiting_refusal_text(const QStringList &places, bool there_now);
