#pragma once

// Connects what the layers below the windows keep of the current archive to what happens to it
// (archive_events(), model/archiveevents.h): the index of connected files, the possible
// references refilled after every read, the information file's version being read set back by
// every clear, what copies ended with the program left in the Album's folders cleared when
// the Album is read, and the journal of a change on disk the program ended settled
// (filejournal.h). The start calls it once, before the first archive is read.
void install_archive_listeners();
