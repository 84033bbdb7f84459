#pragma once

#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// The kinship matrix over the persons list (list 7): cell (i, j) holds a relation code whose
// kind k says that person j is the k of person i; 0 no relation.
//
// A code packs decimal fields: kind + 100 * second_kind + 10000 * digit_a + 100000 * digit_b
// + 1000000 * digit_c + 10000000 * flags (seven bits). Only kind and second_kind have a meaning;
// the rest is carried.

// One row of the matrix: its cells (i, 0) .. (i, size - 1). Only the cells that hold a relation
// are kept, as (column, code) pairs in column order; every other cell reads as 0. A persons
// list of thousands with a few relations so costs a few bytes a person, not persons x persons.
class RELATION_CELLS
{
public:
    // One cell to change in place: cells[j] = code; reads as its code.
    class CELL
    {
    public:
        CELL(RELATION_CELLS &owner, std::size_t column)
            : owner(owner)
            , column(column)
        {
        }
        CELL &operator=(int code)
        {
            owner.set(column, code);
            return *this;
        }
        CELL &operator=(const CELL &other) { return *this = int(other); }
        operator int() const { return owner.get(column); }

    private:
        RELATION_CELLS &owner;
        std::size_t column;
    };

    std::size_t size() const { return std::size_t(column_count); }
    bool empty() const { return column_count == 0; }
    int get(std::size_t column) const; // 0 outside the row too
    void set(std::size_t column, int code); // nothing outside the row
    int operator[](std::size_t column) const { return get(column); }
    CELL operator[](std::size_t column) { return CELL(*this, column); }
    int at(std::size_t column) const { return get(column); }

    // n cells, all holding value (0 keeps nothing).
    void assign(std::size_t n, int value);
    void resize(std::size_t n); // new cells read 0; cells beyond n go
    void push_back(int code); // one more cell at the end
    void pop_back();
    void erase_column(std::size_t column); // the cells after it move one to the left
    // The row's cells from (column, code) pairs in any order, sorted once: as if each were set
    // in turn (a later pair of a column wins, code 0 clears it), without shifting the row for
    // every pair that comes before the ones already there. Pairs outside the row are dropped.
    void assign_pairs(std::vector<std::pair<int, int>> cells);
    void clear() { assign(0, 0); }

    // The cells that hold a relation, in column order.
    const std::vector<std::pair<int, int>> &kept() const { return pairs; }
    // The bytes these cells take.
    std::size_t memory_bytes() const { return sizeof(*this) + pairs.capacity() * sizeof(pairs[0]); }

    bool operator==(const RELATION_CELLS &) const = default;

private:
    std::vector<std::pair<int, int>> pairs; // (column, code), code not 0
    int column_count = 0;
};

struct VIC2_RELATION
{
    RELATION_CELLS cells;

    bool operator==(const VIC2_RELATION &) const = default;
};

struct TOTAL_RELATIONS
{
    QList<VIC2_RELATION> rows;
    int count = 0; // the size the matrix is meant to have; kept equal to rows.size()

    void clear() { *this = TOTAL_RELATIONS(); }

    bool operator==(const TOTAL_RELATIONS &) const = default;
};

// The bytes the matrix takes in memory.
std::size_t relation_matrix_bytes(const TOTAL_RELATIONS &matrix);

constexpr int kinship_kind_count = 63;
extern const std::array<QString, kinship_kind_count> kinship_kind_names;

// Kinds a person can have at most once: отец, мать, муж, жена, свёкор, свекровь, тесть, теща.
bool relation_kind_is_unique(int code);

// The fields of a code beside its kind.
struct RELATION_FIELDS
{
    int second_kind = 0;
    int digit_a = 0;
    int digit_b = 0;
    int digit_c = 0;
    std::array<int, 7> flags{}; // flag i is reported as its bit value (1 << i) when set, else 0

    bool operator==(const RELATION_FIELDS &) const = default;
};

int relation_encode(int kind, const RELATION_FIELDS &fields);
int relation_encode(int kind, int second_kind);
// Result: 0 no relation (code 0 or below), 1 a plain kind (below 100), 2 packed without flags,
// 3 packed with flags.
int relation_decode(int code, int &kind, RELATION_FIELDS &fields);
int relation_decode(int code, int &kind, int &second_kind);

// The kind cell (j, i) gets when cell (i, j) is set to kind; sex is that of person i
// (1 male, 2 female). 0 when the kind has no inverse for that sex.
int relation_inverse_kind(int sex, int kind);
// Kind and second kind inverted; the digits and flags are dropped.
int relation_inverse_code(int sex, int code);

void set_relation_cell(TOTAL_RELATIONS &matrix, int i, int j, int code);
// Row i's cells from (column, code) pairs in any order, as set_relation_cell would set each in
// turn over an empty row; nothing when the row is not in the matrix.
void set_relation_row(TOTAL_RELATIONS &matrix, int i, std::vector<std::pair<int, int>> cells);
void set_relation_pair(TOTAL_RELATIONS &matrix, int i, int j, int sex_of_i, int code);
int relation_cell(const TOTAL_RELATIONS &matrix, int i, int j);
int decode_relation_cell(const TOTAL_RELATIONS &matrix, int i, int j, int &kind, int &second_kind);
int resize_relation_matrix(TOTAL_RELATIONS &matrix, int n);
void relation_add_person(TOTAL_RELATIONS &matrix);
void relation_delete_row(TOTAL_RELATIONS &matrix, int k);
int relation_count_refresh(TOTAL_RELATIONS &matrix);
