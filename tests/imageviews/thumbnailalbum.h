#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "fakeuserinterface.h"

class ThumbnailView;

// A small Album for the thumbnail tests, built in a temporary folder and made the current archive:
//   <tmp>/Album/photos/p<i>.jpg     photo i (list 1), a JPEG of photo_colour(i)
//   <tmp>/Album/___Lib/_SPH_/<i+1>.SPH  its small photo, a JPEG of small_photo_colour(i)
//   <tmp>/Album/___Lib/_STD_/       the standard pictures, each of its own colour
//   <tmp>/free/                     files that are not connected (free_file)
// Persons (list 7): person i has photo i as its main photo and the first date 1.<i+1>.1990 when
// i is even. Videos (list 2): "videos/v0.avi" with photo 0 as its main photo.
namespace thumbnail_album {

QColor photo_colour(int i);
QColor small_photo_colour(int i);
extern const QColor video_placeholder_colour; // 000_video.sph
extern const QColor sound_placeholder_colour; // 000_sound.sph
extern const QColor film_placeholder_colour; // 000_film.sph
extern const QColor blank_colour; // 000_blank.jpg

class ThumbnailAlbum
{
public:
    explicit ThumbnailAlbum(int photo_count = 6, int person_count = 4);
    ~ThumbnailAlbum();
    ThumbnailAlbum(const ThumbnailAlbum &) = delete;
    ThumbnailAlbum &operator=(const ThumbnailAlbum &) = delete;

    bool is_valid() const { return valid; }
    QString album() const { return album_dir; } // ends with '/'
    QString small_photos() const { return album_dir + QStringLiteral("___Lib/_SPH_/"); }
    QString standard_pictures() const { return album_dir + QStringLiteral("___Lib/_STD_/"); }
    QString photo_path(int i) const;
    QString small_photo_path(int i) const;
    // A free file in <tmp>/free/: a JPEG of the colour for picture names, a few bytes otherwise.
    QString free_file(const QString &name, const QColor &colour = Qt::gray) const;
    QString missing_file(const QString &name) const; // a path in <tmp>/free/ with no file

private:
    QTemporaryDir temporary;
    bool valid = false;
    QString base_dir;
    QString album_dir;
    QString saved_album_folder;
    QString saved_library_folder;
    QString saved_standard_folder;
};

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

private:
    QList<int> busy;
    QList<int> suppressed;
};

} // namespace thumbnail_album
