#include "imageviews/lbiemv/lbiemvlinewidths.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <utility>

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

    double width_of(const QString &text)
    {
        double width = 0;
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

int widest_line_width(const std::vector<QString> &lines, std::size_t from, const QFont &font, int cap)
{
    if (from >= lines.size())
        return 0;
    AdvanceTable table(font);
    std::vector<std::pair<double, std::size_t>> estimates;
    estimates.reserve(lines.size() - from);
    for (std::size_t i = from; i < lines.size(); ++i)
        estimates.emplace_back(table.width_of(lines[i]), i);
    const std::size_t n = std::min(measured_lines, estimates.size());
    std::partial_sort(estimates.begin(), estimates.begin() + std::ptrdiff_t(n), estimates.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
    int widest = 0;
    for (std::size_t k = 0; k < n; ++k) {
        widest = std::max(widest, text_width_of(lines[estimates[k].second], font));
        if (widest >= cap)
            return cap;
    }
    return widest;
}
