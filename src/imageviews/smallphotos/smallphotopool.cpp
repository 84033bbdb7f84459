/*
 * Turns picture files into small photos on worker threads and hands the results back in the order
 * the files were added. Each add creates a slot that the pending queue and the worker's task both
 * own. The worker fills the slot under its lock, and take waits on the front slot, so a quick
 * later picture does not overtake a slow earlier one.
 */
#include "imageviews/smallphotos/smallphotopool.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/smallphotos/smallphotoimage.h"

struct SmallPhotoPool::Slot
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    SmallPhotoWorked result;
};

SmallPhotoWorked make_small_photo_work(const SmallPhotoWork &work)
{
    SmallPhotoWorked made;
    made.tag = work.tag;
    PictureRead read = read_picture_file(work.path, small_photo_side);
    if (!read.ok()) {
        // A failed read that carries no error code becomes unreadable, because read() takes none
        // for success.
        made.error = read.error == PictureError::none ? PictureError::unreadable : read.error;
        return made;
    }
    const QImage source = to_24bit(read.image);
    read.image = QImage(); // the decoded picture goes before the small one is coded
    if (source.width() <= 0 || source.height() <= 0)
        return made;
    made.small = small_photo_image(source, work.filter);
    made.content = small_photo_file_content(made.small, false, AccessKey());
    return made;
}

SmallPhotoPool::SmallPhotoPool(int workers)
{
    // At least one worker: with 0, full() would be true even for an empty pool.
    worker_count = workers > 0 ? workers : std::max(1, QThread::idealThreadCount());
    threads.setMaxThreadCount(worker_count);
    threads.setObjectName(QStringLiteral("small photos"));
}

SmallPhotoPool::~SmallPhotoPool()
{
    // Tasks that have not started are dropped here, so the wait covers only the running ones.
    threads.clear();
    threads.waitForDone();
}

void SmallPhotoPool::add(SmallPhotoWork work)
{
    auto slot = std::make_shared<Slot>();
    pending.push_back(slot);
    threads.start([slot, work = std::move(work)] {
        SmallPhotoWorked made = make_small_photo_work(work);
        // Locked only once the picture is made, so front_finished() does not wait out a decode.
        const std::lock_guard<std::mutex> guard(slot->lock);
        slot->result = std::move(made);
        slot->done = true;
        slot->finished.notify_one();
    });
}

SmallPhotoWorked SmallPhotoPool::take()
{
    std::shared_ptr<Slot> slot = std::move(pending.front());
    pending.pop_front();
    std::unique_lock<std::mutex> guard(slot->lock);
    // The done flag covers a worker that finished before this wait began, as well as spurious
    // wakeups.
    slot->finished.wait(guard, [&] { return slot->done; });
    return std::move(slot->result);
}

bool SmallPhotoPool::front_finished() const
{
    if (pending.empty())
        return false;
    const std::lock_guard<std::mutex> guard(pending.front()->lock);
    return pending.front()->done;
}
