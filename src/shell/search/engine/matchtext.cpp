#include "shell/search/engine/matchtext.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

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

namespace {

// Upper case of the characters below this bound by the Windows-1251 rule (upper_char); every
// character from it on stays as it is.
constexpr char16_t fold_bound = 0x500;

const std::array<char16_t, fold_bound> &fold_table()
{
    static const std::array<char16_t, fold_bound> table = [] {
        std::array<char16_t, fold_bound> made{};
        for (char16_t c = 0; c < fold_bound; ++c)
            made[c] = upper_char(QChar(c)).unicode();
        return made;
    }();
    return table;
}

// The smallest number of agreeing characters that makes an approximate match of a pattern of
// this length: 2 of up to 3 characters, else more than 60 % (at least 3); the length itself
// when only a full match can do.
qsizetype approximate_count(qsizetype length)
{
    if (length <= 3)
        return std::min<qsizetype>(2, length);
    for (qsizetype count = 3; count < length; ++count)
        if (float(count) * 100.0f / float(length) > 60.0f)
            return count;
    return length;
}

int match_characters(const QString &pattern, const char16_t *t, qsizetype t_length)
{
    const qsizetype p_length = pattern.size();
    if (p_length < 1)
        return 0;
    const char16_t *p = reinterpret_cast<const char16_t *>(pattern.constData());
    const auto separator = [&](qsizetype i) { return is_word_separator(QChar(t[i])); };
    // Only two things of the best alignment matter: whether it reaches the approximate count,
    // and whether it is a full match. An alignment is counted only as long as it can still
    // reach the next of the two.
    const qsizetype approximate = approximate_count(p_length);
    qsizetype best = 0;
    for (qsizetype i = 0; i + p_length <= t_length; ++i) {
        const qsizetype wanted = best >= approximate ? p_length : approximate;
        qsizetype agreeing = 0;
        qsizetype missed = 0;
        for (qsizetype k = 0; k < p_length; ++k) {
            if (p[k] == t[i + k] || p[k] == u'*') {
                ++agreeing;
            } else {
                ++missed;
                if (p_length - missed < wanted)
                    break;
            }
        }
        if (agreeing > best)
            best = agreeing;
        if (agreeing == p_length && (i == 0 || separator(i - 1))
            && (i + p_length == t_length || separator(i + p_length)))
            return 1;
    }
    if (best == p_length)
        return 2;
    return best >= approximate ? 50 : 0;
}

} // namespace

int match_text(const QString &pattern, const QString &text)
{
    return match_characters(pattern, reinterpret_cast<const char16_t *>(text.constData()), text.size());
}

int match_text_upper(const QString &upper_pattern, const QString &text)
{
    // The text's upper-case form, made once for all alignments.
    const std::array<char16_t, fold_bound> &table = fold_table();
    QVarLengthArray<char16_t, 256> folded(text.size());
    const char16_t *t = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = t[i] < fold_bound ? table[t[i]] : t[i];
    return match_characters(upper_pattern, folded.constData(), folded.size());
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
