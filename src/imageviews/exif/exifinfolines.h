#pragma once

#include <QString>

#include "model/textlines.h"

struct ImageParams;

// The pieces image_info_text puts together (imageinfotext.h).

// A real number as the platform writes one by default: up to 15 significant digits, no
// trailing zeros ("72", "72.5").
QString real_number_text(double value);
// A value rounded to a whole number (clamped to the int range; 0 for NaN).
QString whole_number_text(double value);
// The full block of the long form, in its order.
void add_full_exif_lines(const ImageParams &params, VIC2_COMMENT &lines);
