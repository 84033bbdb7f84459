#pragma once

#include <QFont>
#include <QString>

#include <vector>

// The widest of many lines in a font, as text_width_of measures a line, without laying out every
// line: each line's width is first estimated from a table of its characters' advances, and only
// the few lines with the widest estimates are measured. Lines from `from` on are looked at; the
// result is capped at `cap`.
int widest_line_width(const std::vector<QString> &lines, std::size_t from, const QFont &font, int cap);
