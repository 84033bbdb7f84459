#pragma once

#include <QString>

#include "connect/pagestate/connectionoptions.h"
#include "model/inexactdate.h"

// The title and first date of a newly connected file, by the naming settings of the editor.
// Pure: the caller reads the file's date and EXIF data and hands them in.

// What the title is made of besides the settings.
struct AttachTitleParts
{
    QString prefix; // empty for every caller in the program
    QString list_name; // of the row's list
    int row_index = 0; // the new row's, counted from 0
    QString date_suffix; // " dd.mm.yyyy" or empty
    QString path; // the connected file
};

// The prefix, " " and the list's name, " [ n ]", the date suffix and the file's name (in upper
// case: "[ " name.ext " ]", the name alone, or nothing), without leading blanks; "No " and the
// row's number counted from 1 when nothing is left.
QString compose_attach_title(const AttachTitleParts &parts, const ConnectionOptions &options);

// The first date and the title's date suffix of a new row.
struct AttachDate
{
    VIC2_DATE date;
    QString suffix;
};

// From the picture's EXIF date (undefined when none): its suffix only while the title takes the
// EXIF date. An undefined date becomes the file's date when the options say so (file_date is
// read only then), and that date always gives its suffix.
AttachDate choose_attach_date(const VIC2_DATE &exif_date, bool exif_suffix_allowed, const ConnectionOptions &options,
                              const QString &path);
