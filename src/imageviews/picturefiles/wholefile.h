#pragma once

#include <QByteArray>
#include <QString>

#include "storage/safefilewrite.h"

// A picture's encoded bytes written as its whole file through the safe write (a temporary file
// renamed into place once it is whole on the disk): a write that fails or is broken off leaves
// the old picture as it was. No bytes (an encoder that failed) write nothing and fail.
FileWriteResult write_whole_file(const QString &path, const QByteArray &bytes,
                                 ExistingFile existing = ExistingFile::replaced);
