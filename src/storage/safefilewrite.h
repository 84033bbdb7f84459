#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The program's one way of writing a file the user must not lose: the bytes go to a part of the
// target's folder (a hidden name as copies use, hidden_name_in), every write and the file
// system's sync are checked, and only a file known to be whole on the disk takes the target's
// name by a rename. A write that fails (a full disk) leaves the old file as it was and says why;
// one broken off (the program killed in the middle) leaves the old file and the part, which the
// next clearing of the folder's parts (remove_stale_parts) takes, as it takes a copy's.

// How a write ended: written, or not with the system's error number (errno) of the step that
// failed; 0 when the system gave none (an empty path, nothing to write).
struct FileWriteResult
{
    bool written = false;
    int system_error = 0;
    explicit operator bool() const { return written; }
};

enum class ExistingFile {
    replaced, // the new file takes the place of a file of that name
    kept, // a file of that name stays as it is and the write fails with EEXIST
};

// A file written piece by piece (the information file): open, write each piece, commit. The part
// is held while it is written, so that no clearing of parts takes it meanwhile. A failed write or
// commit drops the part at once, and so does the end of a file not committed. A file that is
// there is replaced keeping its permissions, through a link the file it leads to (a read-only one
// is refused with EACCES); with ExistingFile::kept a name taken meanwhile is never replaced.
class SafeFile
{
public:
    explicit SafeFile(const QString &path, ExistingFile existing = ExistingFile::replaced);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    FileWriteResult open();
    FileWriteResult write(const char *bytes, qint64 count);
    // Syncs the part to the disk, gives it the target's name and syncs the folder, so that the new
    // name is on the disk before the caller goes on (a journal removed after it). A failed sync of
    // the folder reports the write as not known whole, the new file in place.
    FileWriteResult commit();
    // Drops the part: the target stays as it was.
    void cancel();
    bool is_open() const { return fd >= 0; }
    int handle() const { return fd; }

private:
    FileWriteResult failed(int error);

    QString path;
    ExistingFile existing;
    QByteArray target; // as the file system spells it, a link followed to its file
    QByteArray part;
    int fd = -1;
};

// The bytes as the whole file at path (no bytes: an empty file).
FileWriteResult write_file_safely(const QString &path, const QByteArray &bytes,
                                  ExistingFile existing = ExistingFile::replaced);
