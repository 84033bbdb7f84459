#pragma once

class SharedServiceWindows;

// Makes all of the owner's windows (the message window, the wait window, the drop-down and pop-up
// menu windows and the one-line input), installs it as the owner the services reach, and installs
// the screen interface (screenuserinterface.h) over them as the one every layer's messages, waits,
// CursorWait, menus and file dialogs reach. The start-up calls it once, after the application
// object exists, with the owner the program keeps.
void install_shared_services(SharedServiceWindows &windows);
