#pragma once

class ImageView;

// Fit modes of the loaders: 0 none, 1 fit the view, 2 the capped fit below.
constexpr int fit_none = 0;
constexpr int fit_whole = 1;
constexpr int fit_capped = 2;

// Fits the picture to the view, but never enlarges it past 200% and shows pictures that would
// be enlarged less than twice at 100%. Returns 100 when the zoom ends at exactly 100, else 1.
int fit_view_capped(ImageView *view);
// The same fit for a view whose size changed, the view staying shown throughout.
void refit_view_capped(ImageView *view);
// Applies a loader's fit mode to the view.
void fit_view_by_mode(ImageView *view, int fit_mode);
