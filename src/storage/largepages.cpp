#include "storage/largepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {
constexpr std::uintptr_t large_page = std::uintptr_t(2) << 20;
constexpr qsizetype worth_it = qsizetype(4) << 20; // below this the faults cost little
} // namespace

void ask_for_large_pages(void *begin, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (!begin || bytes < worth_it)
        return;
    // Only the whole large pages inside the block: the advice covers pages, not parts of them.
    const std::uintptr_t start
        = (reinterpret_cast<std::uintptr_t>(begin) + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t end
        = (reinterpret_cast<std::uintptr_t>(begin) + std::uintptr_t(bytes)) & ~(large_page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(begin);
    Q_UNUSED(bytes);
#endif
}
