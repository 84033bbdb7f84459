#pragma once

#include <QStringList>

// The photos a run over many files (connecting a folder) could not read, told once when the run
// ends: one message with their count that names them, the first ones of many (saying how many of
// them are named), instead of one message a file.
// Nothing for none.
void tell_unreadable_photos(const QStringList &paths);
// The message's text.
QString unreadable_photos_text(const QStringList &paths);
