#include "albums/editor/pagetextquestion.h"

#include "texts/catalogue_texts.h"

namespace {

// Of the message window's nine lines, the question takes one and the dots one.
constexpr int text_lines_named = 7;

} // namespace

QString page_text_delete_question(const QList<QString> &lines)
{
    QString text = t_udalit_tekst + t_vopros_i_stroka;
    for (qsizetype i = 0; i < lines.size() && i < text_lines_named; ++i)
        text += (i == 0 ? QString() : QStringLiteral("\n")) + lines[i];
    if (lines.size() > text_lines_named)
        text += QStringLiteral("\n...");
    return text;
}
