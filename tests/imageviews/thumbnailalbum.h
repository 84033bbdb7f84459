#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "fixturemessages.h"

class ThumbnailView;

// The thumbnail tests' Album (fixture::FixtureAlbum), made the current archive:
//   <tmp>/Album/photos/p<i>.jpg     photo i (list 1), a JPEG of photo_colour(i)
//   <tmp>/Album/___Lib/_SPH_/<i+1>.SPH  its small photo, a JPEG of small_photo_colour(i)
//   <tmp>/Album/___Lib/_STD_/       the standard pictures, each of its own colour
//   <tmp>/free/                     files that are not connected (free_file)
// Persons (list 7): person i has photo i as its main photo and the first date 1.<i+1>.1990 when
// i is even. Videos (list 2): "videos/v0.avi" with photo 0 as its main photo. Secret files are
// shown.
namespace thumbnail_album {

QColor photo_colour(int i);
QColor small_photo_colour(int i);
extern const QColor video_placeholder_colour; // 000_video.sph
extern const QColor sound_placeholder_colour; // 000_sound.sph
extern const QColor film_placeholder_colour; // 000_film.sph
extern const QColor blank_colour; // 000_blank.jpg

std::unique_ptr<fixture::FixtureAlbum> make_thumbnail_album(int photo_count = 6, int person_count = 4);
// A free file in <tmp>/free/: a JPEG of the colour for picture names, a few bytes otherwise.
QString free_file(const fixture::FixtureAlbum &album, const QString &name, const QColor &colour = Qt::gray);
QString missing_file(const fixture::FixtureAlbum &album, const QString &name); // in <tmp>/free/, no file

// The colour at the middle of a slot's picture; invalid for an empty slot or the placeholder.
QColor slot_colour(const ThumbnailView *view, int slot);
bool near_colour(const QColor &a, const QColor &b, int tolerance = 16);

// A window with one panel for a list widget to live in, shown on the offscreen screen.
class OwnerWindow : public QWidget
{
public:
    explicit OwnerWindow(int width = 800, int height = 600);
    QWidget *panel;
    int keys_seen = 0; // keys that reached the window's own handler
    bool take_keys = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The wait and message windows as a recorder: what was shown and updated, and Esc at the update
// numbered esc_at_update (1-based; 0 never).
class WaitRecorder : public FakeUserInterface
{
public:
    explicit WaitRecorder(int esc_at_update = 0);
    QStringList shown() const;
    QStringList updates() const;
    QList<int> percents() const;
    int closes() const;
    // The heartbeat's busy flag and its poll suppression as each update found them.
    QList<int> busy_at_updates() const;
    QList<int> suppressed_at_updates() const;

    int update_wait(const QString &text, int resize, int percent) override;
    // Messages go on to a recorder made before this one, when there is one.
    bool show_message_box(int ok_code, int cancel_code, int style, const QString &caption,
                          const QString &ok_text, const QString &cancel_text, const QString &text,
                          const QString &check_text, int *check_state) override;

private:
    QList<int> busy;
    QList<int> suppressed;
};

using fixture::MessageRecorder;

} // namespace thumbnail_album
