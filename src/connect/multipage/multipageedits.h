#pragma once

#include <vector>

// The edits of a multipage photo in the current archive. A multipage photo is a photo row (the
// main row) whose pages are the photo rows it references, in the order of those references; its
// page settings are (page count, placement of the page strip). Every page references the main
// row back and carries illustration flag 2 unless it is a multipage photo itself. Each edit that
// changes something counts as an archive change.

// The pages of a main row: its references into the photo list, in their order.
std::vector<int> multipage_pages(int main_row);

// The row appended as the last page; its illustration flag becomes 2 unless it is a multipage
// photo itself. False when either row is missing or they are the same row.
bool add_multipage_page(int main_row, int page);

// The page leaves the main row, both ways. Its illustration flag goes back to 0 only when it is
// no page of another multipage photo any more (a photo may be a page of several).
bool remove_multipage_page(int main_row, int page);

// The main row's pages take the given order; the pages' own references stay as they are.
void set_multipage_order(int main_row, const std::vector<int> &pages);

// The placement of the page strip (0, 1 or 2), kept while the row has page settings.
void set_multipage_placement(int main_row, int placement);

// The page becomes the main photo and the old main row its first page: the links between the old
// main row and its other pages move to the new one, with the page settings; every other
// reference of the pages (to other multipage photos) stays, both ways. False when the page is
// not a page of the main row.
bool make_page_main(int main_row, int page);

// The multipage photos the row references, which it may be a page of.
std::vector<int> main_photos_of_page(int row);
