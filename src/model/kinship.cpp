/*
 * Keeps the kinship between people in a square matrix, where cell (i, j) tells what person j is to
 * person i. Each cell is one decimal number that packs a kind, a second kind, three digits and
 * seven flags; relation_encode and relation_decode convert it. Rows are sparse: they hold a column
 * count and the non-zero cells, sorted by column. Setting a pair also fills the mirrored cell
 * through the table of inverse kinds. The setters need matrix.count to equal the number of rows,
 * which the functions that add, delete or resize restore.
 */
#include "model/kinship.h"

#include <algorithm>
#include <cstddef>
#include <utility>

// Kinship kinds in their numbering; the names are what the relation messages print.
const std::array<QString, kinship_kind_count> kinship_kind_names = {
    QStringLiteral("Не установлено"),
    QStringLiteral("сын"),
    QStringLiteral("дочь"),
    QStringLiteral("отец"),
    QStringLiteral("мать"),
    QStringLiteral("брат"),
    QStringLiteral("сестра"),
    QStringLiteral("внук"),
    QStringLiteral("внучка"),
    QStringLiteral("дедушка"),
    QStringLiteral("бабушка"),
    QStringLiteral("муж"),
    QStringLiteral("жена"),
    QStringLiteral("свёкор"),
    QStringLiteral("свекровь"),
    QStringLiteral("тесть"),
    QStringLiteral("теща"),
    QStringLiteral("дядя"),
    QStringLiteral("тетя"),
    QStringLiteral("зять"),
    QStringLiteral("невестка"),
    QStringLiteral("двоюродный брат"),
    QStringLiteral("двоюродная сестра"),
    QStringLiteral("племянник"),
    QStringLiteral("племянница"),
    QStringLiteral("брат мужа"),
    QStringLiteral("сестра мужа"),
    QStringLiteral("брат жены"),
    QStringLiteral("сестра жены"),
    QStringLiteral("двоюродный брат мужа"),
    QStringLiteral("двоюродный брат жены"),
    QStringLiteral("двоюродная сестра мужа"),
    QStringLiteral("двоюродная сестра жены"),
    QStringLiteral("бывший муж"),
    QStringLiteral("бывшая жена"),
    QStringLiteral("приемный отец"),
    QStringLiteral("приемная мать"),
    QStringLiteral("приемный сын"),
    QStringLiteral("приемная дочь"),
    QStringLiteral("брат    (1/2) - по матери"),
    QStringLiteral("сестра  (1/2) - по матери"),
    QStringLiteral("брат    (1/2) - по отцу"),
    QStringLiteral("сестра  (1/2) - по отцу"),
    QStringLiteral("сводный брат"),
    QStringLiteral("сводная сестра"),
    QStringLiteral("правнук"),
    QStringLiteral("правнучка"),
    QStringLiteral("прадедушка"),
    QStringLiteral("прабабушка"),
    QStringLiteral("дальнее родство"),
    QStringLiteral("жена брата"),
    QStringLiteral("муж сестры"),
    QStringLiteral("жена двоюродного брата"),
    QStringLiteral("муж двоюродной сестры"),
    QStringLiteral("крестный отец"),
    QStringLiteral("крестная мать"),
    QStringLiteral("крестный сын"),
    QStringLiteral("крестная дочь"),
    QStringLiteral("Особые отношения"),
    QStringLiteral("Бывший тесть"),
    QStringLiteral("Бывшая тёща"),
    QStringLiteral("Бывший свёкр"),
    QStringLiteral("Бывшая свекровь"),
};

