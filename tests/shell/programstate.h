#pragma once

// What a test program sets back between its cases, in one place, so that no case inherits what
// an earlier one left in the program's state.

// The program-wide choices a case may change, as a new run starts with them: the access code
// counts as entered, the heartbeat is not busy, the program is not closing, no list or row is
// current in the main window, the scratch sets of rows are empty and the list buttons show
// their default lists. Safe while a program is built.
void reset_program_choices();

// The whole program-wide state as a new run starts with it: the choices above, the heartbeat,
// no Album or library folder and no archive. For a test program's start and end, without a built
// program.
void reset_program_state();
