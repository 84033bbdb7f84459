#pragma once

#include <array>

#include "model/archiverecords.h"

// Which list each of the main window's six list buttons opens, in button order. Program-wide,
// not part of the archive; the main window and the file service read it.
extern const std::array<int, 6> default_list_button_table; // 7, 8, 10, 11, 12, 6
extern std::array<int, 6> list_button_table;

void reset_list_button_table(); // done when the main window is made

// The list-button block of the information file, read at its place in the archive stream: a
// count, that many list numbers, then two numbers that are not used. A number outside 1..18
// leaves its button on its default list. Nothing is read when list 19 of the archive being read
// has no rows. True when the block held exactly six entries.
bool read_list_button_block(const VIC2_BASE &archive);
bool read_list_button_block(); // for the current archive

// The writer keeps the block out of the files it writes; files end before it.
void write_list_button_block();
