#include "model/archivememory.h"

#include <cstdint>

namespace {
// The header Qt puts before the characters of a text (its reference count, flags and room).
constexpr std::size_t text_header_bytes = 16;

std::size_t lines_memory_bytes(const QList<QString> &lines)
{
    std::size_t bytes
        = lines.isEmpty() ? 0 : text_header_bytes + std::size_t(lines.capacity()) * sizeof(QString);
    for (const QString &line : lines)
        bytes += text_memory_bytes(line);
    return bytes;
}

std::size_t date_memory_bytes(const VIC2_DATE &date)
{
    return date.name.isEmpty() ? 0 : sizeof(QString) + text_memory_bytes(date.name.text());
}

std::size_t side_memory_bytes(const ROW_SIDE &side)
{
    std::size_t bytes = sizeof(ROW_SIDE);
    for (const GROUP_REF_LIST *groups : {&side.group_refs, &side.spare_group_refs}) {
        const QList<GROUP_REF> &records = groups->records();
        if (!records.isEmpty())
            bytes += text_header_bytes + std::size_t(records.capacity()) * sizeof(GROUP_REF);
        for (const GROUP_REF &group : records)
            bytes += text_memory_bytes(group.name)
                + (group.members.list_numbers.capacity() + group.members.row_indexes.capacity())
                    * sizeof(int);
    }
    bytes += text_memory_bytes(side.reserved_text);
    if (!side.dates.isEmpty())
        bytes += text_header_bytes + std::size_t(side.dates.capacity()) * sizeof(VIC2_DATE);
    for (const VIC2_DATE &date : side.dates)
        bytes += date_memory_bytes(date);
    bytes += side.pages.capacity() * sizeof(int);
    if (!side.map_points.isEmpty())
        bytes += text_header_bytes + std::size_t(side.map_points.capacity()) * sizeof(MAP_POINT);
    bytes += lines_memory_bytes(side.address.lines);
    return bytes;
}
} // namespace

std::size_t text_memory_bytes(const QString &text)
{
    // An empty text has no characters of its own; a text shared between records is counted
    // with each. The reader decodes the rows' texts into blocks they share: a share of a block
    // that holds other texts too is its characters and their ending zero.
    if (text.isEmpty())
        return 0;
    const QString::DataPointer &d = text.data_ptr();
    if (!text.isDetached() && (d.freeSpaceAtBegin() > 0 || d.freeSpaceAtEnd() > 0))
        return (std::size_t(text.size()) + 1) * sizeof(char16_t);
    return text_header_bytes + (std::size_t(text.capacity()) + 1) * sizeof(char16_t);
}

std::size_t row_memory_bytes(const VIC2_ELEMENT &row)
{
    std::size_t bytes = sizeof(VIC2_ELEMENT);
    bytes += text_memory_bytes(row.file_path) + text_memory_bytes(row.small_photo_name)
        + text_memory_bytes(row.title);
    bytes += date_memory_bytes(row.first_date) + date_memory_bytes(row.second_date);
    bytes += lines_memory_bytes(row.comment.lines);
    bool first = true;
    row.references.for_each_kept([&bytes, &first](int, const VIC2_REFERENCE &reference) {
        // The first list's references live in the row; every further one in a record of its own.
        if (!first)
            bytes += sizeof(VIC2_REFERENCE) + sizeof(void *) + sizeof(std::int16_t);
        first = false;
        bytes += reference.ids.capacity() * sizeof(int);
    });
    if (const ROW_SIDE *side = row.side())
        bytes += side_memory_bytes(*side);
    return bytes;
}

std::size_t archive_memory_bytes(const VIC2_BASE &archive)
{
    std::size_t bytes = sizeof(VIC2_BASE);
    for (const VIC2_OBJECT &list : archive.lists) {
        bytes += sizeof(VIC2_OBJECT) + text_memory_bytes(list.name);
        bytes += std::size_t(list.rows.capacity() - list.rows.size()) * sizeof(VIC2_ELEMENT);
        for (const VIC2_ELEMENT &row : list.rows)
            bytes += row_memory_bytes(row);
    }
    bytes += relation_matrix_bytes(archive.relations);
    for (const VECTOR_FOLDER_V3 &set : archive.folders)
        for (const FOLDER_V3 &folder : set.folders)
            bytes
                += sizeof(FOLDER_V3) + text_memory_bytes(folder.name) + folder.items.capacity() * sizeof(int);
    return bytes;
}
