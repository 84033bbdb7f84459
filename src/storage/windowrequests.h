#pragma once

// Storage works below the windows, yet a few of its operations must close the viewers or open
// the file connection editor: it asks for them through archive_events() (model/archiveevents.h),
// whose requests the windows connect to; nothing happens while no window listens.

void show_in_connection_editor(int list, int row);
void close_preview_windows(); // stops playback, closes the small view, then the wait window
