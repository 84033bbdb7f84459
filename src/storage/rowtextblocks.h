#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// The texts of the rows a list read makes (titles, paths, small-photo names), decoded one after
// another into blocks of a few kilobytes that they share, instead of each into an allocation of
// its own: an archive of many thousand rows holds three texts a row, and each allocation of its
// own costs a header and the allocator's rounding besides the characters.
//
// Every text is an ordinary QString holding a share of its block, its characters ended by a zero
// character as every QString's are. Qt's implicit sharing keeps them apart: changing a text while
// its block holds others copies it out first, and a block goes when its last text does.
class RowTextBlocks
{
public:
    RowTextBlocks() = default;
    RowTextBlocks(const RowTextBlocks &) = delete;
    RowTextBlocks &operator=(const RowTextBlocks &) = delete;

    // The text of Windows-1251 bytes; a long one gets a block of its own.
    QString text(QByteArrayView cp1251);
    // The same for one of a row's texts (a slot per text: the title, the path, ...): a text
    // equal to the one the row before had there is that text again, shared, as rows of one
    // event or one person often have the same title.
    QString text(QByteArrayView cp1251, int slot);

    static constexpr int slot_count = 3;

    // The bytes before end are let go by their owner: no text made from now on is compared with
    // them (the next text of a slot that last had such bytes is made anew).
    void forget_bytes_before(const char *end);

    // The characters a block holds, the first and the largest (they grow from the first, so
    // that a list of a few rows takes little more than its texts).
    static constexpr qsizetype first_block_chars = 256;
    static constexpr qsizetype largest_block_chars = 4096;
    // Longer texts are made on their own: the room a block loses at its end stays small.
    static constexpr qsizetype longest_shared_text = 255;

private:
    void start_block(qsizetype chars);

    QString block; // holds the block being filled, empty itself; null before the first text
    qsizetype used = 0; // characters of the block taken, each text's zero included
    qsizetype room = 0; // characters of the block
    // The last text made for each slot, with its bytes (which stay where they are while the
    // list is read).
    std::array<QByteArrayView, slot_count> last_bytes{};
    std::array<QString, slot_count> last_texts;
};
