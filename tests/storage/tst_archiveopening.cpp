/*
 * Checks that another archive's file can be read in place of the open one while the album folder
 * stays where it was. Before each test the global archive is filled with a small album whose
 * change count is 5, so the dialog sees unsaved changes unless a test sets the count to 0. The
 * other archive is written into the album's Backup folder and read back either directly with
 * load_archive_keeping_folder or through open_archive_dialog, whose answers are queued before the
 * call.
 */
#include <QtTest>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/archiveopening.h"
#include "storage/backups.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

// Reading another information file in place of the open archive.

namespace {

VIC2_BASE &archive()
{
    return current_archive();
}

// At namespace scope so that the lambdas in stopping_playback can count without capturing
// anything; that test zeroes both first.
int media_stops = 0;
int playback_stops = 0;

// An archive written to the backup folder: the file another archive is read from.
QString write_other_archive(const FixtureAlbum &album)
{
    VIC2_BASE other;
    other.root_dir = album.album();
    other.name = QStringLiteral("Другой архив");
    // Both rows carry 7 where the open archive's row carries 8, so a 7 in the refilled references
    // shows that they came from this file.
    other.add_row(7, QStringLiteral("Анна"), 2, 1);
    other.add_row(7, QStringLiteral("Борис"), 1, 1);
    QDir().mkpath(album.library() + QStringLiteral("Backup"));
    const QString path = album.library() + QStringLiteral("Backup/Backup__03.klv");
    // An empty path tells the caller that the write failed.
    return write_archive_file(other, path) ? path : QString();
}

// The change count is set last, so it stands at 5 whatever the calls before it did to it.
void fill_current_archive(const FixtureAlbum &album)
{
    clear_current_archive();
    archive().root_dir = album.album();
    archive().info_file_path = album.info_file();
    archive().name = QStringLiteral("Открытый архив");
    archive().add_row(8, QStringLiteral("10 «Б»"), 8, 1);
    archive().change_count = 5;
}

} // namespace

class TestArchiveOpening : public QObject
{
    Q_OBJECT

    FixtureAlbum *album = nullptr;

private slots:
    // The possible references are refilled after a read as the program connects them.
    void initTestCase() { install_common_utilities(); }

    // The album has to exist before fill_current_archive, which takes its paths from it.
    void init()
    {
        album = new FixtureAlbum;
        record_messages();
        program_settings().backups_enabled = 1;
        fill_current_archive(*album);
    }
    // Runs after a failed test too. The backups setting is put back because a successful
    // open_archive_dialog leaves it at 0.
    void cleanup()
    {
        clear_current_archive();
        program_settings().backups_enabled = 1;
        delete album;
        album = nullptr;
    }

    void reading_keeps_the_album_folder()
    {
        const QString path = write_other_archive(*album);
        QVERIFY(!path.isEmpty());
        // Emptied first, so that the two entries counted below can only come from this read.
        possible_references.clear();
        QCOMPARE(load_archive_keeping_folder(path), 1);
        QCOMPARE(archive().name, QStringLiteral("Другой архив"));
        QCOMPARE(archive_folders().album_folder, album->album());
        QCOMPARE(archive_folders().library_folder, album->library());
        QCOMPARE(archive().root_dir, album->album());
        QCOMPARE(archive().small_photo_dir, album->library() + QStringLiteral("_SPH_/"));
        // The open archive's count was 5, so 0 shows that the read starts the count afresh.
        QCOMPARE(archive().change_count, 0);
        QCOMPARE(archive().small_photo_change_count, 0);
        // The reader refills the possible references after the read.
        QCOMPARE(possible_references.count(), 2);
        QCOMPARE(possible_references.list_at(0), 7);
    }

