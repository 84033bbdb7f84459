#pragma once

#include <QSet>
#include <QString>

// Copying and moving one file into a folder without ever replacing a file that is there. A copy
// is written as an unnamed (or hidden temporary) file in the target folder, given the source's
// permissions and modification time, and only then linked under its final name, which fails
// rather than replace; a copy that fails or is broken off leaves nothing behind. A move within
// one file system is one rename that fails rather than replace; across file systems it is a
// copy, a check of the copy against the source, then the removal of the source.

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

// rename(2) of a file or a folder that fails with EEXIST rather than replace: 0 or the errno.
int rename_into_place(const QString &from, const QString &to);

// The name a file copied into the Album gets: the source's whole name in upper case
// ("img_01.jpg" -> "IMG_01.JPG").
QString copy_target_name(const QString &source);

// The names a folder holds, by their case-folded keys, so that "photo.jpg" and "PHOTO.JPG"
// clash as they would on the Album's own disks.
class FolderNameKeys
{
public:
    FolderNameKeys() = default;
    explicit FolderNameKeys(const QString &folder);
    bool contains(const QString &name) const;
    void add(const QString &name);
    // The name itself when free, else the name followed by "_" and the first free number from 1
    // before its extension ("PHOTO_1.JPG").
    QString free_name(const QString &name) const;

private:
    QSet<QString> keys;
};

// Copies or moves a file into the folder under copy_target_name, or its first free numbered
// name when that is taken; names the folder gains are added to names. target receives the new
// path. Never replaces a file, also one that appears meanwhile.
TransferResult transfer_file_to_folder(bool move, const QString &source, const QString &folder,
                                       FolderNameKeys &names, TransferProgress *progress, QString &target);
