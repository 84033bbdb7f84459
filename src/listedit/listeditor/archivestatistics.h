#pragma once

#include <QStringList>

// The lines of the service page's statistics (ListBoxStat) over the current archive: the row
// count of every list from 1 to 20 that has rows (the albums' list 6 is counted at the end),
// and before the persons' list the connected files: their total, those outside the Album
// folder, those only for illustration and those on another removable drive.
QStringList archive_statistics_lines();
