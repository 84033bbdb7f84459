#pragma once

// Copying or moving a row of one subject list into another, as the list editor and the file
// service both do it: the attached-file index is dropped first (the rows it names move), and the
// possible-references set is emptied after (the row indexes it holds may no longer be the rows it
// meant).
struct RowTransfer
{
    int new_row = -1; // the row's index in the target list, -1 when nothing was done
    bool source_emptied = false; // the source list has no rows left
    bool target_first_row = false; // the target list had no rows before
};

RowTransfer transfer_row(bool copy, int list, int row, int target_list);
