#pragma once

#include <QString>

// The plain file a worker may read for a photo row's small photo (make_small_photo_work), or an
// empty text when the row's small photo must be made by the maker itself, as read_item_image and
// read_photo_row_image read it: coded, hidden, on another disk, not there.
QString worker_readable_photo_file(int photo_row);
