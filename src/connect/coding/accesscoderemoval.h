#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AccessKey;
class ImageView;

// Removing the access code without ever leaving the archive and its files out of step: every
// coded photo is first written plain under its final name, with its small photo staged plain
// beside the coded one (stage); then the rows take the plain files and the information file is
// written without a code (commit); then the small photos take their places and the coded files
// go to the trash (swap). A failure before the commit takes back what was written.

// One coded photo row written plain.
struct PlainStaged
{
    int row = -1;
    QString coded; // the coded file the row had
    QString plain; // the plain file written beside it
    QString small_photo; // the row's small photo, with its plain staged file beside it; or empty
    int secret = 0; // the row's secret flag before
};

enum class PlainStage { staged, unreadable, unwritable };

// The coded photo row written as a plain PNG (compression level) or JPEG (quality level) file
// beside its coded file, under a name no file has, through the view (which receives the
// picture); its plain small photo staged beside the coded one. staged takes the row.
PlainStage stage_plain_row(int row, const AccessKey &key, bool png, int level, ImageView *view,
                           QList<PlainStaged> &staged);

// Everything the staging wrote is deleted and the list emptied.
void drop_plain_files(QList<PlainStaged> &staged);

// The rows take their plain files (coded flag 0; with clear_secret secret flag 0), the archive
// loses its code (check values 0, start_lock_setting 1) and is written after the next rolling
// backup. A failed write gives the rows and the archive back what they had: false.
bool commit_plain_rows(const QList<PlainStaged> &staged, bool clear_secret);

// The plain small photos take their places; each coded file is copied into the sources folder
// when one is given (copies added to copied) and goes to the trash with its companion.
void swap_plain_files(const QList<PlainStaged> &staged, const QString &sources_folder, QStringList &copied);
