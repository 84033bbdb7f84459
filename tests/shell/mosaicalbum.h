#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "fakeuserinterface.h"

// A small Album for the mosaic tests, built in a temporary folder and made the current archive:
//   <tmp>/Album/photos/p<i>.jpg     photo row i, a JPEG of photo_colour(i)
//   <tmp>/Album/___Lib/_SPH_/<i>.SPH its small photo when it has one, a JPEG of small_photo_colour(i)
// Background creation of small photos starts on.
namespace mosaic_album {

QColor photo_colour(int i);
QColor small_photo_colour(int i);

// What a photo row of the fixture is like.
enum class Photo {
    with_small_photo,
    without_small_photo,
    secret,
    illustration,
    file_gone, // neither the photo nor a small photo exists
    unreadable, // the photo file holds no picture, and no small photo exists
};

class MosaicAlbum
{
public:
    MosaicAlbum();
    ~MosaicAlbum();
    MosaicAlbum(const MosaicAlbum &) = delete;
    MosaicAlbum &operator=(const MosaicAlbum &) = delete;

    bool is_valid() const { return valid; }
    // Adds photo rows; returns the index of the first.
    int add(Photo kind, int count = 1);
    QString photo_path(int row) const;
    QString small_photo_path(int row) const; // the path the row's small photo has or gets

private:
    QTemporaryDir temporary;
    bool valid = false;
    QString album_dir;
    QString saved_album_folder;
    QString saved_library_folder;
};

// The message window as a recorder that answers questions from a queue (no once it runs out).
class Messages : public FakeUserInterface
{
public:
    Messages();
    QStringList texts() const { return message_texts(); }
    QStringList captions() const; // the OK and Cancel captions of each question, joined by '|'
    void answer(bool yes) { message_answers.append(yes); }
};

bool near_colour(const QColor &a, const QColor &b, int tolerance = 24);

} // namespace mosaic_album
