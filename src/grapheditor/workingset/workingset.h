#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

#include "grapheditor/workingset/scanlist.h"

// The pictures the graphic editor works on, in the order of its thumbnails, and which of them is
// current. Items are added at the end only; removing one keeps the order of the rest.
class WorkingSet
{
public:
    std::vector<SCAN_LIST> items;
    int current = -1; // -1: none

    int count() const { return static_cast<int>(items.size()); }
    bool empty() const { return items.empty(); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    SCAN_LIST *current_item() { return valid(current) ? &items[current] : nullptr; }

    // Appends a picture (made 24-bit RGB). A row of a list other than 0 and 1 stands for its
    // main photo: without one nothing is added and the result is 0. A photo row (list 1) makes an
    // item of kind 2 under the given path, or the row's own file without one. Pictures that are
    // in no file (scanned, cut out, pasted) are marked changed. Returns the new count.
    int ge_add_set_item(int list, int row, int kind, const QString &path, const QImage &picture, int dpi);
    // Puts a new picture in place of an item's (the item's path and kind stay).
    void replace_picture(int index, const QImage &picture);
    // The first item whose file is path, its case not minded; -1 for none or an empty path.
    int find_path(const QString &path) const;
    // Drops an item; the next item becomes current, or the previous one when it was the last.
    // Returns the new count.
    int ge_remove_set_item(int index);
    void clear();

    bool any_changed() const;
    // The largest width and the largest height of the items, each from whichever item has it.
    QSize largest_size() const;
};

// True when every pixel of the picture is grey (its three samples equal).
bool is_grey_picture(const QImage &picture);
