#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one boundary between the program's texts (QString) and the single-byte Windows-1251
// bytes of the information file, its backups and the text files of comments and lists.

QString cp1251_to_text(QByteArrayView bytes);

// False (and *bytes untouched) when some character has no Windows-1251 byte; such texts
// are refused where they enter the program, never stored mangled.
bool text_to_cp1251(const QString &text, QByteArray *bytes);
// The same, appended to out; on false out is as it was.
bool append_cp1251(QStringView text, QByteArray &out);

// Only for texts already known to be encodable; an unencodable character becomes '?'.
QByteArray text_to_cp1251_lossy(const QString &text);

bool is_cp1251_text(const QString &text);
