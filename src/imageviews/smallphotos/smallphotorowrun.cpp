/*
 * Keeps a queue of rows beside the worker pool, so that rows made by workers and rows made on the
 * calling thread come out in one order. Only rows marked pooled have an entry in the pool, and
 * take removes both entries together.
 */
#include "imageviews/smallphotos/smallphotorowrun.h"

#include <utility>

#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotosource.h"

SmallPhotoRowRun::SmallPhotoRowRun(bool report_unreadable, int workers)
    : report_unreadable(report_unreadable)
    , pool(workers)
{
}

void SmallPhotoRowRun::add(int row, bool new_name)
{
    QString path = worker_readable_photo_file(row);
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
    // The pool's front belongs to this row: with rows 4 (pooled), 5 (not pooled) and 6 (pooled),
    // the pool holds just 4 and 6.
    const SmallPhotoWorked worked = pool.take();
    // A failed read is made again by the maker: it tells the failure or tries once more after
    // the file-system test has found the file.
    if (!worked.read())
        return {next.row, write_small_photo_of_row(next.row, report_unreadable, next.new_name)};
    return {next.row, write_made_small_photo(next.row, worked.small, worked.content, next.new_name)};
}

bool SmallPhotoRowRun::take_finished(SmallPhotoRowMade &made)
{
    // A front row without pool work counts as ready, though take() then makes it on this thread.
    if (rows.empty() || (rows.front().pooled && !pool.front_finished()))
        return false;
    made = take();
    return true;
}
