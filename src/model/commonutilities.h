#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"
#include "model/textlines.h"

// Small shared operations between the archive and the windows: the first possible references and
// the memory of recently used references, date-and-time stamps for file names, tests on rows, the
// used subject lists and the shared scratch globals.

// ---- Possible and recent references

// The rows most recently shown in a viewer or in the memorable-dates window, oldest first, at
// most 29. Nothing reads it back; it lives for the run.
extern LIST_BOX recent_references;

// Refills possible_references with the first 14 rows of the subject lists 7..16 that may be
// shown as references. The information-file reader calls it after every read.
void collect_first_rows();
int find_in_first_rows(int list, int row); // index in possible_references, -1 absent
// The pair's index when present (nothing changes); -1 for a negative row; else the pair is
// appended (the oldest entry going when 29 are held) and the new count returned.
int add_recent_reference(int list, int row);
void clear_recent_references();

// ---- Texts

// The path without its trailing separators; a text of separators only (or empty) comes back as it is.
QString strip_trailing_backslashes(const QString &path);
// "2024_03_05" from the local date, with the time "2024_03_05_140709", then the suffix.
QString make_timestamp_text(const QString &suffix, bool with_time);
QString make_timestamp_text_with_time(const QString &suffix);
QString make_timestamp_text_at(const QDateTime &moment, const QString &suffix, bool with_time);

// Lets the event loop handle the pending events once.
void process_messages();

// ---- Rows

// Sets the kinship pair (i, j) of the persons list when the date check accepts the code, and the
// mutual reference between the two persons with it (a code of 0 or below clears it): 1 set,
// 0 refused.
int set_person_relation(int person_i, int person_j, int relation_code);
// The row references a row of the file lists 1..5 that is not illustration-only.
bool rows_linked(int list, int row);
// A photo that is not coded and does not lie on another removable drive: the coding window
// offers only such photos.
bool is_plain_file_row(int list, int row);

// The subject lists 7..16 that have rows, ascending; refilled by collect_used_lists (always 0).
extern std::vector<int> used_subject_lists;
int collect_used_lists();

// ---- The row the list editor edits (kept by the list editor)

extern int list_editor_current_list;
extern int list_editor_current_row;

// ---- Shared scratch globals

extern LIST_BOX collected_reference_rows; // filled and read by the file service, batch connect, search
extern LIST_BOX list_editor_rows; // the list editor's
extern QStringList work_texts; // album pages, file service, small-photo re-creation, memorable dates
extern VIC2_COMMENT work_comment; // the file service's and the list editor's

// ---- Placeholders of steps that do nothing

void empty_hook();
template<typename... Args> int action_enabled_stub(const Args &...)
{
    return 0; // the guarded action is skipped
}
