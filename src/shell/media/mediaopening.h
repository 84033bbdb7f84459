#pragma once

#include <QString>

class QWidget;

// Videos, sound recordings, documents and texts open in the program the desktop associates with
// them; the program plays no video itself. Requests go through services/shellopen.h, whose
// handler tests replace.

// Opens the file with its associated program: 1 when the desktop took it, else 0. A missing
// file or a refused request is reported unless the album viewer is shown. The two integers are
// accepted from the callers and change nothing.
int play_media_file(const QString &path, int unused_first = 0, int unused_second = 0);

// A row's file opened from a preview: any row marked to open with an external program, and
// every row of the video, sound and other-file lists (a sound that plays is closed first).
// Rows of other lists open nothing. The sound flag, the frame and the control are not used.
void play_row_media_in_bevel(int sound, QWidget *frame, QWidget *control, int list, int row);
