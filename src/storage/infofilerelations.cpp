#include "storage/archivestream.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"

#include <algorithm>
#include <utility>
#include <vector>

// The kinship matrix and the folders of the lists in the information file.

namespace {
constexpr int version_sparse_relations = 322;
constexpr int folder_min_bytes = 2;
} // namespace

int read_relations(TOTAL_RELATIONS &relations, int person_count)
{
    const int stored = read_number();
    if (stored < 0) {
        mark_info_stream_damaged(QStringLiteral("отрицательный размер таблицы родства"));
        resize_relation_matrix(relations, 0);
        return 0;
    }
    // The matrix covers the persons list: cells of persons the file does not hold are dropped,
    // so a damaged size never makes a matrix larger than the list.
    const int kept = std::min(stored, std::max(person_count, 0));

    if (info_file_version >= version_sparse_relations) {
        if (qint64(stored) > info_bytes_left()) {
            mark_info_stream_damaged(
                QStringLiteral("размер таблицы родства (%1) больше остатка файла").arg(stored));
            resize_relation_matrix(relations, 0);
            return 0;
        }
        resize_relation_matrix(relations, kept);
        std::vector<int> pairs;
        for (int i = 0; i < stored && info_stream_intact(); ++i) {
            read_int_list(pairs);
            if (i >= kept)
                continue;
            // A row's pairs are sorted once: set one by one, a row listed highest column first
            // (a damaged file) would shift the whole row for every pair.
            std::vector<std::pair<int, int>> cells;
            cells.reserve(pairs.size() / 2);
            for (std::size_t p = 0; p + 1 < pairs.size(); p += 2)
                cells.emplace_back(pairs[p], pairs[p + 1]);
            set_relation_row(relations, i, std::move(cells));
        }
        return kept;
    }

    if (qint64(stored) * stored > info_bytes_left()) {
        mark_info_stream_damaged(
            QStringLiteral("размер таблицы родства (%1) больше остатка файла").arg(stored));
        resize_relation_matrix(relations, 0);
        return 0;
    }
    resize_relation_matrix(relations, kept);
    for (int i = 0; i < stored; ++i)
        for (int j = 0; j < stored; ++j) {
            const int value = read_number();
            if (i < kept && j < kept)
                set_relation_cell(relations, i, j, value);
        }
    return kept;
}

void write_relations(const TOTAL_RELATIONS &relations)
{
    const int n = int(relations.rows.size());
    write_number(n);
    std::vector<int> pairs;
    for (const VIC2_RELATION &row : relations.rows) {
        pairs.clear();
        for (const auto &[column, code] : row.cells.kept()) {
            pairs.push_back(column);
            pairs.push_back(code);
        }
        write_int_list(pairs);
    }
}

int read_folders(VIC2_BASE &archive)
{
    int total = 0;
    for (VECTOR_FOLDER_V3 &set : archive.folders) {
        clear_folders(set);
        const int n = read_item_count(folder_min_bytes);
        set.folders.reserve(n);
        for (int i = 0; i < n; ++i) {
            FOLDER_V3 folder;
            read_text(folder.name);
            read_int_list(folder.items);
            set.folders.append(folder);
        }
        set.count = folder_vector_size(set);
        total += set.count;
    }
    return total;
}

void write_folders(const VIC2_BASE &archive)
{
    for (const VECTOR_FOLDER_V3 &set : archive.folders) {
        write_number(int(set.folders.size()));
        for (const FOLDER_V3 &folder : set.folders) {
            write_text(folder.name);
            write_int_list(folder.items);
        }
    }
}
