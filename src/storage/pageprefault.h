#pragma once

#include <QArrayDataPointer>
#include <QtGlobal>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

// A large block that is about to be written through gets its pages from the system in one call
// instead of one fault for each page as the writing reaches it. Only the whole pages inside the
// block are asked for; small blocks, and systems that cannot do it, are left to fault as usual.
void prefault_pages(void *begin, qsizetype bytes);

// Large pages (2 MB on a PC): a block the system hands out in large pages costs one fault for
// each 2 MB instead of one for each 4 KB, and page faults are most of what making a large block
// costs (on a virtual machine each one costs tens of microseconds). The system gives them only
// to blocks that ask for them, and only for the whole large pages inside a block. The size of a
// large page, or 0 where the system gives none (then nothing is asked for).
qsizetype large_page_bytes();
// Asks for large pages for the whole large pages inside the block; its other pages stay small.
// Only for a block whose pages are all written soon (a large page is made whole at its first
// write) and which is not yet written there.
void ask_for_large_pages(void *begin, qsizetype bytes);

// Gives the whole large pages inside the block back to the system: the block stays the caller's,
// and those pages read as zero bytes afterwards. For a block whose bytes were read and are not
// needed again while it is still held.
void give_back_large_pages(void *begin, qsizetype bytes);

// The storage of a QList or QByteArray for n items, its first item at the start of a large page
// (or within one item of it) and the large pages asked for up to the last whole one inside the
// n items; with whole_last_page also the one the items end in (for a block freed soon after it
// is written). A block of fewer than four large pages, or where there are none, is ordinary
// storage. The storage also holds room for up to a large page's worth of items before the items
// and after them (two with whole_last_page), which is never written and so takes no memory.
template<typename T> QArrayDataPointer<T> storage_on_large_pages(qsizetype n, bool whole_last_page = false)
{
    using Data = QTypedArrayData<T>;
    const qsizetype page = large_page_bytes();
    const qsizetype item = qsizetype(sizeof(T));
    if (page <= 0 || n <= 0 || n > (qsizetype(1) << 40) / item || n * item < 4 * page) {
        auto [header, items] = Data::allocate(std::max<qsizetype>(n, 0));
        if (!header && n > 0)
            throw std::bad_alloc();
        return QArrayDataPointer<T>(header, items, 0);
    }
    // Room for the items skipped to reach the boundary, and for the rest of the last large page.
    const qsizetype extra
        = (page + item - 1) / item + 1 + (whole_last_page ? (page + item - 1) / item + 1 : 0);
    auto [header, items] = Data::allocate(n + extra);
    if (!header)
        throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(items);
    const std::uintptr_t boundary = (start + std::uintptr_t(page) - 1) & ~(std::uintptr_t(page) - 1);
    // The items stay on whole items of the storage: the first is the first item at or after the
    // boundary.
    const std::uintptr_t skipped = (boundary - start + std::uintptr_t(item) - 1) / std::uintptr_t(item);
    T *first = items + skipped;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(first + n);
    const std::uintptr_t advised_end = whole_last_page
        ? (end + std::uintptr_t(page) - 1) & ~(std::uintptr_t(page) - 1)
        : end & ~(std::uintptr_t(page) - 1);
    ask_for_large_pages(reinterpret_cast<void *>(boundary), qsizetype(advised_end - boundary));
    return QArrayDataPointer<T>(header, first, 0);
}

// Room for n items in all, the room past the items there asking for large pages: for a vector
// about to be filled up to about n (a large page is made whole when its first byte is written).
template<typename T> void reserve_on_large_pages(std::vector<T> &items, std::size_t n)
{
    if (n <= items.capacity())
        return;
    items.reserve(n);
    ask_for_large_pages(items.data() + items.size(), qsizetype((n - items.size()) * sizeof(T)));
}

// Room for `more` items after the vector's own, growing as the vector grows (to twice its room),
// onto large pages: for a vector filled a little at a time to an end not known before.
template<typename T> void make_room_on_large_pages(std::vector<T> &items, std::size_t more)
{
    if (items.size() + more > items.capacity())
        reserve_on_large_pages(items, std::max(items.size() + more, 2 * items.capacity()));
}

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

    // Asks for large pages for what the heap has grown by since the last call (its whole large
    // pages; the records have not reached them yet when this is called often enough, every few
    // hundred records). When the object is gone, the heap's pages are its own small ones again
    // wherever the records are freed: the system does not gather them back into large pages.
    void ask_for_large_pages_ahead();

private:
    char *start = nullptr;
    char *advised_to = nullptr; // the heap's end at the last call
    char *advised_from = nullptr; // the first large page asked for; null before
};
