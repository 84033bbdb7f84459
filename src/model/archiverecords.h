#pragma once

#include <QByteArray>
#include <QChar>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "model/albumrecords.h"
#include "model/changecount.h"
#include "model/folders.h"
#include "model/kinship.h"
#include "model/rowrecords.h"
#include "model/textlines.h"

// The records of one archive as it lives in memory: the archive, its lists and their rows.
// Everything is held by value; copying a record copies all it owns.

constexpr int list_slot_count = 21; // list slots the program's own tables cover

// Placeholder picture of each list slot, shown for a row whose main photo is -slot.
extern const std::array<QLatin1StringView, list_slot_count> list_placeholder_names;
// The same with the extension "sph": small-photo placeholders by file kind.
extern const std::array<QLatin1StringView, list_slot_count> file_kind_placeholder_names;
// Shown when a thumbnail file is missing.
extern const QLatin1StringView blank_picture_name;

// One list.
struct VIC2_OBJECT
{
    int has_rows = 0;
    QString name;
    QString first_date_name; // default name of the rows' first date; kept by clear
    QString second_date_name; // default name of the rows' second date; kept by clear
    std::array<int, 2> reserved_values{};
    int is_empty = 1;
    int current_row = 0; // kept by clear
    int visible_rows = 0;
    QList<VIC2_ELEMENT> rows;
    int cached_row_count = 0;

    void clear();
    int row_count(); // also stored in cached_row_count
    int append_row(const VIC2_ELEMENT &row); // returns the new row count
    void update_flags(); // is_empty and has_rows from cached_row_count

    bool operator==(const VIC2_OBJECT &) const = default;
};

// The reserved texts an archive keeps and stores unchanged.
struct ARCHIVE_RESERVED_TEXTS
{
    std::array<std::array<QString, 9>, 3> groups_of_nine;
    std::array<QString, 7> group_of_seven;

    bool operator==(const ARCHIVE_RESERVED_TEXTS &) const = default;
};

// What recount_view_flags gathers going through the rows: each list's visible rows and the
// archive's row flags. A pass that goes through the rows anyway counts them row by row
// (VIC2_BASE::count_row_view_flags) instead of a pass of its own.
struct VIEW_FLAG_COUNT
{
    std::vector<int> visible_rows; // by list
    int secret_files = 0;
    int secret_subjects = 0;
    int optional_files = 0;
    int optional_subjects = 0;
    int special_files = 0;
    int special_subjects = 0;
};

// One archive.
struct VIC2_BASE
{
    QString name;
    QString info_file_path;
    QString small_photo_dir; // kept by clear
    QString standard_dir; // kept by clear
    QString reserved_text;
    QString document_copy_label; // the archive's own word for "Копия документа"
    QString documents_label; // the archive's own word for "Работы/документы"
    int album_kind = 1;
    QString root_dir; // the Album folder
    QString root_parent_dir; // kept by clear
    QChar root_drive; // kept by clear
    int root_length = 0; // kept by clear
    int version = 350;
    int archive_program_kind = 1;
    int access_check_a = 0; // 0: no access code
    int access_check_b = 0;
    // The salt with which an access code becomes the key of the Album's coded pictures; made
    // once for the Album and stored with it, empty until the Album first needs one.
    QByteArray access_salt;
    std::array<int, 2> reserved_numbers{}; // entries 5 and 6 of the stored settings; kept by clear
    int start_list = 0;
    int reserved_flag = 0;
    // Derived by the scan of row flags.
    int secret_row_groups = 0; // kept by clear
    int secret_file_rows = 0;
    int secret_subject_rows = 0;
    int optional_file_rows = 0;
    int optional_subject_rows = 0;
    int special_file_rows = 0;
    int special_subject_rows = 0;
    int stored_list_count = 0;
    int media_row_count = 0; // kept by clear
    int extra_setting = 0;
    int last_small_photo_number = 0;
    std::array<VIC2_COMMENT, 3> comments; // the first is the comment to the Album
    int option_a = -1;
    int option_b = 1;
    int option_c = 0;
    int option_d = 0;
    int secret_option = 1; // 0 the program may not load without the code, 1 viewing allowed
    int current_list = 0;
    ChangeCount change_count;
    int small_photo_change_count = 0;
    // Erased for a new Album in this run: it stays empty and untitled until the user gives it
    // something of its own, and the next start sets it up. Never stored; reset by clear.
    bool erased_for_new_album = false;
    std::vector<int> settings;
    ARCHIVE_RESERVED_TEXTS reserved_texts; // kept by clear
    QList<VIC2_OBJECT> lists; // list_count of them
    QList<QString> placeholder_names;
    QList<ALBUM_3> albums; // album i belongs to row i of list 6
    TOTAL_RELATIONS relations;
    std::array<VECTOR_FOLDER_V3, list_slot_count> folders;
    VIC2_DATE scratch_date; // stored with the archive; reset by clear

    VIC2_BASE(); // list slots made, then clear(0)

