#include "thumbnailalbum.h"

#include <QDir>
#include <QKeyEvent>

#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"
#include "testpictures.h"

namespace thumbnail_album {

const QColor video_placeholder_colour(230, 230, 20);
const QColor sound_placeholder_colour(20, 230, 230);
const QColor film_placeholder_colour(230, 20, 230);
const QColor blank_colour(120, 70, 10);

QColor photo_colour(int i)
{
    return QColor(220, (40 + i * 30) % 256, 40);
}

QColor small_photo_colour(int i)
{
    return QColor(40, (40 + i * 30) % 256, 220);
}

namespace {

bool draw_picture(const QString &path, const QColor &colour, int width = 64, int height = 48)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    return write_qt_jpeg(solid_picture(width, height, colour), path, 95);
}

// Photos and small photos in their colours, the standard pictures each in its own.
class ThumbnailPictures : public DrawnPictures
{
public:
    bool write_photo(const QString &path, int row) const override
    {
        return draw_picture(path, photo_colour(row));
    }
    bool write_small_photo(const QString &path, int row) const override
    {
        return draw_picture(path, small_photo_colour(row), 40, 30);
    }
    bool write_standard_pictures(const QString &folder) const override
    {
        return draw_picture(folder + "000_video.sph", video_placeholder_colour)
            && draw_picture(folder + "000_sound.sph", sound_placeholder_colour)
            && draw_picture(folder + "000_film.sph", film_placeholder_colour)
            && draw_picture(folder + "000_blank.jpg", blank_colour);
    }
};

const ThumbnailPictures thumbnail_pictures;

} // namespace

std::unique_ptr<fixture::FixtureAlbum> make_thumbnail_album(int photo_count, int person_count)
{
    fixture::AlbumOptions options;
    options.archive = true;
    options.photos = photo_count;
    options.persons = person_count;
    options.pictures = &thumbnail_pictures;
    options.show_secret_files = 1;
    auto album = std::make_unique<fixture::FixtureAlbum>(options);
    thumbnail_load_failed = false;
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < person_count; ++i) {
        VIC2_ELEMENT &person = archive.lists[7].rows[i];
        person.main_photo = i < photo_count ? i : -7;
        if (i % 2 == 0)
            set_exact_date(person.first_date, 1, i + 1, 1990);
    }
    const int video = album->add_file_row(2, QStringLiteral("video 0"), QStringLiteral("videos/v0.avi"));
    archive.lists[2].rows[video].main_photo = photo_count > 0 ? 0 : -2;
    return album;
}

QString free_file(const fixture::FixtureAlbum &album, const QString &name, const QColor &colour)
{
    const QString path = missing_file(album, name);
    const QString lower = name.toLower();
    if (lower.endsWith(".jpg") || lower.endsWith(".jpeg"))
        draw_picture(path, colour);
    else
        fixture::FixtureAlbum::make_file(path);
    return path;
}

QString missing_file(const fixture::FixtureAlbum &album, const QString &name)
{
    return album.base() + QStringLiteral("free/") + name;
}

QColor slot_colour(const ThumbnailView *view, int slot)
{
    const QImage picture = view ? view->image(slot) : QImage();
    if (picture.isNull())
        return {};
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

bool near_colour(const QColor &a, const QColor &b, int tolerance)
{
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

OwnerWindow::OwnerWindow(int width, int height)
{
    resize(width, height);
    panel = new QWidget(this);
    panel->setGeometry(0, 0, width, height);
}

void OwnerWindow::keyPressEvent(QKeyEvent *event)
{
    ++keys_seen;
    if (take_keys)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

namespace {

QStringList wait_shown;
QStringList wait_updates;
QList<int> wait_percents;
QList<int> wait_busy;
QList<int> wait_suppressed;
int wait_closes = 0;
int wait_esc_at = 0;

void record_show(const QString &text)
{
    wait_shown.append(text);
}

int record_update(const QString &text, int, int percent)
{
    wait_updates.append(text);
    wait_percents.append(percent);
    wait_busy.append(timer_busy);
    wait_suppressed.append(idle_polling_suppressed);
    return wait_esc_at > 0 && wait_updates.size() == wait_esc_at ? 2 : 0;
}

void record_close()
{
    ++wait_closes;
}

const WaitWindowBackend recording_wait{&record_show, &record_update, &record_close};

} // namespace

WaitRecorder::WaitRecorder(int esc_at_update)
{
    wait_shown.clear();
    wait_updates.clear();
    wait_percents.clear();
    wait_busy.clear();
    wait_suppressed.clear();
    wait_closes = 0;
    wait_esc_at = esc_at_update;
    install_wait_window_backend(&recording_wait);
}

WaitRecorder::~WaitRecorder()
{
    install_wait_window_backend(nullptr);
}

QStringList WaitRecorder::shown() const
{
    return wait_shown;
}

QStringList WaitRecorder::updates() const
{
    return wait_updates;
}

QList<int> WaitRecorder::percents() const
{
    return wait_percents;
}

int WaitRecorder::closes() const
{
    return wait_closes;
}

QList<int> WaitRecorder::busy_at_updates() const
{
    return wait_busy;
}

QList<int> WaitRecorder::suppressed_at_updates() const
{
    return wait_suppressed;
}

} // namespace thumbnail_album
