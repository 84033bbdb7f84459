#include "storage/namesortkeys.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The longest run of digits a key holds (the collator cuts longer numbers into pieces).
constexpr qsizetype longest_number = 200;

bool is_digit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Names whose order tells whether the table agrees with the collator: case, numbers with and
// without leading zeros, numbers against punctuation and letters, prefixes.
QStringList probe_names()
{
    QStringList names{"",        "a",           "A",        "b",         "ab",           "aB",
                      "a b",     "a-b",         "a_b",      "a.b",       "a1",           "a01",
                      "a001",    "a2",          "A2",       "a10",       "a 2",          "a-2",
                      "a_2",     "a.2",         "a2b",      "a2.jpg",    "a10.jpg",      "a1.5",
                      "a1,5",    "0",           "00",       "000",       "1",            "01",
                      "9",       "10",          "100",      "099",       "1a",           "IMG_0001.JPG",
                      "img_1.jpg", "img_0001 (2).jpg", "IMG_0001.jpeg", "img_00010.jpg", "z", "Z9"};
    for (char c = 0x20; c < 0x7f; ++c) {
        if (is_digit(char16_t(c)))
            continue;
        const QString text = QString(QLatin1Char(c));
        names << text << QStringLiteral("a") + text + QStringLiteral("1") << QStringLiteral("7") + text;
    }
    return names;
}

int sign_of(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

NameSortKeys::NameSortKeys()
    : names_collator(QLocale(QLocale::Russian, QLocale::Russia))
{
    // A collator of the C locale compares plain character codes and knows no numbers.
    names_collator.setNumericMode(true);
    names_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void NameSortKeys::prepare()
{
    if (prepared)
        return;
    prepared = true;
    // The characters in the collator's order; those it passes over have no key.
    std::vector<QString> characters;
    for (char c = 0x20; c < 0x7f; ++c) {
        if (is_digit(char16_t(c)) && c != '0')
            continue;
        const QString text = QString(QLatin1Char(c));
        if (names_collator.compare(text, QString()) != 0)
            characters.push_back(text);
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [this](const QString &a, const QString &b) { return names_collator.compare(a, b) < 0; });
    std::uint8_t at = 0;
    for (std::size_t n = 0; n < characters.size(); ++n) {
        if (n == 0 || names_collator.compare(characters[n - 1], characters[n]) != 0)
            ++at;
        const char16_t c = characters[n].front().unicode();
        if (c == u'0')
            digit_place = at;
        else
            place[c] = at;
    }
    usable = digit_place != 0 && table_agrees();
}

bool NameSortKeys::append(const QString &name, std::vector<std::uint8_t> &buffer, std::uint32_t &length)
{
    return append_text(reinterpret_cast<const char16_t *>(name.utf16()), name.size(), buffer, length);
}

bool NameSortKeys::append(QLatin1StringView name, std::vector<std::uint8_t> &buffer, std::uint32_t &length)
{
    return append_text(reinterpret_cast<const unsigned char *>(name.data()), name.size(), buffer, length);
}

template<class Char>
bool NameSortKeys::append_text(const Char *text, qsizetype size, std::vector<std::uint8_t> &buffer,
                               std::uint32_t &length)
{
    prepare();
    if (!usable)
        return false;
    const std::size_t start = buffer.size();
    for (qsizetype i = 0; i < size;) {
        const char16_t c = char16_t(text[i]);
        if (is_digit(c)) {
            // A number: its digits without leading zeros (one zero for zero), after their count, so
            // that numbers compare by value.
            qsizetype end = i;
            while (end < size && is_digit(char16_t(text[end])))
                ++end;
            while (i < end - 1 && text[i] == Char('0'))
                ++i;
            if (end - i > longest_number) {
                buffer.resize(start);
                return false;
            }
            buffer.push_back(digit_place);
            buffer.push_back(std::uint8_t(end - i));
            for (; i < end; ++i)
                buffer.push_back(std::uint8_t(text[i] - Char('0') + 1));
            continue;
        }
        if (c >= place.size() || place[c] == 0) {
            buffer.resize(start);
            return false;
        }
        buffer.push_back(place[c]);
        ++i;
    }
    length = std::uint32_t(buffer.size() - start);
    return true;
}

bool NameSortKeys::table_agrees() const
{
    // In the collator's order, each name's key must not be below the one before it, and equal to
    // it just where the collator finds the two equal: then every pair agrees.
    QStringList names = probe_names();
    std::stable_sort(names.begin(), names.end(),
                     [this](const QString &a, const QString &b) { return names_collator.compare(a, b) < 0; });
    NameSortKeys self_check = *this;
    self_check.usable = true;
    std::vector<std::uint8_t> before;
    for (qsizetype n = 0; n < names.size(); ++n) {
        std::vector<std::uint8_t> key;
        std::uint32_t length = 0;
        if (!self_check.append(names[n], key, length))
            return false;
        if (n > 0) {
            const std::size_t common = std::min(before.size(), key.size());
            int c = common == 0 ? 0 : std::memcmp(before.data(), key.data(), common);
            if (c == 0)
                c = before.size() < key.size() ? -1 : before.size() > key.size() ? 1 : 0;
            if (sign_of(c) != sign_of(names_collator.compare(names[n - 1], names[n])))
                return false;
        }
        before = std::move(key);
    }
    return true;
}
