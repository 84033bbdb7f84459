#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "model/archiverecords.h"

// A small Album for the model's tests, built in a temporary folder:
//   <tmp>/Class/Album/            the Album folder (root_dir), with photos/ and its files
//   <tmp>/Class/Album/___Lib/_SPH_/  the small photos, _STD_/ the standard pictures
//   <tmp>/Class/                  the Album's parent folder (root_parent_dir)
// and an archive whose photo list holds photo_count rows "photos/p<i>.jpg" (files made on disk,
// small photos "<i+1>.SPH" made too) and whose persons list holds person_count rows. The
// program's folders are left alone (tests/archive's FolderAlbum points them at the Album).
namespace fixture {

class FixtureAlbum
{
public:
    explicit FixtureAlbum(VIC2_BASE &archive, int photo_count = 5, int person_count = 3);
    FixtureAlbum(const FixtureAlbum &) = delete;
    FixtureAlbum &operator=(const FixtureAlbum &) = delete;

    bool is_valid() const { return valid; }
    QString album() const { return album_dir; } // ends with '/'
    QString parent() const { return parent_dir; } // ends with '/'
    QString base() const { return base_dir; } // the temporary folder, ends with '/'
    QString small_photos() const { return small_photo_dir; }

    // Makes a file (and the folders it needs) with a few bytes in it; returns its path.
    static QString make_file(const QString &path);

private:
    QTemporaryDir temporary;
    bool valid = false;
    QString base_dir;
    QString parent_dir;
    QString album_dir;
    QString small_photo_dir;
};

} // namespace fixture
