#pragma once

class ImageView;

// Shows the main photo of a row of the current archive in a view, fitted without enlarging it:
// true when a picture was shown. The view is shown exactly when it shows a picture; it is hidden
// for list 0, a row the list does not have and a row without a main photo.
bool show_row_main_photo(int list, int row, ImageView *view);
