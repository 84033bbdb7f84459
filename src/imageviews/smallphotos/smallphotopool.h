#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <memory>

#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/pictureread.h"

// The plain small photo of one picture file: what a worker is given.
struct SmallPhotoWork
{
    int tag = -1; // the caller's number for the picture (a row, an index)
    QString path; // the picture file, plain (never coded)
    ResampleFilter filter = ResampleFilter::lanczos3;
};

// What a worker made of it.
struct SmallPhotoWorked
{
    int tag = -1;
    PictureError error = PictureError::none; // the read's error; none when the file was read
    QImage small; // the small photo, 24-bit; null when the picture has no width or height
    QByteArray content; // the small photo's file content (small_photo_file_content, plain)

    bool read() const { return error == PictureError::none; }
};

// The worker's whole job, also callable on any thread by itself: the file is decoded at the
// reduced scale a small photo needs, resampled into the small-photo box and coded as JPEG.
SmallPhotoWorked make_small_photo_work(const SmallPhotoWork &work);

// Small photos of many picture files on every core. Pictures are added in the order their
// results are wanted and taken back in that order; a worker starts each one as soon as it is
// added. Memory stays bounded by the workers, not by the number of files: at most twice as many
// pictures as workers are in work or waiting to be taken (full() says when to take first).
// Only the thread that made the pool adds and takes.
class SmallPhotoPool
{
public:
    // workers 0: one for each core the process may run on.
    explicit SmallPhotoPool(int workers = 0);
    // Waits for the pictures still in work; their results are dropped.
    ~SmallPhotoPool();
    SmallPhotoPool(const SmallPhotoPool &) = delete;
    SmallPhotoPool &operator=(const SmallPhotoPool &) = delete;

    int workers() const { return worker_count; }
    int in_work() const { return int(pending.size()); }
    bool full() const { return in_work() >= 2 * worker_count; }
    bool empty() const { return pending.empty(); }

    void add(SmallPhotoWork work);
    // The oldest added picture's result, waited for when it is not done yet. Only when !empty().
    SmallPhotoWorked take();
    // True when the oldest added picture is done (take() returns at once).
    bool front_finished() const;

private:
    struct Slot;
    int worker_count = 1;
    QThreadPool threads;
    std::deque<std::shared_ptr<Slot>> pending;
};
