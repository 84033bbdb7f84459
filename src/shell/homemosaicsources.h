#pragma once

#include <QList>
#include <QString>

// The pictures the home view's mosaic shows: one source per photo row that may be shown there.

constexpr int mosaic_source_photo_file = 0; // the photo itself; its small photo is not written yet
constexpr int mosaic_source_small_photo = 1; // the row's small photo

struct MosaicSource
{
    QString path;
    int kind = mosaic_source_small_photo;
    int row = -1; // the row of the photo list
};

// The photo rows of the current archive in order, leaving out secret rows and illustrations:
// a row whose small photo exists stands by it; with background creation on, a row without one
// stands by its photo file when that exists; other rows are left out. Over 100 photo rows the
// wait window shows meanwhile.
QList<MosaicSource> collect_mosaic_sources(bool background_creation);
