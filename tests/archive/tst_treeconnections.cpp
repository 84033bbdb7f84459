#include <QtTest>

#include <QDir>

#include "archive/treeconnections.h"
#include "fixturealbum.h"
#include "outsiderows.h"
#include "storage/attachedfileindex.h"

// Which files of a folder tree outside the Album are connected to it, found from the rows.
class TestTreeConnections : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;

    QString camera() const { return album->base() + QStringLiteral("camera/"); }
    QString photos_folder() const { return camera() + QStringLiteral("SUMMER/"); }

private slots:
    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 1;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        drop_attached_file_index(); // no rows of an earlier Album
        fixture::FixtureAlbum::make_file(photos_folder() + QStringLiteral("a.jpg"));
        fixture::FixtureAlbum::make_file(photos_folder() + QStringLiteral("trip/b.jpg"));
    }
    void cleanup()
    {
        drop_attached_file_index();
        album.reset();
    }

    void theTreesConnectedFilesAreFoundFromTheRows()
    {
        const int row_a = connect_outside_file(photos_folder() + QStringLiteral("a.jpg"));
        const int row_b = connect_outside_file(photos_folder() + QStringLiteral("trip/b.jpg"));
        const QString beside = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("SUMMER2/c.jpg"));
        connect_outside_file(beside);
        const TreeConnections connections(photos_folder());
        int list = 0;
        int row = -1;
        QVERIFY(connections.find(photos_folder() + QStringLiteral("a.jpg"), 1, list, row));
        QCOMPARE(row, row_a);
        QVERIFY(connections.find(photos_folder() + QStringLiteral("/trip//b.jpg"), 1, list, row));
        QCOMPARE(row, row_b);
        QVERIFY(!connections.find(beside, 1, list, row)); // a folder that only begins alike
        QCOMPARE(list, 0);
        QVERIFY(!connections.find(photos_folder() + QStringLiteral("d.jpg"), 1, list, row));
    }
};

QTEST_GUILESS_MAIN(TestTreeConnections)
#include "tst_treeconnections.moc"
