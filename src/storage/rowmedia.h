#pragma once

// Whether a row is, or shows, something to play: a video item, or a row with photos or videos.

// List 2: true; list 4: the row's file is of the video kind; other lists: false.
bool is_video_item(int list, int row);
// For the row the list editor edits (list_editor_current_list, list_editor_current_row): false
// for the photo list and for no row; true when it references a photo, a video, or a file of list
// 4 that is a video; otherwise whether the row itself is a video item.
bool current_row_has_media();