    void a_file_that_cannot_be_read_leaves_the_archive_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::newRow("no such file") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("this is not an information file of an Album at all");
    }
    void a_file_that_cannot_be_read_leaves_the_archive()
    {
        QFETCH(QByteArray, content);
        const QString path = album->library() + QStringLiteral("Backup/broken.klv");
        if (!content.isEmpty())
            QVERIFY(put_file(path, content));
        // A copy of the whole archive, not a reference, so that a change made by the failed read
        // would show in the comparison.
        const VIC2_BASE before = archive();
        QCOMPARE(load_archive_keeping_folder(path), 0);
        QVERIFY(archive() == before);
        QCOMPARE(archive().change_count, 5);
        QCOMPARE(archive_folders().album_folder, album->album());
        QCOMPARE(shown_messages().size(), qsizetype(1));
        QVERIFY(message_texts().front().contains(path));
        QVERIFY(message_texts().front().contains(QStringLiteral("Альбом в памяти не изменён")));
    }

    void changed_archive_asks_first_data()
    {
        QTest::addColumn<bool>("write_backup");
        QTest::newRow("stop and write a backup") << true;
        QTest::newRow("go on reading") << false;
    }
    // The change count of 5 brings the question up before any file is chosen. Answering true
    // stops: the result is 0 and a backup is written. Answering false reads the queued file,
    // returns 1 and turns backups off.
    void changed_archive_asks_first()
    {
        QFETCH(bool, write_backup);
        const QString path = write_other_archive(*album);
        // Queued for both rows; when reading is stopped the path stays unused, as the empty list
        // of open dialogs shows.
        recording_interface()->open_answers = {path};
        queued_answers().push_back(write_backup);
        const int result = open_archive_dialog();
        QCOMPARE(shown_messages().size(), qsizetype(1));
        const ShownMessage &question = shown_messages().front();
        QCOMPARE(question.style, 4);
        QCOMPARE(question.text, t_dannye_byli_izmeneny_i_ne_zapisany_2);
        QCOMPARE(question.ok_text, t_prekratit_chtenie_zapisat_rezervnuyu_kopiyu_alboma);
        QCOMPARE(question.cancel_text, t_prodolzhit_chtenie);
        if (write_backup) {
            QCOMPARE(result, 0);
            QVERIFY(recording_interface()->open_dialogs.isEmpty());
            // The other archive was written as number 03, so a file numbered 00 comes from this
            // call.
            QVERIFY(QFileInfo::exists(album->library() + QStringLiteral("Backup/Backup__00.klv")));
            QCOMPARE(archive().name, QStringLiteral("Открытый архив"));
            QCOMPARE(program_settings().backups_enabled, 1);
        } else {
            QCOMPARE(result, 1);
            QCOMPARE(archive().name, QStringLiteral("Другой архив"));
            QCOMPARE(program_settings().backups_enabled, 0);
        }
    }

    void the_dialog_starts_among_the_backups()
    {
        // With no changes counted the question is skipped, which the empty message list confirms
        // below.
        archive().change_count = 0;
        QCOMPARE(open_archive_dialog(), 0); // cancelled
        QCOMPARE(recording_interface()->open_dialogs.size(), qsizetype(1));
        QCOMPARE(recording_interface()->open_dialogs[0].folder, album->library() + QStringLiteral("Backup/"));
        QCOMPARE(recording_interface()->open_dialogs[0].filter, QStringLiteral("Файлы архива *.klv|*.klv;"));
        QCOMPARE(archive().name, QStringLiteral("Открытый архив"));
        QCOMPARE(program_settings().backups_enabled, 1);
        QVERIFY(shown_messages().isEmpty());

        // A chosen file that cannot be read: nothing changes, backups stay on.
        recording_interface()->open_answers = {album->library() + QStringLiteral("Backup/none.klv")};
        QCOMPARE(open_archive_dialog(), 0);
        QCOMPARE(program_settings().backups_enabled, 1);
        QCOMPARE(archive().name, QStringLiteral("Открытый архив"));
    }

    void stopping_playback()
    {
        media_stops = 0;
        playback_stops = 0;
        stop_media_and_close_wait(); // nothing listens: nothing to stop
        // Context object of both connections: they end when it goes out of scope, so the shared
        // sender keeps no link to this test.
        QObject players;
        connect(&storage_window_requests(), &StorageWindowRequests::stop_media, &players, [] { ++media_stops; });
        connect(&storage_window_requests(), &StorageWindowRequests::stop_all_playback, &players, [] { ++playback_stops; });
        stop_media_and_close_wait();
        QCOMPARE(media_stops, 1);
        QCOMPARE(playback_stops, 1);
    }
};

QTEST_GUILESS_MAIN(TestArchiveOpening)
#include "tst_archiveopening.moc"
