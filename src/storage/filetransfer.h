#pragma once

#include <QByteArray>
#include <QString>

// The program's one way of copying and moving a file. A copy is written as an unnamed (or hidden
// temporary) file in the target folder, given the source's permissions and modification time,
// and only then linked under its final name, which fails rather than replace; a copy that fails
// or is broken off leaves nothing behind. A move within one file system is one rename that fails
// rather than replace; across file systems it is a copy, a check of the copy against the source
// still open, then the removal of the source: a copy read whole stays even when the source's name
// went meanwhile, and only a copy known to be incomplete is removed. A target named after a source
// whose name is no valid text (as it reads, in upper case or numbered) keeps the source's own bytes
// where the name shows replacement characters, unless a name in its folder reads as the target.

// Asked after each piece of a file and at the start of each file; false breaks the work off.
class TransferProgress
{
public:
    virtual ~TransferProgress() = default;
    // Before a file of a folder tree.
    virtual bool next_file(const QString &path, qint64 size) = 0;
    virtual bool keep_going(qint64 bytes_done_in_file) = 0;
};

enum class TransferResult {
    done,
    exists, // the final name is taken: nothing was written
    failed, // nothing was written at the target; the source is whole
    broken_off, // the progress asked to stop: as failed
};

// Bytes copied between two questions to the progress.
constexpr qint64 transfer_piece_size = qint64(8) << 20;

TransferResult copy_file_into_place(const QString &source, const QString &target, TransferProgress *progress);
TransferResult move_file_into_place(const QString &source, const QString &target, TransferProgress *progress);
// The move between file systems, which move_file_into_place takes when a rename cannot: copy,
// compare with the open source, remove the source. The copy goes again when it differs or the
// source cannot go, but only while the source is still there.
TransferResult move_by_copy(const QString &source, const QString &target, TransferProgress *progress);

// The same on paths as the file system spells them, for names that are no valid text (their
// bytes would not survive a QString).
TransferResult copy_native_file_into_place(const QByteArray &source, const QByteArray &target,
                                           TransferProgress *progress);
TransferResult move_native_file_into_place(const QByteArray &source, const QByteArray &target,
                                           TransferProgress *progress);
// The copy into a hidden folder the caller made for the work and holds, which no one sees before
// it is whole and which goes as a whole when the work fails: written straight under its name,
// never replacing a file, kept whole or removed, with the source's permissions and modification
// time as every copy.
TransferResult copy_native_file_into_made_folder(const QByteArray &source, const QByteArray &target,
                                                 TransferProgress *progress);
TransferResult move_native_by_copy(const QByteArray &source, const QByteArray &target,
                                   TransferProgress *progress);
// The first half of a move for a mover that records the file's new place before its old one goes:
// a copy beside the source, checked against the still open source, which stays. A copy that is
// not whole is removed.
TransferResult copy_native_checked(const QByteArray &source, const QByteArray &target, TransferProgress *progress);

// A hidden name in the folder (".~kelvara-<random>.part") for work that is not whole yet.
QByteArray hidden_name_in(const QByteArray &folder);

// A copy that takes the place of an existing target once it is whole (the old target stays
// untouched until then); a file copied onto itself is done at once. The only copy that replaces:
// for a target the user chose knowing it was there.
TransferResult copy_file_over(const QString &source, const QString &target);

// rename(2) of a file or a folder that fails with EEXIST rather than replace: 0 or the errno.
int rename_into_place(const QString &from, const QString &to);
int rename_native_into_place(const QByteArray &from, const QByteArray &to);
// The same for a source the caller looked at already: folder says whether it is one.
int rename_native_into_place(const QByteArray &from, const QByteArray &to, bool folder);

// True when both files can be read and hold the same bytes.
bool same_contents(const QString &a, const QString &b);
