#pragma once

#include <QString>

// A TARGA file has no signature at its start (its first bytes can even look like an icon's);
// TARGA 2.0 files end with a footer whose signature tells them apart. True when the file ends
// with it.
bool has_targa_footer(const QString &path);
