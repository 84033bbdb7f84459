#pragma once

#include <QtGlobal>

// Memory that is about to be filled in one go (the loaded information file, the rows of a
// long list) is asked for in large pages where the system offers them on request: tens of
// megabytes then cost a few page faults instead of thousands. Nothing changes where it does not.
void ask_for_large_pages(void *begin, qsizetype bytes);
