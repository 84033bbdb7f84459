#pragma once

#include <QString>

// Rolling backups of the information file: a ring of 100 files, numbered 00 to 99, in the
// backup folder of the Album's library, with a counter file that holds the number of the last
// backup written.

// The backup folder below the library folder ("Backup/"); the start-up may switch to another
// existing backup folder together with backup_prefix (programconstants.h).
extern QString backup_folder_name;
// The full backup folder, kept by next_backup_path.
extern QString backup_folder;
// No backup is written while program_settings().backups_enabled is 0 (model/programsettings.h).

// The counter file of the backups of the current archive ("…/___Lib/Backup/Backup_ind.txt").
QString backup_counter_path();
// Makes the backup folder, raises the counter (99 is followed by 0) and gives the path of the
// next backup; empty when the archive has no Album folder.
void next_backup_path(QString &path);
// Writes the current archive as the next backup: 1 on success. The archive keeps its own
// information file and its change counts: a backup is not a save.
int write_backup_copy();
int backup_current_archive(); // the same, for the editors and the open-archive dialog
