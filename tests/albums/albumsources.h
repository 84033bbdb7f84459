#pragma once

#include "model/albumrecords.h"

// A picture source of a photo row (list 1) at a place, size, turn and spare number.
ALBUM_PAGE_SRC_3 photo_source(int x, int y, int width, int height, int row, int turn = 0, int spare = 0);
