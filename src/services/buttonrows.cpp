/*
 * Lays out rows and pairs of buttons from their captions' text widths and the container's size,
 * and fits single buttons, check boxes and radio buttons to their text. Both container layouts set
 * tops and heights first, then widths, and the left edges last, because a left edge depends on the
 * widths to its left. Sizes are read back from the widgets between these steps, so the order
 * matters. Captions are measured in the control's current font, so a font change has to come
 * before the layout.
 */
#include "services/buttonrows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "services/textfit.h"
#include "services/textwidth.h"

namespace {

int text_width_of_control(const QWidget *control)
{
    return text_width_of(control_text(control), control->font());
}

// One past the last pixel, so adding a gap gives the next control's x directly.
int right_edge(const QWidget *control)
{
    return control->x() + control->width();
}

} // namespace

int caption_width(const QWidget *control)
{
    return control ? text_width_of_control(control) + 22 : 22;
}

void arrange_in_row(const QList<QWidget *> &controls, int count, int x, int gap, bool same_top)
{
    // A count above the list's size is cut down to it, and a negative one leaves the loop unrun.
    const int n = qMin(count, int(controls.size()));
    for (int i = 0; i < n; ++i) {
        QWidget *control = controls[i];
        if (!control)
            return;
        if (i == 0) {
            control->move(x, control->y());
            continue;
        }
        // Each control hangs on the actual position of the one before it, so a null entry ends the
        // row; the controls before it have already been moved.
        const QWidget *previous = controls[i - 1];
        control->move(right_edge(previous) + gap, same_top ? previous->y() : control->y());
    }
}

void layout_button_pair(const QWidget *container, QWidget *first, QWidget *second, int gap, int margin,
                        int mode)
{
    if (!container || !first || !second)
        return;
    const int height = container->height() - 2 * margin;
    // Both keep their widths here because mode 1 reads them below as the weights for sharing.
    first->setGeometry(gap, margin, first->width(), height);
    second->setGeometry(second->x(), margin, second->width(), height);
    // The width both buttons share: the container less a gap at the left, between them and at the
    // right. A width of 200 with gap 5 leaves 185.
    const int b = container->width() - 3 * gap;
    int w1 = 0;
    int w2 = 0;
    switch (mode) {
    case 0:
        first->resize(b / 2, height);
        break;
    case 1:
        w1 = first->width();
        w2 = second->width();
        break;
    case 2:
    case 3:
        w1 = text_width_of_control(first);
        w2 = text_width_of_control(second);
        break;
    default:
        return;
    }
    // Each button keeps to its own text here and the space between them is whatever is left over,
    // so the sharing below is skipped.
    if (mode == 3) {
        first->resize(w1 + 10, height);
        second->resize(w2 + 10, height);
        second->move(container->width() - second->width() - gap, margin);
        return;
    }
    // The 64-bit product keeps a large width times b from overflowing, and two zero widths fall
    // back to halves instead of dividing by zero. Widths 30 and 60 with b = 185 give the first 30
    // * 185 / 90 = 61.
    if (mode == 1 || mode == 2)
        first->resize(w1 + w2 != 0 ? int(qint64(w1) * b / (w1 + w2)) : b / 2, height);
    if (mode == 0)
        second->resize(first->width(), height);
    // The second button takes all that remains up to the right gap, so it absorbs the rounding:
    // with 200, gap 5 and a first width of 61 it starts at 71 and is 124 wide.
    const int second_left = 2 * gap + first->width();
    second->setGeometry(second_left, margin, container->width() - gap - second_left, height);
}

