#include "grapheditor/rotate/keptmemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__)
// Blocks up to this size come from the heap while pictures are kept: a 24-megapixel photo and
// the coefficients of its turn are far below it; a larger block still gets its own mapping.
constexpr int kept_block_limit = 512 << 20;
// Free memory at the heap's top is given back only beyond this while pictures are kept.
constexpr int kept_heap_top = 1 << 30;
// The allocator's usual ceiling for its threshold, and the trim that goes with it (twice it).
constexpr int usual_block_limit = 32 << 20;
constexpr int usual_heap_top = 64 << 20;
#endif
} // namespace

KeptPictureMemory::KeptPictureMemory()
{
#if defined(__GLIBC__)
    // A checking allocator (the sanitizers') refuses the settings: nothing is kept then.
    kept = mallopt(M_MMAP_THRESHOLD, kept_block_limit) == 1 && mallopt(M_TRIM_THRESHOLD, kept_heap_top) == 1;
#endif
}

KeptPictureMemory::~KeptPictureMemory()
{
#if defined(__GLIBC__)
    if (!kept)
        return;
    mallopt(M_MMAP_THRESHOLD, usual_block_limit);
    mallopt(M_TRIM_THRESHOLD, usual_heap_top);
    malloc_trim(0);
#endif
}
