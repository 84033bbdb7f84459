/*
 * Connects files outside the Album through archive rows, then asks a TreeConnections made for one
 * folder which row a path belongs to. Every test works on real files and links in a temporary
 * fixture album, since the answers depend on where a path really leads. The index of attached
 * files is shared by the program, so it is dropped before and after each test.
 */
#include <QtTest>

#include <QDir>
#include <QFile>

#include <unistd.h>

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
    // Ends with a slash, as camera() does, so file names are appended directly.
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
        // The folder's name starts with "SUMMER", so comparing paths as bare text without the
        // closing slash would wrongly take this connected file for one inside the tree.
        const QString beside = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("SUMMER2/c.jpg"));
        connect_outside_file(beside);
        TreeConnections connections(photos_folder());
        int list = 0;
        int row = -1;
        QVERIFY(connections.find(photos_folder() + QStringLiteral("a.jpg"), 1, list, row));
        QCOMPARE(row, row_a);
        // The folder already ends with a slash, so this path holds doubled slashes in two places;
        // find must still match the row of trip/b.jpg.
        QVERIFY(connections.find(photos_folder() + QStringLiteral("/trip//b.jpg"), 1, list, row));
        QCOMPARE(row, row_b);
        QVERIFY(!connections.find(beside, 1, list, row)); // a folder that only begins alike
        // After a miss the list number must read 0.
        QCOMPARE(list, 0);
        QVERIFY(!connections.find(photos_folder() + QStringLiteral("d.jpg"), 1, list, row));
    }

    // A row whose path reaches its file through a link, or the tree named through one, finds the
    // file by where it lies; a file beside the tree, or another hard link to the connected file,
    // does not.
    void aRowIsFoundByItsFile_data()
    {
        QTest::addColumn<bool>("row_through_link");
        QTest::addColumn<bool>("tree_through_link");
        QTest::newRow("the row's path through a link") << true << false;
        QTest::newRow("the tree through a link") << false << true;
        QTest::newRow("both through links") << true << true;
    }
    void aRowIsFoundByItsFile()
    {
        QFETCH(bool, row_through_link);
        QFETCH(bool, tree_through_link);
        const QString link = album->base() + QStringLiteral("cameralink");
        // cleanPath takes off the trailing slash, so the link's target is the plain folder path.
        QVERIFY(QFile::link(QDir::cleanPath(camera()), link));
        const QString linked_photos = link + QStringLiteral("/SUMMER/");
        const int row = connect_outside_file((row_through_link ? linked_photos : photos_folder())
                                             + QStringLiteral("trip/b.jpg"));
        const QString tree = tree_through_link ? linked_photos : photos_folder();
        const QString hard = tree + QStringLiteral("hard.jpg");
        // The leading colons are needed because the local variable link hides the POSIX function
        // of that name. It makes a second name inside the tree for the connected file's very data,
        // so a match by file identity alone would wrongly find it below.
        QCOMPARE(::link(QFile::encodeName(photos_folder() + QStringLiteral("trip/b.jpg")).constData(),
                        QFile::encodeName(hard).constData()),
                 0);
        // Shares the name b.jpg with the connected file, so a match by file name alone would show
        // up here.
        const QString beside = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("SUMMER2/b.jpg"));
        TreeConnections connections(tree);
        int list = 0;
        int found = -1;
        // The question is asked by the tree's path, which in the first two data rows differs from
        // the path stored in the row: one goes through the link, the other does not.
        QVERIFY(connections.find(tree + QStringLiteral("trip/b.jpg"), 1, list, found));
        QCOMPARE(found, row);
        QVERIFY(!connections.find(hard, 1, list, found));
        QVERIFY(!connections.find(tree + QStringLiteral("a.jpg"), 1, list, found));
        QVERIFY(!connections.find(beside, 1, list, found));
    }
};

QTEST_GUILESS_MAIN(TestTreeConnections)
#include "tst_treeconnections.moc"
