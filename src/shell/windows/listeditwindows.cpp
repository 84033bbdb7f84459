/*
 * Narrows the row picker's answer to one row; on cancel or an empty choice, list and row keep the
 * caller's values.
 */
#include "shell/windows/listeditwindows.h"

bool ListEditWindows::pick_row_from_set_at(const QString &title, const LIST_BOX &set, int start, int &list,
                                           int &row)
{
    LIST_BOX picked;
    if (!pick_rows(title, set, false, picker_title_over_list + picker_list_and_thumbnails, false, start, picked)
        || picked.count() == 0)
        return false;
    list = picked.list_at(0);
    row = picked.item_at(0);
    return true;
}
