#pragma once

#include <QColor>

#include <array>

// The colours album texts can take, as the archive stores them: Windows COLORREF values,
// 0x00BBGGRR, so 0x2f2f00 is #002f2f.
constexpr std::array<unsigned, 10> album_text_colours{0x2f2f00, 0x000000, 0x0000ff, 0xff0000, 0xffffff,
                                                      0xf2f2db, 0x808080, 0x000000, 0x000000, 0x000000};
constexpr unsigned album_default_text_colour = 0x2f2f00;
constexpr unsigned album_title_colour = 0x666059;

inline QColor colour_of_colorref(unsigned colorref)
{
    return QColor(int(colorref & 0xff), int((colorref >> 8) & 0xff), int((colorref >> 16) & 0xff));
}
