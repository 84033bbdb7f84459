/*
 * Turns a bounded run of photo rows into picture sources for the mosaic, choosing for each row its
 * small photo or, failing that, the photo itself.
 */
#include "shell/homemosaicsources.h"

#include <algorithm>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "storage/fileexistence.h"

int find_mosaic_sources(int row, int max_rows, bool background_creation, QList<MosaicSource> &sources)
{
    const int rows = row_count(photo_list);
    // Subtracting keeps the sum from overflowing: at row 512 of 600 with 256 allowed, 256 < 88
    // fails and the step ends at 600.
    const int stop = max_rows < rows - row ? row + max_rows : rows;
    for (; row < stop; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (!element || element->secret != 0 || current_archive().is_illustration_only(photo_list, row))
            continue;
        const QString small_photo = row_small_photo_path(photo_list, row);
        if (file_exists(small_photo)) {
            sources.append({small_photo, mosaic_source_small_photo, row});
            continue;
        }
        if (!background_creation)
            continue;
        const QString photo = photo_file_path(row);
        if (file_exists(photo))
            sources.append({photo, mosaic_source_photo_file, row});
    }
    return std::max(row, 0);
}
