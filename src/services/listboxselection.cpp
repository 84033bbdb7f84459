/*
 * Moves the focused line of a list separately from its selection, which Qt would otherwise change
 * together.
 */
#include "services/listboxselection.h"

#include <QListWidget>

void set_list_box_item_index(QListWidget *list, int index)
{
    if (!list)
        return;
    // NoUpdate keeps the selection; a plain setCurrentRow could select the line too.
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    else
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

bool select_list_box_index(QListWidget *list, int index, bool deselect_others)
{
    if (!list)
        return false;
    if (deselect_others)
        list->clearSelection();
    if (index >= 0 && index < list->count())
        list->item(index)->setSelected(true);
    // Done last and for a missing line too, which leaves no focused line.
    set_list_box_item_index(list, index);
    return index >= 0;
}

bool reselect_list_box_item(QListWidget *list)
{
    if (!list)
        return false;
    return select_list_box_index(list, list->currentRow(), true);
}
