#pragma once

#include <QCollator>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// File names in the order a person reads them: Russian rules, "img2" before "img10", case not
// regarded (a QCollator for the Russian locale with numbers by value and case not regarded).
//
// The collator makes one key object per name, and ordering many names through them costs more
// than reading the folder. Most names are plain letters, digits and punctuation: for those a
// short key is written here, one after another into a single buffer, whose bytes compare as the
// collator compares the names. The table behind it is taken from the collator itself (each
// character's place among the others, where the digits stand) and checked against it on names
// whose order is known to be delicate; when the check fails, or a name holds anything else, no
// key is written and the caller orders through the collator.
class NameSortKeys
{
public:
    NameSortKeys();

    // Loads the language's rules and makes the table, which takes a moment; the first key does
    // it otherwise.
    void prepare();
    // Appends the name's key to the buffer and gives its length; false (nothing appended) for a
    // name the keys do not cover.
    bool append(const QString &name, std::vector<std::uint8_t> &buffer, std::uint32_t &length);
    bool append(QLatin1StringView name, std::vector<std::uint8_t> &buffer, std::uint32_t &length);
    // The collator the keys agree with.
    const QCollator &collator() const { return names_collator; }

private:
    bool table_agrees() const;
    template<class Char> bool append_text(const Char *text, qsizetype size, std::vector<std::uint8_t> &buffer,
                                          std::uint32_t &length);

    QCollator names_collator;
    bool prepared = false;
    bool usable = false;
    // The place of each printable ASCII character (0 when it has no key), the digits' place.
    std::array<std::uint8_t, 128> place{};
    std::uint8_t digit_place = 0;
};
