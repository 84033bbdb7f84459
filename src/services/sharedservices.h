#pragma once

// Creates the program's own message window, wait window, drop-down and pop-up menu windows and
// the one-line input, and installs the screen interface (screenuserinterface.h) over them as
// the one every layer's messages, waits, CursorWait, menus and file dialogs reach. The start-up
// calls it once, after the application object exists.
void install_shared_services();
