/*
 * Paints the two kinds of test picture and hands them to the fixture Album through one shared
 * drawer object. home_mosaic_album points the options at that object, and its overrides turn a row
 * number into a colour and write a JPEG of it. near_colour is the matching check, since JPEG does
 * not keep colours exactly.
 */
#include "mosaicalbum.h"
#include "model/programsettings.h"

#include <QImage>
#include <QList>

#include "testpictures.h"

namespace mosaic_album {

namespace {

bool write_jpeg(const QColor &colour, int width, int height, const QString &path)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "JPEG", 95);
}

class MosaicPictures : public DrawnPictures
{
public:
    bool write_photo(const QString &path, int row) const override
    {
        return write_jpeg(photo_colour(row), 320, 240, path);
    }
    bool write_small_photo(const QString &path, int row) const override
    {
        return write_jpeg(small_photo_colour(row), 140, 105, path);
    }
};

const MosaicPictures mosaic_pictures;

} // namespace

QColor photo_colour(int i)
{
    // 47 shares no factor with 360, so rows 0 to 359 get different hues: row 1 has 47, row 8 has
    // 376 % 360 = 16.
    return QColor::fromHsv((i * 47) % 360, 200, 220);
}

QColor small_photo_colour(int i)
{
    // Half a circle from the photo's hue, so the two pictures of a row cannot be confused: row 1
    // has 227 against 47.
    return QColor::fromHsv((i * 47 + 180) % 360, 120, 120);
}

bool near_colour(const QColor &a, const QColor &b, int tolerance)
{
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

fixture::AlbumOptions home_mosaic_album()
{
    fixture::AlbumOptions options;
    options.archive = true;
    options.photo_title = QStringLiteral("ФОТО %1");
    options.last_small_photo_number = 1000;
    // Only the address is stored; the object lives as long as the program.
    options.pictures = &mosaic_pictures;
    options.writes_small_photos = true;
    return options;
}

} // namespace mosaic_album
