/*
 * Searches the file lists in one pass for the row that owns a path. An exact spelling ends the
 * search at once, while a match by key alone is remembered and the search goes on.
 */
#include "imageviews/rowlookup.h"

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/pathtexts.h"

namespace {

} // namespace

bool scan_rows_for_file_path(const QString &path, int &list, int &row)
{
    list = -1;
    row = -1;
    if (path.isEmpty())
        return false;
    const QString exact = clean_path(path);
    const QString key = normalize_path(path);
    for (int l = first_file_list; l <= last_file_list; ++l) {
        const int count = row_count(l);
        for (int r = 0; r < count; ++r) {
            const QString row_path = row_file_path(l, r);
            if (clean_path(row_path) == exact) {
                list = l;
                row = r;
                return true;
            }
            // The test list < 0 keeps the first key match; a later exact match may still replace
            // it.
            if (list < 0 && normalize_path(row_path) == key) {
                list = l;
                row = r;
            }
        }
    }
    return list >= 0;
}
