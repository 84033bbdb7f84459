#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

// The kinship matrix over the persons list (list 7): cell (i, j) holds a relation code whose
// kind k says that person j is the k of person i; 0 no relation.
//
// A code packs decimal fields: kind + 100 * second_kind + 10000 * digit_a + 100000 * digit_b
// + 1000000 * digit_c + 10000000 * flags (seven bits). Only kind and second_kind have a meaning;
// the rest is carried.

struct VIC2_RELATION
{
    std::vector<int> cells;

    bool operator==(const VIC2_RELATION &) const = default;
};

struct TOTAL_RELATIONS
{
    QList<VIC2_RELATION> rows;
    int count = 0; // the size the matrix is meant to have; kept equal to rows.size()

    void clear() { *this = TOTAL_RELATIONS(); }

    bool operator==(const TOTAL_RELATIONS &) const = default;
};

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
void set_relation_pair(TOTAL_RELATIONS &matrix, int i, int j, int sex_of_i, int code);
int relation_cell(const TOTAL_RELATIONS &matrix, int i, int j);
int decode_relation_cell(const TOTAL_RELATIONS &matrix, int i, int j, int &kind, int &second_kind);
int resize_relation_matrix(TOTAL_RELATIONS &matrix, int n);
void relation_add_person(TOTAL_RELATIONS &matrix);
void relation_delete_row(TOTAL_RELATIONS &matrix, int k);
int relation_count_refresh(TOTAL_RELATIONS &matrix);
