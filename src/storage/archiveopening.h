#pragma once

#include <QString>

// Reading another information file in place of the open archive (the editors menu's "Прочитать
// файл информации"), and the stop of playback before such work.

// Asks first when the open archive has unwritten changes (the user may write a backup instead),
// then lets the user choose a file below the backups and reads it. Non-zero when another file was
// read; rolling backups then stay off for the rest of the run.
int open_archive_dialog();
// Reads the file into the current archive and keeps the Album folder and the program's folders as
// they were: the archive read counts as unchanged. A file that cannot be read leaves the open
// archive and its change counts as they were, and the user is told. The reader's result.
int load_archive_keeping_folder(const QString &path);

// Asks the media player and all playback to stop (archive_events()), then closes the wait window.
void stop_media_and_close_wait();

// The possible references are refilled with the first rows after every read of an information
// file (archive_events().read). The start calls it once.
void install_common_utilities();
