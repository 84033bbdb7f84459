/*
 * Works out the label texts and the thumbnail size of the working set from plain values, without
 * touching any widget.
 */
#include "grapheditor/workingset/setlabels.h"

#include <QFileInfo>

#include <algorithm>

#include "grapheditor/workingset/scanlist.h"
#include "texts/catalogue_texts.h"

QString set_item_label_text(const SCAN_LIST &item)
{
    if (item.path.isEmpty())
        return t_fajl_ne_zapisan;
    if (item.path.size() > set_label_max_length)
        return QStringLiteral("...") + item.path.right(set_label_max_length);
    return item.path;
}

QString set_item_label(const SCAN_LIST &item)
{
    QString text = set_item_label_text(item);
    // Taken from the shortened text, so a name longer than 30 characters shows as "..." and its
    // end.
    if (!item.path.isEmpty())
        text = QFileInfo(text).fileName();
    if (item.grey)
        text += QStringLiteral(" (bw)");
    return text;
}

QSize set_thumbnail_size(int panel_width, bool set_empty, double screen_scale, int frame_width, QSize largest)
{
    // A panel of 200 at scale 1.0 with frame 2 gives 200 - 20 - 4 = 176; a largest size of 4000 x
    // 3000 then makes the height 132.
    int width = panel_width;
    if (!set_empty)
        width -= screen_scale == 1.0 ? 20 : static_cast<int>(20 * screen_scale) + 1;
    width -= 2 * frame_width;
    width = std::max(width, 1);
    if (largest.width() <= 0 || largest.height() <= 0)
        return {width, width};
    const int height = static_cast<int>(static_cast<double>(width) * largest.height() / largest.width());
    return {width, std::max(height, 1)};
}
