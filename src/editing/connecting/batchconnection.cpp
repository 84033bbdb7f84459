/*
 * Attaches files one at a time for a run of the batch dialog and collects what went wrong, so that
 * the run can tell it once. A run goes from begin_files through attach_source_file_for for each
 * file to end_files; the two lists of failures outlive the run until a take call empties them. The
 * small photo is made here and not by connect_file, which is why the row is registered without
 * one.
 */
#include "editing/connecting/batchconnection.h"

#include <utility>

#include "editing/connecting/fileregistration.h"
#include "editing/pickers/rowpickers.h"
#include "imageviews/smallphotos/smallphotofilesahead.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "shell/windows/listeditwindows.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"

FileBatchConnector::FileBatchConnector(QString &current_file_path)
    : current_file_path(current_file_path)
{
}

FileBatchConnector::~FileBatchConnector() = default;

bool FileBatchConnector::attach_source_file_for(const QString &path, const QString &, int &list, int &row)
{
    refused = false;
    const int kind = file_kind_of_path(path);
    if (kind < 1)
        return false;
    // A known file counts as attached: list and row name its existing row, and neither a new row
    // nor a small photo is made.
    if (connected_files.find(path, kind, list, row) != 0)
        return true;
    // Tested before connect_file, whose own check would tell the user about this one file in the
    // middle of the run.
    if (!archive_can_hold_path(current_archive(), path)) {
        unholdable.append(path);
        refused = true;
        return false;
    }
    row = connect_file(path, kind, small_photo_none, LIST_BOX());
    list = kind;
    // An unreadable picture is told with the others at the run's end, not one box a file.
    if (row >= 0 && small_photos && kind == photo_list) {
        // Without a begun run there is no ahead object, and the small photo is made on the spot.
        const SmallPhotoMade made = ahead ? ahead->write_for_row(row, path) : write_small_photo_in_run(row, nullptr);
        if (made == SmallPhotoMade::unreadable)
            unreadable.append(path);
    }
    return row >= 0;
}

void FileBatchConnector::begin_files(const QStringList &files)
{
    connected_files = ConnectedRealFiles();
    ahead.reset();
    if (small_photos)
        ahead = std::make_unique<SmallPhotoFilesAhead>(files);
}

void FileBatchConnector::end_files()
{
    connected_files = ConnectedRealFiles();
    ahead.reset();
}

QStringList FileBatchConnector::take_unreadable_files()
{
    return std::exchange(unreadable, QStringList());
}

QStringList FileBatchConnector::take_unholdable_files()
{
    return std::exchange(unholdable, QStringList());
}

void FileBatchConnector::clear_current_file()
{
    current_file_path.clear();
}

bool FileBatchConnector::choose_rows(const QString &title, LIST_BOX &chosen)
{
    collect_reference_rows();
    int list = 0;
    int row = -1;
    if (!list_edit_windows().pick_row_from_set_at(title, collected_reference_rows, 0, list, row))
        return false;
    chosen.clear();
    chosen.add(list, row);
    return true;
}
