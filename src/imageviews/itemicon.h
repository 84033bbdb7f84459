#pragma once

class ImageView;
class PictureControl;

// What stands for a row in the file service's and connection editor's preview: the row's main
// photo in the view, or else a picture in the picture control over it. Without a row (row < 0,
// list 2 and up) the list's icon, its placeholder picture from the standard-picture folder,
// stands at the top of the control's parent. Both are hidden first. Returns 1 when a main photo
// or a list icon stands for the row, else 0 (also for list 0 and below).
int show_item_picture_or_list_icon(int list, int row, ImageView *view, PictureControl *control);

// Room between the top of the parent and a list icon.
constexpr int list_icon_top = 7;
