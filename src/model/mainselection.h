#pragma once

#include "model/listbox.h"

// The main window's program-wide selection state, which other windows read and fill: the row
// the main window shows lives in main_current_list and main_current_row (model/listboxfill.h);
// the sets below pass rows between the windows.

// A row for the main window to go to, left by the viewers, the comment window, the album viewer
// and the memorable dates for the main window's go-to-row call-back. List 2000 asks for the
// virtual list.
struct RowReference
{
    int list = 0;
    int row = 0;
};
extern RowReference goto_reference;

extern LIST_BOX work_photo_set; // scratch set: shown photos, a row's references, a row's files
extern LIST_BOX work_row_set; // scratch set of rows handed to an editor
extern LIST_BOX virtual_list_set; // the rows of the last virtual list (search results, dates)

// The index of the main window's virtual list in its list-showing call; 1000 and 3000 are
// taken alike.
constexpr int virtual_list_index = 2000;
bool is_virtual_list_index(int index);
