#pragma once

#include <QString>

#include "model/archiverecords.h"

// The flat accessor layer over the current archive: a row is addressed by its list number and
// its 0-based index in that list. Most accessors forward to an archive operation or read one
// field. Texts come back by value.
//
// Lists 1..5 are the file lists, list 6 the albums, 7 and up the subject lists (7 the persons,
// 17 the maps). An address that names no row reads as nothing: 0, false, an empty text or a
// reset date, and operations that change a row change nothing for it.

// Counts and names
int row_count(int list);
int last_row_index(int list); // -1 for an empty list
int folder_count(int list);
int folder_size(int list, int folder);
QString archive_name();
QString list_name(int list); // 16 tildes for list 0 or below
QString row_title(int list, int row);
QString photo_title(int row);
QString person_title(int row);
int list_current_row(int list); // the list's current row when it is one of its rows, else 0
int reference_rows_total(); // rows of lists 7 and up
bool archive_is_empty();

// Row checks
bool is_file_list(int list); // lists 1..5
bool is_special_list(int list); // lists 6 and 17: subject loops skip them
bool row_exists(int list, int row);
bool row_in_range(int list, int row);

// File paths
int row_file_location(int list, int row); // the row's path kind (0 in the Album .. 3 under its parent)
bool row_file_on_other_drive(int list, int row);
QString row_small_photo_path(int list, int row);
// A small-photo path that names no existing file; empty when the row has no small photo of its
// own to renumber (a placeholder stands for it, or its photo may not be shown).
QString new_small_photo_path(int list, int row);
QString standard_folder();

// The program-wide text behind standard_folder; the program-path set-up may set it.
extern QString standard_folder_text;

// Dates. Date numbers: 0 the first date, 1 the end date, 2 and up the further dates.
VIC2_DATE row_first_date(int list, int row);
VIC2_DATE row_end_date(int list, int row);
int extra_date_count(int list, int row);
VIC2_DATE row_extra_date(int list, int row, int i);
VIC2_DATE row_date(int list, int row, int k);
QString row_date_text(int list, int row, bool with_undefined_text);
QString row_end_date_text(int list, int row, bool with_undefined_text);

// Main photo and coding
int stored_main_photo(int list, int row);
bool row_has_main_photo(int list, int row);
int row_main_photo(int list, int row);
void set_row_main_photo(int list, int row, int photo);
bool photo_is_secret(int photo); // the coded mark of a photo row
int row_photo_is_secret(int list, int row); // the coded mark of the photo that stands for the row
int photo_page_count(int list, int row);

// References
int row_reference_count(int list, int row, int target_list);
int referenced_row(int list, int row, int target_list, int i);

// Changes and whole-archive operations
void count_archive_change(int small_photo); // non-zero: a small photo was written
void mark_archive_changed();
// Rows made to follow the disk while a journal stands for them: counted until the archive is
// written, whatever reads the Album meanwhile (model/changecount.h).
void keep_archive_change_until_written();
int archive_change_count();
void clear_current_archive();
int illustration_is_used(int list, int row); // -1 not marked illustration-only, 1 used, 0 not
int program_kind(); // 1
void enable_all_lists();
void add_possible_reference(int list, int row);
int remove_possible_reference(int list, int row); // entries left
