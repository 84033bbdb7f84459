/*
 * Mutes exiv2's log on the first call; later calls do nothing.
 */
#include "imageviews/exif/exiflibrary.h"

#include <exiv2/exiv2.hpp>

void quiet_exif_library()
{
    static const bool quiet = [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        return true;
    }();
    (void)quiet;
}
