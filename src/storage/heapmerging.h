#pragma once

// The GNU allocator keeps small freed blocks (up to 128 bytes) on quick lists without merging
// them, and merges all of them at once the next time a larger block is asked for. After a
// listing of a few hundred thousand files is let go, that one merge stops the program for a
// tenth of a second at whatever unrelated step comes next. With this set, small blocks are merged
// as they are freed, so the cost is spread over the frees, where no one sees it; the allocator's
// per-thread cache still serves small blocks at once. False where the allocator has no such
// setting (another C library, or a checking allocator under the sanitizers): nothing changes
// there.
bool merge_small_blocks_when_freed();

// Hands the free memory at the top of the heap and the free whole pages inside it back to the
// system. After a read the decoded file and the reader's working lists are freed, but the
// allocator keeps their pages: the running program would hold them as long as it runs. Nothing
// where the allocator cannot do it.
void return_freed_memory();
