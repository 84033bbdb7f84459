#include "imagealbum.h"

#include "testpictures.h"

namespace fixture {

namespace {
// The placeholder pictures the person list and the photo list fall back on.
class ImagePictures : public DrawnPictures
{
public:
    bool write_standard_pictures(const QString &folder) const override
    {
        return write_qt_jpeg(solid_picture(60, 80, QColor(90, 90, 200)), folder + "000_PPL_B.sph")
            && write_qt_jpeg(solid_picture(80, 60, QColor(200, 90, 90)), folder + "000_PIC.sph");
    }
};

const ImagePictures image_pictures;
} // namespace

AlbumOptions image_album()
{
    AlbumOptions options;
    options.archive = true;
    options.pictures = &image_pictures;
    options.access_code = image_album_code();
    options.show_secret_files = 1;
    options.writes_small_photos = true;
    return options;
}

QString image_album_code()
{
    return QStringLiteral("Класс-1987");
}

} // namespace fixture
