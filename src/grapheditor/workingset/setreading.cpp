/*
 * Brings picture files into the working set by way of the scan view. read_file_for_set loads the
 * file into the view and decides which photo row and source kind it belongs to;
 * add_read_picture_to_set then makes the item from the view's picture, so the view must not change
 * between the two. load_file_into_set runs both, and reload_set_item repeats only the reading for
 * an existing item.
 */
#include "grapheditor/workingset/setreading.h"

#include <QImage>

#include "grapheditor/workingset/workingset.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewcopies.h"
#include "model/listnumbers.h"
#include "model/waitwindow.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

namespace {

bool read_into_view(ImageView *scan_view, const QString &path)
{
    show_wait(t_zagruzka_fajla);
    const bool read = load_image_into_view(path, scan_view);
    // Closed before the result is examined, so no failure leaves the wait window open.
    close_wait();
    // A load that reports success but leaves no picture counts as failed.
    if (!read || scan_view->is_empty()) {
        scan_view->clear();
        return false;
    }
    convert_view_to_24bit(scan_view);
    return true;
}

} // namespace

int picture_dpi(const QImage &picture)
{
    // Dots per metre as the readers give them, back to dots per inch.
    return static_cast<int>(picture.dotsPerMeterX() * 0.0254 + 0.5);
}

void show_with_dpi(ImageView *view, int dpi)
{
    // Comparing in whole dots per inch avoids a copy for mere rounding differences.
    if (dpi <= 0 || view->image().isNull() || picture_dpi(view->image()) == dpi)
        return;
    QImage picture = view->image();
    const int per_metre = static_cast<int>(dpi / 0.0254 + 0.5);
    picture.setDotsPerMeterX(per_metre);
    picture.setDotsPerMeterY(per_metre);
    view->set_image_keeping_zoom(picture);
}

bool read_file_for_set(ImageView *scan_view, const QString &path, SetFileSource &source)
{
    if (path.isEmpty() || !read_into_view(scan_view, path))
        return false;
    source.kind = scan_kind_archive;
    // Only a photo file without a given row is looked up in the archive; a given row is kept as it
    // is.
    if (source.list <= 0 && file_kind_of_path(path) == photo_list) {
        int found_list = 0;
        int found_row = 0;
        if (find_attached_file_closing_wait(path, photo_list, found_list, found_row) && found_list == photo_list) {
            source.list = found_list;
            source.row = found_row;
        } else {
            source.list = 0;
            source.row = 0;
            source.kind = scan_kind_file;
        }
    }
    if (source.list < 0)
        source.list = 0;
    return true;
}

int add_read_picture_to_set(WorkingSet &set, const ImageView *scan_view, const QString &path,
                            const SetFileSource &source)
{
    const QImage &picture = scan_view->image();
    // Fails when the given row belongs to another list and has no main photo.
    if (set.ge_add_set_item(source.list, source.row, source.kind, path, picture, picture_dpi(picture)) == 0)
        return -1;
    SCAN_LIST &item = set.items.back();
    item.path = path;
    return set.count() - 1;
}

int load_file_into_set(WorkingSet &set, ImageView *scan_view, const QString &path, int list, int row)
{
    SetFileSource source{list, row, scan_kind_archive};
    if (!read_file_for_set(scan_view, path, source))
        return -1;
    return add_read_picture_to_set(set, scan_view, path, source);
}

// On a failed read the item stays as it was, but the view has been emptied.
bool reload_set_item(WorkingSet &set, ImageView *scan_view, int index)
{
    if (!set.valid(index) || !read_into_view(scan_view, set.items[index].path))
        return false;
    set.replace_picture(index, scan_view->image());
    // The item now matches its file again, so earlier unwritten edits are gone and removal will
    // not ask.
    set.items[index].changed = 0;
    return true;
}
