#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "model/inexactdate.h"
#include "model/rowreferences.h"
#include "model/rowside.h"
#include "model/textlines.h"

// The number of list slots: 21, replaced for the run by the count an information file stores.
extern int list_count;

// Row status values.
constexpr int row_status_ordinary = 0;
constexpr int row_status_special = 2;
constexpr int row_status_optional = 5;

// Kinds of a connected file's stored path.
constexpr int path_kind_in_album = 0; // relative to the Album folder
constexpr int path_kind_absolute = 1;
constexpr int path_kind_other_removable = 2; // absolute, on a removable drive other than the Album's
constexpr int path_kind_in_album_parent = 3; // relative to the Album's parent folder

// The fields of a row that every row has (the rest lives in its side record, rowside.h). The
// small numbers share words: a row's size decides how much memory an archive of many
// thousands of photos takes.
struct VIC2_ELEMENT_FIELDS
{
    VIC2_ELEMENT_FIELDS() = default;
    explicit VIC2_ELEMENT_FIELDS(int slot_count)
        : references(slot_count)
    {
    }

    ROW_REFERENCES references; // entry k: the rows of list k this row references
    QString file_path; // source lists: stored path of the connected file
    QString small_photo_name; // photo rows: "<number>.SPH" in the small-photo folder
    QString title;
    VIC2_DATE first_date;
    VIC2_DATE second_date;
    VIC2_COMMENT comment;
    int main_photo = -1; // >= 0 a row of list 1; -1 no photo; -k the placeholder of list k
    int path_kind : 8 = path_kind_in_album;
    int coded : 4 = 0; // the connected file is a coded image
    int illustration_only : 4 = 0;
    int row_kind : 16 = 0; // list 7: sex (0 not given, 1, 2); other lists: the row's list slot
    int group_ref_marker : 16 = 0;
    int document_copy : 4 = 0;
    int secret : 4 = 0;
    int status : 8 = row_status_ordinary;
    // View flags, set by the recount of visible rows.
    int status_passes : 4 = 1;
    int shown : 4 = 1;
    int secret_passes : 4 = 0;
    int not_illustration : 4 = 1;
    int has_map_points : 4 = 0;
    int external_player : 4 = 0; // video and sound: open with the associated program

    bool operator==(const VIC2_ELEMENT_FIELDS &) const = default;
};

// The ranges of the packed numbers: the information-file reader keeps what it reads within them
// (values outside are never written by the program).
constexpr int row_flag_field_min = -8;
constexpr int row_flag_field_max = 7; // coded, illustration_only, document_copy, secret, view flags
constexpr int row_byte_field_min = -128;
constexpr int row_byte_field_max = 127; // path_kind, status
constexpr int row_word_field_min = -32768;
constexpr int row_word_field_max = 32767; // row_kind, group_ref_marker

// One row of a list.
struct VIC2_ELEMENT : VIC2_ELEMENT_FIELDS
{
    // The side record's fields, under their names; they share one pointer (rowside.h).
    union {
        ROW_SIDE_PLACE side_record{nullptr};
        ROW_GROUP_REFS group_refs;
        ROW_SPARE_GROUP_REFS spare_group_refs; // kept empty, not stored
        ROW_SIDE_TEXT reserved_text;
        ROW_DATES dates; // date numbers 2 and up
        ROW_PAGES pages; // multi-page photos: [0] the page count, pages are the list-1 references
        ROW_MAP_POINTS map_points;
        ROW_ADDRESS address;
    };

    VIC2_ELEMENT(); // list_count empty references, then cleared
    VIC2_ELEMENT(const VIC2_ELEMENT &other);
    VIC2_ELEMENT(VIC2_ELEMENT &&other) noexcept;
    VIC2_ELEMENT &operator=(const VIC2_ELEMENT &other);
    VIC2_ELEMENT &operator=(VIC2_ELEMENT &&other) noexcept;
    ~VIC2_ELEMENT();

    void clear();
    void clear_references();
    void clear_dates();
    void reset_as(const QString &new_title, int kind);

    int add_reference(int list, int id); // unless present; returns that reference's count
    int find_reference(int list, int id);
    int reference_at(int list, int pos);
    void set_reference_at(int list, int pos, int id);
    int remove_reference_at(int list, int pos);
    int reference_count(int list);
    int total_reference_count();

    void set_main_photo(int value) { main_photo = value; }

    // Date numbers: 0 first_date, 1 second_date, 2 and up the entries of dates.
    VIC2_DATE date_at(int n) const; // a reset date when date n does not exist
    QString date_text(int n, bool undefined_text) const;
    QString date_name(int n) const;

    bool is_multipage() const;
    int normalize_pages();

    // The side record, when the row has one (null: every side field is empty).
    const ROW_SIDE *side() const { return side_record.side; }

    bool operator==(const VIC2_ELEMENT &other) const;

private:
    bool has_date(int n) const;
    VIC2_REFERENCE *reference_of(int list);
};
