#include "grapheditor/workingset/archivesearch.h"

#include "model/accessors.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/titlerow.h"

std::vector<int> photos_of_date(const VIC2_DATE &condition)
{
    std::vector<int> rows;
    for (int row = 0; row < row_count(photo_list); ++row) {
        if (!row_visible_as_file(photo_list, row))
            continue;
        // Two undefined dates match as the same days, so an undefined condition finds the photos
        // whose date is undefined too.
        const int match = dates_match(row_first_date(photo_list, row), condition);
        if (match == 1 || match == 2)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> photos_outside_album_list()
{
    std::vector<int> rows;
    for (int row = 0; row < row_count(photo_list); ++row)
        if (row_visible_as_file(photo_list, row) && !photo_linked_to_album_list(photo_list, row))
            rows.push_back(row);
    return rows;
}
