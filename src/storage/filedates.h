#pragma once

#include <QString>

#include "model/inexactdate.h"

// The last-write date and time of a file as a row date (an exact day, local time); a reset date
// when the file does not open.
VIC2_DATE file_date(const QString &path);
