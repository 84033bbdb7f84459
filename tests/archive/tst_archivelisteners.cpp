#include <QtTest>

#include "archive/archivelisteners.h"
#include "fixturearchive.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

using fixture::FixtureAlbum;
using fixture::model_album;

// What the lower layers keep of the current archive follows what happens to it once the start
// connected them (install_archive_listeners).
class TestArchiveListeners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        install_archive_listeners();
        install_archive_listeners(); // a second call connects nothing twice
    }

    void init()
    {
        program_settings().show_secret_files = 1;
        program_settings().show_secret_references = 1;
        clear_current_archive();
        possible_references.clear();
    }

    void appendedRowsEnterTheIndex()
    {
        FixtureAlbum album(model_album());
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album.album() + QStringLiteral("photos/p1.jpg"), 1, list, row, false), 1);
        QVERIFY(attached_index_valid);
        // A photo whose key has a length the photo buckets hold already.
        const QString photo = FixtureAlbum::make_file(album.album() + QStringLiteral("photos/p9.jpg"));
        VIC2_ELEMENT appended;
        appended.reset_as(QStringLiteral("photo 9"), 1);
        appended.path_kind = path_kind_in_album;
        appended.file_path = QStringLiteral("photos/p9.jpg");
        const int rows = current_archive().append_row(1, appended);
        // The index took the new row in; it was not built again.
        QVERIFY(attached_index_valid);
        QCOMPARE(find_attached_file(photo, 1, list, row, false), 1);
        QCOMPARE(list, 1);
        QCOMPARE(row, rows - 1);
    }

    void removedRowsAndClearsDropTheIndex()
    {
        FixtureAlbum album(model_album());
        int list = 0;
        int row = 0;
        QCOMPARE(find_attached_file(album.album() + QStringLiteral("photos/p1.jpg"), 1, list, row, false), 1);
        current_archive().remove_row(1, 0);
        QVERIFY(!attached_index_valid);
        QCOMPARE(find_attached_file(album.album() + QStringLiteral("photos/p1.jpg"), 1, list, row, false), 1);
        QCOMPARE(row, 0);
        VIC2_BASE scratch; // any archive made or cleared drops it
        QVERIFY(!attached_index_valid);
    }

    void clearingSetsTheVersionBeingReadBack()
    {
        info_file_version = 300;
        current_archive().clear(0);
        QCOMPARE(info_file_version, info_file_current_version);
    }

    void readingRefillsThePossibleReferences()
    {
        FixtureAlbum album(model_album());
        VIC2_BASE written;
        written.root_dir = album.album();
        written.add_row(7, QStringLiteral("Иванов"), 1, 1);
        written.add_row(8, QStringLiteral("Класс А"), 8, 1);
        const QString path = album.album() + QStringLiteral("Zelvo.klv");
        QCOMPARE(write_archive_file(written, path), 1);
        possible_references.add(1, 0);
        QCOMPARE(read_archive_file(current_archive(), path), 1);
        QCOMPARE(possible_references.count(), 2);
        QCOMPARE(possible_references.list_at(0), 7);
        QCOMPARE(possible_references.list_at(1), 8);
    }
};

QTEST_GUILESS_MAIN(TestArchiveListeners)
#include "tst_archivelisteners.moc"
