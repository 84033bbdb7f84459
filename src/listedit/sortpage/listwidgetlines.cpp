/*
 * Passes the TextLinesControl calls on to a QListWidget, with line numbers used as its rows.
 */
#include "listedit/sortpage/listwidgetlines.h"

#include <QListWidget>

int ListWidgetLines::line_count() const
{
    return list->count();
}

QString ListWidgetLines::line_at(int n) const
{
    const QListWidgetItem *item = list->item(n);
    return item ? item->text() : QString();
}

void ListWidgetLines::clear_lines()
{
    list->clear();
}

void ListWidgetLines::add_line(const QString &text)
{
    list->addItem(text);
}

void ListWidgetLines::remove_line(int n)
{
    // takeItem only detaches the item, so it is deleted here; for a missing line it gives null,
    // which delete ignores.
    delete list->takeItem(n);
}

int ListWidgetLines::selected_line() const
{
    return list->currentRow();
}

void ListWidgetLines::select_line(int n)
{
    // A number out of range clears the selection.
    list->setCurrentRow(n >= 0 && n < list->count() ? n : -1);
}
