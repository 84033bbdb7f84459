#pragma once

#include "fixturearchive.h"

// The model's fixture Album (fixturearchive.h) made the program's Album: album_folder,
// library_folder and the keys of the Album folders point at it while it lives, and are put back
// afterwards.
namespace fixture {

class FolderAlbum : public FixtureAlbum
{
public:
    explicit FolderAlbum(VIC2_BASE &archive, int photo_count = 5, int person_count = 3);
    ~FolderAlbum();

private:
    QString saved_album_folder;
    QString saved_library_folder;
};

} // namespace fixture
