#include "thumbnailalbum.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/heartbeatstate.h"
#include "storage/albumfolders.h"
#include "storage/programfolders.h"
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

bool write_picture(const QString &path, const QColor &colour, int width = 64, int height = 48)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    return write_qt_jpeg(solid_picture(width, height, colour), path, 95);
}

bool write_some_bytes(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("kelvara test file") > 0 && file.flush();
}

} // namespace

ThumbnailAlbum::ThumbnailAlbum(int photo_count, int person_count)
{
    saved_album_folder = album_folder;
    saved_library_folder = library_folder;
    saved_standard_folder = standard_folder_text;
    if (!temporary.isValid())
        return;
    base_dir = QDir(temporary.path()).canonicalPath() + QLatin1Char('/');
    album_dir = base_dir + QStringLiteral("Album/");
    valid = QDir().mkpath(small_photos()) && QDir().mkpath(standard_pictures())
        && QDir().mkpath(base_dir + "free");

    album_folder = album_dir;
    library_folder = album_dir + QStringLiteral("___Lib/");
    setup_file_lib_folders();
    standard_folder_text = standard_pictures();
    show_secret_files = 1;
    thumbnail_load_failed = false;

    valid = valid && write_picture(standard_pictures() + "000_video.sph", video_placeholder_colour)
        && write_picture(standard_pictures() + "000_sound.sph", sound_placeholder_colour)
        && write_picture(standard_pictures() + "000_film.sph", film_placeholder_colour)
        && write_picture(standard_pictures() + "000_blank.jpg", blank_colour);

    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album_dir;
    archive.root_length = int(album_dir.size());
    archive.root_parent_dir = base_dir;
    archive.small_photo_dir = small_photos();
    archive.standard_dir = standard_pictures();

    for (int i = 0; i < photo_count; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo %1").arg(i), 1);
        photo.file_path = QStringLiteral("photos/p%1.jpg").arg(i);
        photo.main_photo = i;
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(i + 1);
        valid = valid && write_picture(photo_path(i), photo_colour(i))
            && write_picture(small_photo_path(i), small_photo_colour(i), 40, 30);
        archive.lists[1].append_row(photo);
    }
    archive.last_small_photo_number = photo_count;
    for (int i = 0; i < person_count; ++i) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("person %1").arg(i), 1);
        person.main_photo = i < photo_count ? i : -7;
        if (i % 2 == 0)
            set_exact_date(person.first_date, 1, i + 1, 1990);
        archive.lists[7].append_row(person);
    }
    VIC2_ELEMENT video;
    video.reset_as(QStringLiteral("video 0"), 2);
    video.file_path = QStringLiteral("videos/v0.avi");
    video.main_photo = photo_count > 0 ? 0 : -2;
    valid = valid && write_some_bytes(album_dir + video.file_path);
    archive.lists[2].append_row(video);
    archive.change_count = 0;
}

ThumbnailAlbum::~ThumbnailAlbum()
{
    current_archive().clear(0);
    album_folder = saved_album_folder;
    library_folder = saved_library_folder;
    standard_folder_text = saved_standard_folder;
    setup_file_lib_folders();
}

QString ThumbnailAlbum::photo_path(int i) const
{
    return album_dir + QStringLiteral("photos/p%1.jpg").arg(i);
}

QString ThumbnailAlbum::small_photo_path(int i) const
{
    return small_photos() + QStringLiteral("%1.SPH").arg(i + 1);
}

QString ThumbnailAlbum::free_file(const QString &name, const QColor &colour) const
{
    const QString path = base_dir + QStringLiteral("free/") + name;
    const QString lower = name.toLower();
    if (lower.endsWith(".jpg") || lower.endsWith(".jpeg"))
        write_picture(path, colour);
    else
        write_some_bytes(path);
    return path;
}

QString ThumbnailAlbum::missing_file(const QString &name) const
{
    return base_dir + QStringLiteral("free/") + name;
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

WaitRecorder::WaitRecorder(int esc_at_update)
{
    if (esc_at_update > 0) {
        for (int n = 1; n < esc_at_update; ++n)
            update_answers.append(0);
        update_answers.append(2);
    }
}

int WaitRecorder::update_wait(const QString &text, int resize, int percent)
{
    busy.append(timer_busy);
    suppressed.append(idle_polling_suppressed);
    return FakeUserInterface::update_wait(text, resize, percent);
}

QStringList WaitRecorder::shown() const
{
    return shown_wait_texts();
}

QStringList WaitRecorder::updates() const
{
    QStringList texts;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("update:")))
            texts.append(call.mid(7));
    }
    return texts;
}

QList<int> WaitRecorder::percents() const
{
    return update_percents;
}

int WaitRecorder::closes() const
{
    return int(calls.count(QStringLiteral("close")));
}

QList<int> WaitRecorder::busy_at_updates() const
{
    return busy;
}

QList<int> WaitRecorder::suppressed_at_updates() const
{
    return suppressed;
}

} // namespace thumbnail_album
