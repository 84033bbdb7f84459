#pragma once

// What a right click does in the picture viewers: 0 not chosen yet, 1 the next photo, video or
// page, 2 the viewing menu. The mode travels with the archive as the first number of the
// information file's stored settings.
constexpr int right_click_not_chosen = 0;
constexpr int right_click_next = 1;
constexpr int right_click_menu = 2;

// The stored mode.
int right_click_mode();
void set_right_click_mode(int mode);

// The stored mode; while none is chosen the user is asked first, and the answer is stored:
// "Просмотр следующего фото/видео" gives 1, anything else 2.
int ask_right_click_mode();
