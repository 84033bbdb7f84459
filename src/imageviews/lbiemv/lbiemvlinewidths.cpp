#include "imageviews/lbiemv/lbiemvlinewidths.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>

#include "imageviews/lbiemv/lbiemvlinemodel.h"
#include "services/textwidth.h"

namespace {

// Lines whose estimates come nearest the widest are measured: kerning and shaping move a
// line's width by a little only, never past a line that is clearly wider.
constexpr std::size_t measured_lines = 16;

// The heap's order: the narrowest estimate on top; of equal ones, the later line (so that the
// first of equal lines stay).
bool wider_estimate(const std::pair<double, std::size_t> &a, const std::pair<double, std::size_t> &b)
{
    return a.first > b.first || (a.first == b.first && a.second < b.second);
}

} // namespace

// Character advances in one font; the characters of Latin and Cyrillic texts in a flat table.
class LbiemvAdvanceTable
{
public:
    explicit LbiemvAdvanceTable(const QFont &font)
        : metrics(font)
    {
        flat.fill(-1);
    }

    // From `start` on, so that a line kept as a prefix and a title sums as its whole text does.
    double width_of(const QString &text, double start = 0)
    {
        double width = start;
        for (const QChar c : text)
            width += advance(c);
        return width;
    }

private:
    QFontMetricsF metrics;
    std::array<double, 0x500> flat;
    QHash<char16_t, double> others;

    double advance(QChar c)
    {
        const char16_t code = c.unicode();
        if (code < flat.size()) {
            double &known = flat[code];
            if (known < 0)
                known = metrics.horizontalAdvance(c);
            return known;
        }
        auto it = others.find(code);
        if (it == others.end())
            it = others.insert(code, metrics.horizontalAdvance(c));
        return *it;
    }
};

LbiemvWidestLines::LbiemvWidestLines(const QFont &font)
    : font(font)
    , table(std::make_unique<LbiemvAdvanceTable>(font))
{
    for (std::size_t p = 0; p < prefix_widths.size(); ++p)
        prefix_widths[p] = table->width_of(line_prefix_text(LbiemvLinePrefix(p)));
    widest_estimates.reserve(measured_lines);
}

LbiemvWidestLines::~LbiemvWidestLines() = default;

void LbiemvWidestLines::add(std::size_t row, LbiemvLinePrefix prefix, const QString &text)
{
    const std::pair<double, std::size_t> estimate{table->width_of(text, prefix_widths[std::size_t(prefix)]), row};
    if (widest_estimates.size() < measured_lines) {
        widest_estimates.push_back(estimate);
        std::push_heap(widest_estimates.begin(), widest_estimates.end(), wider_estimate);
    } else if (wider_estimate(estimate, widest_estimates.front())) {
        std::pop_heap(widest_estimates.begin(), widest_estimates.end(), wider_estimate);
        widest_estimates.back() = estimate;
        std::push_heap(widest_estimates.begin(), widest_estimates.end(), wider_estimate);
    }
}

int LbiemvWidestLines::widest(const LbiemvLineModel &lines, int cap) const
{
    std::vector<std::pair<double, std::size_t>> measured = widest_estimates;
    std::sort(measured.begin(), measured.end(), wider_estimate);
    int widest = 0;
    for (const auto &[estimate, row] : measured) {
        widest = std::max(widest, text_width_of(lines.text(int(row)), font));
        if (widest >= cap)
            return cap;
    }
    return widest;
}

int widest_line_width(const LbiemvLineModel &lines, std::size_t from, const QFont &font, int cap)
{
    LbiemvWidestLines widest(font);
    for (auto row = from; row < std::size_t(lines.count()); ++row)
        widest.add(row, lines.kept_prefix(int(row)), lines.kept_text(int(row)));
    return widest.widest(lines, cap);
}
