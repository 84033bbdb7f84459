#pragma once

#include <QString>

#include "fixturealbum.h"
#include "fixturemessages.h"

namespace fixture {

// The image tests' Album, made the current archive: real pictures (add_photo), the placeholder
// pictures of the person list and the photo list in ___Lib/_STD_/, the run's access key set from
// image_album_code() and the Album's salt, secret files shown, small-photo writing afresh.
AlbumOptions image_album();
QString image_album_code();

} // namespace fixture
