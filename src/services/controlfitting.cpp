/*
 * Computes a control's geometry from its container's current size, in the container's coordinates,
 * so a later resize needs the call again. Where a container or control is required, a null one
 * leaves everything unchanged.
 */
#include "services/controlfitting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "services/bevelframes.h"

void fit_width_in(const QWidget *container, QWidget *control, int margin)
{
    if (!container || !control)
        return;
    // The extra pixel narrows the right margin by one: in a container 100 wide, margin 4 gives x 4
    // and width 93, ending at 97.
    control->setGeometry(margin, control->y(), container->width() - 2 * margin + 1, control->height());
}

void fit_height_in(const QWidget *container, QWidget *control, int margin)
{
    if (!container || !control)
        return;
    control->setGeometry(control->x(), margin, control->width(), container->height() - 2 * margin);
}

void fit_button_in_panel(const QWidget *panel, QWidget *button, int mx, int my)
{
    if (!panel || !button)
        return;
    button->setGeometry(mx, button->y(), panel->width() - 2 * mx, button->height());
    // A negative my keeps the button's own top and height.
    if (my >= 0)
        button->setGeometry(button->x(), my, button->width(), panel->height() - 2 * my);
}

void fit_button_with_bevel(const QWidget *panel, QAbstractButton *button, QWidget *bevel, int mx, int my)
{
    // The button is fitted first because the bevel is placed around its edges.
    fit_button_in_panel(panel, button, mx, my);
    frame_button_with_bevel(button, bevel);
}

int dock_control_right(QWidget *control, QWidget *container, int gap, int margin, bool fit_container,
                       bool square)
{
    if (!control || !container)
        return 0;
    if (fit_container) {
        container->resize(container->width(), control->height() + 2 * margin);
    } else {
        const int height = container->height() - 2 * margin;
        control->resize(square ? height : control->width(), height);
    }
    // Computed after the resize, since square may have changed the width. A 200 by 30 container
    // with margin 3, gap 5 and square gives a 24 by 24 control at x 171.
    const int left = container->width() - control->width() - gap;
    control->move(left, margin);
    return left;
}

int bottom_below(const QWidget *button, int gap)
{
    return button ? button->y() + button->height() + gap : gap;
}

void fit_panel_to_options(QWidget *panel, const QCheckBox *check_box, const QRadioButton *radio_button)
{
    if (!panel)
        return;
    int height = 21;
    // The radio button wins when both are given: at y 20 and 17 high it makes the panel 40 high.
    if (radio_button)
        height = radio_button->y() + radio_button->height() + 3;
    else if (check_box)
        height = check_box->y() + check_box->height() + 3;
    panel->resize(panel->width(), height);
}
