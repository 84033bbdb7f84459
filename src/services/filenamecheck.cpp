/*
 * Decides which characters a new file or folder name may hold, and lists, quotes or replaces the
 * refused ones. Those functions all rest on refused(), so a change to the two character sets
 * reaches them together; name_within_bytes stands apart and only limits length.
 */
#include "services/filenamecheck.h"

#include <QStringList>

#include "model/textutils.h"

namespace {

const QString always_bad = QStringLiteral(".^`");
const QString strict_bad = QStringLiteral("!\"'+,/:;?\\");

bool refused(QChar c, bool strict)
{
    return always_bad.contains(c) || (strict && strict_bad.contains(c));
}

} // namespace

bool check_file_name_chars(const QString &name, bool strict)
{
    for (const QChar c : name)
        if (refused(c, strict))
            return false;
    // An empty name passes the loop untouched, so the verdict on it comes from is_all_spaces
    // alone.
    return !is_all_spaces(name);
}

bool is_valid_file_name(const QString &name)
{
    return check_file_name_chars(name, true);
}

QString refused_file_name_chars(const QString &name, bool strict)
{
    QString chars;
    for (const QChar c : name)
        if (refused(c, strict) && !chars.contains(c))
            chars += c;
    return chars;
}

QString quoted_refused_file_name_chars(const QString &name, bool strict)
{
    // Quoted: a full stop or an apostrophe is hard to make out on its own.
    QStringList quoted;
    for (const QChar c : refused_file_name_chars(name, strict))
        quoted << QStringLiteral("«") + c + QStringLiteral("»");
    return quoted.join(QLatin1Char(' '));
}

// Replaces one for one, so the length stays the same: "a.b:c" becomes "a_b_c".
QString file_name_safe_text(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe)
        if (refused(c, true))
            c = QLatin1Char('_');
    return safe;
}

QString name_within_bytes(const QString &name, int max_bytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < name.size()) {
        // A pair of surrogates is one character of four bytes.
        const bool pair = name.at(end).isHighSurrogate() && end + 1 < name.size()
            && name.at(end + 1).isLowSurrogate();
        const int length = pair ? 2 : 1;
        const int size = int(name.mid(end, length).toUtf8().size());
        // Stops before the character that would overflow: with max_bytes 5, three Cyrillic letters
        // of two bytes each are cut to two, 4 bytes.
        if (bytes + size > max_bytes)
            break;
        bytes += size;
        end += length;
    }
    return name.left(end);
}
