#pragma once

#include <QString>

#include <array>

#include "model/archiverecords.h"
#include "model/listbox.h"

// The one archive the program holds, and the small program-wide state kept beside it.
//
// The archive is made on the first call, which the program makes after it has started, and
// lives until the program ends. It is not a plain global: its constructor reads the text
// catalogue's tables, which are globals of another library and may not be built yet while
// static objects are being made.
VIC2_BASE &current_archive();

// A list or a row of the current archive, or null when the address names none.
VIC2_OBJECT *archive_list(int list);
VIC2_ELEMENT *archive_row(int list, int row);

extern QString coded_image_extension; // "EIM"
extern QString companion_image_extension; // "THM"

// File rows whose stored path check_file_locations stored again; the information-file reader
// turns it into the change count after a read and sets it back to 0.
extern int relocated_file_rows;

// One flag per list slot, all 0 at start; the list editor reads them (enable_all_lists).
extern std::array<int, list_slot_count> list_enabled;

// Rows offered as possible references by the reference pickers and the list editor.
extern LIST_BOX possible_references;
