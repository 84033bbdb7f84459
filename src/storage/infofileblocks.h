#pragma once

#include <QString>

#include "model/archiverecords.h"

// The blocks of the information file, each read from or written to the archive stream at its
// current place (archivestream.h). Readers follow info_file_version; writers write version 350.
//
// While a file is read, the readers watch the stream's bounds: a count that the remaining bytes
// cannot hold, or a read that runs into the trailer, marks the stream damaged; the readers then
// stop early and the file is refused as a whole.

// Where the content ends: the trailer begins there (or the loaded data ends, for a header read).
extern qsizetype info_content_end;
// Non-zero once the stream was found damaged; the text says what was wrong.
extern int info_stream_damaged;
extern QString info_damage_reason;

// Starts watching a freshly loaded stream whose content ends at content_end.
void start_info_stream_checks(qsizetype content_end);
void mark_info_stream_damaged(const QString &reason);
// Bytes left before the content end (0 when the reading has passed it).
qsizetype info_bytes_left();
// Reads a count of items that each take at least min_item_bytes of the stream; a negative count
// or one the remaining bytes cannot hold marks the stream damaged and gives 0.
int read_item_count(int min_item_bytes);
// Marks the stream damaged when the reading has run past the content end; true while intact.
bool info_stream_intact();

// The line count of the address form that the last address of this read named (0: none yet);
// the reader makes it the program's address_line_count once the file was read whole (14 when
// the file names none), so no read takes over the count of an earlier one.
extern int address_form_lines_read;

// For tests: the reader's allocations fail (std::bad_alloc, as a real failure would come) once
// this many rows were read in one read. -1, as the program runs: never.
extern int read_allocation_failure_after_rows;
// Counts a row read; throws std::bad_alloc when read_allocation_failure_after_rows says so.
void check_read_allocation();

// Rows of the lists being read or written: more than 100 in one list report progress every 100.
extern int large_list_progress;

// Lists and rows. references_stored is the number of reference lists a row holds in the file;
// the row keeps those below its own number of reference slots and drops the rest.
class DerivedRowPass;

// read_list gives each row to the pass as soon as it is read, as row slot of the list, when a
// pass is given.
int read_list(VIC2_OBJECT &list, int references_stored, DerivedRowPass *pass = nullptr,
              int slot = -1); // 0 only when an old date failed to read
// The index of the first row with a text the stream could not hold (the whole output is then
// refused), or -1.
int write_list(VIC2_OBJECT &list, int references_stored);
void read_row(VIC2_ELEMENT &row, int references_stored);
// Also stores the row's group-reference marker and map-point flag as written.
void write_row(VIC2_ELEMENT &row, int references_stored);

// Dates: read_date gives 0 for an undefined date (from point without year), the points 1 when
// their year is not 0. A point whose year is not given is written with year -1 from a copy,
// leaving the date in memory as it is, and comes back with year 2000 and the flag set.
int read_date(VIC2_DATE &date);
void write_date(const VIC2_DATE &date);
int read_date_point(VIC2_ONE_DATE &point);
int write_date_point(const VIC2_ONE_DATE &point);

// Parts of a row
int read_map_points(VIC2_ELEMENT &row);
void write_map_points(const VIC2_ELEMENT &row);
void read_map_point(MAP_POINT &point);
void write_map_point(const MAP_POINT &point);
int read_comment(VIC2_COMMENT &comment);
void write_comment(const VIC2_COMMENT &comment);
int read_reference(VIC2_REFERENCE &reference);
void write_reference(const VIC2_REFERENCE &reference);
// Also reports the line count of the address form a version-301 address names (0: none).
int read_address(VIC2_ADDRESS &address, int &form_line_count);
void write_address(const VIC2_ADDRESS &address);

// The archive's albums, kinship matrix and folders. person_count caps the matrix: cells beyond
// the rows of the persons list are read and dropped.
int read_albums(VIC2_BASE &archive);
void write_albums(const VIC2_BASE &archive);
// One album and its parts; read_album returns the number of pages read.
int read_album(ALBUM_3 &album);
void write_album(const ALBUM_3 &album);
void read_album_page(ALBUM_PAGE_3 &page);
void write_album_page(const ALBUM_PAGE_3 &page);
void read_album_source(ALBUM_PAGE_SRC_3 &source);
void write_album_source(const ALBUM_PAGE_SRC_3 &source);
void read_album_text(ALBUM_PAGE_TEXT_3 &block);
void write_album_text(const ALBUM_PAGE_TEXT_3 &block);
int read_old_album(ALBUM &album);
void read_old_album_page(ALBUM_PAGE &page);
int read_relations(TOTAL_RELATIONS &relations, int person_count);
void write_relations(const TOTAL_RELATIONS &relations);
int read_folders(VIC2_BASE &archive);
void write_folders(const VIC2_BASE &archive);

// The list-button block, read at its place in the archive stream into list_button_table
// (model/listbuttons.h): a count, that many list numbers, then two numbers that are not used. A
// number outside 1..18 leaves its button on its default list. Nothing is read when list 19 of
// the archive being read has no rows. True when the block held exactly six entries.
bool read_list_button_block(const VIC2_BASE &archive);
bool read_list_button_block(); // for the current archive
// The writer keeps the block out of the files it writes; files end before it.
void write_list_button_block();
