#include <QtTest>

#include "archive/archiverows.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "secondvolume.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/derivedrepair.h"
#include "storage/drives.h"
#include "storage/filedates.h"
#include "storage/holdablepaths.h"

// Every writer of a row's path keeps the index of connected files true where it writes: once the
// index answered for a row's old file, the same index (not built again by the caller) answers
// the row for its new file and no row for the old one, whichever writer changed the path.

namespace {

enum Writer {
    one_row_path, // set_file_path
    many_rows_path, // set_file_path with the places of an operation of many rows
    file_moved_on_disk, // repoint_attached_file
    row_moved_to_another_list, // copy_or_move_row
    stored_under_the_parent, // rebase_on_parent (derived repair)
};

int connect_row(int list, const QString &path)
{
    fixture::FixtureAlbum::make_file(path);
    const int row = current_archive().add_row(list, QStringLiteral("row"), list, 1) - 1;
    set_file_path(current_archive(), list, row, path);
    return row;
}

struct Found
{
    int list = 0;
    int row = 0;
    bool operator==(const Found &other) const { return list == other.list && row == other.row; }
};

Found lookup(const QString &path)
{
    Found found;
    find_attached_file(path, any_file_kind, found.list, found.row, false);
    return found;
}

char *toString(const Found &found)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(found.list).arg(found.row));
}

} // namespace

class TestRowPathWriters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { install_attached_file_index(); }
    void cleanup()
    {
        drive_table.clear();
        drop_attached_file_index();
    }

    void theIndexFollowsEveryWriterOfARowsPath_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("old_file"); // below the temporary folder: Album/... is in the Album
        QTest::addColumn<QString>("new_file");
        QTest::newRow("set_file_path: another name of the same length")
            << int(one_row_path) << "Album/photos/a.jpg" << "Album/photos/b.jpg";
        QTest::newRow("set_file_path: a name of a length no row has")
            << int(one_row_path) << "Album/photos/a.jpg" << "Album/photos/a much longer name.jpg";
        QTest::newRow("set_file_path: from the Album to a folder outside it")
            << int(one_row_path) << "Album/photos/a.jpg" << "elsewhere/free.jpg";
        QTest::newRow("set_file_path: from outside the Album into it")
            << int(one_row_path) << "elsewhere/a.jpg" << "Album/photos/free.jpg";
        QTest::newRow("set_file_path of many rows: another folder")
            << int(many_rows_path) << "Album/photos/a.jpg" << "Album/other/a.jpg";
        QTest::newRow("set_file_path of many rows: out of the Album")
            << int(many_rows_path) << "Album/photos/a.jpg" << "elsewhere/a.jpg";
        QTest::newRow("a file renamed on disk") << int(file_moved_on_disk) << "Album/photos/a.jpg"
                                                << "Album/photos/renamed.jpg";
        QTest::newRow("a row moved to another list")
            << int(row_moved_to_another_list) << "Album/photos/a.jpg" << "Album/photos/a.jpg";
        QTest::newRow("a row on a card stored again under the Album's parent on it")
            << int(stored_under_the_parent) << "card/Shared/a.jpg" << "card/Shared/a.jpg";
    }
    void theIndexFollowsEveryWriterOfARowsPath()
    {
        QFETCH(int, writer);
        QFETCH(QString, old_file);
        QFETCH(QString, new_file);
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        VIC2_BASE &archive = current_archive();
        archive.root_parent_dir = album.base();

        // The card: a second volume taken as removable, the old and new file on it.
        QString base = album.base();
        std::unique_ptr<QTemporaryDir> card;
        if (writer == stored_under_the_parent) {
            const QString volume = second_volume(album.album());
            if (volume.isEmpty())
                QSKIP("no second writable volume to stand for a removable card");
            drive_table.append({volume, 2});
            card = std::make_unique<QTemporaryDir>(volume + QStringLiteral("kelvara-card-XXXXXX"));
            QVERIFY(card->isValid());
            base = card->path() + QLatin1Char('/');
            old_file.remove(0, QStringLiteral("card/").size());
            new_file.remove(0, QStringLiteral("card/").size());
        }
        const QString old_path = base + old_file;
        const QString new_path = base + new_file;

        // Rows of other files of each list and place, so that the index has buckets of their own.
        connect_row(photo_list, album.album() + QStringLiteral("photos/p1.jpg"));
        connect_row(photo_list, album.outside(QStringLiteral("p2.jpg")));
        connect_row(video_list, album.album() + QStringLiteral("photos/v1.avi"));
        const int row = connect_row(photo_list, old_path);
        connect_row(photo_list, album.album() + QStringLiteral("photos/p3.jpg"));
        fixture::FixtureAlbum::make_file(new_path);
        if (writer == stored_under_the_parent) {
            // A row on a card is its file where the file's date is the row's.
            QCOMPARE(archive.lists[photo_list].rows[row].path_kind, int(path_kind_other_removable));
            archive.lists[photo_list].rows[row].second_date = file_date(old_path);
        }

        // The index is built and answers for the old file.
        QCOMPARE(lookup(old_path), (Found{photo_list, row}));
        if (old_path != new_path)
            QCOMPARE(lookup(new_path), Found());
        QVERIFY(attached_index_valid);

        Found expected{photo_list, row};
        switch (writer) {
        case one_row_path:
            set_file_path(archive, photo_list, row, new_path);
            break;
        case many_rows_path: {
            AlbumNamedPaths names(AlbumPlace::of_current_album());
            set_file_path(archive, photo_list, row, new_path, names);
            break;
        }
        case file_moved_on_disk:
            QVERIFY(QFile::rename(old_path, new_path) || (QFile::remove(new_path) && QFile::rename(old_path, new_path)));
            repoint_attached_file(photo_list, row, new_path);
            break;
        case row_moved_to_another_list:
            expected = Found{other_file_list, copy_or_move_row(false, photo_list, row, other_file_list)};
            QCOMPARE(expected.row, 0);
            break;
        case stored_under_the_parent:
            archive.root_parent_dir = base;
            QVERIFY(rebase_on_parent(archive, photo_list, row));
            QCOMPARE(archive.lists[photo_list].rows[row].path_kind, int(path_kind_in_album_parent));
            break;
        }

        QCOMPARE(lookup(new_path), expected);
        if (old_path != new_path)
            QCOMPARE(lookup(old_path), Found());
        // What the index answers is what an index built afresh answers.
        drop_attached_file_index();
        QCOMPARE(lookup(new_path), expected);
        if (old_path != new_path)
            QCOMPARE(lookup(old_path), Found());
    }
};

QTEST_GUILESS_MAIN(TestRowPathWriters)
#include "tst_rowpathwriters.moc"
