/*
 * Places a frame widget around a button or another control. The frame first becomes a sibling of
 * the control, because both geometries must be in the same parent's coordinates; then it is sized
 * from the control plus margins and stacked beneath it. The button functions end in
 * frame_button_with_bevel_ex, while frame_with_bevel goes through place_in_bevel_frame.
 */
#include "services/bevelframes.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

#include "services/controlkind.h"
#include "services/textwidth.h"

namespace {

// A control moved to another parent keeps showing when it showed before.
void move_to_parent(QWidget *control, QWidget *parent)
{
    if (control->parentWidget() == parent)
        return;
    // setParent hides the widget. isHidden is read rather than isVisible, so a control whose
    // parent is not on screen yet still counts as shown.
    const bool was_hidden = control->isHidden();
    control->setParent(parent);
    if (!was_hidden)
        control->show();
}

void make_flat(QAbstractButton *button)
{
    if (auto *tool = qobject_cast<QToolButton *>(button))
        tool->setAutoRaise(true);
    else if (auto *push = qobject_cast<QPushButton *>(button))
        push->setFlat(true);
    button->setAutoFillBackground(false);
}

void make_raised_box(QWidget *bevel)
{
    if (auto *frame = qobject_cast<QFrame *>(bevel)) {
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
    }
}

} // namespace

void frame_button_with_bevel_ex(QAbstractButton *button, QWidget *bevel, int mx, int my, bool widen,
                                int extra)
{
    if (!button || !bevel)
        return;
    // The width must change before the bevel's geometry is taken from the button.
    if (widen)
        button->resize(text_width_of(button->text(), button->font()) + extra, button->height());
    move_to_parent(bevel, button->parentWidget());
    make_raised_box(bevel);
    make_flat(button);
    // An aligned button gets one pixel less at each side. With mx 3, x 10 and width 80, the bevel
    // starts at 8 and is 84 wide; unaligned, it starts at 7 and is 86 wide.
    const int margin = control_align(button) != ControlAlign::none ? mx - 1 : mx;
    bevel->setGeometry(button->x() - margin, button->y() - my, button->width() + 2 * margin,
                       button->height() + 2 * my);
    bevel->setVisible(!button->isHidden());
    bevel->lower();
    button->raise();
}

void frame_button_with_margins(QAbstractButton *button, QWidget *bevel, int mx, int my)
{
    frame_button_with_bevel_ex(button, bevel, mx, my, false, 0);
}

void frame_button_with_bevel(QAbstractButton *button, QWidget *bevel)
{
    frame_button_with_margins(button, bevel, 1, 1);
}

void place_in_bevel_frame(int x, int y, QWidget *bevel, QWidget *control, int mx, int my, int width)
{
    if (!bevel || !control)
        return;
    move_to_parent(bevel, control->parentWidget());
    // The control takes the given place and width but keeps its height; the bevel then reaches mx
    // and my beyond it on each side.
    control->setGeometry(x, y, width, control->height());
    bevel->setGeometry(x - mx, y - my, width + 2 * mx, control->height() + 2 * my);
    bevel->lower();
}

void frame_with_bevel(QWidget *bevel, QWidget *control, int margin)
{
    // Only the control is read here; place_in_bevel_frame checks the bevel for null.
    if (!control)
        return;
    place_in_bevel_frame(control->x(), control->y(), bevel, control, margin, margin, control->width());
}

void frame_control(QWidget *frame, QWidget *target, int margin)
{
    if (!frame || !target)
        return;
    move_to_parent(frame, target->parentWidget());
    frame->setVisible(true);
    set_control_align(frame, ControlAlign::none);
    // A margin of -100 or less asks for the frame width of the target's parent, or 0 when that
    // parent is no QFrame.
    if (margin <= -100) {
        const auto *panel = qobject_cast<const QFrame *>(target->parentWidget());
        margin = panel ? panel->frameWidth() : 0;
    }
    frame->setGeometry(target->x() - margin, target->y() - margin, target->width() + 2 * margin,
                       target->height() + 2 * margin);
    // Raised in this order, the frame lies above the other siblings and the target above the
    // frame.
    frame->raise();
    target->raise();
}

void frame_control_full_width(QWidget *frame, QWidget *target)
{
    frame_control(frame, target, -100);
}