    void init_list_slots();
    // Empties the archive. keep_date_names set: the lists' default date names are left as
    // they are; clear: they are set from the program's tables.
    void clear(int keep_date_names);

    // ---- Keeping the records consistent with each other: rows, references, main photos,
    // paths and small photos, dates, folders, album rows (archiveoperations_*.cpp).
    // List arguments are list slots; a list or row outside the archive reads as nothing there
    // and changes nothing. What touches files works on the records through free functions of
    // the layers above: the paths of connected files and the repairs (storage/archivepaths.h,
    // storage/derivedrepair.h), a fresh archive at a folder, deleting rows with their small
    // photos (archive/archiverows.h) and the information file (storage/archivefiles.h).

    // Rows
    bool row_exists(int list, int row) const; // 0 < list < list_count, row within cached_row_count
    bool is_valid_row(int list, int row) const;
    int list_size(int list) const; // for list 6 the number of albums
    int add_row(int list, const QString &title, int kind, int shown_mark); // the new row count
    int append_row(int list, const VIC2_ELEMENT &row); // the new row count
    // Removes a row with every trace of it in the records: 0 when it does not exist, else 1 plus
    // the number of rows that had it as main photo. Its small-photo file stays where it is
    // (delete_row, archive/archiverows.h, deletes it too).
    int remove_row(int list, int row);
    int unlink_row(int list, int row); // the reference part of deleting
    // Removes rows of one list together, leaving the records as remove_row of each in turn would:
    // rows are named by their places before any of them goes, in the order one by one would take
    // them (main photos are chosen again step by step); a row named twice or not in the list is
    // passed over. Every row of the archive is gone through once for the whole batch. The
    // number of rows removed.
    int remove_rows(int list, const QList<int> &rows);

    // References: (list, row) references (list2, row2).
    int add_reference(int list, int row, int list2, int row2); // one direction; the count into list2
    int remove_reference_at(int list, int row, int list2, int pos); // repairs main photos; the new count
    bool set_mutual_reference(int list, int row, int list2, int row2, bool on); // true when changed
    int find_reference(int list, int row, int list2, int row2) const; // position, -1 absent
    int reference_at(int list, int row, int list2, int pos);
    int reference_count(int list, int row, int list2) const;
    bool is_illustration_only(int list, int row) const;
    bool is_document_copy(int list, int row) const; // every row of list 5 is one

    // Main photos and pictures
    int main_photo(int list, int row); // recomputed when the cached value is not valid
    bool choose_main_photo(int list, int row); // false when no valid photo could be chosen
    // The placeholder that stands for a row without a photo (main photo -slot): the slot's
    // placeholder picture in the standard folder; "" for a row with a photo.
    QString placeholder_path(int list, int row);
    QString small_photo_path(int list, int row); // a photo without a small-photo name gets the next number
    int photo_is_coded(int list, int row);
    bool photo_viewable(int photo) const;
    bool small_photo_viewable(int list, int row);
    int multipage_page_count(int list, int row) const;

    // Paths of connected files (lists 1..5)
    bool is_in_parent_folder(const QString &path) const;
    QString relative_to_parent_folder(const QString &path) const;

    // Dates of rows: 0 the first date, 1 the second, 2 and up the further dates.
    QString date_name(int list, int row, int n) const;
    QString date_text(int list, int row, int n, bool undefined_text) const;
    VIC2_DATE row_date(int list, int row, int n) const;
    QString named_date_text(int list, int row, int n, int switch1, int switch2) const;

    // Folders of a list
    int folder_item_count(int list, int folder) const;
    void delete_folder(int list, int folder);
    int shift_folder_items(int list, int row); // the folder count

    // Albums and their rows in list 6
    int album_count() const;
    int delete_album(int index); // the album count
    void rebuild_album_rows();
    bool is_album_source(int list, int row) const;

    // The archive as a whole
    bool is_empty();
    bool access_code_matches(const QString &code) const;

    // ---- Derived data (archiveoperations_repair.cpp; refresh_derived_data is in
    // storage/derivedrepair.h)
    void recount_view_flags();
    // recount_view_flags in three steps: a count started; each row of lists 1 and up counted,
    // in any order; then the program's show flags from its filters, the lists' visible rows and
    // the archive's flags.
    void start_view_flags(VIEW_FLAG_COUNT &count) const;
    void count_row_view_flags(int list, VIC2_ELEMENT &row, VIEW_FLAG_COUNT &count) const;
    void finish_view_flags(const VIEW_FLAG_COUNT &count);
    void recount_visible_rows(int range, int secret_filter, int status_filter);
    void scan_row_flags();
    int drive_colon_position(int list, int row) const;
    bool relative_paths_clean() const;
    int reset_reference_row_flags(); // always 1

    // ---- Row totals (accessorsrows.cpp)
    // Rows of lists 1..5 for kind 0, of lists 7 and up for kind 1, of lists 1 and up otherwise.
    int total_rows(int kind) const;

    bool operator==(const VIC2_BASE &) const = default;
};

// Sets the default date names of the archive's lists from the program's tables.
void reset_default_date_names(VIC2_BASE &archive);
