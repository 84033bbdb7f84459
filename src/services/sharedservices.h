#pragma once

// Makes the program's own message window, wait window and wait cursor the ones that every
// layer's messages, waits and CursorWait reach. The start-up calls it once, after the
// application object exists.
void install_shared_services();
