#pragma once

#include <QString>

#include "imageviews/picturefiles/pictureread.h"

// A coded picture read under a code other than the run's: the key is derived from the typed
// code with the salt the file names (a file of the first version takes the Album's salt), used
// for this read alone and wiped; the run's key is never touched. Only a picture that was really
// deciphered counts: a plain picture under a coded name, or a wrong code, is wrong_code.
PictureRead read_with_other_code(const QString &path, const QString &code);