namespace {

// Inverse kinds: cell (j, i) gets column 0 when person i is a man, column 1 when a woman.
// Kinds above 58 have no inverse.
constexpr int inverse_kinds[59][2] = {
    {0, 0}, // 0 "Не установлено"
    {3, 4}, // 1 "сын"
    {3, 4}, // 2 "дочь"
    {1, 2}, // 3 "отец"
    {1, 2}, // 4 "мать"
    {5, 6}, // 5 "брат"
    {5, 6}, // 6 "сестра"
    {9, 10}, // 7 "внук"
    {9, 10}, // 8 "внучка"
    {7, 8}, // 9 "дедушка"
    {7, 8}, // 10 "бабушка"
    {0, 12}, // 11 "муж"
    {11, 0}, // 12 "жена"
    {0, 20}, // 13 "свёкор"
    {0, 20}, // 14 "свекровь"
    {19, 0}, // 15 "тесть"
    {19, 0}, // 16 "теща"
    {23, 24}, // 17 "дядя"
    {23, 24}, // 18 "тетя"
    {15, 16}, // 19 "зять"
    {13, 14}, // 20 "невестка"
    {21, 22}, // 21 "двоюродный брат"
    {21, 22}, // 22 "двоюродная сестра"
    {17, 18}, // 23 "племянник"
    {17, 18}, // 24 "племянница"
    {0, 50}, // 25 "брат мужа"
    {0, 50}, // 26 "сестра мужа"
    {51, 0}, // 27 "брат жены"
    {51, 0}, // 28 "сестра жены"
    {0, 52}, // 29 "двоюродный брат мужа"
    {53, 0}, // 30 "двоюродный брат жены"
    {0, 52}, // 31 "двоюродная сестра мужа"
    {53, 0}, // 32 "двоюродная сестра жены"
    {0, 34}, // 33 "бывший муж"
    {33, 0}, // 34 "бывшая жена"
    {37, 38}, // 35 "приемный отец"
    {37, 38}, // 36 "приемная мать"
    {35, 36}, // 37 "приемный сын"
    {35, 36}, // 38 "приемная дочь"
    {39, 40}, // 39 "брат    (1/2) - по матери"
    {39, 40}, // 40 "сестра  (1/2) - по матери"
    {41, 42}, // 41 "брат    (1/2) - по отцу"
    {41, 42}, // 42 "сестра  (1/2) - по отцу"
    {43, 44}, // 43 "сводный брат"
    {43, 44}, // 44 "сводная сестра"
    {47, 48}, // 45 "правнук"
    {47, 48}, // 46 "правнучка"
    {45, 46}, // 47 "прадедушка"
    {45, 46}, // 48 "прабабушка"
    {49, 49}, // 49 "дальнее родство"
    {25, 26}, // 50 "жена брата"
    {27, 28}, // 51 "муж сестры"
    {29, 31}, // 52 "жена двоюродного брата"
    {30, 32}, // 53 "муж двоюродной сестры"
    {56, 57}, // 54 "крестный отец"
    {56, 57}, // 55 "крестная мать"
    {54, 55}, // 56 "крестный сын"
    {54, 55}, // 57 "крестная дочь"
    {58, 58}, // 58 "Особые отношения"
};

// The weights fix the decimal places of a code: the kind takes the lowest two digits, the second
// kind the next two, then come three single digits and the flags. The largest code, 1279999999,
// still fits an int.
constexpr int weight_second_kind = 100;
constexpr int weight_digit_a = 10000;
constexpr int weight_digit_b = 100000;
constexpr int weight_digit_c = 1000000;
constexpr int weight_flags = 10000000;

int field_in_range(int value, int highest)
{
    return std::clamp(value, 0, highest);
}

bool cell_exists(const TOTAL_RELATIONS &matrix, int i, int j)
{
    // The width is taken from the row itself, so a row shorter than the others is not read past
    // its end.
    return i >= 0 && j >= 0 && i < matrix.rows.size() && std::size_t(j) < matrix.rows[i].cells.size();
}

// Ordering for the binary searches, which work only while the pairs stay sorted by column.
bool column_before(const std::pair<int, int> &cell, int column)
{
    return cell.first < column;
}

} // namespace

// ---- RELATION_CELLS

int RELATION_CELLS::get(std::size_t column) const
{
    // A column outside the row reads as 0, the same as an empty cell.
    if (column >= size())
        return 0;
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), int(column), column_before);
    return found != pairs.end() && found->first == int(column) ? found->second : 0;
}

// Keeps two rules that the other methods rely on: pairs stay sorted by column, and no pair holds
// code 0. Writing 0 therefore removes the pair, and a new one goes in at the place the search
// found.
void RELATION_CELLS::set(std::size_t column, int code)
{
    if (column >= size())
        return;
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), int(column), column_before);
    const bool kept = found != pairs.end() && found->first == int(column);
    if (code == 0) {
        if (kept)
            pairs.erase(found);
    } else if (kept) {
        found->second = code;
    } else {
        pairs.insert(found, {int(column), code});
    }
}

void RELATION_CELLS::assign(std::size_t n, int value)
{
    // Clearing alone would keep the old storage; a row filled with 0 needs no pairs at all, just
    // its column count.
    pairs.clear();
    pairs.shrink_to_fit();
    column_count = int(n);
    if (value != 0) {
        pairs.reserve(n);
        for (std::size_t j = 0; j < n; ++j)
            pairs.emplace_back(int(j), value);
    }
}

// Shrinking must drop the pairs behind the new end, or they would come back when the row grows
// again. Growing changes just the count, since missing pairs read as 0.
void RELATION_CELLS::resize(std::size_t n)
{
    if (n < size()) {
        const auto cut = std::lower_bound(pairs.begin(), pairs.end(), int(n), column_before);
        pairs.erase(cut, pairs.end());
    }
    column_count = int(n);
}

