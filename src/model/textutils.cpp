/*
 * Text helpers for upper casing, reading and writing numbers, comparing paths, splitting words and
 * choosing Russian plurals. Paths are compared through a key in upper case where a run of '/' is
 * one character: normalize_path_into builds it, and pieces_read_as checks pieces against it
 * without building a string. PathKeyCounts groups a list of paths by key and, within a key, by
 * spelling. FileEntriesTaken starts from those counts and uses them up as its entries are handed
 * out.
 */
#include "model/textutils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {

const QChar path_separator = QLatin1Char('/');

// n mod 10 and the tens digit with C remainders, so that negative counts fall through to
// the "many" form as they always have.
QString plural_form(int n, const QString &one, const QString &few, const QString &many)
{
    // The tens digit is tested first because the teens take "many" whatever their last digit: 12
    // has tens 1 and gives many, while 22 has tens 2 and last 2 and gives few.
    const int last = n % 10;
    const int tens = ((n - last) / 10) % 10;
    if (tens == 1)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

} // namespace

void init_upper_table()
{
    // The table is the fixed rule of upper_char; nothing needs building.
}

namespace {

// upper_char without a branch, so that a loop over a text's characters is done several at a time.
inline char16_t upper_unit(char16_t u)
{
    // The subtraction wraps in 16 bits, so one comparison tests both ends of the range: 'A' is 65,
    // 65 - 97 wraps to 65504, and that is not below 26.
    const bool small_latin = char16_t(u - u'a') < 26;
    const bool small_cyrillic = char16_t(u - u'а') < 32;
    const bool yo = u == u'ё';
    // The letter ё lies outside the unbroken run from а to я and has a distance of its own to its
    // capital, 80 instead of 32.
    return char16_t(u - (small_latin || small_cyrillic ? 0x20 : 0) - (yo ? u'ё' - u'Ё' : 0));
}

} // namespace

QChar upper_char(QChar c)
{
    return QChar(upper_unit(c.unicode()));
}

QString upper_text(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Written once into a new text: a copy that is then rewritten would write every character twice.
    QString result(text.size(), Qt::Uninitialized);
    const auto *from = reinterpret_cast<const char16_t *>(text.constData());
    auto *to = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        to[i] = upper_unit(from[i]);
    return result;
}

int text_length(const QString &text)
{
    return int(text.size());
}

int text_to_long(const QString &text)
{
    // As atol: leading white space, an optional sign, then digits; but a number beyond the
    // int range gives the range's end instead of an undefined value.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Holding the value at 2147483648, one above INT_MAX, keeps a long row of digits from
        // overflowing and still leaves room for INT_MIN: "-2147483648" is read exactly, and the
        // same digits without the sign end as INT_MAX.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
        ++i;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

bool is_blank_text(const QString &text)
{
    // Empty text counts as blank, since the loop finds nothing against it. A tab does not count as
    // blank.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return false;
    return true;
}

bool is_all_spaces(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool text_has_line_break(const QString &text)
{
    return text.contains(QLatin1Char('\n'));
}

QString trim_left_spaces(const QString &text)
{
    // Text of nothing but spaces and line breaks becomes empty. In other text only the leading
    // spaces go, so a line break before the first word stays.
    if (is_blank_text(text))
        return QString();
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString drop_last_chars(const QString &text, int n)
{
    if (n >= text.size())
        return QString();
    if (n <= 0)
        return text;
    return text.left(text.size() - n);
}

QString drop_last_char(const QString &text)
{
    return drop_last_chars(text, 1);
}

QString shorten_with_ellipsis(const QString &text, int n)
{
    // The limit n counts the kept characters without the dots, so the result can be longer than
    // the source: "abcdef" with n 4 gives "abcd...". A negative n leaves only the dots.
    if (text.size() > n)
        return text.left(qMax(n, 0)) + QStringLiteral("...");
    return text;
}

QString shortened_lines(const QString &a, const QString &b, const QString &c, int n)
{
    QString result = shorten_with_ellipsis(a, n) + QLatin1Char('\n') + shorten_with_ellipsis(b, n);
    // Only the third text may be left out; an empty a or b still takes up its line.
    if (!c.isEmpty())
        result += QLatin1Char('\n') + shorten_with_ellipsis(c, n);
    return result;
}

QString shortened_two_lines(const QString &a, const QString &b, int n)
{
    return shortened_lines(a, b, QString(), n);
}

int index_in_int_vector(const std::vector<int> &values, int value)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value)
            return int(i);
    return -1;
}

int index_in_text_vector(const std::vector<QString> &texts, const QString &text)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text)
            return int(i);
    return -1;
}

