/*
 * Makes texts fit controls by breaking them in two lines, shrinking the font, wrapping at words or
 * cutting with an ellipsis. One group of functions builds on fit_text_by_font(), which works on a
 * text and a font without a control. Another sets the control's font, measures with
 * control_text_width() and steps down until the text fits or a lower limit is reached. That limit
 * differs between them, and at the limit the text may still be too wide.
 */
#include "services/textfit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QStringList>
#include <QToolButton>

#include <algorithm>

#include "model/textutils.h"
#include "services/controlkind.h"
#include "services/fonts.h"
#include "services/textwidth.h"

namespace {

bool fits(const QString &text, int width, const QFont &font)
{
    return width >= text_width_of(text, font);
}

} // namespace

void set_control_font_size(QWidget *control, int size)
{
    QFont font = control->font();
    set_font_height(font, font_height_for_size(size));
    control->setFont(font);
}

// Tries the text as given, then two lines, then smaller sizes down to 6, and changes both text and
// font in place. With a size of 0 the font keeps its height and the shrinking is left out, so the
// text may stay too wide.
void fit_text_by_font(QString &text, int width, QFont &font, int size)
{
    if (size != 0)
        set_font_height(font, font_height_for_size(size));
    if (fits(text, width, font))
        return;
    split_text_in_two_lines(text);
    if (fits(text, width, font) || size == 0)
        return;
    while (size > 6 && !fits(text, width, font)) {
        --size;
        set_font_height(font, font_height_for_size(size));
    }
}

QString fit_text_by_font_copy(const QString &text, int width, QFont &font, int size)
{
    QString copy = text;
    fit_text_by_font(copy, width, font, size);
    return copy;
}

QString fit_text_to_width(QWidget *control, const QString &text, int width, int size)
{
    if (!control)
        return QString();
    if (width == 0)
        width = control->width();
    QFont font = control->font();
    const QString fitted = fit_text_by_font_copy(text, width, font, size);
    control->setFont(font);
    set_control_text(control, fitted);
    return control_text(control);
}

QString set_caption_fitted(QWidget *control, const QString &text, int size)
{
    if (!control)
        return QString();
    if (control_align(control) == ControlAlign::none) {
        set_control_text(control, text);
        control->repaint();
    }
    if (control->width() < 10 && control->parentWidget())
        control->resize(control->parentWidget()->width(), control->height());
    QFont font = control->font();
    const QString fitted = fit_text_by_font_copy(text, control->width() - 2, font, size);
    control->setFont(font);
    set_control_text(control, fitted);
    return fitted;
}

QString fit_text_in_button(QToolButton *button, const QString &text, int size)
{
    if (!button)
        return QString();
    const int glyph = button->icon().isNull() ? 0 : button->iconSize().width();
    QFont font = button->font();
    // A button 100 wide with a 16 pixel icon leaves 100 - 16 - 6 = 78 for the text.
    const QString fitted = fit_text_by_font_copy(text, button->width() - glyph - 6, font, size);
    button->setFont(font);
    button->setText(fitted);
    return fitted;
}

void set_button_caption_enabled(QToolButton *button, const QString &text, bool enabled, int size)
{
    fit_text_in_button(button, text, size);
    if (button)
        button->setEnabled(enabled);
}

void set_button_caption_default_size(QToolButton *button, const QString &text, bool enabled)
{
    set_button_caption_enabled(button, text, enabled, 14);
}

