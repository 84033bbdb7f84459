#pragma once

#include <QList>
#include <QString>

// A text block's lines as one label text and back.

// The lines separated by "\n".
QString join_text_lines(const QList<QString> &lines);
// Each line feed ends a line (empty lines between them are kept); the rest after the last one is
// a line only when it is not empty. The number of lines.
int split_text_lines(const QString &text, QList<QString> &lines);
