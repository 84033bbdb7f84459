#pragma once

#include <QString>
#include <QStringList>

class LIST_BOX;

// Disconnecting rows from the archive: their rows go, their files stay. The windows that list
// the rows' files follow through the listener.

// Told as the rows go, so that the caller's own lists of files follow the archive.
class DisconnectionListener
{
public:
    virtual ~DisconnectionListener() = default;
    // Row `row` of `list` was deleted: the later rows of the list moved down one.
    virtual void row_disconnected(int list, int row) = 0;
    // Every row went; the wait window is still shown.
    virtual void rows_disconnected() = 0;
};

// Asks whether the rows of the marked files may be disconnected: one row by its title, several
// with their summary, and when deleting (for_delete) whether some or all of the marked_count
// files are connected. True without a question when no row is given.
bool confirm_disconnecting(const LIST_BOX &rows, int marked_count, bool for_delete);

// Deletes the rows in order, under the wait window; the later entries of `rows` follow each
// deleted row down. Nothing happens for an empty set.
void disconnect_archive_rows(LIST_BOX &rows, DisconnectionListener &listener);

// Deletes row i of `rows` (list 0: no row) after its file went: the later entries of `rows`
// follow it down. True when a row was deleted.
bool disconnect_row_of_deleted_file(LIST_BOX &rows, int i, DisconnectionListener &listener);

// The question before files are deleted into the trash: one file by name, several by count
// with the first five names.
QString delete_files_question(const QStringList &paths);
