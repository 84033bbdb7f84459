#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Text files of comments and list rows: cp1251 bytes, one line each. Lines end with LF or CRLF.

// The next line without its end; false only when the end of the file was reached before it.
bool read_text_line(QIODevice &file, QString &line);
int read_text_file_lines(const QString &path, QStringList &lines);
// The line buffer that load_text_file_into_lines fills.
extern QStringList text_file_line_buffer;
// Reads the file into text_file_line_buffer and puts its lines into the control's lines.
int load_text_file_into_lines(const QString &path, QStringList &control_lines);
// Opens the file for reading (mode 0), or creates it or cuts it to length 0 (1 and others), and
// closes it at once; true when it opened.
bool file_opens(const QString &path, int mode);
