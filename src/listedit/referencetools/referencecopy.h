#pragma once

// Copying the references of one row to another in the list editor.

// Each reference of the source row into lists 1 to 6 (only_media) or 1 to 17, list by list in
// stored order, that the target does not have yet is added from the target only (one way; a
// photo becomes the main photo of a row without photo references). The number added.
int copy_row_references(int list, int row, int target_list, int target_row, bool only_media);

// The source row's references into lists 1 to 5, and into every list.
int file_reference_count(int list, int row);
int all_reference_count(int list, int row);
