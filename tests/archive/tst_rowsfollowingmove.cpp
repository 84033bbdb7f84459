/*
 * Gives an album four photo rows over three file names, hands them to one RowsFollowingMove,
 * reports arrivals in two batches, then checks the running count and each row's stored path.
 */
#include <QtTest>

#include <vector>

#include "archive/rowsfollowingmove.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

// The rows of a moving folder's files follow each file as it arrives: every row that shows it
// (two rows may show one file), none of another file's, and a file without a row moves no row.

class TestRowsFollowingMove : public QObject
{
    Q_OBJECT

private slots:
    void eachRowOfAnArrivedFileFollowsIt()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        const QString from = album.album() + QStringLiteral("old/");
        const QString to = album.album() + QStringLiteral("new/");
        // The repeated a.jpg gives two rows the same file, so one arrival has to move both.
        const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                QStringLiteral("c.jpg")};
        std::vector<FileToFolder> files;
        for (const QString &name : names) {
            // The result less one serves as the new row's index.
            const int row = current_archive().add_row(photo_list, name, photo_list, 1) - 1;
            set_file_path(current_archive(), photo_list, row, from + name);
            files.push_back({from + name, photo_list, row});
        }
        RowsFollowingMove rows(files, to);
        // The two lists pair up by position; x.jpg belongs to no row, yet the call must still
        // succeed.
        QVERIFY(rows.files_arrived({from + QStringLiteral("a.jpg"), from + QStringLiteral("x.jpg")},
                                   {to + QStringLiteral("a.jpg"), to + QStringLiteral("x.jpg")}));
        QCOMPARE(rows.rows_repointed, 2);
        QVERIFY(rows.files_arrived({from + QStringLiteral("c.jpg")}, {to + QStringLiteral("c.jpg")}));
        // The count runs on across calls: two rows for a.jpg, then one for c.jpg.
        QCOMPARE(rows.rows_repointed, 3);
        // Stored paths are relative to the album folder; b.jpg was never reported as arrived, so
        // its row keeps old/.
        const QStringList expected{QStringLiteral("new/a.jpg"), QStringLiteral("new/a.jpg"),
                                   QStringLiteral("old/b.jpg"), QStringLiteral("new/c.jpg")};
        for (std::size_t i = 0; i < files.size(); ++i)
            QCOMPARE(current_archive().lists[photo_list].rows[files[i].row].file_path, expected[qsizetype(i)]);
    }
};

QTEST_GUILESS_MAIN(TestRowsFollowingMove)
#include "tst_rowsfollowingmove.moc"
