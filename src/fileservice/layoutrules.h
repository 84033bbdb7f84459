#pragma once

// The file service window's sizing rules, in pixels of a 96-dpi screen, as plain functions of
// the sizes they depend on.

// The four standard-folder buttons of the search page: one quarter of the folder panel less its
// five gaps while that is below 484, else 120; their font is 12 points above 94 pixels, else 8.
int folder_button_width(int panel_width, int gap_width);
int folder_button_font_size(int button_width);

// Each of n visible drive buttons: the panel less its n + 1 gaps, shared, within 50..70; 70 when
// none is visible.
int drive_button_width(int panel_width, int gap_width, int visible_buttons);

// The right-hand panels of the copy, connect and references pages, and the references' add panel.
int copy_right_panel_width(int window_width); // 588 of 1024
int connect_right_panel_width(int window_width); // 523 of 1024
int references_right_panel_width(int window_width, bool at_96_dpi); // 588 of 1024, else 700 of 1024
int references_add_panel_height(int window_height); // 339 of 768

// The go-to-folder button takes half of its panel less three gaps. The delete button shares the
// panel with it by their text widths; with no text of its own (nothing marked) it takes the same
// half as the go-to-folder button.
int go_to_folder_button_width(int panel_width, int gap_width);
int delete_button_width(int panel_width, int gap_width, int go_to_text_width, int delete_text_width,
                        int go_to_width);

// The history buttons' font: 12 points, or 10 when the button is narrower than its caption.
int history_button_font_size(int button_width, int caption_width);
