#pragma once

#include <QString>

// The main-photo page's own texts.
// The marks after the second and third variants of an automatic correction in the page's
// correction menu: " [1]", " [2]", " [3]".
extern const QString main_photo_variant_1;
extern const QString main_photo_variant_2;
extern const QString main_photo_variant_3;
