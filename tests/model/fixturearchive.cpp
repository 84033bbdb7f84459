/*
 * Builds a throwaway Album on disk and fills the archive it is given to match, so that tests can
 * follow paths from the rows to real files. The folders come first, then the cleared archive takes
 * their paths, then the photo rows with their files, and last the persons. The archive belongs to
 * the caller, while the files go with the object's temporary folder.
 */
#include "fixturearchive.h"

#include <QDir>
#include <QFile>

namespace fixture {

QString FixtureAlbum::make_file(const QString &path)
{
    // The text before the last slash is the folder: "a/b/p0.jpg" makes "a/b". The file could not
    // be opened for writing without it.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("kelvara test file");
    return path;
}

FixtureAlbum::FixtureAlbum(VIC2_BASE &archive, int photo_count, int person_count)
{
    // Without a temporary folder the archive stays untouched and is_valid() false.
    if (!temporary.isValid())
        return;
    base_dir = QDir(temporary.path()).canonicalPath() + QLatin1Char('/');
    parent_dir = base_dir + QStringLiteral("Class/");
    album_dir = parent_dir + QStringLiteral("Album/");
    small_photo_dir = album_dir + QStringLiteral("___Lib/_SPH_/");
    valid = QDir().mkpath(small_photo_dir) && QDir().mkpath(album_dir + QStringLiteral("___Lib/_STD_"));

    archive.clear(0);
    archive.root_dir = album_dir;
    archive.root_length = int(album_dir.size());
    archive.root_parent_dir = parent_dir;
    archive.small_photo_dir = small_photo_dir;
    archive.standard_dir = album_dir + QStringLiteral("___Lib/_STD_/");

    for (int i = 0; i < photo_count; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo %1").arg(i), 1);
        photo.file_path = QStringLiteral("photos/p%1.jpg").arg(i);
        photo.main_photo = i;
        // Names count from 1 while rows count from 0, so five photos end with "5.SPH" and the last
        // number is photo_count.
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(i + 1);
        make_file(album_dir + photo.file_path);
        make_file(small_photo_dir + photo.small_photo_name);
        archive.lists[1].append_row(photo);
    }
    archive.last_small_photo_number = photo_count;
    for (int i = 0; i < person_count; ++i) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("person %1").arg(i), 1);
        archive.lists[7].append_row(person);
    }
    archive.relations.clear();
    for (int i = 0; i < person_count; ++i)
        relation_add_person(archive.relations);
    // Reset last, so that the filling above does not count as a change.
    archive.change_count = 0;
}

} // namespace fixture
