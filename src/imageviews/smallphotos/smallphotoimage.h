#pragma once

#include <QByteArray>
#include <QImage>

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/resample.h"

// The picture of a small photo and its file content, without any archive: the longer side is
// small_photo_side pixels (smaller pictures are enlarged), the other follows the aspect and is
// at least 1.

constexpr int small_photo_side = 140;
constexpr int small_photo_jpeg_quality = 100;
constexpr int small_photo_png_compression = 9;

// The small photo of a picture, 24-bit; a null picture for a picture without width or height.
QImage small_photo_image(const QImage &picture, ResampleFilter filter);

// A plain small photo: JPEG, 24-bit, quality 100, no EXIF. A coded one: a coded picture under
// the key, PNG compression 9. Empty when there is nothing to write (or no key for a coded one).
QByteArray small_photo_file_content(const QImage &small_photo, bool coded, const AccessKey &key);

// The smoothing the connection editor's radio buttons choose ("Параметры сглаживания \"малого
// фото\""): B-spline, else bicubic, else Hermite, else Lanczos3 (also when none is checked).
struct SmallPhotoFilterChoice
{
    bool bspline = false;
    bool bicubic = false;
    bool hermite = false;
    bool lanczos3 = true;
};
ResampleFilter small_photo_filter(const SmallPhotoFilterChoice &choice);

// The buttons' state; the connection editor keeps it in step with its radio buttons.
extern SmallPhotoFilterChoice small_photo_filter_choice;
