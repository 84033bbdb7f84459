#pragma once

class QAbstractButton;
class QWidget;

// An up/down stepper: two buttons in a panel, each framed by a bevel; the upper button shows
// while the position is below the maximum, the lower one while it is above the minimum.
class STEP_BUTTONS
{
public:
    QWidget *panel = nullptr; // null until attach
    QWidget *upper_bevel = nullptr;
    QWidget *lower_bevel = nullptr;
    QAbstractButton *upper_button = nullptr;
    QAbstractButton *lower_button = nullptr;
    int minimum = -100;
    int maximum = 100;
    int position = 0;

    STEP_BUTTONS() = default;

    // The panel takes its parent's colour.
    void attach(QWidget *panel, QWidget *upper_bevel, QWidget *lower_bevel, QAbstractButton *upper_button,
                QAbstractButton *lower_button);
    // With left >= 0 the panel moves there and takes the height; its width is width, or 20 when
    // width <= 0. The buttons split the panel's height.
    void layout(int left, int top, int width, int height);
    void set_width(int width);
    void set_range(int minimum, int maximum, int position);
    void set_position(int position); // clamped to the range; nothing before attach
};
