#include "storage/pageprefault.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <system_error>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Below this the faults cost too little to be worth a system call.
constexpr qsizetype worth_it = qsizetype(1) << 20;
// The readier's thread asks for this much at a time, so that it stops soon when told to and
// the caller, should it catch up, finds the pages behind it done.
constexpr qsizetype readier_piece = qsizetype(256) << 10;
#if defined(__GLIBC__)
// The heap's step while many records are made, and the allocator's own default.
constexpr int heap_step = 16 << 20;
constexpr int default_heap_step = 128 << 10;
#endif

// The whole pages inside the block, in one call.
void populate(void *begin, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t end
        = (reinterpret_cast<std::uintptr_t>(begin) + std::uintptr_t(bytes)) & ~(page - 1);
    // Older systems refuse the advice (EINVAL): the pages then fault in as they are written.
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(begin);
    Q_UNUSED(bytes);
#endif
}
// What the system says of its large pages: their size, whether a block may ask for them, and
// whether every block has them without asking.
struct LargePages
{
    qsizetype bytes = 0;
    bool always = false;
};

qsizetype system_large_page_bytes(bool &always)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!enabled.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray mode = enabled.readAll();
    if (mode.contains("[never]"))
        return 0;
    always = mode.contains("[always]");
    QFile size(QStringLiteral("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size"));
    if (!size.open(QIODevice::ReadOnly))
        return 0;
    const qsizetype bytes = size.readAll().trimmed().toLongLong();
    // A power of two above the small page, as every system's large page is.
    if (bytes < 2 * qsizetype(sysconf(_SC_PAGESIZE)) || (bytes & (bytes - 1)) != 0)
        return 0;
    return bytes;
#else
    Q_UNUSED(always);
    return 0;
#endif
}

const LargePages &large_pages()
{
    static const LargePages pages = [] {
        LargePages found;
        found.bytes = system_large_page_bytes(found.always);
        return found;
    }();
    return pages;
}

// The advice for the whole large pages inside the block.
void advise_large_pages(void *begin, qsizetype bytes, [[maybe_unused]] int advice)
{
    const qsizetype page = large_page_bytes();
    if (page <= 0 || !begin || bytes < page)
        return;
#if defined(__linux__)
    const std::uintptr_t mask = std::uintptr_t(page) - 1;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(begin) + mask) & ~mask;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(begin) + std::uintptr_t(bytes)) & ~mask;
    // A system that refuses only leaves the block in small pages.
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, advice);
#endif
}
} // namespace

qsizetype large_page_bytes()
{
    return large_pages().bytes;
}

void ask_for_large_pages(void *begin, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    advise_large_pages(begin, bytes, MADV_HUGEPAGE);
#else
    Q_UNUSED(begin);
    Q_UNUSED(bytes);
#endif
}

void give_back_large_pages(void *begin, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    advise_large_pages(begin, bytes, MADV_DONTNEED);
#else
    Q_UNUSED(begin);
    Q_UNUSED(bytes);
#endif
}

void prefault_pages(void *begin, qsizetype bytes)
{
    if (begin && bytes >= worth_it)
        populate(begin, bytes);
}

PageReadier::~PageReadier()
{
    if (!thread.joinable())
        return;
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void PageReadier::ready(void *begin, qsizetype bytes)
{
    if (!begin || bytes < worth_it)
        return;
    {
        const std::lock_guard lock(mutex);
        blocks.emplace_back(static_cast<char *>(begin), bytes);
    }
    if (thread.joinable()) {
        wake.notify_one();
        return;
    }
    try {
        thread = std::thread([this] { work(); });
    } catch (const std::system_error &) {
        // No thread to be had: the pages fault in as they are written, as without the readier.
        const std::lock_guard lock(mutex);
        blocks.clear();
    }
}

void PageReadier::work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !blocks.empty(); });
        if (stopping)
            return;
        auto [begin, bytes] = blocks.front();
        const qsizetype piece = std::min(bytes, readier_piece);
        if (piece == bytes)
            blocks.pop_front();
        else
            blocks.front() = {begin + piece, bytes - piece};
        lock.unlock();
        populate(begin, piece);
        lock.lock();
    }
}

HeapSteps::HeapSteps()
{
#if defined(__GLIBC__)
    if (mallopt(M_TOP_PAD, heap_step) == 1) {
        start = static_cast<char *>(sbrk(0));
        advised_to = start;
    }
#endif
}

HeapSteps::~HeapSteps()
{
#if defined(__GLIBC__)
    if (start)
        mallopt(M_TOP_PAD, default_heap_step);
#endif
#if defined(__linux__) && defined(MADV_NOHUGEPAGE)
    // The large pages made stay; but where records are freed and their pages given back, the
    // system would otherwise fill the holes again to make large pages of them.
    // Where every block has large pages without asking, the heap stays as the system keeps it.
    if (advised_from && advised_to > advised_from && !large_pages().always)
        advise_large_pages(advised_from, advised_to - advised_from, MADV_NOHUGEPAGE);
#endif
}

void HeapSteps::ask_for_large_pages_ahead()
{
#if defined(__GLIBC__)
    if (!start || large_page_bytes() <= 0)
        return;
    char *end = static_cast<char *>(sbrk(0)); // the allocator's own record: no system call
    if (end == reinterpret_cast<char *>(-1) || end <= advised_to)
        return;
    // From the first large page after the end seen last: the records reach the grown part only
    // from there.
    ask_for_large_pages(advised_to, end - advised_to);
    if (!advised_from)
        advised_from = advised_to;
    advised_to = end;
#endif
}

std::pair<void *, qsizetype> HeapSteps::fresh_room() const
{
#if defined(__GLIBC__)
    if (!start)
        return {nullptr, 0};
    char *end = static_cast<char *>(sbrk(0));
    if (end == reinterpret_cast<char *>(-1) || end <= start)
        return {nullptr, 0};
    char *begin = end - start > heap_step ? end - heap_step : start;
    return {begin, end - begin};
#else
    return {nullptr, 0};
#endif
}
