/*
 * Joins the first paths one a line and adds a count only when some were left out.
 */
#include "model/pathlisttext.h"

#include "texts/catalogue_texts.h"

QString path_list_text(const QStringList &paths, int named)
{
    const QStringList shown = paths.mid(0, named);
    QString text = shown.join(QLatin1Char('\n'));
    // With exactly `named` paths nothing was cut, so no count follows.
    if (paths.size() > named)
        text += QStringLiteral("\n... (") + QString::number(named) + t_iz + QString::number(paths.size())
            + QLatin1Char(')');
    return text;
}
