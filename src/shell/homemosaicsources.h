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

// The photo rows of the current archive that may stand in the mosaic, looked for a few at a time
// (a long list is never gone through at once): from row on, up to max_rows rows, leaving out
// secret rows and illustrations. A row whose small photo exists stands by it; with background
// creation on, a row without one stands by its photo file when that exists; other rows are left
// out. The sources found are appended; the result is the row to look at next (the number of photo
// rows once every one was looked at).
int find_mosaic_sources(int row, int max_rows, bool background_creation, QList<MosaicSource> &sources);
