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

// Deletes the rows under the wait window, each list's rows in one pass over the archive; the
// listener hears of them list by list, the highest row of a list first. Nothing happens for an
// empty set.
void disconnect_archive_rows(const LIST_BOX &rows, DisconnectionListener &listener);

// The question before files are deleted into the trash: one file by name, several by count
// with the first five names.
QString delete_files_question(const QStringList &paths);
