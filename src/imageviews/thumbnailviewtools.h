#pragma once

#include <QString>

class ThumbnailView;

// The common look of the program's thumbnail views and the operations that fit and scroll
// them.

// Background the common background colour, selected cells white, thumbnails 140 wide, top and
// information texts in the program's Arial at 9 points, black and grey.
void setup_thumbnail_view(ThumbnailView *view);

// The slot's top text (top set) or information text; nothing for a slot outside the view.
void set_thumbnail_text(ThumbnailView *view, int slot, const QString &text, bool top);

// Scrolls the slot to the middle when it exists and is not wholly visible.
void center_selected_thumbnail(ThumbnailView *view, int slot);
void center_current_thumbnail(ThumbnailView *view); // the view's selected item
void refresh_thumbnail_view(ThumbnailView *view); // lays out and repaints at once

// Sets the thumbnail width so that whole columns fill the available width: the spare pixels of
// a row are spread over its columns, room is kept for a scroll bar that will show, and the
// width never reaches the view's own width. A wanted width below 20 counts as 20. Nothing for a
// view without thumbnails.
void fit_thumb_width(ThumbnailView *view, int wanted_width, int available_width);

// Switches the vertical scroll bar on for good or off for good and fits the thumbnails again.
void set_thumbnail_scroll_bar(ThumbnailView *view, bool show);
// The bar shows exactly when the first or the last thumbnail is not wholly visible.
void update_thumbnail_scroll_bar(ThumbnailView *view);
