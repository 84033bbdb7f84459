#pragma once

#include <QSize>
#include <QString>

struct SCAN_LIST;

// The longest text a file label of the working set shows before it keeps only its end.
constexpr int set_label_max_length = 30;

// The text behind an item's file label: its path, or "[Файл не записан]" without one; a text
// longer than 30 characters keeps its last 30 after "...". Also the label's hint.
QString set_item_label_text(const SCAN_LIST &item);
// What the label shows: the file-name part of that text, with " (bw)" for a grey picture.
QString set_item_label(const SCAN_LIST &item);

// The thumbnails of the working set: as wide as the panel less the scroll bar (when the set is
// not empty; 20 pixels at the standard 96 pixels per inch, 20 times the scale plus 1 at others)
// and twice the selection frame; as high as that width times the largest item height over the
// largest item width, or square when either is 0.
QSize set_thumbnail_size(int panel_width, bool set_empty, double screen_scale, int frame_width, QSize largest);
