#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "archive/filejournalplaces.h"
#include "storage/filesystemplaces.h"

// A change on disk that rows name (a file or folder moved or renamed, a file deleted) is noted in
// a journal beside the information file before the change is made: each file's old and new place,
// or its deletion, the hidden part a move builds its copy in, and the modes of the read-only
// folders of the user's the change opens. The order of every such change: the journal batch is
// written and flushed (a batch, not a file), then the disk work, then the information file is
// written once, then the journal goes. The next read of the Album settles a journal it finds from
// what is on disk, so that after an end of the program at any moment each file lies in one place
// and its row names it. Paths in the Album are named relative to it (a copy of the Album settles
// its own journal); a place outside it (another file system, a folder elsewhere) by its whole path.
// The journal names its Album and closes each batch with a proof that it is whole
// (filejournalformat.h): settling does only what a whole batch of this Album's journal asks and
// what is on disk bears out, and sets aside, telling the user, a journal it cannot trust.

// The journal of the current archive: beside its information file (the one the next save writes),
// hidden (".<information file>.filerun"); empty without one, and a change then goes unjournalled.
QString file_journal_path();

// One batch of a change, written whole before any of it is done.
class FileJournalBatch
{
public:
    // A file or folder (with everything in it) going from one place to another.
    void move(const QString &from, const QString &to);
    // A file leaving the disk (to the trash or outright).
    void deletion(const QString &path);
    // The hidden folder a move builds the copy of a folder in before the copy gets target's name
    // (outside the Album both named by their file system, so that the move's two batches are
    // judged alike).
    void part(const QString &path, const QString &target);
    // The folder, and with below every folder under it (links not followed), that the change may
    // open: each one of the user's lacking some of its owner's rights, with the mode it has now.
    void folder_modes(const QString &folder, bool below);

    // Room for that many lines, for a batch of many files.
    void reserve(qsizetype count) { lines.reserve(count); }
    bool is_empty() const { return lines.isEmpty(); }
    const QList<QByteArray> &entries() const { return lines; }

private:
    // A place outside the Album (named: as the journal names it, a whole path): the line naming
    // the file system that holds it and its path inside that file system.
    void note_file_system(const QByteArray &named);
    // The current Album's folder, found at the batch's first line and kept for the rest.
    const JournalAlbum &album();

    QList<QByteArray> lines;
    FileSystemTable systems; // the mount table, read once for the batch
    JournalAlbum album_folder;
    bool album_found = false;
    // The folder of the file deletion() named last, as its path spells it: the files of one folder
    // follow one another, and the field its part makes in their lines is made once.
    struct DeletedFolder
    {
        QString text;
        QByteArray field; // below the Album, the closing '/' kept
        bool in_album = false; // it lies below the Album and shows no replacement character
        bool known = false;
    };
    DeletedFolder deleted_folder;
};

// Makes way for a change: a journal an earlier change left is settled first. False, the user told,
// when one stays unsettled (the change must not start then).
bool file_journal_clear_for_change();
// Appends the batch to the journal and flushes it to the disk. False, the user told, when it could
// not be written: nothing of the batch may be done then.
bool write_file_journal(const FileJournalBatch &batch);
// The change is whole on disk and in the information file: the journal goes.
void end_file_journal();
// The information file is written once for the change (when rows changed), then the journal goes;
// a failed write keeps the journal for the next read to settle. True when written (or not needed).
bool save_and_end_file_journal(bool rows_changed);

// Makes way for a deletion of the files (file_journal_clear_for_change) and journals it: each file
// and the read-only folders of the user's holding them. False, the user told, when nothing may go.
bool journal_file_deletions(const QStringList &paths);

enum class JournalSettling {
    none, // no journal
    settled, // settled and gone
    kept, // it could not be settled (a read-only Album, a failed write): it stays
};

// Settles the journal of the current archive from what is on disk: a hidden part it names is
// cleared, a folder move whose tree has its name is finished (an old file whose bytes are at its
// new place goes), rows of files that moved follow them, rows of files that are gone go, and the
// folders it opened get their modes back. The information file is written when rows changed or a
// failed save left rows only in memory, then the journal goes. A copy of the Album does nothing
// outside itself; a journal, or a line, that fails its checks is not done and the journal is set
// aside under a hidden name, the user told. Settling twice gives the same result. With tell, a
// journal that stays is told to the user. Batches that wait for a place not seen (filejournalwaiting.h)
// are tried again first, at a read of the Album; a change in the middle of the program's work leaves
// them alone (waiting_too false): rows that work chose must not be taken from under it.
JournalSettling settle_file_journal(bool tell = true, bool waiting_too = true);

// Settles a journal found once the Album may be changed (ArchiveEvents::unlocked): at a read
// without an access code, else once the code is entered, after what the windows above settle
// then (the code removal's journal). An Album viewed without its code keeps its journal as it is.
void install_file_journal_settling();
