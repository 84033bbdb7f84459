#pragma once

#include <QByteArray>
#include <QString>

// The file type of a picture file (imageparams.h) told by its first bytes; the few formats that
// carry no signature of their own (TGA without its footer, WBMP) by the extension.
int file_type_of_content(const QByteArray &head, const QString &path);
// The same for a file on disk; file_type_unknown when it cannot be read.
int file_type_of_file(const QString &path);
