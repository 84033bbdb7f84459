/*
 * Computes widths, heights and font sizes of the window's controls from the sizes passed in,
 * without touching a widget or keeping state.
 */
#include "fileservice/layoutrules.h"

#include <algorithm>
#include <cmath>

int folder_button_width(int panel_width, int gap_width)
{
    const int v = panel_width - 5 * gap_width;
    // The two cases join without a jump: 483 / 4 is 120 in whole numbers.
    return v < 484 ? v / 4 : 120;
}

int folder_button_font_size(int button_width)
{
    return button_width > 94 ? 12 : 8;
}

int drive_button_width(int panel_width, int gap_width, int visible_buttons)
{
    if (visible_buttons <= 0)
        return 70;
    // A panel of 400 with gaps of 4 and 6 buttons gives (400 - 28) / 6 = 62.
    const int width = (panel_width - (visible_buttons + 1) * gap_width) / visible_buttons;
    return std::clamp(width, 50, 70);
}

int copy_right_panel_width(int window_width)
{
    // Multiplying first matters in whole numbers: 1280 gives 735, while 588 / 1024 alone would be
    // 0.
    return window_width * 588 / 1024;
}

int connect_right_panel_width(int window_width)
{
    return window_width * 523 / 1024;
}

int references_right_panel_width(int window_width, bool at_96_dpi)
{
    return at_96_dpi ? window_width * 588 / 1024 : window_width * 700 / 1024;
}

int references_add_panel_height(int window_height)
{
    return window_height * 339 / 768;
}

int go_to_folder_button_width(int panel_width, int gap_width)
{
    return (panel_width - 3 * gap_width) / 2;
}

int delete_button_width(int panel_width, int gap_width, int go_to_text_width, int delete_text_width,
                        int go_to_width)
{
    // This also keeps the division below from having a zero divisor.
    if (delete_text_width <= 0)
        return go_to_width;
    // Texts of 100 and 200 give 1.5, so of 292 free pixels the delete button gets 195, about two
    // thirds.
    const double share = double(go_to_text_width) / double(delete_text_width) + 1.0;
    return int(std::lround((panel_width - 2 * gap_width) / share));
}

int history_button_font_size(int button_width, int caption_width)
{
    return button_width < caption_width ? 10 : 12;
}
