#include "listedit/cropdialog/cropenlargement.h"

QSize enlarged_cut_size(const QSize &cut, int fitted_zoom)
{
    if (fitted_zoom <= largest_zoom_kept)
        return cut;
    // In whole numbers: zoom × 1.2 / 100 is zoom × 12 / 1000, without the rounding of 1.2.
    const auto grown = [fitted_zoom](int side) { return int(qint64(side) * fitted_zoom * 12 / 1000); };
    return {grown(cut.width()), grown(cut.height())};
}
