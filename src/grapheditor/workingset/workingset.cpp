/*
 * Holds the pictures of the working set together with the index of the current one. Pictures enter
 * through ge_add_set_item and are exchanged through replace_picture, which keeps size and grey
 * flag in line with the picture. Adding does not move current; removing and clearing do, and it is
 * -1 when the set is empty.
 */
#include "grapheditor/workingset/workingset.h"

#include <algorithm>

#include "imageviews/imageops/basicops.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

int WorkingSet::ge_add_set_item(int list, int row, int kind, const QString &path, const QImage &picture, int dpi)
{
    SCAN_LIST item;
    // A row of another list is replaced by its main photo; without one nothing is added, and 0 is
    // returned.
    if (list != 0 && list != photo_list) {
        const int photo = row_main_photo(list, row);
        if (photo < 0)
            return 0;
        list = photo_list;
        row = photo;
    }
    if (list == photo_list) {
        item.list = photo_list;
        item.row = row;
        item.path = path.isEmpty() ? photo_file_path(row) : path;
        item.source_kind = scan_kind_archive;
    } else {
        item.path = path;
        item.source_kind = kind;
    }
    // Tests the kind passed in, not the stored one, so a scan added for a photo row still counts
    // as changed.
    item.changed = kind == scan_kind_scanned || kind == scan_kind_part ? 1 : 0;
    item.dpi = dpi;
    items.push_back(std::move(item));
    // The item is appended first because replace_picture works on an index in the set.
    replace_picture(count() - 1, picture);
    return count();
}

void WorkingSet::replace_picture(int index, const QImage &picture)
{
    if (!valid(index))
        return;
    SCAN_LIST &item = items[index];
    // A picture that is 24-bit already is shared, not copied.
    item.picture = picture.format() == QImage::Format_RGB888 ? picture : to_24bit(picture);
    item.width = item.picture.width();
    item.height = item.picture.height();
    item.grey = is_grey_picture(picture);
}

int WorkingSet::find_path(const QString &path) const
{
    // Unwritten items have empty paths, so an empty search would otherwise match one of them.
    if (path.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (items[i].path.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int WorkingSet::ge_remove_set_item(int index)
{
    if (!valid(index))
        return count();
    items.erase(items.begin() + index);
    if (items.empty())
        current = -1;
    else
        current = std::min(index, count() - 1);
    return count();
}

void WorkingSet::clear()
{
    items.clear();
    current = -1;
}

bool WorkingSet::any_changed() const
{
    return std::any_of(items.begin(), items.end(), [](const SCAN_LIST &item) { return item.changed != 0; });
}

// Width and height are maximised separately: 4000 x 3000 and 3000 x 4000 give 4000 x 4000, so the
// thumbnail cells become square.
QSize WorkingSet::largest_size() const
{
    QSize largest(0, 0);
    for (const SCAN_LIST &item : items)
        largest = largest.expandedTo(QSize(item.width, item.height));
    return largest;
}

bool is_grey_picture(const QImage &picture)
{
    if (picture.isNull())
        return false;
    if (picture.format() == QImage::Format_Grayscale8 || picture.format() == QImage::Format_Grayscale16)
        return true;
    if (picture.format() != QImage::Format_RGB888)
        return picture.allGray();
    // A colour photo differs within its first pixels, so the scan ends at once for it.
    for (int y = 0; y < picture.height(); ++y) {
        // Fetched for each row, because QImage pads rows to a multiple of four bytes.
        const uchar *line = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x, line += 3)
            if (line[0] != line[1] || line[1] != line[2])
                return false;
    }
    return true;
}
