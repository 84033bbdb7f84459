#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "exifpictures.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"

// A fixture Album with real pictures for connecting files to, made the current archive, with a
// folder inside it for the files ("camera/"), no index of connected files and no user photo folder
// left from an earlier Album, and the person at the screen stood in for.
class ConnectingAlbum
{
public:
    explicit ConnectingAlbum(int persons = 0);

    fixture::FixtureAlbum album;
    FakeUserInterface ui;

    QString camera() const { return album.album() + QStringLiteral("camera/"); }
    // A JPEG drawn in a colour, with the EXIF fields given (none: no EXIF block).
    static bool make_photo(const QString &path, const ExifFields &fields = {},
                           const QColor &colour = Qt::darkCyan);
    static ExifFields shot_at(const QString &date_time); // "2004:05:17 10:30:00"
    static QString make_file(const QString &path);
    // A photo drawn as "camera/<name>" and connected with its small photo: its row, or -1.
    int connect_photo(const QString &name) const;
    // Every message text shown so far.
    QStringList texts() const { return ui.message_texts(); }
};
