#pragma once

#include <QFont>

#include <cstddef>

class LbiemvLineModel;

// The widest of many lines in a font, as text_width_of measures a line, without laying out every
// line: each line's width is first estimated from a table of its characters' advances, and only
// the few lines with the widest estimates are measured. Lines from `from` on are looked at; the
// result is capped at `cap`. A line not made yet is estimated from its prefix and title as they
// are kept, and made only when it is measured.
int widest_line_width(const LbiemvLineModel &lines, std::size_t from, const QFont &font, int cap);
