#pragma once

#include <QString>

class QIODevice;

// File sizes are 64-bit: photos and videos above 2 GB are counted whole.
qint64 stream_size(QIODevice &file);
qint64 file_size_of(const QString &path); // 0 when the file does not open
QString file_size_mb_text(const QString &path); // "2.50 Mb"
// A total in kilobytes with tenths: "4 786.8" for 5000000 bytes (megabytes, a blank, kilobytes
// with three digits at least, a dot and tenths of a kilobyte).
QString size_text_kb(qint64 bytes);
