// Selections of rows the windows gather from references and lists, and short texts about them.

#include "model/listoperations.h"

#include <QFileInfo>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "model/textlinescontrol.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "texts/catalogue_texts.h"

namespace {
const QString left_out_text = QStringLiteral("\n... ... ...");
} // namespace

// Returns the size of the whole box, including what it held before when clear_first is false. A
// missing row adds nothing.
int collect_row_files(int list, int row, LIST_BOX &out, bool clear_first)
{
    const CursorWait cursor;
    if (clear_first)
        out.clear();
    const VIC2_BASE &archive = current_archive();
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return out.count();
    // A row may have fewer reference slots than there are file lists, so both limits are needed.
    for (int target = first_file_list; target <= last_file_list && target < element->references.size();
         ++target) {
        for (const int id : element->references.at(target).ids) {
            if (archive.is_illustration_only(target, id))
                continue;
            // Duplicates are looked for only when appending, since the box may then already hold
            // the file from an earlier row.
            if (!clear_first && out.find(target, id) >= 0)
                continue;
            out.add(target, id);
        }
    }
    return out.count();
}

// Kind 1 takes document copies only, kind 2 takes all but copies, and other values take both. Both
// ends of the list range are included, lists that do not exist are passed over, and rows are
// appended without a check for duplicates.
int collect_shown_rows(int first_list, int last_list, int kind, LIST_BOX &out, bool clear_first)
{
    if (clear_first)
        out.clear();
    for (int list = first_list; list <= last_list; ++list) {
        const VIC2_OBJECT *object = archive_list(list);
        if (!object)
            continue;
        for (int row = 0; row < object->rows.size(); ++row) {
            if (!row_is_shown(list, row))
                continue;
            const bool copy = object->rows[row].document_copy != 0;
            if ((kind == 1 && !copy) || (kind == 2 && copy))
                continue;
            out.add(list, row);
        }
    }
    return out.count();
}

// The result is the number of illustration-only rows left out, not the size of "out". Of five rows
// with two illustrations and one that is not viewable, "out" gets two and the result is 2. The two
// boxes must be different objects, because "out" is cleared before the source is read.
int filter_viewable_references(const LIST_BOX &source, LIST_BOX &out)
{
    out.clear();
    const VIC2_BASE &archive = current_archive();
    int illustrations = 0;
    for (int i = 0; i < source.count(); ++i) {
        const int list = source.list_at(i);
        const int row = source.item_at(i);
        if (archive.is_illustration_only(list, row)) {
            ++illustrations;
            continue;
        }
        if (row_viewable(list, row))
            out.add(list, row);
    }
    return illustrations;
}

// Each title starts with a line break, so the text can follow directly after a sentence. With five
// rows and at_most 3 it has three titles and the left-out mark; with at_most 0 or less just the
// mark, and for an empty set nothing.
QString rows_summary_text(bool from_files, const LIST_BOX &rows, const QStringList &files, int at_most)
{
    const int count = from_files ? int(files.size()) : rows.count();
    const int taken = std::max(0, std::min(count, at_most));
    QString text;
    for (int i = 0; i < taken; ++i) {
        text += QLatin1Char('\n');
        text += from_files ? QFileInfo(files[i]).fileName() : row_title(rows.list_at(i), rows.item_at(i));
    }
    if (taken < count)
        text += left_out_text;
    return text;
}

void show_address_in_memo(const QList<QString> &lines, TextLinesControl &memo, bool clear_first,
                          bool with_missing_text)
{
    if (clear_first)
        memo.clear_lines();
    memo.set_modified(false);
    // A list of blank lines still counts as an address here: the heading appears without lines
    // below it, and the missing text is not used.
    if (!lines.isEmpty()) {
        memo.add_line(QString());
        memo.add_line(t_adres);
        for (const QString &line : lines) {
            if (!is_all_spaces(line))
                memo.add_line(line);
        }
    } else if (with_missing_text) {
        memo.add_line(QString());
        memo.add_line(t_informaciya_ob_adrese_otsutstvuet);
    }
    // Cleared again after the lines are added, so that filling the memo does not pass for an edit
    // by the user.
    memo.set_modified(false);
}
