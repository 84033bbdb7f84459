/*
 * Reads a file back through an unbuffered handle and compares it with bytes in memory. The
 * comparison alone changes nothing on disk; the second function acts on its verdict.
 */
#include "connect/coding/writtenfilecheck.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 compared_piece_bytes = qint64(4) << 20;

} // namespace

bool file_holds_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const qint64 total = bytes.size();
    if (file.size() != total)
        return false;
    // The buffer has at least one byte, even when nothing is expected and the loop is skipped. For
    // 10 MiB, full reads take 4, 4 and 2 MiB; a short read merely advances done by less.
    QByteArray piece(std::min(compared_piece_bytes, std::max<qint64>(total, 1)), Qt::Uninitialized);
    for (qint64 done = 0; done < total;) {
        const qint64 count = file.read(piece.data(), std::min(compared_piece_bytes, total - done));
        if (count <= 0
            || std::memcmp(piece.constData(), bytes.constData() + done, static_cast<std::size_t>(count)) != 0)
            return false;
        done += count;
    }
    // The file may have grown since its size was taken.
    char beyond = 0;
    return file.read(&beyond, 1) == 0;
}

bool keep_file_if_it_holds(const QString &path, const QByteArray &bytes)
{
    if (file_holds_bytes(path, bytes))
        return true;
    QFile::remove(path);
    return false;
}
