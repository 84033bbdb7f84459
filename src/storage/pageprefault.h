#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// A large block that is about to be written through gets its pages from the system in one call
// instead of one fault for each page as the writing reaches it. Only the whole pages inside the
// block are asked for; small blocks, and systems that cannot do it, are left to fault as usual.
void prefault_pages(void *begin, qsizetype bytes);

// The same, done by a second thread while the caller works through the block before it: the
// system's work of handing out and clearing pages then runs beside the reading instead of in
// its way. Blocks are handed over in the order they will be written; pages the caller reaches
// first simply fault as usual. A block must stay allocated until the readier is gone: the
// destructor waits for the thread, which stops after the piece it is on.
class PageReadier
{
public:
    PageReadier() = default;
    PageReadier(const PageReadier &) = delete;
    PageReadier &operator=(const PageReadier &) = delete;
    ~PageReadier();

    void ready(void *begin, qsizetype bytes);

private:
    void work();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<char *, qsizetype>> blocks;
    bool stopping = false;
    std::thread thread;
};

// While a reader makes a great many small records (texts, reference lists), the heap they come
// from grows in large steps, so that a PageReadier can make the pages of a step before the
// records reach them. The step size is set back to the allocator's default (128 KB) when the
// object is gone; from the first such read on, the GNU allocator keeps its threshold for giving
// large blocks their own mapping where it stands instead of moving it up as large blocks are
// freed (a large picture then costs its page faults once more, about a millisecond). Only where
// the allocator allows it; elsewhere the heap grows as usual and there is no room to hand over.
class HeapSteps
{
public:
    HeapSteps();
    HeapSteps(const HeapSteps &) = delete;
    HeapSteps &operator=(const HeapSteps &) = delete;
    ~HeapSteps();

    // The heap's last step, at most one step long and never below where the heap ended when
    // this object was made: room the records have mostly not reached yet. Null when there is
    // none.
    std::pair<void *, qsizetype> fresh_room() const;

private:
    char *start = nullptr;
};
