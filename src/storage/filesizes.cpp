/*
 * Measures files by opening them and writes byte counts as megabyte or kilobyte texts.
 */
#include "storage/filesizes.h"

#include <QFile>

#include "model/messagebox.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

qint64 stream_size(QIODevice &file)
{
    return file.size();
}

qint64 file_size_of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = stream_size(file);
    // A negative size is reported to the user and then counted as 0, the same answer an empty file
    // gives.
    if (size < 0) {
        show_message(t_oshibka_opredeleniya_razmera_fajla + path);
        return 0;
    }
    return size;
}

QString file_size_mb_text(const QString &path)
{
    return hundredths_text(double(file_size_of(path)) / 1048576.0) + QStringLiteral(" Mb");
}

// 5000000 bytes hold 4 megabytes; the remaining 805696 bytes are 786 kilobytes and 832 bytes, and
// 832 * 10 / 1024 gives 8 tenths.
QString size_text_kb(qint64 bytes)
{
    const qint64 megabytes = bytes / 1048576;
    QString text;
    qint64 rest = bytes;
    if (megabytes > 0) {
        text = QString::number(megabytes) + QLatin1Char(' ');
        rest = bytes - megabytes * 1048576;
    }
    const qint64 kilobytes = rest / 1024;
    // Tenths of a kilobyte, counted in 1024ths and truncated, so that they never reach 10.
    const qint64 tenths = (rest % 1024) * 10 / 1024;
    // Zeros keep the places after megabytes: 4 MB and 7 KB read "4 007.0".
    if (megabytes > 0)
        text += QStringLiteral("%1").arg(kilobytes, 3, 10, QLatin1Char('0'));
    else
        text += QString::number(kilobytes);
    return text + QLatin1Char('.') + QString::number(tenths);
}
