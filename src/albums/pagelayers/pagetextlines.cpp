/*
 * Joins and splits label text at line feeds; the way there and back keeps the lines except for an
 * empty last one.
 */
#include "albums/pagelayers/pagetextlines.h"

#include <QStringList>

QString join_text_lines(const QList<QString> &lines)
{
    return QStringList(lines).join(QLatin1Char('\n'));
}

int split_text_lines(const QString &text, QList<QString> &lines)
{
    lines.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // "a\n" gives one line, "a\n\nb" gives three.
    if (start < text.size())
        lines.append(text.mid(start));
    return int(lines.size());
}
