#pragma once

#include <QString>

#include <memory>

#include "fixturealbum.h"

// The fixture Album the tests of killed and journalled changes work in: a fresh one with the
// current archive for each case, and the read of an information file that a start makes.

// A fixture Album with the current archive set up; its is_valid() tells whether it was made.
std::unique_ptr<fixture::FixtureAlbum> album_with_archive();

// The information file read into the current archive, as a start reads it: a journal a killed
// change left beside it is settled then. The attached file index is dropped before and after, so
// that neither the change nor the read leaves one behind.
void read_at_start(const QString &info_file);
