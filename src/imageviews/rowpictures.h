#pragma once

#include "imageviews/picturefiles/pictureread.h"

class ImageView;
struct VIC2_ELEMENT;

// Pictures of the rows of the current archive. Coded and secret photos stay hidden while the
// run may not show secret files.

// The other-drive check of a row's file: 0 the file is not on another removable drive, 1 the
// inserted disk holds the row's file (same write date, or the user says so when asked), 2 the
// dates differ (the user says another disk is inserted), 10 the file is not there.
int check_other_drive_file(int list, int row, bool question_allowed);

// A photo row that is coded, or only marked secret: its picture is kept from view while the run
// may not show secret files.
bool photo_row_is_guarded(int photo_row);

// The picture of a photo row (an index in list 1), read by the guarded rule: not for a coded or
// secret row while secret files may not be shown (error secret_hidden); a file on another
// removable drive only when it is the row's; a failed read whose row path was stored again by
// the file-system test is tried once more. decode_box as in read_jpeg_data.
PictureRead read_photo_row_image(int photo_row, int decode_box = 0);
// The picture of any row: its main photo, else its own file or its list's placeholder.
PictureRead read_item_image(int list, int row, int decode_box = 0);

// The same into a view, fitted by fit_mode (viewfit.h): true when shown. The view is cleared
// first; on failure it is hidden or empty and load_error() says why.
bool show_photo_row_image(int photo_row, ImageView *view, int fit_mode);
bool show_item_image(int list, int row, ImageView *view, int fit_mode);
// show_photo_row_image of the row object's main photo, fitted to the view.
bool show_element_main_photo(const VIC2_ELEMENT &row, ImageView *view);
