#pragma once

#include <QSize>

// How far a cut is enlarged once it is cut: a small cut would look coarse as a main photo, so a
// cut that the dialog's view shows above 120 % (fitted, truncated to a whole percent) grows by
// that zoom and a fifth more.

constexpr int largest_zoom_kept = 120;

// The cut's new size at the fitted zoom: each side times zoom × 1.2 / 100, truncated; the cut's
// own size at a zoom of 120 or less.
QSize enlarged_cut_size(const QSize &cut, int fitted_zoom);
