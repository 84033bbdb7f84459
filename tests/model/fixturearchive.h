#pragma once

#include <QString>

#include "fixturealbum.h"
#include "fixturemessages.h"

namespace fixture {

// The model tests' Album (FixtureAlbum), made the current archive:
//   <tmp>/Class/Album/               the Album folder (root_dir), with photos/ and its files
//   <tmp>/Class/Album/___Lib/_SPH_/  the small photos, _STD_/ the standard pictures
//   <tmp>/Class/                     the Album's parent folder (root_parent_dir)
// Its photo list holds photo_count rows "photos/p<i>.jpg" (files made on disk, small photos
// "<i+1>.SPH" made too), its persons list person_count rows.
AlbumOptions model_album(int photo_count = 5, int person_count = 3);

} // namespace fixture
