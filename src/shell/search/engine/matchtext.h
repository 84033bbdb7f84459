#pragma once

#include <QString>

#include <vector>

// Comparing a search pattern with texts. Letters are compared exactly: a search that ignores
// case upper-cases both texts first (upper_text, the Windows-1251 rule). A '*' in the pattern
// stands for any one character.
//
// Results: 0 no match, 1 a whole word (or the whole text), 2 the pattern inside a word,
// 50 an approximate match (most of the pattern's characters agree at one alignment).

// Space, full stop, comma, semicolon, colon and the double quote end a word; so do the start
// and the end of the text.
bool is_word_separator(QChar c);

int match_text(const QString &pattern, const QString &text);
// match_text of an upper-case pattern against the text's upper-case form, which is made as the
// characters are compared: the same result as upper-casing the text first, with no copy.
int match_text_upper(const QString &upper_pattern, const QString &text);
// With upper set the text is first replaced by its upper-case form; equal texts give 1, others
// match_text.
int match_text_or_equal(const QString &pattern, QString &text, bool upper);
// The best result over the texts (combine_scores): 1 as soon as one text matches absolutely.
// With upper set the pattern is upper-cased once and each text as it is compared.
int score_texts(std::vector<QString> &texts, const QString &pattern, bool upper);
