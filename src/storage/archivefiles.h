#pragma once

#include <QString>
#include <QStringList>

#include "model/archivefolders.h"
#include "model/archiverecords.h"

// Where the information file and its companions live, and how they reach the disk around the
// reader and writer of infofile.h: the start folder from the command line, the folders derived
// from it, the Album folder of an information file, saving the current archive, the dated copy
// and the exit flow. The rolling backups are in backups.h.
//
// Folder texts keep their real case and end with '/'. Folders the program names itself
// ("___Lib", "_SPH_", "_STD_", "Backup", "_архив_KLV_") are used in the case an existing
// folder has, never made twice.

// Set by the exit flow; other windows test them.
extern int program_closing;
extern int application_ending;

// The folders the start derives from the command line.
struct StartFolders
{
    QString start_folder; // absolute, ending with '/'; empty when none could be found
    QString library_folder; // the start folder's "___Lib" folder; empty without a start folder
    // The information file named by a second argument, its folder and that folder's small-photo
    // folder; the file's name becomes the information file's name for the run.
    int info_file_named = 0;
    QString named_info_file;
    QString named_info_folder;
    QString named_small_photo_dir;
    QString info_file_name; // the named file's name; empty when none was named

    bool operator==(const StartFolders &) const = default;
};

// The rule over an argument list whose first entry is the program: one argument names the start
// folder; two name the start folder and an information file, whose folder becomes the Album
// folder and whose name the information file's name for the run; with none or more than two the
// current folder is used. Relative paths are taken from current_folder. Changes nothing; the
// folders the program names itself are spelled as existing ones are.
StartFolders start_folders_from_arguments(const QStringList &arguments, const QString &current_folder);
// The same over the arguments the application left after it removed its own options
// (QCoreApplication::arguments(), called once the QApplication exists), so Qt's options never
// count, from the process's current folder.
StartFolders start_folders_from_command_line();

// The Album folder that "START.pth" in the start folder names on its first line (LF or CRLF, a
// final separator or not; a relative line is taken from the start folder), or the start folder
// itself when the file is missing or that line is empty.
QString album_folder_from_start_path(const QString &start_folder);

// Makes the folders the current archive's (archive_folders()) and derives the program's folders,
// the keys and the archive's folder fields from them; an information file named at start makes
// its folder the Album folder and its small-photo folder the archive's.
void setup_program_paths(ArchiveFolders folders, const StartFolders &start = StartFolders());

// The Album folder of an information file: the folder holding its "___Lib" folder when the file
// lies anywhere below one (the library, a backup, a dated copy), else the file's own folder.
QString archive_root_of(const QString &path);
// 0 the file is not below a "___Lib" folder, 2 below one and below "_архив_KLV_", else 1.
int lib_folder_level(const QString &path);

// The folder of a folder text ("X/A/" -> "X/"); empty for the root.
QString parent_of_folder(const QString &folder);
// folder + name + '/', where name is spelled as an existing sub-folder of another case spells it.
QString child_folder(const QString &folder, const QString &name);

// Writes an archive to its own information file, the library folder + the information file's
// name (archive_folders()) when it has none yet; 1 on success.
int save_info_file(VIC2_BASE &archive);
// The save of the current archive that the editors, the file service and the exit flow call.
int save_current_archive();
// Writes the current archive as a dated copy into the library's "_архив_KLV_" folder.
void save_dated_copy();
// While a deleted photo left the small-photo numbering to be recounted: last_small_photo_number
// becomes the highest number among the photo list's small-photo names.
void recount_last_small_photo_number(VIC2_BASE &archive);

// The exit flow, called after the heartbeat stopped: 1 when the program ends (the current
// archive is cleared, the small photos that no written file refers to are deleted and the
// application quits), 0 when the user chose to go on. Mode 2 skips the questions.
int close_archive_on_exit(int mode);
// The questions of the exit: writes what has to be written; 1 to end the program, 0 to go on.
// A write the user asked for that fails is reported and answers 0 without the end question.
int ask_save_and_exit();

// Small routines of text files.
QString first_line_of_file(const QString &path);
// Writes the lines (cp1251, each ending with LF): the number of lines, 0 when the file could
// not be written or a line holds a letter cp1251 cannot hold (then nothing is written).
int write_lines_to_file(const QString &path, const QStringList &lines);
