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

// Stops the media player and all playback, then closes the wait window.
void stop_media_and_close_wait();

// What these steps ask of the windows above storage; installed at start.
struct ArchiveOpeningHooks
{
    void (*stop_media)() = nullptr; // the media player stops and closes when busy
};
void install_archive_opening_hooks(const ArchiveOpeningHooks &hooks);

// Lets the information-file reader refill the possible references after every read. Called at
// start; also done when this unit is linked in.
void install_common_utilities();
