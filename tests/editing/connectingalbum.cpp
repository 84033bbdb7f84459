/*
 * Sets up a fixture album for tests that connect files, and makes the files they connect. The
 * constructor clears state that outlives one album, so that none of it reaches the next test;
 * connect_photo then draws a picture with make_photo and hands it to connect_file.
 */
#include "connectingalbum.h"

#include <QDir>
#include <QFile>

#include "editing/connecting/fileregistration.h"
#include "imagealbum.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "storage/attachedfileindex.h"
#include "storage/userfolders.h"
#include "testpictures.h"

namespace {

fixture::AlbumOptions connecting_album(int persons)
{
    fixture::AlbumOptions options = fixture::image_album();
    options.persons = persons;
    return options;
}

} // namespace

ConnectingAlbum::ConnectingAlbum(int persons)
    : album(connecting_album(persons))
{
    QDir().mkpath(camera());
    drop_attached_file_index(); // no rows of an earlier Album
    user_photo_folder.clear(); // decided again for each Album
    ui.one_button_confirms = true;
}

bool ConnectingAlbum::make_photo(const QString &path, const ExifFields &fields, const QColor &colour)
{
    // The path needs a slash: without one, left(-1) gives the whole path and a folder takes the
    // file's name.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    const QImage picture = solid_picture(64, 48, colour);
    if (fields.isEmpty())
        return write_qt_jpeg(picture, path);
    return write_jpeg_with_exif(path, picture, fields);
}

ExifFields ConnectingAlbum::shot_at(const QString &date_time)
{
    return {{QStringLiteral("Exif.Photo.DateTimeOriginal"), date_time}};
}

QString ConnectingAlbum::make_file(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("kelvara test file");
    return path;
}

// A picture that cannot be written gives -1 before connect_file is called, so no row is asked for.
int ConnectingAlbum::connect_photo(const QString &name) const
{
    const QString path = camera() + name;
    if (!make_photo(path))
        return -1;
    return connect_file(path, photo_list, small_photo_now, LIST_BOX());
}
