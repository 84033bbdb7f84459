/*
 * Writes the title row's main photo as the splash picture when it is marked as changed. The steps
 * are read, convert, shrink, encode and write, and a failure at any of them returns early with the
 * flag still set, so a later call tries again.
 */
#include "fileservice/servicepages/startupphoto.h"

#include "fileservice/servicepages/servicepagesstate.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/rowpictures.h"
#include "model/accessors.h"
#include "model/listnumbers.h"

namespace {
constexpr int startup_photo_quality = 100;
}

bool save_startup_photo(ServicePagesState &state)
{
    if (!state.startup_photo_changed)
        return false;
    const int photo = row_main_photo(title_list, 0);
    if (photo < 0)
        return false;
    const PictureRead read = read_photo_row_image(photo);
    if (!read.ok())
        return false;
    // JPEG has no transparency, so the picture is brought to 24 bits before scaling and encoding.
    QImage picture = to_24bit(read.image);
    const QSize size = startup_photo_size(picture.width(), picture.height(), state.startup_photo_width_limit);
    // A picture that already has the wanted size skips resampling and keeps its pixels.
    if (size != picture.size())
        picture = resample_image(picture, size.width(), size.height(), ResampleFilter::lanczos3);
    const QByteArray jpeg = encode_jpeg(picture, startup_photo_quality);
    if (jpeg.isEmpty())
        return false;
    // The old file stays whole until the new one is complete.
    if (!write_whole_file(startup_photo_file(state.startup_photo_path), jpeg))
        return false;
    state.startup_photo_changed = false;
    return true;
}
