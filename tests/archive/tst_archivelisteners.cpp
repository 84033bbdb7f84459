#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "archive/archivelisteners.h"
#include "childprocess.h"
#include "fixturearchive.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/infofile.h"

using fixture::FixtureAlbum;
using fixture::model_album;

namespace {

// Ends the program (SIGKILL) just before the second file of a copy, as an end of the program
// half way through would.
class KillBeforeSecondFile final : public TransferProgress
{
public:
    bool next_file(const QString &, qint64) override
    {
        if (++files == 2)
            ::kill(::getpid(), SIGKILL);
        return true;
    }
    bool keep_going(qint64) override { return true; }

private:
    int files = 0;
};

QStringList parts_in(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".~kelvara-*")}, QDir::AllEntries | QDir::Hidden, QDir::Name);
}

} // namespace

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

    // Reading the Album clears what copies ended with the program left in its folders, at any
    // depth: the hidden folder of a folder copy killed half way, a half written file. A part a
    // running copy holds stays, and so does a file of the user's; reading an archive other than
    // the current one clears nothing.
    void readingTheAlbumClearsWhatKilledCopiesLeft()
    {
        FixtureAlbum album(model_album());
        const QString source = album.outside(QStringLiteral("trip/"));
        FixtureAlbum::make_file(source + QStringLiteral("a.jpg"));
        FixtureAlbum::make_file(source + QStringLiteral("b.jpg"));
        const QString photos = album.album() + QStringLiteral("photos/");
        const int ended = run_in_child(
            [&] {
                KillBeforeSecondFile kill;
                transfer_folder_tree(false, source, photos + QStringLiteral("trip"), &kill);
                return 0;
            },
            60);
        QCOMPARE(ended, -SIGKILL);
        QCOMPARE(parts_in(photos).size(), 1);
        const QString deep = album.album() + QStringLiteral("deep/er/");
        FixtureAlbum::make_file(deep + QStringLiteral(".~kelvara-00000000000000ab.part"));
        FixtureAlbum::make_file(deep + QStringLiteral(".~kelvara-notes.part"));
        const QString held = FixtureAlbum::make_file(album.album() + QStringLiteral(".~kelvara-0000000000000001.part"));
        const int hold = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(hold >= 0);
        const auto release = qScopeGuard([hold] { ::close(hold); });
        QCOMPARE(::flock(hold, LOCK_EX | LOCK_NB), 0);

        VIC2_BASE written;
        written.root_dir = album.album();
        written.add_row(7, QStringLiteral("Иванов"), 1, 1);
        const QString path = album.album() + QStringLiteral("Zelvo.klv");
        QCOMPARE(write_archive_file(written, path), 1);
        VIC2_BASE other;
        QCOMPARE(read_archive_file(other, path), 1);
        QCOMPARE(parts_in(photos).size(), 1);
        QCOMPARE(parts_in(deep).size(), 2);

        QCOMPARE(read_archive_file(current_archive(), path), 1);
        QCOMPARE(parts_in(photos), QStringList());
        QCOMPARE(parts_in(deep), QStringList{QStringLiteral(".~kelvara-notes.part")});
        QCOMPARE(parts_in(album.album()), QStringList{QStringLiteral(".~kelvara-0000000000000001.part")});
    }
};

QTEST_GUILESS_MAIN(TestArchiveListeners)
#include "tst_archivelisteners.moc"
