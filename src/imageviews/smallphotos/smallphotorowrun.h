#pragma once

#include <deque>

#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotopool.h"

// How the maker ended for one row of a run.
struct SmallPhotoRowMade
{
    int row = -1;
    SmallPhotoMade made = SmallPhotoMade::not_written;
};

// The small photos of many photo rows (list 1) from their files, made as write_small_photo_of_row
// makes them, with the decoding and resampling on a pool of workers. Rows are added in order and
// taken back in the same order; the thread that runs the loop (the window's) writes each row's
// file, counts its changes and tells its failures only when it takes the row, so that a loop
// that stops after a row leaves every later row as it was. Rows a worker cannot make alone (coded
// or hidden photos, files on another disk, a read that failed and may be tried again after the
// file-system test) are made by write_small_photo_of_row when taken.
//
// A loop over rows known in advance keeps the pool fed:
//
//     SmallPhotoRowRun run(false);
//     for (int next = 0, done = 0; done < count; ++done) {
//         while (next < count && !run.full())
//             run.add(rows[next++]);
//         ... stop checks, progress ...
//         const SmallPhotoRowMade made = run.take();
//     }
//
// A loop that makes its rows as it goes adds each new row, takes what is finished
// (take_finished) and at its end takes the rest (take()) until empty().
class SmallPhotoRowRun
{
public:
    // workers 0: one for each core the process may run on.
    explicit SmallPhotoRowRun(bool report_unreadable, int workers = 0);

    bool full() const { return int(rows.size()) >= 2 * pool.workers(); }
    bool empty() const { return rows.empty(); }
    int workers() const { return pool.workers(); }

    // new_name: the row's small photo is written under a newly drawn name (when it is written).
    void add(int row, bool new_name = false);
    // The oldest added row, finished (waited for). Only when !empty().
    SmallPhotoRowMade take();
    // The oldest added row when a worker has finished it or it needs none; false otherwise.
    bool take_finished(SmallPhotoRowMade &made);

private:
    struct Row
    {
        int row = -1;
        bool pooled = false;
        bool new_name = false;
    };
    bool report_unreadable = false;
    SmallPhotoPool pool;
    std::deque<Row> rows;
};
