#pragma once

// Makes the program's own message window, wait window and wait cursor the ones that every
// layer's messages, waits and CursorWait reach, and creates the drop-down and pop-up menu
// windows and the one-line input. The start-up calls it once, after the application object
// exists.
void install_shared_services();