namespace {

constexpr int caption_margin = 6;

QString elided_lines(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (text_width_of(line, font) > width)
            line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int fit_caption_readable(QWidget *control, const QString &text, int size)
{
    if (!control)
        return 0;
    set_control_text(control, text);
    control->setToolTip(QString());
    const int width = control->width() - caption_margin;
    const int top = qMax(size, readable_caption_size);
    for (int s = top; s >= readable_caption_size; --s) {
        set_control_font_size(control, s);
        if (control_text_width(control) <= width)
            return s;
    }
    // Reached with the font at readable_caption_size and the text still too wide. qMax() covers a
    // control narrower than the margin, and the tooltip below carries the whole text when
    // something was cut.
    const QString shown = elided_lines(text, control->font(), qMax(0, width));
    set_control_text(control, shown);
    control->setToolTip(shown == text ? QString() : text);
    return readable_caption_size;
}

// Two passes give the captions one size. The first starts each caption from the smallest size so
// far: if one fits at 12 and the next at 11, common goes to 12, then 11. The second brings the
// earlier ones down to it. Null controls are skipped in the first pass because their 0 would
// become the minimum.
int fit_captions_evenly(const std::vector<std::pair<QWidget *, QString>> &captions, int size)
{
    int common = qMax(size, readable_caption_size);
    for (const auto &[control, text] : captions)
        if (control)
            common = qMin(common, fit_caption_readable(control, text, common));
    for (const auto &[control, text] : captions)
        fit_caption_readable(control, text, common);
    return common;
}

// Answers 1 at the first size where the text and 6 spare pixels fit, otherwise 0 with the font
// left at 6. A starting size below 6 gives 0 and leaves the font alone.
int shrink_font_to_fit(QWidget *control, int size)
{
    if (!control)
        return 0;
    for (int s = size; s >= 6; --s) {
        set_control_font_size(control, s);
        if (control->width() >= control_text_width(control) + 6)
            return 1;
    }
    return 0;
}

void shrink_font_to_width(QWidget *control, int width, int size)
{
    if (!control)
        return;
    const int limit = int(width * text_width_allowance);
    set_control_font_size(control, size);
    while (size > 2 && control_text_width(control) > limit) {
        --size;
        set_control_font_size(control, size);
        // Ends the shrinking at 8 for starts of 9 or more: from 12 it goes at most through 11, 10,
        // 9 and 8. A start of 8 or less gets one step at most.
        if (size < 9)
            break;
    }
}

int set_text_shrinking_font(QWidget *control, const QString &text, int width, int size)
{
    if (!control)
        return 0;
    set_control_text(control, text);
    int measured = 0;
    for (int s = size; s >= 5; --s) {
        set_control_font_size(control, s);
        measured = control_text_width(control);
        if (measured <= width)
            break;
    }
    // The width at the last size tried; a result above the given width means the text did not fit
    // even at 5.
    return measured;
}

int fit_label_text(QLabel *label, const QString &text, int width, int size, bool centred)
{
    if (!label)
        return 1;
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    label->setText(text);
    set_control_font_size(label, size);
    if (control_text_width(label) <= width)
        return 1;
    QString two_lines = text;
    if (split_text_in_two_lines(two_lines) < 2)
        return 1;
    label->setText(two_lines);
    for (int s = size; s >= 5; --s) {
        set_control_font_size(label, s);
        if (control_text_width(label) <= width)
            break;
    }
    return 2;
}

QString wrap_control_text(QWidget *control)
{
    if (!control)
        return QString();
    set_control_text(control, shorten_with_ellipsis(control_text(control), control->width()));
    return control_text(control);
}

namespace {

constexpr int most_caption_lines = 3;
// What fit_caption_at_words keeps with a button: the caption as given, and as it was shown then.
constexpr const char *whole_caption_property = "whole_caption";
constexpr const char *fitted_caption_property = "fitted_caption";

// Texts are laid out in fractions of a pixel: a line wider by a fraction is drawn cut.
bool lines_fit(const QStringList &lines, const QFontMetricsF &metrics, int width)
{
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; });
}

} // namespace

QString wrap_caption_at_words(const QString &caption, const QFont &font, int width)
{
    const QFontMetricsF metrics(font);
    if (lines_fit(caption.split(QLatin1Char('\n')), metrics, width))
        return caption;
    QStringList lines;
    QString line;
    // simplified() turns old line breaks into spaces, so the text is wrapped anew. A word joins
    // the current line while it fits; one wider than the whole width gets a line to itself, uncut.
    // With room for ten equal characters "Save all photos now" becomes "Save all" and "photos
    // now".
    for (const QString &word : caption.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
        } else {
            lines.append(line);
            line = word;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

int fit_caption_at_words(QAbstractButton *button, int width)
{
    if (!button)
        return 0;
    QString whole = button->text();
    // If the button still shows the earlier fitted text, the whole caption comes from the
    // property; otherwise the text counts as a new caption. Without this the breaks of a narrow
    // fit would be taken as part of the caption.
    if (button->property(fitted_caption_property).toString() == whole)
        whole = button->property(whole_caption_property).toString();
    const int room = (width > 0 ? width : button->width()) - caption_margin;
    QFont font = button->font();
    const int largest = QFontInfo(font).pixelSize();
    // font_height_for_size() is negated to get pixels. The minimum keeps the loop running once
    // even when the font is already smaller.
    const int smallest = std::min(largest, -font_height_for_size(readable_caption_size));
    QString shown = whole;
    for (int pixels = largest; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        shown = wrap_caption_at_words(whole, font, room);
        const QStringList lines = shown.split(QLatin1Char('\n'));
        // At the smallest size the last wrapping is used even if it has more than three lines or a
        // line too wide.
        if (lines.size() <= most_caption_lines && lines_fit(lines, QFontMetricsF(font), room))
            break;
    }
    button->setFont(font);
    button->setText(shown);
    button->setProperty(whole_caption_property, whole);
    button->setProperty(fitted_caption_property, shown);
    return int(shown.count(QLatin1Char('\n'))) + 1;
}
