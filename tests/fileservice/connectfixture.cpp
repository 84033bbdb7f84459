#include "connectfixture.h"

#include <QDir>
#include <QFile>

#include "fileservice/connect/stripclick.h"
#include "imagealbum.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"

namespace {

fixture::AlbumOptions connect_album(int persons)
{
    fixture::AlbumOptions options = fixture::image_album();
    options.persons = persons;
    return options;
}

} // namespace

ConnectFixture::ConnectFixture(int persons)
    : album(connect_album(persons))
{
    QDir().mkpath(camera());
    drop_attached_file_index(); // no rows of an earlier Album
    ui.one_button_confirms = true;
    page = std::make_unique<ConnectPage>(state, host);
    properties = std::make_unique<FilePropertiesPage>(state, host, panel);
    page->resize(1000, 700);
    state.file_service_mode = 2;
    host.on_strip_click = [this] { Panel_IEMV_SE_mainClick(state, host, *page, *properties); };
}

ConnectFixture::~ConnectFixture()
{
    host.on_strip_click = nullptr;
    properties.reset();
    page.reset();
}

bool ConnectFixture::make_photo(const QString &path, const ExifFields &fields, const QColor &colour)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    const QImage picture = solid_picture(64, 48, colour);
    if (fields.isEmpty())
        return write_qt_jpeg(picture, path);
    return write_jpeg_with_exif(path, picture, fields);
}

ExifFields ConnectFixture::shot_at(const QString &date_time)
{
    return {{QStringLiteral("Exif.Photo.DateTimeOriginal"), date_time}};
}

QString ConnectFixture::make_file(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("kelvara test file");
    return path;
}

void ConnectFixture::show(const QString &folder)
{
    host.show_folder(folder);
}

void ConnectFixture::click(const QString &name)
{
    host.mark(name);
    host.on_strip_click();
}

void ConnectFixture::click_also(const QString &name)
{
    host.mark_also(name);
    host.on_strip_click();
}
