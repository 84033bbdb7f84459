#pragma once

#include <QString>

// Names of new files and folders as the program accepts them. Always refused: the full stop,
// the circumflex and the grave accent; with strict also the exclamation mark, the double
// quote, the apostrophe, the plus sign, the comma, the slash, the colon, the semicolon, the
// question mark and the backslash. An empty name and a name of blanks only are refused too.
bool check_file_name_chars(const QString &name, bool strict);
bool is_valid_file_name(const QString &name); // strict
// The characters of name that the check refuses, each once, in the order they first come.
QString refused_file_name_chars(const QString &name, bool strict);
// Those characters quoted one by one, for the user: "«:» «?»"; empty when there is none.
QString quoted_refused_file_name_chars(const QString &name, bool strict);

// A text the program made (a row's title) as part of a file name: every character the strict
// check refuses becomes "_", so that the name can neither lead into another folder nor fail.
QString file_name_safe_text(const QString &text);
// The longest beginning of the name that takes at most max_bytes bytes in UTF-8, the form file
// names take on disk; characters are never split.
QString name_within_bytes(const QString &name, int max_bytes);
