/*
 * Fills a list 1 picture source; turn goes to layer_value, which the editor's turn buttons change
 * by one degree.
 */
#include "albumsources.h"

ALBUM_PAGE_SRC_3 photo_source(int x, int y, int width, int height, int row, int turn, int spare)
{
    ALBUM_PAGE_SRC_3 made;
    made.left = x;
    made.top = y;
    made.width = width;
    made.height = height;
    made.list = 1;
    made.row = row;
    made.layer_value = turn;
    made.spare_number = spare;
    return made;
}
