#pragma once

class LIST_BOX;
struct VIC2_ELEMENT;

// How the reference and date editor hands its result to the archive. The editor's reference set
// holds the rows of the subject lists that the edited row is to refer to.

// The lists whose references the editor shows and sets: 7 (the persons) to 17 (the maps).
constexpr int first_ref_editor_list = 7;
constexpr int last_ref_editor_list = 17;

// One (list, row) address as a key of a hashed set.
long long ref_address_key(int list, int row);

// Empties out and adds, for the lists 7 to 17 in order, every row the element refers to, in
// reference order. The count.
int collect_row_references(const VIC2_ELEMENT &element, LIST_BOX &out);

// Writes element into the archive row (list, row) and brings the row's references in line with
// set both ways: in the lists 7 to 17 a referenced row that is not in set loses the reference on
// both sides, and every row of set in a list above 6 that the row does not refer to yet gets it
// on both sides. The photos the archive row referred to beyond element's (a main photo chosen or
// cut while the editor was open) stay referenced. Counts the archive as changed. The number of
// entries in set; 0, changing nothing, when (list, row) names no row.
int apply_ref_and_date(int list, int row, const VIC2_ELEMENT &element, const LIST_BOX &set);
