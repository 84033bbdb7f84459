#pragma once

// Tells a click from the release that ends a double click, for the list and thumbnail views:
// a left release makes a click only when its press was inside the view and no double click
// came in between. A new press starts afresh: the release that ends a double click may never come
// (a window the double click opened takes it).
struct ClickTracker
{
    bool left_press_inside = false;
    bool double_click_pending = false;

    void left_pressed()
    {
        left_press_inside = true;
        double_click_pending = false;
    }
    void double_clicked()
    {
        left_press_inside = true;
        double_click_pending = true;
    }
    // After a left release: true when it completes a click.
    bool left_released()
    {
        const bool was_inside = left_press_inside;
        left_press_inside = false;
        if (double_click_pending) {
            double_click_pending = false;
            return false;
        }
        return was_inside;
    }
};