void RELATION_CELLS::push_back(int code)
{
    ++column_count;
    // The new column is the highest one, so adding at the end keeps the order.
    if (code != 0)
        pairs.emplace_back(column_count - 1, code);
}

void RELATION_CELLS::pop_back()
{
    // Shrinking through resize also removes the pair of the last column, if it has one.
    if (column_count > 0)
        resize(std::size_t(column_count - 1));
}

// Removes the column's own pair and moves the later ones down by one: pairs in columns 2, 5 and 7
// become 2 and 6 when column 5 goes.
void RELATION_CELLS::erase_column(std::size_t column)
{
    if (column >= size())
        return;
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), int(column), column_before);
    auto after = found;
    if (after != pairs.end() && after->first == int(column))
        after = pairs.erase(after);
    for (; after != pairs.end(); ++after)
        --after->first;
    --column_count;
}

// Replaces the whole content but not the width, so the column count must be set beforehand; pairs
// outside it are dropped. If the last pair of a column has code 0, the cell ends up empty even
// when an earlier pair had a kind.
void RELATION_CELLS::assign_pairs(std::vector<std::pair<int, int>> cells)
{
    // A stable sort keeps the pairs of one column in their order: the last one is the cell's.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    pairs.clear();
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const auto &[column, code] = cells[k];
        const bool last_of_column = k + 1 == cells.size() || cells[k + 1].first != column;
        if (last_of_column && column >= 0 && column < column_count && code != 0)
            pairs.push_back(cells[k]);
    }
}

std::size_t relation_matrix_bytes(const TOTAL_RELATIONS &matrix)
{
    std::size_t bytes = sizeof(matrix) + std::size_t(matrix.rows.capacity()) * sizeof(VIC2_RELATION);
    // The cells object itself already lies within the size of its row, so it is taken off here to
    // avoid counting it twice.
    for (const VIC2_RELATION &row : matrix.rows)
        bytes += row.cells.memory_bytes() - sizeof(row.cells);
    return bytes;
}

bool relation_kind_is_unique(int code)
{
    // Covers father, mother, husband, wife and the parents of a spouse. The whole number is
    // compared, so a packed code must be decoded first: 1203 is not recognised as kind 3.
    switch (code) {
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        return true;
    default:
        return false;
    }
}

int relation_encode(int kind, const RELATION_FIELDS &fields)
{
    // Each field is held to its own decimal range so that one field can never spill into the
    // next (or past the int range).
    int flag_bits = 0;
    for (int bit = 0; bit < 7; ++bit) {
        if (fields.flags[bit] != 0)
            flag_bits |= 1 << bit;
    }
    // Kind 3 with second kind 12 and digit_a 5 gives 3 + 1200 + 50000 = 51203. Flags 0 and 2 make
    // the bits 5 and add 50000000.
    return field_in_range(kind, 99) + weight_second_kind * field_in_range(fields.second_kind, 99)
        + weight_digit_a * field_in_range(fields.digit_a, 9)
        + weight_digit_b * field_in_range(fields.digit_b, 9)
        + weight_digit_c * field_in_range(fields.digit_c, 9) + weight_flags * flag_bits;
}

// Short form for two kinds alone; the digits and flags keep their defaults.
int relation_encode(int kind, int second_kind)
{
    RELATION_FIELDS fields;
    fields.second_kind = second_kind;
    return relation_encode(kind, fields);
}

// Takes a code apart and tells its form: 0 for no relation, 1 for a plain kind, 2 for a packed
// code without flags, 3 for one with flags. The outputs are reset first, so nothing from an
// earlier call remains.
int relation_decode(int code, int &kind, RELATION_FIELDS &fields)
{
    fields = RELATION_FIELDS();
    kind = 0;
    if (code <= 0)
        return 0;
    if (code < 100) {
        kind = code;
        return 1;
    }
    const int flag_bits = code / weight_flags;
    const int rest = code % weight_flags;
    bool any_flag = false;
    for (int bit = 0; bit < 7; ++bit) {
        // A flag counts as set when it is not 0; relation_encode tests it the same way, so a
        // decoded code can be packed again.
        fields.flags[bit] = flag_bits & (1 << bit);
        any_flag = any_flag || fields.flags[bit] != 0;
    }
    fields.digit_c = rest / weight_digit_c;
    fields.digit_b = (rest % weight_digit_c) / weight_digit_b;
    fields.digit_a = (rest % weight_digit_b) / weight_digit_a;
    // For 51203 the remainder 1203 gives second kind 12, and the line below gives kind 3.
    fields.second_kind = (rest % weight_digit_a) / weight_second_kind;
    kind = rest % weight_second_kind;
    return any_flag ? 3 : 2;
}

