#pragma once

#include <QImage>
#include <QPoint>

#include "imageviews/imageops/opresult.h"

// The automatic corrections of the graphic editor's correction menu and preview. Each takes the
// caller's picture and returns a corrected 24-bit copy; the caller's picture never changes. A
// neutral setting (named with each) gives the picture back unchanged.

// ---- White and colour balance
// Each channel stretched from its own darkest to its brightest sample over the full range
// (neutral: channels that already span 0 to 255).
ImageOpResult gain_offset_adjusted(const QImage &picture);
// Each channel scaled so that the pixel at point (clamped into the picture) becomes grey at its
// brightest sample (neutral: a grey pixel there).
ImageOpResult white_balanced_at(const QImage &picture, const QPoint &point);
// The brightest hundredth of the pixels taken as white: each channel scaled so that their mean
// becomes grey (neutral: those pixels grey on average).
ImageOpResult white_balanced_auto(const QImage &picture);
// Each channel scaled so that its mean becomes the mean of all three ("grey world"; neutral:
// equal channel means).
ImageOpResult white_balanced_gray_world(const QImage &picture);

// ---- Contrast and levels
// Contrast about mid-grey changed by percent (neutral: 0).
ImageOpResult contrast_changed(const QImage &picture, int percent);
// Distances from the picture's mean brightness divided by amount: below 1 more contrast, above 1
// less (neutral: 1; amounts below 0.01 count as 0.01).
ImageOpResult contrast_about_mean(const QImage &picture, double amount);
// Distances from the level midpoint (its magnitude, 0..255) scaled by 1 + change / 10
// (neutral: change 0).
ImageOpResult contrast_about_level(const QImage &picture, int change, int midpoint);
// The levels from the grey low to the grey high stretched over the full range, the rest clipped
// (neutral: 0 and 255).
ImageOpResult histogram_stretched(const QImage &picture, int low, int high);
// Each channel's histogram equalised (neutral: a channel whose levels are all equally common).
ImageOpResult histogram_equalized(const QImage &picture);
// Brightness added in levels, contrast about mid-grey changed by percent, saturation about each
// pixel's brightness raised by percent (neutral: all 0).
ImageOpResult brightness_contrast_saturation(const QImage &picture, int brightness, int contrast, int saturation);

// ---- Local filters
// The Wallis filter: each sample moved towards a wanted local mean and spread, measured over a
// window of window_width x window_height pixels. Mean is in percent of full scale, deviation in
// levels; gain weighs the local spread against the wanted one; edge (percent) is how far the
// local mean is pulled to the wanted mean; limit (tenths) caps the contrast factor (neutral:
// edge 0 on a flat picture).
struct WallisSettings
{
    int window_width = 2;
    int window_height = 2;
    int mean = 50;
    int deviation = 50;
    int gain = 50;
    int edge = 10;
    int limit = 50;
};
ImageOpResult wallis_filtered(const QImage &picture, const WallisSettings &settings);
// Sharpened: the detail (the picture less its 3 x 3 blur) added intensity x rate / 2 times
// (neutral: intensity or rate 0).
ImageOpResult auto_sharpened(const QImage &picture, int intensity, double rate);
