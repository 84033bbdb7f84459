/*
 * Decodes Windows-1251 bytes into shared blocks, each short text a QString pointing into its block
 * and counted as a holder of it. A slot gives its last text again for equal bytes; it keeps only a
 * view of them, so forget_bytes_before has to come before their memory goes.
 */
#include "storage/rowtextblocks.h"

#include "storage/cp1251.h"

#include <algorithm>
#include <functional>
#include <new>

void RowTextBlocks::start_block(qsizetype chars)
{
    auto [header, characters] = QTypedArrayData<char16_t>::allocate(chars);
    if (!header)
        throw std::bad_alloc();
    block = QString(QString::DataPointer(header, characters, 0));
    used = 0;
    room = chars;
}

QString RowTextBlocks::text(QByteArrayView cp1251)
{
    const qsizetype n = cp1251.size();
    if (n == 0)
        return QString();
    if (n > longest_shared_text)
        return cp1251_to_text(cp1251);
    // A text of 255 characters and its zero just fill the first block of 256; later blocks double,
    // 512, 1024, up to 4096.
    if (block.isNull() || room - used < n + 1)
        start_block(block.isNull() ? first_block_chars : std::min(room * 2, largest_block_chars));
    QString::DataPointer &owner = block.data_ptr();
    char16_t *characters = owner.data() + used;
    cp1251_decode(cp1251.data(), n, characters);
    characters[n] = u'\0';
    used += n + 1;
    // The pointer made below does not count itself; without this the block would be freed while
    // texts still use it.
    owner.d->ref();
    return QString(QString::DataPointer(owner.d, characters, n));
}

void RowTextBlocks::forget_bytes_before(const char *end)
{
    for (std::size_t k = 0; k < last_bytes.size(); ++k)
        if (!last_bytes[k].isEmpty() && std::less<const char *>()(last_bytes[k].data(), end)) {
            last_bytes[k] = QByteArrayView();
            last_texts[k] = QString();
        }
}

QString RowTextBlocks::text(QByteArrayView cp1251, int slot)
{
    if (slot < 0 || slot >= slot_count)
        return text(cp1251);
    const std::size_t k = std::size_t(slot);
    if (cp1251.size() == last_bytes[k].size() && !cp1251.isEmpty() && cp1251 == last_bytes[k])
        return last_texts[k];
    last_bytes[k] = cp1251;
    last_texts[k] = text(cp1251);
    return last_texts[k];
}
