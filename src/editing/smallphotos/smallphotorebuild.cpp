/*
 * Rebuilds the small photos of the photo list in steps tied together by one SmallPhotoRebuild.
 * Preparation settles which rows are written and which file names must survive, the clearing step
 * takes those names, and the writing loop takes the rows. Preparation already changes the archive:
 * it can empty names and it resets the running number.
 */
#include "editing/smallphotos/smallphotorebuild.h"

#include <QDirIterator>
#include <QFile>

#include <algorithm>

#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorowrun.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "model/rowrecords.h"
#include "storage/archivepaths.h"
#include "storage/fileexistence.h"
#include "storage/pathtexts.h"

SmallPhotoRebuild prepare_small_photo_rebuild(SmallPhotoNaming naming)
{
    SmallPhotoRebuild rebuild;
    const int rows = row_count(photo_list);
    // A negative count is raised to 0 first, since cast to std::size_t it would ask for an
    // enormous reservation.
    rebuild.rows.reserve(std::size_t(std::max(rows, 0)));
    for (int row = 0; row < rows; ++row) {
        VIC2_ELEMENT *photo = archive_row(photo_list, row);
        if (!photo)
            continue;
        // A row on another drive that has no small photo name yet has nothing to keep and is
        // treated like an ordinary row below.
        if (row_file_on_other_drive(photo_list, row) && !photo->small_photo_name.isEmpty()) {
            ++rebuild.kept_rows;
            // The name is recorded before the photo file is looked for, so the small photo is kept
            // even while its volume is away.
            rebuild.kept_files.insert(photo->small_photo_name.toCaseFolded());
            if (file_exists(row_file_path(photo_list, row)))
                rebuild.rows.push_back({row, false});
            continue;
        }
        if (naming == SmallPhotoNaming::draw_new)
            photo->small_photo_name.clear();
        rebuild.rows.push_back({row, naming == SmallPhotoNaming::draw_new});
    }
    // With draw_new only the kept rows still have names: the number restarts above them.
    VIC2_BASE &archive = current_archive();
    // This has to follow the loop: names emptied there must no longer count towards the highest
    // number.
    archive.last_small_photo_number = highest_small_photo_number(archive);
    mark_archive_changed();
    return rebuild;
}

QString delete_unkept_small_photos(const QString &folder, const QSet<QString> &kept_files)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (upper_extension_of_path(path) != small_photo_extension)
            continue;
        if (kept_files.contains(files.fileName().toCaseFolded()))
            continue;
        // The first failure ends the clearing; files removed before it stay removed.
        if (!QFile::remove(path))
            return path;
    }
    return QString();
}

SmallPhotoRebuildResult write_rebuild_small_photos(const SmallPhotoRebuild &rebuild,
                                                   SmallPhotoRebuildRun &run)
{
    SmallPhotoRebuildResult result;
    const int n = int(rebuild.rows.size());
    // The pictures are decoded and resampled on every core; each row's file is written here, in
    // the order of the rows, so that a run broken off after a row leaves the later ones as they
    // were and new names are drawn in row order.
    SmallPhotoRowRun workers(true);
    int added = 0;
    for (int i = 0; i < n; ++i) {
        // added runs ahead of i to keep the workers busy. If they held four rows, rows 0 to 3
        // would be queued before the first take.
        for (; added < n && !workers.full(); ++added) {
            const SmallPhotoRebuildRow &next = rebuild.rows[std::size_t(added)];
            workers.add(next.row, next.new_name);
        }
        // Asked before the take, so row i is still untouched when the run ends here.
        if (run.break_off(i, n)) {
            result.broken_off = true;
            break;
        }
        const SmallPhotoRowMade made = workers.take();
        if (made.made == SmallPhotoMade::written) {
            ++result.written;
            continue;
        }
        // Every outcome other than written counts as failed, including the one after which the
        // user stops.
        ++result.failed;
        if (!run.go_on_after_failure(made.row)) {
            result.broken_off = true;
            break;
        }
    }
    return result;
}
