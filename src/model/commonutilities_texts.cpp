// Texts of the common utilities: stamps for file and folder names, paths without trailing
// separators, and the event loop's turn.

#include "model/commonutilities.h"

#include <QCoreApplication>

#include "model/textutils.h"

namespace {
// Formats date stamps and trims paths without keeping any state. The functions that read the clock
// end in make_timestamp_text_at, which works from the moment it is given, so a fixed moment gives
// a repeatable text.
const QLatin1Char timestamp_separator('_');
const QLatin1Char path_separator('/');
} // namespace

QString strip_trailing_backslashes(const QString &path)
{
    qsizetype end = path.size();
    // Trims "/" only: for "photos//" end goes from 8 to 6.
    while (end > 0 && path[end - 1] == path_separator)
        --end;
    // A root path "/" must not turn into an empty one.
    if (end == 0)
        return path;
    return path.left(end);
}

QString make_timestamp_text_at(const QDateTime &moment, const QString &suffix, bool with_time)
{
    const QDate date = moment.date();
    // Padding keeps stamps of four-digit years in time order when sorted as text.
    QString text = QString::number(quint16(date.year())) + timestamp_separator
        + zero_padded_text(date.month(), 2) + timestamp_separator + zero_padded_text(date.day(), 2);
    if (with_time) {
        const QTime time = moment.time();
        text += timestamp_separator + zero_padded_text(time.hour(), 2) + zero_padded_text(time.minute(), 2)
            + zero_padded_text(time.second(), 2);
    }
    return text + suffix;
}

QString make_timestamp_text(const QString &suffix, bool with_time)
{
    return make_timestamp_text_at(QDateTime::currentDateTime(), suffix, with_time);
}

QString make_timestamp_text_with_time(const QString &suffix)
{
    return make_timestamp_text(suffix, true);
}

void process_messages()
{
    // Handlers run inside this call, so state the caller relies on may differ afterwards.
    QCoreApplication::processEvents();
}
