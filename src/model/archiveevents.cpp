/*
 * Hands every caller the same event object, built on first call.
 */
#include "model/archiveevents.h"

ArchiveEvents &archive_events()
{
    static ArchiveEvents events;
    return events;
}
