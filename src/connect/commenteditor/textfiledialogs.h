#pragma once

#include <QString>
#include <QStringList>

struct VIC2_COMMENT;

// The comment editor's text files: choosing them in the program's file dialogs, and reading and
// writing their lines with a message naming a file that cannot be read or written.

// The open dialog "Текстовый файл" over *.txt, started in folder with name proposed; true with
// *chosen set.
bool choose_text_file_to_read(const QString &folder, const QString &name, QString *chosen);
// The save dialog: the folder's own path as start, the filter "name|mask;" (a mask taken from the
// path's extension when none is given); path in and out. A chosen name whose extension, dot
// included, is shorter than three characters gets the mask's extension after it.
bool choose_file_to_save(const QString &folder, const QString &filter_name, const QString &filter_mask,
                         QString &path);
// Where a chosen text file is written: its folder as it is, its name without the extension
// upper-cased, and ".TXT".
QString text_file_path_for(const QString &chosen);
// The lines of the file; -1 after telling the user when it cannot be read.
int read_text_file_as_lines(const QString &path, VIC2_COMMENT &lines);
// True when every line can be kept in a single-byte text file; else false after telling the
// user which line cannot.
bool lines_fit_text_files(const QStringList &lines);
// The lines written; 0 after telling the user when the file cannot be written (the old file, if
// any, stays whole).
int write_text_file_lines(const QString &path, const VIC2_COMMENT &lines);
