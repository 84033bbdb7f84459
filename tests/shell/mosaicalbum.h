#pragma once

#include <QColor>
#include <QString>

#include "fixturealbum.h"
#include "fixturemessages.h"

// The mosaic tests' Album (fixture::FixtureAlbum), made the current archive; its photo rows
// (add_photos) are titled "ФОТО <row>":
//   <tmp>/Album/photos/p<i>.jpg     photo row i, a JPEG of photo_colour(i)
//   <tmp>/Album/___Lib/_SPH_/<i>.SPH its small photo when it has one, a JPEG of small_photo_colour(i)
// Background creation of small photos starts on; written small photos are numbered from 1000
// on, apart from the fixture's.
namespace mosaic_album {

using fixture::Photo;

QColor photo_colour(int i);
QColor small_photo_colour(int i);

fixture::AlbumOptions home_mosaic_album();

bool near_colour(const QColor &a, const QColor &b, int tolerance = 24);

} // namespace mosaic_album
