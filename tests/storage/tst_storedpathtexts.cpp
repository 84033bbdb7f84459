#include <QtTest>

#include "fixturealbum.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "storage/archivepaths.h"
#include "storage/holdablepaths.h"
#include "storage/realfolders.h"

// The text a row stores for its file's path, and the kind of place it is relative to: below the
// Album folder, below its parent, or whole. The Album's folder and the path are compared as the
// program compares paths (separator runs as one, letters in any case), and the text below it is
// the path's own.

class TestStoredPathTexts : public QObject
{
    Q_OBJECT

private slots:
    void aPathIsStoredBelowTheAlbumItsParentOrWhole_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const int album = path_kind_in_album;
        const int beside = path_kind_in_album_parent;
        const int whole = path_kind_absolute;
        QTest::newRow("below the Album")
            << "/a/Album/" << "/a/" << "/a/Album/Фото/1.jpg" << album << "Фото/1.jpg";
        QTest::newRow("the Album without its closing separator")
            << "/a/Album" << "/a/" << "/a/Album/1.jpg" << album << "1.jpg";
        QTest::newRow("the Album's separators doubled")
            << "/a//Album//" << "/a/" << "/a/Album/1.jpg" << album << "1.jpg";
        QTest::newRow("the path's separators doubled")
            << "/a/Album/" << "/a/" << "/a//Album///x//1.jpg" << album << "x/1.jpg";
        QTest::newRow("the Album in other letters' case")
            << "/a/album/" << "/a/" << "/A/ALBUM/Фото/1.jpg" << album << "Фото/1.jpg";
        QTest::newRow("Cyrillic in other case, ё too")
            << "/a/Ёлки Альбом/" << "/a/" << "/a/ёЛКИ аЛЬБОМ/ёж.jpg" << album << "ёж.jpg";
        QTest::newRow("the Album folder itself") << "/a/Album/" << "/a/" << "/a/Album" << album << "";
        QTest::newRow("a folder below, closing separator kept")
            << "/a/Album/" << "/a/" << "/a/Album/sub/" << album << "sub/";
        QTest::newRow("the root as the Album") << "/" << "" << "/x/1.jpg" << album << "x/1.jpg";
        QTest::newRow("a folder whose name the Album's begins")
            << "/a/Album" << "/a/" << "/a/Album2/1.jpg" << beside << "Album2/1.jpg";
        QTest::newRow("shorter than the Album's name")
            << "/a/Album/" << "/a/" << "/a/Al" << beside << "Al";
        QTest::newRow("a letter no case makes equal")
            << "/a/Album/" << "/a/" << "/a/Albun/1.jpg" << beside << "Albun/1.jpg";
        QTest::newRow("beside the parent's folder")
            << "/a/b/Album/" << "/a/b/" << "/a/c/1.jpg" << whole << "/a/c/1.jpg";
        QTest::newRow("an Album named without its root")
            << "Album/" << "" << "/a/Album/1.jpg" << whole << "/a/Album/1.jpg";
        QTest::newRow("elsewhere, doubled separators cleared")
            << "/a/Album/" << "/a/" << "/b//1.jpg" << whole << "/b/1.jpg";
    }
    void aPathIsStoredBelowTheAlbumItsParentOrWhole()
    {
        QFETCH(QString, root);
        QFETCH(QString, parent);
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, text);
        VIC2_BASE archive; // not the current one: no folder is seen through
        archive.root_dir = root;
        archive.root_parent_dir = parent;
        int stored_kind = -1;
        QCOMPARE(stored_path_text(archive, path, stored_kind), text);
        QCOMPARE(stored_kind, kind);
        // As the folder comparisons of the rest of the program tell it.
        const QString clean = clean_path(path);
        if (kind == path_kind_in_album) {
            QVERIFY(lies_under_folder(root, clean));
            QCOMPARE(path_below_folder(root, clean), text);
        } else {
            QVERIFY(!lies_under_folder(root, clean));
        }
        if (kind == path_kind_in_album_parent)
            QCOMPARE(path_below_folder(parent, clean), text);
    }

    // In the current Album a path reached through a link to a folder of it is stored where the
    // folder lies; a plain path as it is, a path with doubled separators cleared.
    void aPathOfTheCurrentAlbumIsStoredAsTheAlbumNamesIt_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "real/1.jpg" << "real/1.jpg";
        QTest::newRow("doubled separators") << "real//1.jpg" << "real/1.jpg";
        QTest::newRow("through a link") << "link/1.jpg" << "real/1.jpg";
        QTest::newRow("through a link, doubled separators") << "link//1.jpg" << "real/1.jpg";
        QTest::newRow("a folder below a link") << "link/sub/" << "real/sub/";
    }
    void aPathOfTheCurrentAlbumIsStoredAsTheAlbumNamesIt()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        QVERIFY(QDir().mkpath(album.album() + QStringLiteral("real/sub")));
        QVERIFY(QFile::link(album.album() + QStringLiteral("real"), album.album() + QStringLiteral("link")));
        int kind = -1;
        AlbumNamedPaths names;
        for (int round = 0; round < 2; ++round) { // the second one with each folder known
            QCOMPARE(stored_path_text(current_archive(), album.album() + path, kind, names), text);
            QCOMPARE(kind, int(path_kind_in_album));
        }
    }
};

QTEST_GUILESS_MAIN(TestStoredPathTexts)
#include "tst_storedpathtexts.moc"
