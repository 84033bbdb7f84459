#include "storage/pageprefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
// Below this the faults cost too little to be worth a system call.
constexpr qsizetype worth_it = qsizetype(1) << 20;
} // namespace

void prefault_pages(void *begin, qsizetype bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (!begin || bytes < worth_it)
        return;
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
