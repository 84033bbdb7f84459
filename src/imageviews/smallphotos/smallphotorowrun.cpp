#include "imageviews/smallphotos/smallphotorowrun.h"

#include <utility>

#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

namespace {

// The plain file a worker may read for the row's small photo, or an empty text when the row's
// small photo must be made by the maker itself (as read_item_image and read_photo_row_image
// read it: coded, hidden, on another disk, not there).
QString worker_readable_file(int row)
{
    if (row_photo_is_secret(photo_list, row) != 0)
        return {};
    const int main = row_main_photo(photo_list, row);
    if (main < 0 || photo_is_secret(main) || photo_row_is_guarded(main))
        return {};
    making_small_photo = 1; // the other-drive date question answers "show" meanwhile
    const int drive_check = check_other_drive_file(photo_list, main, true);
    making_small_photo = 0;
    if (drive_check != 0 && drive_check != 1)
        return {};
    return row_file_path(photo_list, main);
}

} // namespace

SmallPhotoRowRun::SmallPhotoRowRun(bool report_unreadable, int workers)
    : report_unreadable(report_unreadable)
    , pool(workers)
{
}

void SmallPhotoRowRun::add(int row, bool new_name)
{
    QString path = worker_readable_file(row);
    const bool pooled = !path.isEmpty();
    if (pooled)
        pool.add(SmallPhotoWork{row, std::move(path), small_photo_filter(small_photo_filter_choice)});
    rows.push_back(Row{row, pooled, new_name});
}

SmallPhotoRowMade SmallPhotoRowRun::take()
{
    const Row next = rows.front();
    rows.pop_front();
    if (!next.pooled)
        return {next.row, write_small_photo_of_row(next.row, report_unreadable, next.new_name)};
    const SmallPhotoWorked worked = pool.take();
    // A failed read is made again by the maker: it tells the failure or tries once more after
    // the file-system test has found the file.
    if (!worked.read())
        return {next.row, write_small_photo_of_row(next.row, report_unreadable, next.new_name)};
    return {next.row, write_made_small_photo(next.row, worked.small, worked.content, next.new_name)};
}

bool SmallPhotoRowRun::take_finished(SmallPhotoRowMade &made)
{
    if (rows.empty() || (rows.front().pooled && !pool.front_finished()))
        return false;
    made = take();
    return true;
}
