#pragma once

#include <QString>

// Names of new files and folders as the program accepts them. Always refused: the full stop,
// the circumflex and the grave accent; with strict also the exclamation mark, the double
// quote, the apostrophe, the plus sign, the comma, the slash, the colon, the semicolon, the
// question mark and the backslash. An empty name and a name of blanks only are refused too.
bool check_file_name_chars(const QString &name, bool strict);
bool is_valid_file_name(const QString &name); // strict
