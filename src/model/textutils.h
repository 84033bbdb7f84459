#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <utility>
#include <vector>

// Text operations that every layer shares and that need no widgets: upper case by the
// Windows-1251 rules, path keys, numbers as texts, words and lines, Russian plurals.
// The operations that measure texts in a font live with the widgets (services/textfit.h).

// Upper case follows Windows-1251: а..я -> А..Я, ё -> Ё, a..z -> A..Z; every other
// character (other Cyrillic letters, accented Latin) stays as it is.
void init_upper_table();
QChar upper_char(QChar c);
QString upper_text(const QString &text);

// Basic texts
int text_length(const QString &text);
int text_to_long(const QString &text); // leading decimal number like atol; clamped to the int range
bool is_blank_text(const QString &text); // only blanks and line breaks (true when empty)
bool is_all_spaces(const QString &text); // only blanks (true when empty)
bool text_has_line_break(const QString &text);
QString trim_left_spaces(const QString &text);
QString drop_last_chars(const QString &text, int n);
QString drop_last_char(const QString &text);
QString shorten_with_ellipsis(const QString &text, int n);
QString shortened_lines(const QString &a, const QString &b, const QString &c, int n);
QString shortened_two_lines(const QString &a, const QString &b, int n);
int index_in_int_vector(const std::vector<int> &values, int value);
int index_in_text_vector(const std::vector<QString> &texts, const QString &text);

// Numbers as texts
QString two_digit_text(int n); // "00".."99"; "00" outside 0..99
QString pad_two_digits(int n); // "0" in front when n < 10
QString zero_padded_text(int n, int width); // widths 2, 3, 4 pad; others do not
QString hundredths_text(double x); // "2.50", "-0.07"
QString bracketed_text(const QString &text, bool blank_before, bool blank_after);
QString bracketed_number(int n, bool blank_before, bool blank_after);

// Path keys. A key is for comparing paths only, never for opening a file: runs of '/' are
// collapsed to one and the text is upper-cased, so that two spellings of one path compare
// equal. Folder keys end with '/'.
QString normalize_path(const QString &path);
// normalize_path written into key, whose room is used again: a listing of many files makes each
// file's key without a new text for each. Also of pieces joined one after another.
void normalize_path_into(QStringView path, QString &key);
void normalize_path_into(std::initializer_list<QStringView> pieces, QString &key);
// Whether normalize_path of the pieces joined one after another is key, read without making it.
bool normalized_path_is(std::initializer_list<QStringView> pieces, QStringView key);
// Whether the pieces joined one after another, each run of '/' made one, are path as it is
// spelled (its case kept), read without making them.
bool tidied_path_is(std::initializer_list<QStringView> pieces, QStringView path);
// The files that leave several lists at once, keyed once for all of them: each path's key, and
// how many entries a list gives up for each path (a path named twice takes two). A list's entry
// is matched to a path by its spelling first, each run of '/' made one (Linux lets one folder
// hold names that differ only in case); the key serves a path only where no entry of the list is
// spelled as it is (FileEntriesTaken).
struct PathKeyCounts
{
    explicit PathKeyCounts(const std::vector<QString> &paths);
    // The place of each key in first_spelling.
    QHash<QString, int> places;
    std::vector<int> first_spelling; // of each key, its first spelling
    // Each spelling of the paths once, each run of '/' made one: how often it was named, and the
    // next spelling of the same key (-1 none).
    std::vector<QString> spellings;
    std::vector<int> counts;
    std::vector<int> next_spelling;
    int empty_spelling = -1; // the empty path's spelling, -1 when no path was empty
};

// The entries of one list that the files of a PathKeyCounts take out, the entries offered in the
// list's order. Each path takes, as often as it is named, the first entries spelled as it is; a
// path that no entry of the list is spelled as takes instead, as often, the first entries of its
// key that no path took by its spelling.
class FileEntriesTaken
{
public:
    // Without empty_takes an empty path takes nothing.
    FileEntriesTaken(const PathKeyCounts &keys, bool empty_takes);

    // Whether an entry offered now can still be taken: not once every path took its entries by
    // their spelling, which no later entry changes.
    bool wants_more() const { return by_spelling_left > 0; }
    // Entry index, whose path has key: spelled_as(spelling) tells whether the entry's path, each run
    // of '/' made one, is that spelling.
    template<typename SpelledAs> void offer(int index, const QString &key, SpelledAs &&spelled_as)
    {
        const auto place = keys.places.constFind(key);
        if (place == keys.places.cend())
            return;
        for (int s = keys.first_spelling[std::size_t(*place)]; s >= 0;
             s = keys.next_spelling[std::size_t(s)]) {
            if (!spelled_as(keys.spellings[std::size_t(s)]))
                continue;
            listed[std::size_t(s)] = 1;
            if (left[std::size_t(s)] > 0) {
                --left[std::size_t(s)];
                --by_spelling_left;
                taken.push_back(index);
                return;
            }
            break;
        }
        by_key_only.push_back({index, *place});
    }
    // The entries taken, ascending; once, after the last offer.
    std::vector<int> entries();

private:
    const PathKeyCounts &keys;
    std::vector<int> left; // of each spelling, the entries it may still take
    std::vector<char> listed; // of each spelling, whether an entry offered is spelled as it is
    qint64 by_spelling_left = 0;
    std::vector<int> taken; // ascending
    // The entries of a key not taken by their spelling, each with its key's place.
    std::vector<std::pair<int, int>> by_key_only;
};
QString collapse_doubled_char(const QString &text, QChar c);
// The first of count entries whose path is spelled as path (each run of '/' made one, its case
// kept), or where none is, the first whose key is path's key; -1 when none. has_key(i, key) tells
// whether entry i's key is key, spelled_as(i, spelling) whether entry i's path is spelling. Only
// entries of the key are read for their spelling, and the first of them spelled so ends the search.
template<typename HasKey, typename SpelledAs>
int first_entry_of_path(int count, const QString &path, HasKey &&has_key, SpelledAs &&spelled_as)
{
    const QString key = normalize_path(path);
    const QString spelling = collapse_doubled_char(path, QLatin1Char('/'));
    int first_of_key = -1;
    for (int i = 0; i < count; ++i) {
        if (!has_key(i, key))
            continue;
        if (spelled_as(i, spelling))
            return i;
        if (first_of_key < 0)
            first_of_key = i;
    }
    return first_of_key;
}
QString folder_path_normalized(const QString &path, bool folder_only);
QString path_normalized_with_separator(const QString &path);
QString parent_folder_of(const QString &path);

// Words and lines
int char_kind(QChar c); // 1 blank; 2 one of , . / and backslash; 0 any other
int split_words(const QString &text, std::vector<QString> &words);
QString join_words_range(const std::vector<QString> &words, int from, int to);
int split_text_in_two_lines(QString &text); // 1 unchanged, 2 rebuilt as two lines
QString wrapped_text(const QString &text);

// Russian words that agree with a count
QString plural_lines(int n); // "строка", "строки", "строк"
QString plural_lines_word(int n);
QString plural_files(int n); // "файл", "файла", "файлов"
QString plural_files_word(int n);
QString plural_files_teen_rule(int n);
