#pragma once

#include <QString>

class LIST_BOX;

// The shared reference-rows selection (collected_reference_rows), which the pickers of reference
// rows offer, gets row 0 of list 19, then every row of lists 7 to 14 in list and row order. The
// number of rows collected.
int collect_reference_rows();

// ---- The row picker's wrappers, over the list editing windows' row picker
// (shell/windows/listeditwindows.h)
//
// The ones that answer true or false leave the user's choice in picked: emptied first, and empty
// after a cancel. One row is picked unless several is set. The view kinds are the opener's
// picker_* kinds.

// The number of picked entries; when there are any, the first one's list and row go out.
int first_picked_row(const LIST_BOX &picked, int &list, int &row);
// Fills photos with the shown photos of the picked rows, in order and each once: the photos a
// row refers to, a photo row itself. None found is told ("Фотографии не найдены"). The number
// collected.
int collect_photos_of_picked_rows(const LIST_BOX &picked, LIST_BOX &photos);
// Forgets the entries the picker keeps for an opening with keep shown.
void clear_picker_view();

// One row, the title over the list.
bool pick_row_captionless(const QString &title, const LIST_BOX &rows, bool keep_shown, int start,
                          LIST_BOX &picked);
bool pick_row_from_set(const QString &title, const LIST_BOX &rows, LIST_BOX &picked);
// From the first entry.
bool pick_one_row(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                  LIST_BOX &picked);
bool pick_main_photo_row(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                         LIST_BOX &picked);
// One row, the list beside the thumbnails.
bool pick_one_row_kept(const QString &title, const LIST_BOX &rows, bool keep_shown, LIST_BOX &picked);

// Rows of a list, and of a second list when it is not 0: the shown rows, with only_with_photos
// those that refer to a photo. Without any the user is told "В списке отсутствуют строки"
// (",\nимеющие ссылки на источники" added with only_with_photos) and the picker does not open.
// With keep shown nothing is gathered: the picker offers the entries of its last opening.
bool pick_row_of_list(const QString &title, int list, bool several, int second_list, bool only_with_photos,
                      int view_kind, bool keep_shown, int start, LIST_BOX &picked);
bool pick_row_of_list_default(const QString &title, int list, bool several, int second_list,
                              bool only_with_photos, int view_kind, bool keep_shown, LIST_BOX &picked);

// One of the rows of the target list that the row refers to, in reference order (the shown ones
// with only_shown), the preselected row selected first when it is among them. Without any the
// user is told "Ссылки на\n" + the target list's name + "\nотсутствуют". The picked row, or -1.
int pick_referenced_row(const QString &title, int list, int row, int target_list, bool only_shown,
                        bool keep_shown, int preselected);
// The row's main photo among the photos it refers to that are not document copies; the Album's
// title row (list 19) without photo references offers every photo that is not a document copy.
// The preselected photo is selected first, where it stands in that set. Without any the user is
// told as above. The picked photo row, or -1.
int pick_main_photo_of_row(int list, int row, int preselected);
