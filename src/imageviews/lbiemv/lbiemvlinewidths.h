#pragma once

#include <QFont>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "imageviews/lbiemv/lbiemvlineprefix.h"

class LbiemvLineModel;
class LbiemvAdvanceTable;

// The widest of many lines in a font, as text_width_of measures a line, without laying out every
// line: each line's width is first estimated from a table of its characters' advances, and only
// the few lines with the widest estimates are measured (of equal estimates, the first lines).
// Lines are estimated as they are added, from their prefix and title as they are kept (a fill
// estimates each line while its title is fresh in memory), and made only when they are measured.
class LbiemvWidestLines
{
public:
    explicit LbiemvWidestLines(const QFont &font);
    ~LbiemvWidestLines();
    LbiemvWidestLines(const LbiemvWidestLines &) = delete;
    LbiemvWidestLines &operator=(const LbiemvWidestLines &) = delete;

    // Line `row` of the list, to be, given as its prefix and its text.
    void add(std::size_t row, LbiemvLinePrefix prefix, const QString &text);
    // The widest of the lines added, measured in `lines` (which holds them by then), capped at
    // `cap`; 0 when none was added.
    int widest(const LbiemvLineModel &lines, int cap) const;

private:
    QFont font;
    std::unique_ptr<LbiemvAdvanceTable> table;
    std::array<double, 4> prefix_widths{};
    // The widest estimates so far with their rows: a heap whose top is the narrowest of them.
    std::vector<std::pair<double, std::size_t>> widest_estimates;
};

// The widest of the list's lines from `from` on (LbiemvWidestLines over them).
int widest_line_width(const LbiemvLineModel &lines, std::size_t from, const QFont &font, int cap);
