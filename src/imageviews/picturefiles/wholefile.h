#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole file: true when all of them are written and flushed. A file the
// write broke off in is removed, so that no half picture is ever left behind; no bytes write
// nothing and give false.
bool write_whole_file(const QString &path, const QByteArray &bytes);
