#pragma once

#include <QDate>
#include <QString>

// AutoCopy: connected files that lie outside the Album folder are copied into a dated folder
// below its "AutoCopy" folder (sub-folders of at most 100 files when there are more, or when the
// dated folder exists already) and their rows pointed at the copies.
//
// One object lives for the whole run: its folder counter numbers the sub-folders of every run
// and is never reset. Today comes from the clock unless a test fixes it.

// Which rows are taken: 0 all outside files (path kinds 1 and 3), 1 only those elsewhere (1),
// 2 only those in parallel folders beside the Album (3). Files on other removable drives are
// never copied.
constexpr int auto_copy_all_outside = 0;
constexpr int auto_copy_elsewhere = 1;
constexpr int auto_copy_parallel = 2;

constexpr int auto_copy_folder_size = 100;

class AutoCopier
{
public:
    int folder_counter = 1;
    QDate fixed_today; // set: taken as today

    QDate today() const;
    // The number of files copied (0 when nothing was found, the user refused or a folder could not
    // be made).
    int auto_copy_outside_files(int mode);
};
