#pragma once

#include <QString>
#include <QtGlobal>

// What the count of the connected files outside the Album folder found: every file row, those
// outside, their sizes by where they lie (indexed by path kind) and those missing.
struct OutsideFileSizes
{
    int count = 0;
    int outside = 0;
    int missing = 0;
    int missing_removable = 0;
    qint64 total = 0;
    qint64 by_kind[4] = {0, 0, 0, 0};
};

// The message that tells the count, in at most the message window's nine lines.
QString outside_files_text(const OutsideFileSizes &sizes);
