#include "imageviews/smallphotos/unreadablephotos.h"

#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

namespace {
// The message window's nine lines hold the heading, a blank line, these paths and the line that
// says how many there are.
constexpr int paths_named = 6;
} // namespace

QString unreadable_photos_text(const QStringList &paths)
{
    if (paths.size() == 1)
        return t_problemy_chteniya_fajla_2 + paths.first();
    QString text = t_problemy_chteniya_fajlov + QString::number(paths.size()) + QLatin1Char('\n');
    for (qsizetype i = 0; i < paths.size() && i < paths_named; ++i)
        text += QLatin1Char('\n') + paths[i];
    // A cut list says so, and how much of it is named: "... (12 из 33)".
    if (paths.size() > paths_named)
        text += QStringLiteral("\n... (") + QString::number(paths_named) + t_iz
            + QString::number(paths.size()) + QLatin1Char(')');
    return text;
}

void tell_unreadable_photos(const QStringList &paths)
{
    if (!paths.isEmpty())
        show_message(unreadable_photos_text(paths));
}
