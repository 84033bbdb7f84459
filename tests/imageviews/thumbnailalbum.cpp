/*
 * Builds an Album in which every kind of picture has a known colour, so that a test can tell what
 * a thumbnail slot shows from its middle pixel. make_thumbnail_album hands its picture writer to
 * the fixture Album and then links persons and a video to the photos; slot_colour and near_colour
 * read the result back. OwnerWindow and WaitRecorder stand in for the surroundings, counting keys
 * and noting wait-window calls along with the heartbeat flags at that moment.
 */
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

// Green climbs by 30 per row, so photos 0 to 7 (40 to 250) lie further apart than near_colour's
// default tolerance of 16. Photo 8 wraps round to 24, within 16 of photo 0.
QColor photo_colour(int i)
{
    return QColor(220, (40 + i * 30) % 256, 40);
}

// Red and blue trade places with photo_colour, so a photo is not mistaken for its own small photo.
QColor small_photo_colour(int i)
{
    return QColor(40, (40 + i * 30) % 256, 220);
}

namespace {

bool draw_picture(const QString &path, const QColor &colour, int width = 64, int height = 48)
{
    // Makes the parent folder first, since writing the file would not create it.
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
    // The names are appended directly, so folder must end with a slash.
    bool write_standard_pictures(const QString &folder) const override
    {
        return draw_picture(folder + "000_video.sph", video_placeholder_colour)
            && draw_picture(folder + "000_sound.sph", sound_placeholder_colour)
            && draw_picture(folder + "000_film.sph", film_placeholder_colour)
            && draw_picture(folder + "000_blank.jpg", blank_colour);
    }
};

// The Album's options keep a pointer to this object, so it lives at namespace level and not inside
// make_thumbnail_album.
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
    // Clears what an earlier test in the same run may have left.
    thumbnail_load_failed = false;
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < person_count; ++i) {
        VIC2_ELEMENT &person = archive.lists[7].rows[i];
        // With 2 photos and 4 persons, persons 0 and 1 get photos 0 and 1, while 2 and 3 get a
        // negative number that is no row.
        person.main_photo = i < photo_count ? i : -7;
        // Every other person is dated, so both cases are present: persons 0 and 2 get 1.1.1990 and
        // 1.3.1990. The index also sets the month, so it should stay below 12.
        if (i % 2 == 0)
            set_exact_date(person.first_date, 1, i + 1, 1990);
    }
    const int video = album->add_file_row(2, QStringLiteral("video 0"), QStringLiteral("videos/v0.avi"));
    archive.lists[2].rows[video].main_photo = photo_count > 0 ? 0 : -2;
    return album;
}

// The ending decides, in upper or lower case; for other names the colour is ignored. The path
// comes back without word of whether the writing worked.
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

// A missing view and an empty slot both give an invalid colour, which near_colour never matches.
QColor slot_colour(const ThumbnailView *view, int slot)
{
    const QImage picture = view ? view->image(slot) : QImage();
    if (picture.isNull())
        return {};
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// Compares channel by channel. An invalid QColor reads as black, so without the validity checks an
// empty slot would match a black picture.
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

// Sees the keys that the focused child left unaccepted. With take_keys off, the base class ignores
// the key and it stays unhandled.
void OwnerWindow::keyPressEvent(QKeyEvent *event)
{
    ++keys_seen;
    if (take_keys)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Queues one answer per update: for 3 the list is 0, 0, 2, so the third update reports Esc.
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
    // Noted before the base class runs, one entry per call, so entry n of both lists belongs to
    // update n.
    busy.append(timer_busy);
    suppressed.append(idle_polling_suppressed);
    return FakeUserInterface::update_wait(text, resize, percent);
}

bool WaitRecorder::show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                                    const QString &ok_text, const QString &cancel_text, const QString &text,
                                    const QString &check_text, int *check_state)
{
    // When an earlier recorder exists the message goes to it alone, and a test finds the text
    // there and not here.
    UserInterface *earlier = previous();
    if (earlier)
        return earlier->show_message_box(ok_code, cancel_code, style, caption, ok_text, cancel_text, text,
                                         check_text, check_state);
    return FakeUserInterface::show_message_box(ok_code, cancel_code, style, caption, ok_text, cancel_text,
                                               text, check_text, check_state);
}

QStringList WaitRecorder::shown() const
{
    return shown_wait_texts();
}

QStringList WaitRecorder::updates() const
{
    QStringList texts;
    for (const QString &call : calls) {
        // The call log mixes all kinds of entries; the seven characters of the prefix are cut off
        // to leave the text.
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
