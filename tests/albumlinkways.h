#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include "fixturealbum.h"

// The ways a test reaches a folder of the Album by: the folder itself, a link elsewhere to the
// Album folder, a folder that is itself a link inside the Album, a chain of links, and a link
// that names its folder relative to where it lies. Each is made in the fixture Album.
namespace fixture {

inline QStringList album_link_ways()
{
    return {QStringLiteral("itself"), QStringLiteral("link elsewhere"), QStringLiteral("link inside"),
            QStringLiteral("chain of links"), QStringLiteral("relative link")};
}

// Whether the way is a link inside the Album, so that an earlier build could store a row's path
// through it relative to the Album.
inline bool way_lies_in_album(const QString &way)
{
    return way != QLatin1String("itself") && way != QLatin1String("link elsewhere");
}

inline bool make_link(const QString &target, const QString &link)
{
    QDir().mkpath(link.left(link.lastIndexOf(QLatin1Char('/'))));
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// Makes the way to the Album's folder (below the Album folder, ending with '/', which must be
// there) and gives that folder's path by it, ending with '/'; empty when a link could not be made.
inline QString way_to_album_folder(const FixtureAlbum &album, const QString &way, const QString &folder)
{
    const QString real = album.album() + folder;
    const QString links = album.album() + QStringLiteral("links/");
    if (way == QLatin1String("link elsewhere"))
        return make_link(QDir::cleanPath(album.album()), album.outside(QStringLiteral("albumln")))
            ? album.outside(QStringLiteral("albumln/")) + folder
            : QString();
    if (way == QLatin1String("link inside"))
        return make_link(QDir::cleanPath(real), links + QStringLiteral("foto"))
            ? links + QStringLiteral("foto/")
            : QString();
    if (way == QLatin1String("chain of links"))
        return make_link(QDir::cleanPath(real), links + QStringLiteral("mid"))
                && make_link(links + QStringLiteral("mid"), links + QStringLiteral("chain"))
            ? links + QStringLiteral("chain/")
            : QString();
    if (way == QLatin1String("relative link"))
        return make_link(QStringLiteral("../") + QDir::cleanPath(folder), links + QStringLiteral("rel"))
            ? links + QStringLiteral("rel/")
            : QString();
    return real;
}

} // namespace fixture
