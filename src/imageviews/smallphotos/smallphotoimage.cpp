/*
 * Scales a picture to the small-photo size and encodes it as file content, leaving the writing to
 * the caller.
 */
#include "imageviews/smallphotos/smallphotoimage.h"

#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/boxsize.h"
#include "imageviews/picturefiles/jpegwriter.h"

SmallPhotoFilterChoice small_photo_filter_choice;

QImage small_photo_image(const QImage &picture, ResampleFilter filter)
{
    // A picture of 1400 x 700 becomes 140 x 70, and one of 70 x 35 is enlarged to the same size.
    const QSize size = size_in_box(picture.width(), picture.height(), small_photo_side);
    if (picture.isNull() || !size.isValid())
        return {};
    return to_24bit(resample_image(picture, size.width(), size.height(), filter));
}

QByteArray small_photo_file_content(const QImage &small_photo, bool coded, const AccessKey &key)
{
    if (small_photo.isNull())
        return {};
    if (coded)
        return encode_coded_picture(small_photo, key, small_photo_png_compression);
    return encode_jpeg(to_24bit(small_photo), small_photo_jpeg_quality);
}

ResampleFilter small_photo_filter(const SmallPhotoFilterChoice &choice)
{
    // The first flag set wins, so bspline beats bicubic and hermite when several are set. The
    // lanczos3 flag is not read here: that filter is simply what remains.
    if (choice.bspline)
        return ResampleFilter::bspline;
    if (choice.bicubic)
        return ResampleFilter::bicubic;
    if (choice.hermite)
        return ResampleFilter::hermite;
    return ResampleFilter::lanczos3;
}
