#include "shell/search/engine/matchtext.h"

#include "model/textutils.h"
#include "shell/search/engine/verdict.h"

bool is_word_separator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'"':
        return true;
    default:
        return false;
    }
}

int match_text(const QString &pattern, const QString &text)
{
    const qsizetype p_length = pattern.size();
    const qsizetype t_length = text.size();
    if (p_length < 1)
        return 0;
    const QChar *p = pattern.constData();
    const QChar *t = text.constData();
    const QChar any = QLatin1Char('*');
    qsizetype best = 0;
    for (qsizetype i = 0; i + p_length <= t_length; ++i) {
        // Characters that agree at this alignment. Counting stops once this alignment can
        // neither beat the best so far nor be a full match.
        qsizetype agreeing = 0;
        qsizetype missed = 0;
        for (qsizetype k = 0; k < p_length; ++k) {
            if (p[k] == t[i + k] || p[k] == any) {
                ++agreeing;
            } else {
                ++missed;
                if (p_length - missed <= best)
                    break;
            }
        }
        if (agreeing > best)
            best = agreeing;
        if (agreeing == p_length && (i == 0 || is_word_separator(t[i - 1]))
            && (i + p_length == t_length || is_word_separator(t[i + p_length])))
            return 1;
    }
    if (best == p_length)
        return 2;
    if (best < 2)
        return 0;
    if (best == 2)
        return p_length <= 3 ? 50 : 0;
    return float(best) * 100.0f / float(p_length) > 60.0f ? 50 : 0;
}

int match_text_or_equal(const QString &pattern, QString &text, bool upper)
{
    if (upper)
        text = upper_text(text);
    if (pattern == text)
        return 1;
    return match_text(pattern, text);
}

int score_texts(std::vector<QString> &texts, const QString &pattern, bool upper)
{
    const QString wanted = upper ? upper_text(pattern) : pattern;
    int result = 0;
    for (QString &text : texts)
        if (combine_scores(match_text_or_equal(wanted, text, upper), result))
            break;
    return result;
}
