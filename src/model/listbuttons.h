#pragma once

#include <array>

// Which list each of the main window's six list buttons opens, in button order. Program-wide,
// not part of the archive; the main window and the file service read it.
extern const std::array<int, 6> default_list_button_table; // 7, 8, 10, 11, 12, 6
extern std::array<int, 6> list_button_table;

void reset_list_button_table(); // done when the main window is made
// The information file may carry the table (storage/infofileblocks.h, read_list_button_block).
