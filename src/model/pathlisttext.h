#pragma once

#include <QString>
#include <QStringList>

// Paths named one a line in a message, at most `named` of them so that the message window's
// nine lines hold them with their heading; a cut list ends with a line that says how much of
// it is named: "... (6 из 33)".
QString path_list_text(const QStringList &paths, int named);
