#pragma once

// Which secret rows the windows may show and whether rows and pictures may be edited.
//
// The access code itself is not kept here: the secret-photo part holds only the key derived
// from it. These flags record what the code allowed in this run.

extern int access_code_entered; // the archive's code was entered in this run, or it has none; 1 at start
extern int editing_allowed; // rows and pictures may be edited and written; 1 at start

// Rules over the rows of the current archive. A list or row outside the archive reads as a
// row that is neither secret nor shown: the first four answer true, row_is_shown false.
bool row_unlocked(int list, int row); // the code was entered, or the row is not secret
bool row_visible_as_file(int list, int row); // secret files may be shown, or the row is not secret
bool row_visible_as_reference(int list, int row); // secret references may be shown, or not secret
bool row_viewable(int list, int row); // by the row's own list group
bool row_is_shown(int list, int row); // the row's view flag "shown"

// After the access code was entered, changed or removed. Without a code in the archive every
// permission becomes 1 and the result is 1; with one, editing follows whether the code was
// entered, and the result is 1 when it was or the archive allows viewing without it.
int update_secret_view_flags();

// Every permission back to 1 and the secret filters set from the archive's secret rows, then
// the view flags recounted.
void reset_view_permissions();

// Editing waits for the access code: the archive has secret rows and the code was not entered,
// or the Album was opened without its code (its start setting allows viewing only).
bool editing_waits_for_access_code();

// True (after "Перед редактированием...") while editing waits for the access code: the caller
// then opens no editor and changes no row.
bool block_edit_without_access_code();

// True (after "Не определен код доступа") while the Album is open without its access code: the
// caller then writes, makes and deletes no file.
bool block_write_without_access_code();

// Kept for the callers that ask; there is nothing to ask.
void ask_allow_secret_view(int flag);

// A group of lists without secret rows filters them out and shows none.
void update_display_flags();
