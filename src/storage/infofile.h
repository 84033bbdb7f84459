#pragma once

#include <QString>
#include <QStringList>

#include "model/archiverecords.h"

// The archive information file: one whole archive in the archive stream (archivestream.h).
// The writer always writes version 350; the reader accepts every older version and converts
// what it reads into the current records.
//
// Reading goes into a fresh archive first. Only a file that was read whole, with its trailer
// where the layout ends, replaces the archive it was read for; a damaged, cut-short or foreign
// file is refused with a message and the archive in memory stays as it was, so that a later
// save can never write a half-read archive over the good file.

constexpr int info_file_current_version = 350;

// Small-photo files written since the information file was last read or written. The
// small-photo writer appends to it; a successful read or write empties it; the exit deletes
// what is still listed (nothing then refers to those files).
extern QStringList written_small_photos;

// Set at the end of a full read: the next small-photo write first creates the small-photo
// folder when it is missing, then clears the flag.
extern int small_photo_folder_check;

// The version of the file being read, or 350 while writing; the block readers consult it.
extern int info_file_version;

// The version being read goes back to the current one whenever an archive is cleared
// (archive_events().cleared). The start calls it once.
void install_info_file_version_reset();

// Why the last read_archive_file gave 0 (info_read_ok after a read that succeeded).
enum InfoReadFailure {
    info_read_ok = 0,
    info_read_not_opened = 1, // missing or unreadable; no message
    info_read_damaged = 2, // damaged, cut short or not an Album's file; reported
    // Memory ran out while reading: reported with the damaged-file message; the file itself may
    // be whole, so nothing may be written over it on the strength of this read.
    info_read_out_of_memory = 3,
};
extern int info_read_failure;

// Reads the file into the archive: 1 on success. An allocation that fails while the file is
// read is caught here: the read is refused as a damaged file is, the archive stays as it was. A read stores
// the program settings the file keeps (program_settings(): the message beep, background small photos, the
// stored settings) and the main window's list (main_current_list), and tells archive_events().read. With
// header_only set only the header is read (the archive's lists stay empty). mode is accepted for the callers'
// sake and changes nothing.
int read_archive_file(VIC2_BASE &archive, const QString &path, int header_only = 0, int mode = 0);

// Writes the archive to the file: 1 on success, which also sets both change counters to 0.
// The file is written beside the old one and renamed into place, so a failed write (reported
// as "Проблемы записи файла" with the path) leaves the old file whole and the counters as they
// were. The current archive is not written while the Album is viewed without its access code
// (block_write_without_access_code tells it, 0).
int write_archive_file(VIC2_BASE &archive, const QString &path);

// Before a write of the current archive: rows whose stored path names a drive are stored again.
void recheck_locations_before_write();
