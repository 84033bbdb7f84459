#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "imageviews/imageops/opresult.h"

// The automatic corrections the preview window offers, by the type numbers of the graphic
// editor's correction menu: each type's title, its one or two sliders and the image operation
// it runs with their positions.

constexpr int correction_gain_offset = 0;
constexpr int correction_white_at_point = 1;
constexpr int correction_auto_white = 101;
constexpr int correction_gray_world = 2;
constexpr int correction_contrast = 3;
constexpr int correction_contrast_2 = 4;
constexpr int correction_equalizer = 5;
constexpr int correction_auto_equalize = 6;
constexpr int correction_wallis = 7;
constexpr int correction_contrast_3 = 21;
constexpr int correction_auto_sharp = 22;
constexpr int correction_brightness_saturation = 24;

// One slider: its range and starting position, and whether its panel shows.
struct CorrectionBar
{
    bool shown = false;
    int minimum = 0;
    int maximum = 0;
    int start = 0;
};

struct CorrectionType
{
    QString title; // after "Авторедактирование: "
    CorrectionBar tb1;
    CorrectionBar tb2;
    bool point_picking = false; // the white-balance panel instead of sliders
};

// The type's title and sliders; false for a number outside the table.
bool correction_type(int type, CorrectionType &out);

// The picture corrected as the type says, with the sliders at tb1 and tb2 and, for the white
// balance at a point, that point of the picture. A type outside the table gives the picture at
// 24 bits, unchanged.
ImageOpResult corrected_by_type(int type, const QImage &picture, int tb1, int tb2, const QPoint &white_point);
