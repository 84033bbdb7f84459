#pragma once

#include <QPixmap>

#include <array>

// The pictures of the eight toolbar buttons (list only, list and pictures, pictures only,
// smaller, standard, larger, information on, information off). The main window gives its own
// before the widgets are made; until then simple drawn ones serve.
void set_lbiemv_button_pictures(const std::array<QPixmap, 8> &pictures);
QPixmap lbiemv_button_picture(int i); // i = 0..7
