#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// The program's one way of writing a file the user must not lose: the bytes go to a temporary
// file in the target's folder, every write, the flush of Qt's buffer and the file system's sync
// are checked, and only a file known to be whole on the disk takes the target's name. A write
// that fails (a full disk) or is broken off (the program killed in the middle) leaves the old
// file as it was.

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

// The bytes as the whole file at path (no bytes: an empty file). A file that is there is replaced
// keeping its permissions (a read-only one is refused with EACCES); with ExistingFile::kept a
// name taken meanwhile is never replaced.
FileWriteResult write_file_safely(const QString &path, const QByteArray &bytes,
                                  ExistingFile existing = ExistingFile::replaced);

// The same steps for a file written piece by piece through a save file (the information file):
// open, write each piece, commit. A failed write or commit drops the temporary file at once, and
// the save file then commits nothing.
FileWriteResult open_save_file(QSaveFile &file);
FileWriteResult write_to_save_file(QSaveFile &file, const char *bytes, qint64 count);
FileWriteResult commit_save_file(QSaveFile &file);
