#pragma once

#include <QImage>
#include <QString>

// Where a picture of the working set came from.
constexpr int scan_kind_scanned = 0;
constexpr int scan_kind_file = 1; // read from a file not connected to the archive
constexpr int scan_kind_archive = 2; // a photo row, a connected file, or a file of another kind
constexpr int scan_kind_part = 3; // cut out of another picture or pasted from the clipboard

// One picture of the graphic editor's working set. The picture is held once, full size, as
// 24-bit RGB; views and thumbnails share or scale it, never copy it.
struct SCAN_LIST
{
    int list = 0; // 1 for the file of a photo row, 0 for any other picture
    int row = 0; // the photo row when list is 1
    int width = 0; // the picture's size when it was added or last applied
    int height = 0;
    int changed = 0; // 1: the picture is in no file as it is (new, or edited and not written)
    int dpi = 0;
    QString path; // the file it came from or was last written to, its case kept; empty: never written
    int source_kind = scan_kind_file;
    QImage picture;
    bool grey = false; // the picture holds grey tones only
};
