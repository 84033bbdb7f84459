#pragma once

#include <QString>

#include "model/inexactdate.h"

struct ImageParams;

// The shooting date that a camera wrote into a picture's EXIF data ("YYYY:MM:DD HH:MM:SS").

// The picture's EXIF shooting date as a row's date: one exact day, with the time of day in
// seconds since midnight (-1 when the time is missing or not a time of the clock); an undefined
// date when the picture has no EXIF data or the text is no valid day.
void set_from_exif(VIC2_DATE &date, const ImageParams &params);
// date_display_text of that date.
QString exif_date_text(const ImageParams &params);
// EXIF_DateTimeOriginal as it stands; empty when the picture has no EXIF data.
QString exif_shooting_date_text(const ImageParams &params);
