#pragma once

#include <QString>
#include <QTime>

#include "model/inexactdate.h"

// The last-write date and time of a file as a row date (an exact day, local time); a reset date
// when the file does not open.
VIC2_DATE file_date(const QString &path);

// The time of day of a file's last write as the Album stores it: seconds counted in two-second
// steps (10:00:59 gives 36058), so that Albums made on file systems that keep only even seconds
// store the same times for the same files.
int file_time_of_day(const QTime &time);
