/*
 * Appends a row to a list of the current archive for each non-empty line, then names the added
 * lines in one message.
 */
#include "archive/rowsfromlines.h"

#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/textlines.h"
#include "texts/catalogue_texts.h"

int add_rows_from_lines(int list, const VIC2_COMMENT &lines)
{
    if (lines.lines.isEmpty())
        return 0;
    QString report;
    int added = 0;
    // One object serves all the lines, reset before each append.
    VIC2_ELEMENT row;
    for (const QString &line : lines.lines) {
        if (line.isEmpty())
            continue;
        // Persons are rows of kind 0; the rows of other lists carry their list's number.
        row.reset_as(line, list == person_list ? 0 : list);
        current_archive().append_row(list, row);
        report += line_break_text + line;
        ++added;
    }
    // Lines that are all empty still bring up the message, with no titles, and 0 is returned.
    show_message(t_dobavleno_strok + report);
    return added;
}