void layout_button_row(QWidget *container, const QList<QWidget *> &buttons, int count, int total_width,
                       int mode, int gap, int margin)
{
    const int n = qMin(count, int(buttons.size()));
    // No buttons: nothing to share the width among.
    if (!container || n <= 0)
        return;
    // Checked before anything moves, so a null entry leaves the whole row as it was.
    for (int i = 0; i < n; ++i)
        if (!buttons[i])
            return;
    const int height = container->height() - 2 * margin;
    for (int i = 0; i < n; ++i)
        buttons[i]->setGeometry(buttons[i]->x(), margin, buttons[i]->width(), height);

    // A fixed pitch of gap + w: gap 4 and w 50 put the buttons at 4, 58 and 112. The container
    // keeps its size.
    if (mode == 11) {
        const int w = total_width != 0 ? total_width : buttons[0]->width();
        for (int i = 0; i < n; ++i)
            buttons[i]->setGeometry(gap + i * (gap + w), margin, w, height);
        return;
    }
    if (mode == 4)
        mode = 5;
    switch (mode) {
    case 0:
    case 6:
        break;
    // The side is read after the heights were set, so it follows the container's height.
    case 1: {
        const int side = buttons[0]->height();
        for (int i = 0; i < n; ++i)
            buttons[i]->resize(side, side);
        break;
    }
    case 2:
        for (int i = 0; i < n; ++i)
            buttons[i]->resize(caption_width(buttons[i]), height);
        break;
    default: {
        // One gap is taken off for the left edge and one for each button. With 300 wide, gap 5 and
        // 3 buttons the share is 295 / 3 - 5 = 93, which leaves 1 pixel for the spare step below.
        const int share = (container->width() - gap) / n - gap;
        for (int i = 0; i < n; ++i)
            buttons[i]->resize(share, height);
        if (mode != 5)
            break;
        double total = 0;
        for (int i = 0; i < n; ++i)
            total += text_width_of_control(buttons[i]);
        // Weighing against the mean keeps the sum near n * share. With share 93, text widths 20,
        // 40 and 60 have the mean 40 and give 46, 93 and 139.
        const double mean = total / n;
        // Without any caption text there is nothing to weigh by: the shares stay equal.
        if (mean <= 0)
            break;
        for (int i = 0; i < n; ++i)
            buttons[i]->resize(int(share * text_width_of_control(buttons[i]) / mean), height);
        break;
    }
    }

    int left = gap;
    for (int i = 0; i < n; ++i) {
        buttons[i]->move(left, buttons[i]->y());
        left = right_edge(buttons[i]) + gap;
    }
    // Only whether total_width is zero counts here, not its amount. The container now ends one gap
    // after the row, which normally leaves nothing spare below.
    if (total_width != 0)
        container->resize(right_edge(buttons[n - 1]) + gap, container->height());
    if (mode == 0 || mode == 1)
        return;

    const int spare = container->width() - right_edge(buttons[n - 1]) - gap;
    if (spare <= 0)
        return;
    // At most one pixel per button. With 2 spare and 3 buttons, the first two grow by 1 and the
    // three move by 0, 1 and 2, so the gaps stay equal.
    const int widened = qMin(spare, n);
    for (int j = 0; j < n; ++j) {
        QWidget *button = buttons[j];
        if (j < widened)
            button->setGeometry(button->x() + j, button->y(), button->width() + 1, button->height());
        else
            button->move(button->x() + widened, button->y()); // keeps its gap to the widened ones
    }
}

void fit_check_boxes_to_captions(QWidget *owner)
{
    if (!owner)
        return;
    // The search goes through all depths, so boxes inside nested panels are fitted too.
    const QList<QAbstractButton *> buttons = owner->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            button->resize(text_width_of_control(button) + 20, button->height());
}

int fit_button_to_text_and_glyph(QAbstractButton *button, int gap)
{
    if (!button)
        return 0;
    // A button has an icon size even without an icon, so the null test keeps that size out of the
    // width.
    const int glyph = button->icon().isNull() ? 0 : button->iconSize().width();
    const int width = text_width_of_control(button) + (gap == 0 ? 14 : gap) + glyph;
    button->resize(width, button->height());
    return width;
}

int fit_button_to_glyph(QAbstractButton *button)
{
    return fit_button_to_text_and_glyph(button, 0);
}

void emphasize_checked_radio(const QList<QRadioButton *> &radio_buttons, int normal_size, int large_size)
{
    for (QRadioButton *radio : radio_buttons) {
        if (!radio)
            return;
        const bool checked = radio->isChecked();
        set_control_font_size(radio, checked ? large_size : normal_size);
        // Read after the size was set, so that setting bold does not bring the earlier size back.
        QFont font = radio->font();
        font.setBold(checked);
        radio->setFont(font);
    }
}
