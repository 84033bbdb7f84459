#pragma once

#include <QPixmap>
#include <QString>

#include <array>

// The windows a list widget opens live above the image layer; they install these entry points
// when they exist. An entry left null does nothing.
struct LbiemvWindowHooks
{
    // The small information window of a row (selection with information on, right clicks).
    void (*show_small_info)(int list, int row) = nullptr;
    // The next quick view opens without its button panel.
    void (*hide_small_view_buttons)() = nullptr;
    // The quick viewer on a row, or on a file with its kind (1 photo, 2 video, 3 sound, ...).
    void (*show_small_view_row)(int list, int row) = nullptr;
    void (*show_small_view_file)(const QString &path, int kind) = nullptr;
};

extern LbiemvWindowHooks lbiemv_window_hooks;
void install_lbiemv_window_hooks(const LbiemvWindowHooks &hooks);

// The pictures of the eight toolbar buttons (list only, list and pictures, pictures only,
// smaller, standard, larger, information on, information off). The main window gives its own
// before the widgets are made; until then simple drawn ones serve.
void set_lbiemv_button_pictures(const std::array<QPixmap, 8> &pictures);
QPixmap lbiemv_button_picture(int i); // i = 0..7