int relation_decode(int code, int &kind, int &second_kind)
{
    RELATION_FIELDS fields;
    const int result = relation_decode(code, kind, fields);
    second_kind = fields.second_kind;
    return result;
}

// The sex is that of person i, 1 for a man and 2 for a woman. If j is the son (1) of a woman, she
// is his mother (4). Pairs without an entry, such as a husband (11) of a man, give 0.
int relation_inverse_kind(int sex, int kind)
{
    // Both values index the table, so anything outside it has to be refused here.
    if ((sex != 1 && sex != 2) || kind <= 0 || kind > 58)
        return 0;
    return inverse_kinds[kind][sex - 1];
}

// Turns both kinds round with the same sex and drops the digits and flags: for a man, 1201 becomes
// 1103. A code of 0 or less gives 0.
int relation_inverse_code(int sex, int code)
{
    int kind = 0;
    int second_kind = 0;
    relation_decode(code, kind, second_kind);
    return relation_encode(relation_inverse_kind(sex, kind), relation_inverse_kind(sex, second_kind));
}

void set_relation_cell(TOTAL_RELATIONS &matrix, int i, int j, int code)
{
    // A write is silently ignored while the count and the rows disagree, so code that changes the
    // rows directly must call relation_count_refresh first.
    if (matrix.rows.size() != matrix.count || !cell_exists(matrix, i, j))
        return;
    matrix.rows[i].cells.set(std::size_t(j), code < 0 ? 0 : code);
}

// Replaces one row only; the mirrored cells in the other rows stay as they are and must be set
// separately.
void set_relation_row(TOTAL_RELATIONS &matrix, int i, std::vector<std::pair<int, int>> cells)
{
    if (matrix.rows.size() != matrix.count || i < 0 || i >= matrix.rows.size())
        return;
    // Negative codes become 0, which assign_pairs then leaves out as empty cells.
    for (auto &cell : cells)
        cell.second = std::max(cell.second, 0);
    matrix.rows[i].cells.assign_pairs(std::move(cells));
}

// Cell (i, j) keeps the full code, while (j, i) gets the inverse kinds alone. Where no inverse
// exists the mirrored cell is cleared, so an old value there does not survive.
void set_relation_pair(TOTAL_RELATIONS &matrix, int i, int j, int sex_of_i, int code)
{
    set_relation_cell(matrix, i, j, code);
    set_relation_cell(matrix, j, i, relation_inverse_code(sex_of_i, code));
}

int relation_cell(const TOTAL_RELATIONS &matrix, int i, int j)
{
    // Reading needs just an existing cell and, unlike writing, not a matching count.
    return cell_exists(matrix, i, j) ? matrix.rows[i].cells.get(std::size_t(j)) : 0;
}

int decode_relation_cell(const TOTAL_RELATIONS &matrix, int i, int j, int &kind, int &second_kind)
{
    relation_decode(relation_cell(matrix, i, j), kind, second_kind);
    return kind;
}

// Starts the matrix afresh with n empty rows of n cells; earlier relations are lost. A negative n
// counts as 0, and the size really used is returned.
int resize_relation_matrix(TOTAL_RELATIONS &matrix, int n)
{
    matrix.clear();
    if (n < 0)
        n = 0;
    VIC2_RELATION row;
    row.cells.assign(std::size_t(n), 0);
    matrix.rows.fill(row, n);
    matrix.count = n;
    return n;
}

void relation_add_person(TOTAL_RELATIONS &matrix)
{
    // The old rows get their new column before the new row is added, so the matrix stays square.
    for (VIC2_RELATION &row : matrix.rows)
        row.cells.push_back(0);
    VIC2_RELATION row;
    // The new row is not yet in the list, hence the + 1: with 3 people it gets 4 cells.
    row.cells.assign(std::size_t(matrix.rows.size() + 1), 0);
    matrix.rows.append(row);
    matrix.count = int(matrix.rows.size());
}

// Removes person k as a row and as a column. The people behind k move down by one, so indexes kept
// elsewhere must be adjusted.
void relation_delete_row(TOTAL_RELATIONS &matrix, int k)
{
    if (k < 0 || k >= matrix.count || k >= matrix.rows.size())
        return;
    for (VIC2_RELATION &row : matrix.rows)
        row.cells.erase_column(std::size_t(k));
    matrix.rows.removeAt(k);
    matrix.count = int(matrix.rows.size());
}

// Brings the count back in step after the rows were changed directly; until then the setters
// ignore their calls.
int relation_count_refresh(TOTAL_RELATIONS &matrix)
{
    matrix.count = int(matrix.rows.size());
    return matrix.count;
}
