#pragma once

#include <QImage>
#include <QString>

class ImageView;
class WorkingSet;

// Reads a picture file into the working set through the scan view, which shows it afterwards
// (coded pictures are deciphered by the loader). A given row makes an item of that photo row;
// without one a photo file connected to the archive becomes an item of its row, kind 2, any
// other photo file an item of kind 1, a file of another kind an item of kind 2. A picture read
// from a file is not marked changed. Returns the new item's index, or -1 when the file could
// not be read: the set is then unchanged and the view empty.
int load_file_into_set(WorkingSet &set, ImageView *scan_view, const QString &path, int list, int row);

// The two steps of load_file_into_set, for a caller that shows something between them: what a
// file read into the scan view becomes in the set (list, row and source kind, as above), and
// the item made of the view's picture.
struct SetFileSource
{
    int list = 0; // a given row's list (then row), 0 none
    int row = 0;
    int kind = 0;
};
// False, the view empty, when the file cannot be read. source brings the given list and row.
bool read_file_for_set(ImageView *scan_view, const QString &path, SetFileSource &source);
// The new item's index, -1 when nothing was added.
int add_read_picture_to_set(WorkingSet &set, const ImageView *scan_view, const QString &path,
                            const SetFileSource &source);

// Reads a file again over an item's picture; false, the item untouched, when it cannot be read.
bool reload_set_item(WorkingSet &set, ImageView *scan_view, int index);

// The resolution a picture file gives both ways, 0 when it gives none.
int picture_dpi(const QImage &picture);

// Gives the picture a view shows the resolution dpi both ways, when dpi is not 0 and the
// picture has another; the picture is copied only then.
void show_with_dpi(ImageView *view, int dpi);
