#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "model/inexactdate.h"
#include "model/listbox.h"
#include "model/textlines.h"

// The number of list slots: 21, replaced for the run by the count an information file stores.
extern int list_count;

// The rows one row references in one list, in their stored order.
struct VIC2_REFERENCE
{
    std::vector<int> ids;
    int cached_count = 0; // number of ids as last counted

    void clear();
    int append(int id); // no duplicate check; returns the new count
    // A position outside the ids shows internal error 7 and gives false.
    bool check_position(int pos);
    int at(int pos); // 0 for a bad position
    void set_at(int pos, int id); // nothing for a bad position
    int remove_at(int pos); // returns the new count; 0 for a bad position
    int find(int id); // position of the first occurrence, -1 absent
    int count(); // also refreshes cached_count

    bool operator==(const VIC2_REFERENCE &) const = default;
};

// A point on a map (a row of list 17) marking a row of another list.
struct MAP_POINT
{
    int list = 0;
    int row = 0;
    std::array<int, 5> values{}; // stored with the point; nothing here reads them

    void clear();

    bool operator==(const MAP_POINT &) const = default;
};

// A named group reference. Kept and carried, never filled.
struct GROUP_REF
{
    QString name;
    LIST_BOX members;
    int number = -1;

    void clear();

    bool operator==(const GROUP_REF &) const = default;
};

// Row status values.
constexpr int row_status_ordinary = 0;
constexpr int row_status_special = 2;
constexpr int row_status_optional = 5;

// Kinds of a connected file's stored path.
constexpr int path_kind_in_album = 0; // relative to the Album folder
constexpr int path_kind_absolute = 1;
constexpr int path_kind_other_removable = 2; // absolute, on a removable drive other than the Album's
constexpr int path_kind_in_album_parent = 3; // relative to the Album's parent folder

// One row of a list.
struct VIC2_ELEMENT
{
    QList<VIC2_REFERENCE> references; // entry k: the rows of list k this row references
    QList<GROUP_REF> group_refs;
    QList<GROUP_REF> spare_group_refs; // kept empty, not stored
    QString file_path; // source lists: stored path of the connected file
    QString small_photo_name; // photo rows: "<number>.SPH" in the small-photo folder
    QString reserved_text;
    int main_photo = -1; // >= 0 a row of list 1; -1 no photo; -k the placeholder of list k
    int path_kind = path_kind_in_album;
    int coded = 0; // the connected file is a coded image
    VIC2_DATE first_date;
    VIC2_DATE second_date;
    QList<VIC2_DATE> dates; // date numbers 2 and up
    std::vector<int> pages; // multi-page photos: [0] the page count, pages are the list-1 references
    QString title;
    int group_ref_marker = 0;
    int row_kind = 0; // list 7: sex (0 not given, 1, 2); other lists: the row's list slot
    int illustration_only = 0;
    int document_copy = 0;
    int status = row_status_ordinary;
    int secret = 0;
    // View flags, set by the recount of visible rows.
    int status_passes = 1;
    int shown = 1;
    int secret_passes = 0;
    int not_illustration = 1;
    int has_map_points = 0;
    int external_player = 0; // video and sound: open with the associated program
    QList<MAP_POINT> map_points;
    VIC2_COMMENT comment;
    VIC2_ADDRESS address;

    VIC2_ELEMENT(); // list_count empty references, then cleared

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

    bool operator==(const VIC2_ELEMENT &) const = default;

private:
    bool has_date(int n) const;
    VIC2_REFERENCE *reference_of(int list);
};
