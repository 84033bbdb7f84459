#include "imageviews/lbiemv/lbiemvlinewidths.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <utility>

#include "imageviews/lbiemv/lbiemvlinemodel.h"
#include "imageviews/lbiemv/lbiemvlineprefix.h"
#include "services/textwidth.h"

namespace {

// Lines whose estimates come nearest the widest are measured: kerning and shaping move a
// line's width by a little only, never past a line that is clearly wider.
constexpr std::size_t measured_lines = 16;

// Character advances in one font; the characters of Latin and Cyrillic texts in a flat table.
class AdvanceTable
{
public:
    explicit AdvanceTable(const QFont &font)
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

} // namespace

int widest_line_width(const LbiemvLineModel &lines, std::size_t from, const QFont &font, int cap)
{
    const auto total = std::size_t(lines.count());
    if (from >= total)
        return 0;
    AdvanceTable table(font);
    // A line's estimate is the sum of its characters' advances: its prefix's and its title's.
    std::array<double, 4> prefix_widths{};
    for (std::size_t p = 0; p < prefix_widths.size(); ++p)
        prefix_widths[p] = table.width_of(line_prefix_text(LbiemvLinePrefix(p)));
    std::vector<std::pair<double, std::size_t>> estimates;
    estimates.reserve(total - from);
    for (std::size_t i = from; i < total; ++i)
        estimates.emplace_back(
            table.width_of(lines.kept_text(int(i)), prefix_widths[std::size_t(lines.kept_prefix(int(i)))]), i);
    const std::size_t n = std::min(measured_lines, estimates.size());
    std::partial_sort(estimates.begin(), estimates.begin() + std::ptrdiff_t(n), estimates.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    int widest = 0;
    for (std::size_t k = 0; k < n; ++k) {
        widest = std::max(widest, text_width_of(lines.text(int(estimates[k].second)), font));
        if (widest >= cap)
            return cap;
    }
    return widest;
}
