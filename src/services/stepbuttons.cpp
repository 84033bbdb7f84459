/*
 * Lays out an up/down stepper over widgets it is handed and does not delete, and shows the buttons
 * that still have somewhere to go. attach() must come first, since layout() and set_position()
 * return at once without a panel.
 */
#include "services/stepbuttons.h"

#include <QAbstractButton>
#include <QWidget>

#include "services/bevelframes.h"
#include "services/programstyle.h"

void STEP_BUTTONS::attach(QWidget *panel_given, QWidget *upper_bevel_given, QWidget *lower_bevel_given,
                          QAbstractButton *upper_button_given, QAbstractButton *lower_button_given)
{
    panel = panel_given;
    upper_bevel = upper_bevel_given;
    lower_bevel = lower_bevel_given;
    upper_button = upper_button_given;
    lower_button = lower_button_given;
    if (panel && panel->parentWidget())
        fill_background(panel, panel->parentWidget()->palette().color(QPalette::Window));
}

void STEP_BUTTONS::layout(int left, int top, int width, int height)
{
    if (!panel || !upper_button || !lower_button)
        return;
    // A negative left, as set_width() passes, keeps the panel's place and height; top and height
    // are then ignored.
    if (left >= 0)
        panel->setGeometry(left, top, panel->width(), height);
    panel->resize(width > 0 ? width : 20, panel->height());
    const int button_width = panel->width() - 2;
    const int upper_height = panel->height() / 2 - 2;
    upper_button->setGeometry(1, 1, button_width, upper_height);
    lower_button->setGeometry(1, upper_height + 2, button_width, upper_height);
    // With a panel height of 40 the buttons start at 1 and 20 and are 19 tall, so they touch
    // without overlapping.
    const int half = panel->height() / 2 - 1;
    upper_button->resize(button_width, half);
    lower_button->resize(button_width, half);
    frame_button_with_bevel(upper_button, upper_bevel);
    frame_button_with_bevel(lower_button, lower_bevel);
}

void STEP_BUTTONS::set_width(int width)
{
    layout(-1, -1, width, -1);
}

void STEP_BUTTONS::set_range(int minimum_given, int maximum_given, int position_given)
{
    minimum = minimum_given;
    maximum = maximum_given;
    // The bounds are stored first because the clamping reads them.
    set_position(position_given);
}

void STEP_BUTTONS::set_position(int position_given)
{
    if (!panel)
        return;
    // When the bounds meet or cross, the position ends at the maximum and both buttons are hidden.
    position = position_given < minimum ? minimum : position_given;
    if (position > maximum)
        position = maximum;
    const bool lower_shown = minimum < position;
    const bool upper_shown = position < maximum;
    if (lower_button)
        lower_button->setVisible(lower_shown);
    if (lower_bevel)
        lower_bevel->setVisible(lower_shown);
    if (upper_button)
        upper_button->setVisible(upper_shown);
    if (upper_bevel)
        upper_bevel->setVisible(upper_shown);
}
