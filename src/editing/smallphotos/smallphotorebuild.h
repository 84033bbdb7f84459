#pragma once

#include <QSet>
#include <QString>

#include <vector>

// Writing every photo row's small photo anew: what the run keeps, the files it clears first and
// the loop over the rows. The file service and the connection editor run it with their own texts
// and questions (SmallPhotoRebuildRun).
//
// A row whose file lies on another removable volume keeps its small photo's name and file, mounted
// or not: while the volume is away its picture cannot be read again, so its small photo is never
// deleted; while it is there the small photo is written again under the same name.

enum class SmallPhotoNaming {
    keep, // every row keeps its name; rows without one draw a new one above every name in use
    draw_new, // the rows that are not kept get new names, drawn above the kept ones
};

// One photo row of the run and how it is named.
struct SmallPhotoRebuildRow
{
    int row = 0;
    bool new_name = false;
};

struct SmallPhotoRebuild
{
    std::vector<SmallPhotoRebuildRow> rows; // the rows to write, in row order
    QSet<QString> kept_files; // the kept small photos' file names, case-folded
    int kept_rows = 0; // rows on another removable volume (written again or not)
};

// The rows a rebuild of every photo row writes. With draw_new the names of the rows that are not
// kept are emptied; the archive's running number then restarts above the kept names (with keep,
// above every name), so that no drawn name is a kept one.
SmallPhotoRebuild prepare_small_photo_rebuild(SmallPhotoNaming naming);

// Deletes (not to the recycle bin: small photos are the program's own cache) every small-photo
// file of the folder and its sub-folders whose case-folded name is not kept. The path that could
// not be deleted, or empty when all went.
QString delete_unkept_small_photos(const QString &folder, const QSet<QString> &kept_files);

// What the screen shows and answers while the rows are written.
class SmallPhotoRebuildRun
{
public:
    virtual ~SmallPhotoRebuildRun() = default;
    // Before row i of n: true ends the run (a stop the user confirmed, or Esc).
    virtual bool break_off(int i, int n) = 0;
    // The row's small photo could not be written: true goes on with the next row.
    virtual bool go_on_after_failure(int row) = 0;
};

struct SmallPhotoRebuildResult
{
    int written = 0;
    int failed = 0;
    bool broken_off = false; // ended by break_off or by a failure the user did not go on after
};

// The loop over the rows: each small photo is read from its file and written under the row's
// name or a new one.
SmallPhotoRebuildResult write_rebuild_small_photos(const SmallPhotoRebuild &rebuild,
                                                   SmallPhotoRebuildRun &run);
