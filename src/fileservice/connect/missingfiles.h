#pragma once

class SmallPhotosPage;

// The maintenance tasks of the service mode that look for what went missing since files were
// connected.

// Writes the small photos that photo rows lack, with the stop button of the small-photos page
// and Esc. 0 when nothing was written (none missing, or refused), else 1.
int write_missing_small_photos(SmallPhotosPage &page);
// Finds connected files that no longer exist and, after a question, deletes their rows (last to
// first). Rows of files on another removable volume are never deleted: they are only mentioned
// when nothing else is missing. Always 1.
int find_missing_files();
