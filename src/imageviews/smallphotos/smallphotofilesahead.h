#pragma once

#include <QString>
#include <QStringList>

#include <deque>

#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotopool.h"

// The small photos of files that are about to be connected one at a time, in a known order (the
// batch connect dialog's list): the pool of workers decodes and resamples the picture files ahead
// of the loop, at most twice as many as there are workers, while the loop connects the file
// before. When the loop has made a file's photo row it writes the row's small photo at once, so
// that every row, name and file is the same, and comes at the same moment, as when each small
// photo is made on its own (write_small_photo_in_run); a loop that stops early drops the pictures
// made ahead, which no row has asked for.
//
// Files that will not be photo rows made here (no picture kind, coded, already connected) are
// not decoded. Only the thread that made it calls it.
class SmallPhotoFilesAhead
{
public:
    // workers 0: one for each core the process may run on.
    explicit SmallPhotoFilesAhead(const QStringList &files, int workers = 0);

    // The small photo of the photo row just connected from `path`, written as
    // write_small_photo_in_run(row, nullptr) writes it: from the picture a worker made of the
    // row's file when the row reads that plain file and the worker could read it, else by the
    // maker itself (which tells or retries a failed read as it always did).
    SmallPhotoMade write_for_row(int photo_row, const QString &path);

    int workers() const { return pool.workers(); }

private:
    struct InWork
    {
        qsizetype index = 0; // in files
        ResampleFilter filter = ResampleFilter::lanczos3; // the smoothing it was given
    };
    void start(qsizetype index);
    void feed();
    // Drops the pictures in work for files before files[index] and starts files[index] itself
    // when it is not in work yet.
    void skip_to(qsizetype index);

    QStringList files; // the picture files a worker may read, in the loop's order
    qsizetype next = 0; // the first file not given to the pool yet
    std::deque<InWork> in_work; // files in work, oldest first (the pool's order)
    SmallPhotoPool pool;
};
