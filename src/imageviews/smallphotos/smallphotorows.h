#pragma once

class ImageView;

// Small photos of the rows of the current archive in views.

// Results of show_photo_row_small_photo.
constexpr int small_photo_not_shown = 0;
constexpr int small_photo_shown = 1;
constexpr int full_picture_shown = 100; // the small photo failed and the photo itself was shown

// The small photo of a photo row (list 1). A coded row shows nothing while secret files may not
// be shown (a row that is only marked secret still shows its small photo). With fallback, a
// small photo that cannot be read gives way to the photo itself, fitted to the view.
int show_photo_row_small_photo(int photo_row, ImageView *view, bool fallback);
int show_small_photo_or_image(int photo_row, ImageView *view); // with fallback
// The small photo of any row: its main photo's, or its list's placeholder; the view is shown
// exactly when something was.
int show_item_small_photo(int list, int row, ImageView *view);
