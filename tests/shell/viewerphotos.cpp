/*
 * Makes the one-colour photos the viewer tests show, samples the colour the viewer drew, and
 * records the paths of files handed to the desktop.
 */
#include "viewerphotos.h"

#include <QFileInfo>

#include "imageviews/imageview.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "shell/viewer/photovideoviewer.h"
#include "testpictures.h"

namespace viewer_photos {

const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
QStringList opened;

bool near(const QColor &a, const QColor &b)
{
    // The limit itself is outside: a red of 255 against 232 passes, against 231 fails.
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

QColor shown_colour(TFormVP_24 *viewer)
{
    const QImage &image = viewer->ImageEnViewVP_main->image();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

void ColouredPhotos::add_to(fixture::FixtureAlbum &album)
{
    // A second call starts over, so that photos[i] still has the colour colours[i].
    photos.clear();
    for (int i = 0; i < colours.size(); ++i)
        photos.append(album.add_photo(QStringLiteral("p%1.jpg").arg(i), solid_picture(64, 48, colours[i])));
    person = album.add_person(QStringLiteral("Иванов"));
    for (int photo : photos)
        current_archive().set_mutual_reference(person_list, person, photo_list, photo, true);
}

LIST_BOX ColouredPhotos::photo_set(int count) const
{
    // count must not exceed photos.size(), five after add_to(); zero gives an empty set.
    LIST_BOX set;
    for (int i = 0; i < count; ++i)
        set.add(photo_list, photos[i]);
    return set;
}

bool record_open(const QUrl &url)
{
    // Paths pile up from call to call, so a test comparing the list empties it first.
    opened.append(url.toLocalFile());
    return true;
}

} // namespace viewer_photos
