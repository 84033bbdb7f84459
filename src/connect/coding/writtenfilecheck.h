#pragma once

#include <QByteArray>
#include <QString>

// Checks of a file just written from bytes held in memory: the file read back and compared byte
// for byte, in pieces, so that a large file is never held a second time.

// True when the file at path holds exactly the bytes: the same length and every byte the same.
// A missing or unreadable file holds nothing.
bool file_holds_bytes(const QString &path, const QByteArray &bytes);

// The file kept when it holds exactly the bytes; otherwise removed, so that a damaged write
// leaves no file that looks whole. True when kept.
bool keep_file_if_it_holds(const QString &path, const QByteArray &bytes);
