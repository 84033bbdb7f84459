#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A listed name that is no valid text shows a replacement character for each byte that is no
// text; such a path cannot open its file. This gives the path as the file system spells it: each
// part of the path that shows a replacement character is matched against the real names of its
// folder, and takes the bytes of the one name that reads so. When several names read so, the
// file meant cannot be told and the result is empty (which opens nothing); when none does, and
// for any other path, the result is the text's own bytes, as for a file still to be made.
QByteArray native_path_of(const QString &path);

// The path without its closing separators; the root stays "/".
QByteArray without_closing_slashes(QByteArray path);

// True when the path leads to a file (links followed), by its real bytes.
bool is_file_on_disk(const QString &path);
// True when the path leads to a folder (links followed), by its real bytes.
bool is_folder_on_disk(const QString &path);
// True when the path names anything on disk, a link that leads nowhere too, by its real bytes.
bool entry_exists_on_disk(const QString &path);
// True when both paths lead to one folder on disk (links followed), by its real bytes: a link to a
// folder is that folder.
bool same_folder_on_disk(const QString &a, const QString &b);

// True when the path shows a replacement character, as a name that is no valid text does.
bool path_shows_undecodable_name(const QString &path);

// The bytes of a path as a URL spells them, as the trash's Path lines and the file journal's fields
// hold them: each byte but a letter, a digit, '-', '.', '_', '~' and '/' as '%' and two upper-case
// hex digits, as QByteArray::toPercentEncoding("/") gives them. The size and the writing apart, so
// that a line of many parts is made in one piece.
qsizetype percent_encoded_size(QByteArrayView path);
char *write_percent_encoded(QByteArrayView path, char *to); // gives the end of what it wrote
QByteArray percent_encoded_path(QByteArrayView path);
