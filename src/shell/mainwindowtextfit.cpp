/*
 * Measures a text in its label's font and, if it is too wide, keeps the longest beginning that
 * leaves room for the ellipsis.
 */
#include "shell/mainwindowtextfit.h"

#include <QLabel>

#include "services/textwidth.h"

namespace {

const QString ellipsis = QStringLiteral("...");

// A label 104 pixels wide gives 100; one still 0 wide in a panel of 204 gives 200.
int usable_width(const QLabel *label)
{
    // A label not laid out yet borrows its panel's width.
    int width = label->width();
    if (width < 10 && label->parentWidget())
        width = label->parentWidget()->width();
    return width - 4;
}

} // namespace

QString fit_text_by_pixels(const QString &text, const QLabel *label)
{
    if (!label)
        return text;
    const int width = usable_width(label);
    const QFont font = label->font();
    if (text_width_of(text, font) <= width)
        return text;
    // The longest beginning that fits with the ellipsis, found by halving.
    int low = 0;
    int high = int(text.size());
    while (low < high) {
        // Rounding up keeps the loop moving: with low 4 and high 5 it tries 5, whereas rounding
        // down would try 4 forever.
        const int middle = (low + high + 1) / 2;
        if (text_width_of(text.left(middle) + ellipsis, font) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return text.left(low).trimmed() + ellipsis;
}

QString set_text_fitted_by_pixels(QLabel *label, const QString &text)
{
    if (!label)
        return QString();
    const QString fitted = fit_text_by_pixels(text, label);
    label->setText(fitted);
    // A shortened text stays readable in full as the tooltip; a whole one removes any earlier
    // tooltip.
    label->setToolTip(fitted == text ? QString() : text);
    return fitted;
}