QString two_digit_text(int n)
{
    // A number that does not fit two digits gives "00", whereas pad_two_digits writes 123 out in
    // full.
    if (n < 0 || n > 99)
        return QStringLiteral("00");
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString pad_two_digits(int n)
{
    return (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
}

QString zero_padded_text(int n, int width)
{
    QString zeros;
    // Widths other than 2, 3 and 4 add no zeros. The tests in a branch add up: 7 at width 3 is
    // below 100 and below 10 and becomes "007". A number wider than the width is not cut.
    if (width == 2) {
        if (n < 10)
            zeros = QStringLiteral("0");
    } else if (width == 3) {
        if (n < 100)
            zeros += QLatin1Char('0');
        if (n < 10)
            zeros += QLatin1Char('0');
    } else if (width == 4) {
        if (n < 1000)
            zeros += QLatin1Char('0');
        if (n < 100)
            zeros += QLatin1Char('0');
        if (n < 10)
            zeros += QLatin1Char('0');
    }
    return zeros + QString::number(n);
}

QString hundredths_text(double x)
{
    // Values beyond what a 64-bit count of hundredths holds (and NaN) are clamped rather
    // than converted with undefined results.
    double scaled = std::fabs(x) * 100.0 + 0.5;
    // The comparison is written negated so that NaN, which fails every comparison, also enters the
    // branch.
    if (!(scaled < 9.0e18))
        scaled = std::isnan(scaled) ? 0.0 : 9.0e18;
    // The half added above rounds to the nearest hundredth: 2.346 becomes 235.1, then 235, and is
    // written as "2.35".
    const long long c = (long long)std::trunc(scaled);
    QString result;
    if (x < 0)
        result = QStringLiteral("-");
    result += QString::number(c / 100) + QLatin1Char('.') + pad_two_digits(int(c % 100));
    return result;
}

QString bracketed_text(const QString &text, bool blank_before, bool blank_after)
{
    QString result;
    if (blank_before)
        result += QLatin1Char(' ');
    result += QLatin1Char('[') + text + QLatin1Char(']');
    if (blank_after)
        result += QLatin1Char(' ');
    return result;
}

QString bracketed_number(int n, bool blank_before, bool blank_after)
{
    return bracketed_text(QString::number(n), blank_before, blank_after);
}

QString collapse_doubled_char(const QString &text, QChar c)
{
    // Most texts have no doubled character: they are returned as they are, without a copy.
    const QChar pair[2] = {c, c};
    qsizetype first = text.indexOf(QStringView(pair, 2));
    if (first < 0)
        return text;
    QString result;
    result.reserve(text.size() - 1);
    result.append(QStringView(text).left(first));
    for (qsizetype i = first; i < text.size(); ++i) {
        // Skips a character while the same one follows, so the last of a run is the one kept. The
        // part before the first pair was copied whole.
        if (text[i] == c && i + 1 < text.size() && text[i + 1] == c)
            continue;
        result += text[i];
    }
    return result;
}

QString normalize_path(const QString &path)
{
    QString key;
    normalize_path_into(path, key);
    return key;
}

void normalize_path_into(QStringView path, QString &key)
{
    normalize_path_into({path}, key);
}

void normalize_path_into(std::initializer_list<QStringView> pieces, QString &key)
{
    qsizetype size = 0;
    for (QStringView piece : pieces)
        size += piece.size();
    // The key is given the full length of the pieces and cut to n at the end, as skipped
    // separators make it shorter: "a/" and "/b" take 4 places and leave "A/B". No piece may view
    // the key's own text, which is overwritten while the pieces are read.
    key.resize(size);
    auto *to = reinterpret_cast<char16_t *>(key.data());
    qsizetype n = 0;
    // A run of separators leaves one, also where it runs over from one piece into the next.
    bool after_separator = false;
    for (QStringView piece : pieces) {
        const char16_t *from = piece.utf16();
        for (qsizetype i = 0; i < piece.size(); ++i) {
            const bool separator = from[i] == u'/';
            if (separator && after_separator)
                continue;
            after_separator = separator;
            to[n++] = upper_unit(from[i]);
        }
    }
    key.truncate(n);
}

// Files each path under its key and counts it under its spelling. "a//b", "A/b" and "a/b" share
// the key "A/B" but make two spellings, "a/b" counted twice and "A/b" once. While the list is
// read, places holds the newest spelling of a key, next_spelling leads on to the older ones, and
// -1 ends the chain.
PathKeyCounts::PathKeyCounts(const std::vector<QString> &paths)
{
    places.reserve(qsizetype(paths.size()));
    QString key;
    for (const QString &path : paths) {
        normalize_path_into(path, key);
        QString spelling = collapse_doubled_char(path, path_separator);
        auto place = places.find(key);
        if (place == places.end())
            place = places.insert(key, -1);
        // The spellings of one key are chained, the newest first; nearly always there is one.
        int s = *place;
        while (s >= 0 && spellings[std::size_t(s)] != spelling)
            s = next_spelling[std::size_t(s)];
        if (s < 0) {
            s = int(spellings.size());
            spellings.push_back(std::move(spelling));
            counts.push_back(0);
            // The old head must be linked here, before place is pointed at the new spelling, or
            // the older spellings would be lost.
            next_spelling.push_back(*place);
            *place = s;
        }
        ++counts[std::size_t(s)];
        if (path.isEmpty())
            empty_spelling = s;
    }
    // Each key's place becomes its index in first_spelling, which holds the head of its chain.
    first_spelling.reserve(std::size_t(places.size()));
    // From here on the values in places mean something else, so the loop above could not go on
    // adding paths after this pass.
    for (auto place = places.begin(); place != places.end(); ++place) {
        first_spelling.push_back(*place);
        *place = int(first_spelling.size()) - 1;
    }
}

FileEntriesTaken::FileEntriesTaken(const PathKeyCounts &keys, bool empty_takes)
    : keys(keys)
    , left(keys.counts)
    , listed(keys.spellings.size(), 0)
{
    // Entries with an empty path are struck out before the sum below, so they are missing from
    // by_spelling_left as well.
    if (!empty_takes && keys.empty_spelling >= 0)
        left[std::size_t(keys.empty_spelling)] = 0;
    for (const int count : left)
        by_spelling_left += count;
}

// Gives the indexes taken by spelling joined with those that find an entry by key alone. It is
// meant for one call: it uses up the counts in left and may move taken out.
std::vector<int> FileEntriesTaken::entries()
{
    // A path no entry is spelled as takes the first entries of its key left, in the list's order.
    std::vector<int> by_key;
    for (const auto &[index, place] : by_key_only)
        for (int s = keys.first_spelling[std::size_t(place)]; s >= 0; s = keys.next_spelling[std::size_t(s)])
            if (!listed[std::size_t(s)] && left[std::size_t(s)] > 0) {
                // Using up the count keeps a later path of the same key from taking this entry
                // again. The break limits each index to one entry, and an index whose chain has
                // nothing left is not added.
                --left[std::size_t(s)];
                by_key.push_back(index);
                break;
            }
    if (by_key.empty())
        return std::move(taken);
    // The merge needs both lists in ascending order; by_key has the order of by_key_only.
    std::vector<int> all(taken.size() + by_key.size());
    std::merge(taken.begin(), taken.end(), by_key.begin(), by_key.end(), all.begin());
    return all;
}

namespace {

// Whether the pieces joined read as the text, each character as unit gives it. Read from the end,
// where paths of one folder differ. A run of separators counts once, also where it runs over
// from one piece into the next.
template <typename Unit>
bool pieces_read_as(std::initializer_list<QStringView> pieces, QStringView text, Unit unit)
{
    // k is the number of characters of the text not yet matched. Only the pieces have their runs
    // of separators shortened, so a text that itself holds "//" cannot match.
    qsizetype k = text.size();
    bool after_separator = false;
    for (auto piece = std::rbegin(pieces); piece != std::rend(pieces); ++piece) {
        const char16_t *chars = piece->utf16();
        for (qsizetype i = piece->size(); i-- > 0;) {
            const char16_t c = chars[i];
            const bool separator = c == u'/';
            if (separator && after_separator)
                continue;
            after_separator = separator;
            // The text running out before the pieces is a mismatch, and the k == 0 test keeps the
            // index from going below the start.
            if (k == 0 || text.utf16()[--k] != unit(c))
                return false;
        }
    }
    // Characters left over mean the text is longer than the joined pieces.
    return k == 0;
}

} // namespace

bool normalized_path_is(std::initializer_list<QStringView> pieces, QStringView key)
{
    // Only the pieces are put into upper case, so the key must already be in the form
    // normalize_path gives.
    return pieces_read_as(pieces, key, [](char16_t c) { return upper_unit(c); });
}

bool tidied_path_is(std::initializer_list<QStringView> pieces, QStringView path)
{
    // Unlike the key comparison, this one tells upper and lower case apart.
    return pieces_read_as(pieces, path, [](char16_t c) { return c; });
}

QString folder_path_normalized(const QString &path, bool folder_only)
{
    QString p = path;
    if (folder_only) {
        // With folder_only the last part is cut off: "a/b.jpg" gives "A/", and a name without a
        // slash gives "/". Otherwise the whole path is taken as a folder and gives "A/B.JPG/".
        const qsizetype slash = p.lastIndexOf(path_separator);
        p = slash < 0 ? QString() : p.left(slash + 1);
    }
    return normalize_path(p + path_separator);
}

QString path_normalized_with_separator(const QString &path)
{
    return folder_path_normalized(path, false);
}

QString parent_folder_of(const QString &path)
{
    const QString p = normalize_path(path + path_separator);
    if (p.size() <= 1)
        return QString();
    // Starting at size - 2 steps over the closing separator: "a/b" is now "A/B/", the slash found
    // is at 1, and the result is "A/". A single name such as "a" has no earlier slash and gives an
    // empty text.
    const qsizetype slash = p.lastIndexOf(path_separator, p.size() - 2);
    if (slash < 0)
        return QString();
    return p.left(slash + 1);
}

int char_kind(QChar c)
{
    if (c == QLatin1Char(' '))
        return 1;
    if (c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
        return 2;
    // Everything else belongs to a word, tabs and line breaks included.
    return 0;
}

// Cuts the text at spaces, commas, points and slashes and appends the words to the list. The
// result is the size of the whole list, so the caller should pass an empty one to get the count
// for this text. "ab, cd" gives "ab," and "cd".
int split_words(const QString &text, std::vector<QString> &words)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QString word;
        if (char_kind(text[i]) != 0) {
            // A mark met where a word should start is put in front of that word, so "/ab" stays
            // "/ab". The rest of a run of separators is dropped.
            if (char_kind(text[i]) == 2)
                word = text[i];
            ++i;
            while (i < n && char_kind(text[i]) != 0)
                ++i;
            // Separators at the end of the text have no word to join and are dropped.
            if (i >= n)
                break;
        }
        while (i < n && char_kind(text[i]) == 0)
            word += text[i++];
        if (i < n) {
            // The separator that ends a word: a comma, point or slash stays with the word.
            if (char_kind(text[i]) == 2)
                word += text[i];
            ++i;
        }
        if (!word.isEmpty())
            words.push_back(word);
    }
    return int(words.size());
}

QString join_words_range(const std::vector<QString> &words, int from, int to)
{
    QString result;
    // Both ends are included, and places outside the list are ignored; a range that holds no word
    // gives an empty text.
    const int first = qMax(from, 0);
    for (int i = first; i <= to && i < int(words.size()); ++i) {
        if (i > first)
            result += QLatin1Char(' ');
        result += words[size_t(i)];
    }
    return result;
}

int split_text_in_two_lines(QString &text)
{
    std::vector<QString> words;
    const int n = split_words(text, words);
    if (n < 2)
        return 1;
    // Half the length, rounded up, is the limit for the first line. "one two three" has 13
    // characters and a half of 7; the word lengths add up to 3, 6 and 11, so k stops at 1 and the
    // break falls after "two".
    const int half = int(text.size() * 0.5 + 0.5);
    int k = 0;
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += int(words[size_t(i)].size());
        if (sum <= half)
            k = i;
        else
            break;
    }
    // Spaces are not in the sum, so a text with many of them can reach the last word within half;
    // the cap keeps at least one word for the second line.
    k = qMin(k, n - 2);
    text = join_words_range(words, 0, k) + QLatin1Char('\n') + join_words_range(words, k + 1, n - 1);
    return 2;
}

QString wrapped_text(const QString &text)
{
    QString copy = text;
    split_text_in_two_lines(copy);
    return copy;
}

QString plural_lines(int n)
{
    return plural_form(n, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк"));
}

QString plural_lines_word(int n)
{
    return plural_lines(n);
}

QString plural_files(int n)
{
    return plural_form(n, QStringLiteral("файл"), QStringLiteral("файла"), QStringLiteral("файлов"));
}

QString plural_files_word(int n)
{
    return plural_files(n);
}

QString plural_files_teen_rule(int n)
{
    const int last_two = n % 100;
    // 11 to 14 must be caught before the last digit is looked at: 112 leaves 12 and takes the
    // "many" form, while 122 goes on to last digit 2.
    if (last_two >= 11 && last_two <= 14)
        return QStringLiteral("файлов");
    const int last = n % 10;
    if (last == 1)
        return QStringLiteral("файл");
    if (last >= 2 && last <= 4)
        return QStringLiteral("файла");
    return QStringLiteral("файлов");
}
