/*
 * Carries text between a comment's line list and a plain text memo, one list entry for each line
 * of the memo. Both directions rest on two helpers: memo_lines splits the memo's text at newlines,
 * and fill_memo joins lines back and sets them without a change signal.
 */
#include "connect/commenteditor/memolines.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include "model/textlines.h"

namespace {

QStringList memo_lines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is answered with no
    // lines.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void fill_memo(const QList<QString> &lines, QPlainTextEdit *memo, bool replace)
{
    // Filling is not the user's change: whoever watches the memo's changes hears nothing.
    const QSignalBlocker quiet(memo);
    // Appending to an empty memo therefore adds no leading blank line.
    QStringList all = replace ? QStringList() : memo_lines(memo);
    all += lines;
    memo->setPlainText(all.join(QLatin1Char('\n')));
    memo->document()->setModified(false);
    memo->moveCursor(QTextCursor::Start);
}

} // namespace

int copy_lines_memo_vector(VIC2_COMMENT &lines, QPlainTextEdit *memo, bool to_memo, bool replace)
{
    if (to_memo) {
        fill_memo(lines.lines, memo, replace);
        return int(lines.lines.size());
    }
    if (replace)
        lines.clear();
    for (const QString &line : memo_lines(memo))
        lines.add_line(line);
    return lines.line_count();
}

void lines_to_memo(const VIC2_COMMENT &lines, QPlainTextEdit *memo)
{
    fill_memo(lines.lines, memo, true);
}

int memo_to_lines(VIC2_COMMENT &lines, const QPlainTextEdit *memo)
{
    lines.clear();
    for (const QString &line : memo_lines(memo))
        lines.add_line(line);
    return lines.line_count();
}
