/*
 * Records which item the scan view shows; without a valid current item, the earlier key and flag
 * stay unchanged.
 */
#include "grapheditor/pagestate/graphiceditorstate.h"

QString GraphicEditorState::item_key(int index) const
{
    const SCAN_LIST &item = set.items[index];
    return item.path.isEmpty() ? QString::number(index) : item.path;
}

void GraphicEditorState::remember_current_key()
{
    if (!set.valid(set.current))
        return;
    view_key = item_key(set.current);
    view_shows_key = true;
}
