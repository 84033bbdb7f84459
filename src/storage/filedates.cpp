/*
 * Reads a file's last-write time into a row date: file_date fills the day, and file_time_of_day
 * rounds the time down to even seconds.
 */
#include "storage/filedates.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

VIC2_DATE file_date(const QString &path)
{
    VIC2_DATE date;
    reset_date(date);
    // Opening tests that the contents can be read: a file whose date alone is readable keeps the
    // reset date.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return date;
    // Local time decides the day: 23:30 UTC is already the next day at UTC+3.
    const QDateTime written = QFileInfo(file).fileTime(QFileDevice::FileModificationTime).toLocalTime();
    file.close();
    const QDate day = written.date();
    const QTime time = written.time();
    date.from.day = day.day();
    date.from.month = day.month();
    date.from.year = day.year();
    date.from.old_style = 0;
    date.from.precision = 0;
    date.from.qualifier = 0;
    date.is_range = 0;
    date.time_seconds = file_time_of_day(time);
    return date;
}

int file_time_of_day(const QTime &time)
{
    const int two_second_count = time.second() / 2;
    int seconds = 2 * two_second_count;
    if (seconds >= 60)
        seconds = two_second_count;
    return time.hour() * 3600 + time.minute() * 60 + seconds;
}
