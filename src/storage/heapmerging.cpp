/*
 * Tunes the GNU allocator through mallopt and malloc_trim; elsewhere both functions do nothing.
 */
#include "storage/heapmerging.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool merge_small_blocks_when_freed()
{
#if defined(__GLIBC__)
    return mallopt(M_MXFAST, 0) == 1;
#else
    return false;
#endif
}

void return_freed_memory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
