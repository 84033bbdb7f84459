#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QUrl>

#include "fixturealbum.h"
#include "model/listbox.h"

class TFormVP_24;

// The viewer tests' Album content: five photo rows of one colour each and a person who refers
// to every one of them, both ways.
namespace viewer_photos {

extern const QList<QColor> colours;

// Colours equal within what JPEG leaves of them.
bool near(const QColor &a, const QColor &b);
// The colour in the middle of the viewer's main picture (invalid when it shows none).
QColor shown_colour(TFormVP_24 *viewer);

struct ColouredPhotos
{
    QList<int> photos;
    int person = -1;

    void add_to(fixture::FixtureAlbum &album);
    LIST_BOX photo_set(int count) const; // the first count photos
};

// The files handed to the desktop through the URL opener this records into.
extern QStringList opened;
bool record_open(const QUrl &url);

} // namespace viewer_photos
