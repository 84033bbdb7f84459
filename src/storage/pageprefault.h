#pragma once

#include <QtGlobal>

// A large block that is about to be written through gets its pages from the system in one call
// instead of one fault for each page as the writing reaches it. Only the whole pages inside the
// block are asked for; small blocks, and systems that cannot do it, are left to fault as usual.
void prefault_pages(void *begin, qsizetype bytes);
