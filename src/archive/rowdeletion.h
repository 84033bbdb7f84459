#pragma once

#include <QString>

// Deleting a row of the current archive together with its file, after the user's answers.

// What a deletion did: result 1 when the file was kept (none, or the user kept it), 2 when
// deleting it was tried; path is the row's file ("" for rows that are not file rows).
struct RowDeletion
{
    int result = 0;
    QString path;
};

// For a photo row: deletes its small photo (with a companion beside it).
void delete_small_photo_file(int list, int row);
// Asks (with ask) whether to disconnect a file row or destroy another row; then deletes it,
// with what happened in *done. A list or row that names no row is an internal error (9) and
// nothing is deleted. True when the row was deleted.
bool delete_row_with_question(bool ask, int list, int row, RowDeletion *done = nullptr);
// Deletes a file row, then asks whether its file goes too.
RowDeletion delete_row_and_file(int list, int row);
