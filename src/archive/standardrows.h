#pragma once

// The standard rows of a new archive: its title row, the Album's title chosen from the album
// kinds, and a standard set of subject rows for a school or an institute.

// The main window calls it whenever it shows the archive's title: an archive without a title
// row is a new one and is set up here, unless it was erased for a new Album in this run: that
// one stays empty until the user gives it something of its own, is offered for writing as the
// empty Album, and the next start sets it up as new.
void ensure_standard_lists();

// The archive was erased for a new Album in this run and the user has given it nothing since:
// closing a window gives it no title row.
bool archive_waits_for_new_album_set_up();

// The editors menu's item: the title and the standard rows offered again (rows are added a
// second time when the user asks twice).
void offer_standard_lists();

// make_empty set: the archive is emptied at the Album folder and gets only its title row.
// Clear: the title and the standard set are offered.
void create_standard_lists(int make_empty);

int choose_album_title(); // the album kind chosen; 0 when nothing was chosen
int choose_standard_set(); // 1 school with one form, 2 with several, 3 institute, 4 none; 0 no choice
