#include "services/filenamecheck.h"

#include "model/textutils.h"

bool check_file_name_chars(const QString &name, bool strict)
{
    static const QString always_bad = QStringLiteral(".^`");
    static const QString strict_bad = QStringLiteral("!\"'+,/:;?\\");
    for (const QChar c : name)
        if (always_bad.contains(c) || (strict && strict_bad.contains(c)))
            return false;
    return !is_all_spaces(name);
}

bool is_valid_file_name(const QString &name)
{
    return check_file_name_chars(name, true);
}
