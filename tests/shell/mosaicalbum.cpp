#include "mosaicalbum.h"
#include "model/programsettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>

#include "model/currentarchive.h"
#include "storage/albumfolders.h"
#include "storage/infofile.h"
#include "storage/programfolders.h"

namespace mosaic_album {

namespace {

bool write_jpeg(const QColor &colour, int width, int height, const QString &path)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path, "JPEG", 95);
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

QColor photo_colour(int i)
{
    return QColor::fromHsv((i * 47) % 360, 200, 220);
}

QColor small_photo_colour(int i)
{
    return QColor::fromHsv((i * 47 + 180) % 360, 120, 120);
}

bool near_colour(const QColor &a, const QColor &b, int tolerance)
{
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

MosaicAlbum::MosaicAlbum()
{
    saved_album_folder = album_folder;
    saved_library_folder = library_folder;
    if (!temporary.isValid())
        return;
    album_dir = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    const QString small_photo_dir = album_dir + QStringLiteral("___Lib/_SPH_/");
    const QString standard_dir = album_dir + QStringLiteral("___Lib/_STD_/");
    valid = QDir().mkpath(small_photo_dir) && QDir().mkpath(standard_dir)
        && QDir().mkpath(album_dir + "photos");

    album_folder = album_dir;
    library_folder = album_dir + QStringLiteral("___Lib/");
    setup_file_lib_folders();

    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album_dir;
    archive.root_length = int(album_dir.size());
    archive.root_parent_dir = QDir(temporary.path()).canonicalPath() + QLatin1Char('/');
    archive.small_photo_dir = small_photo_dir;
    archive.standard_dir = standard_dir;
    archive.last_small_photo_number = 1000; // numbers for written small photos, apart from the fixture's
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    written_small_photos.clear();
    small_photo_folder_check = 0;
    program_settings().background_small_photos = 1;
}

MosaicAlbum::~MosaicAlbum()
{
    current_archive().clear(0);
    written_small_photos.clear();
    album_folder = saved_album_folder;
    library_folder = saved_library_folder;
    setup_file_lib_folders();
}

QString MosaicAlbum::photo_path(int row) const
{
    return album_dir + QStringLiteral("photos/p%1.jpg").arg(row);
}

QString MosaicAlbum::small_photo_path(int row) const
{
    const VIC2_ELEMENT *element = archive_row(1, row);
    return element ? current_archive().small_photo_dir + element->small_photo_name : QString();
}

int MosaicAlbum::add(Photo kind, int count)
{
    VIC2_BASE &archive = current_archive();
    const int first = archive.lists[1].row_count();
    for (int row = first; row < first + count; ++row) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("ФОТО %1").arg(row), 1);
        photo.file_path = QStringLiteral("photos/p%1.jpg").arg(row);
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(row + 1);
        photo.main_photo = row;
        photo.secret = kind == Photo::secret ? 1 : 0;
        photo.illustration_only = kind == Photo::illustration ? 1 : 0;
        archive.append_row(1, photo);
        if (kind == Photo::unreadable)
            valid = valid && write_bytes(photo_path(row), "not a picture");
        else if (kind != Photo::file_gone)
            valid = valid && write_jpeg(photo_colour(row), 320, 240, photo_path(row));
        if (kind == Photo::with_small_photo || kind == Photo::secret || kind == Photo::illustration)
            valid = valid && write_jpeg(small_photo_colour(row), 140, 105, small_photo_path(row));
    }
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    return first;
}

Messages::Messages()
{
    one_button_confirms = true;
    message_answer = false;
}

QStringList Messages::captions() const
{
    QStringList captions;
    for (const Message &message : messages) {
        if (message.cancel_code >= 1 && message.cancel_code <= 3)
            captions.append(message.ok_text + QLatin1Char('|') + message.cancel_text);
    }
    return captions;
}

} // namespace mosaic_album
