/*
 * Runs saving, the dated copy and the exit flow against files on disk under a FixtureAlbum, with
 * questions and dialogs answered and recorded by the fixture. Most tests point the global current
 * archive at the album through start_archive, add rows, queue answers in the order the questions
 * will come, make one call, and then check the return value, the messages, the files and the
 * global flags. The archive, the settings, the flags and the signal senders outlive a single test,
 * so init puts them into a known state and cleanup drops the connections.
 */
#include <QtTest>

#include <cerrno>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

// Saving the current archive, the dated copy, and the writes of the exit flow.

namespace {
// Both counters sit at file scope so that the capture-free lambdas connected in init can raise
// them. This one counts the written signal of archive_events().
int startup_photo_saves = 0;
int main_window_refreshes = 0;

// Made when asked: the catalogue's texts are built at start, after this file's statics.
QString end_question()
{
    return t_zavershaem_rabotu_programmy + QStringLiteral(" ?");
}

// The two catalogue texts are joined with nothing between them, so any gap the user sees has to be
// part of the texts themselves.
QString save_question()
{
    return t_dannye_byli_izmeneny_i_ne_zapisany + t_zapisat_albom + QStringLiteral(" ?");
}

// Clearing comes first because the archive is global and may still hold rows and paths of the
// previous test. The two paths are set afterwards, so that clearing cannot wipe them.
void start_archive(const FixtureAlbum &album)
{
    clear_current_archive();
    VIC2_BASE &archive = current_archive();
    archive.root_dir = album.album();
    archive.info_file_path = album.info_file();
}
} // namespace

class TestInfoFileSaving : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        record_messages();
        startup_photo_saves = 0;
        main_window_refreshes = 0;
        program_settings().video_refresh_pending = 0;
        // Passing this as the context object is what lets cleanup find these connections again.
        // The sender is global and QtTest uses one test object for all functions, so a connection
        // left behind would make the next test count each signal twice.
        connect(&archive_events(), &ArchiveEvents::written, this, [] { ++startup_photo_saves; });
        connect(&storage_window_requests(), &StorageWindowRequests::refresh_main_window, this,
                [] { ++main_window_refreshes; });
        program_settings().backups_enabled = 1;
        program_closing = 0;
        application_ending = 0;
        // The exit tests look for deleted files by path, so deletion must not go through the
        // recycle bin. cleanup sets the option back to true.
        program_settings().delete_to_recycle_bin = false;
        written_small_photos.clear();
    }

    void cleanup()
    {
        clear_current_archive();
        disconnect(&archive_events(), nullptr, this, nullptr);
        disconnect(&storage_window_requests(), nullptr, this, nullptr);
        program_settings().delete_to_recycle_bin = true;
    }

    void savingAnEmptyArchiveAsksFirst_data()
    {
        QTest::addColumn<bool>("write_empty");
        QTest::newRow("Отмена") << false;
        QTest::newRow("Записать пустой Альбом") << true;
    }

    void savingAnEmptyArchiveAsksFirst()
    {
        QFETCH(bool, write_empty);
        FixtureAlbum album;
        start_archive(album);
        // The old bytes show whether the file was touched: a refused save must leave them as they
        // are, while a confirmed one replaces them.
        QVERIFY(put_file(album.info_file(), QByteArray("the file before")));
        queued_answers().push_back(write_empty);
        QCOMPARE(save_current_archive(), write_empty ? 1 : 0);
        QCOMPARE(shown_messages().size(), 1);
        QCOMPARE(shown_messages()[0].text, t_v_baze_dannyh_otsutstvuet_kakaya_libo_informaciya_zapisyvat);
        QCOMPARE(shown_messages()[0].ok_text, t_zapisat_pustoj_albom);
        QCOMPARE(shown_messages()[0].cancel_text, t_otmena);
        QCOMPARE(file_bytes(album.info_file()) == QByteArray("the file before"), !write_empty);
    }

    void saveGoesToTheDefaultPathWithoutAFileName()
    {
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        // The path now names a folder instead of a file. The save has to notice this, put the
        // default file path into the archive and write there.
        archive.info_file_path = album.library();
        program_settings().video_refresh_pending = 1;
        QCOMPARE(save_current_archive(), 1);
        QCOMPARE(archive.info_file_path, album.info_file());
        QVERIFY(QFileInfo::exists(album.info_file()));
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(startup_photo_saves, 1);
        // One successful save sends one written signal and one refresh request; a second of either
        // would make these counts 2.
        QCOMPARE(main_window_refreshes, 1);
        QCOMPARE(program_settings().video_refresh_pending, 1); // the save leaves the flag to the video window
    }

    void failedSaveIsReported()
    {
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        // The folder "missing" does not exist under the album, so opening the file fails with
        // ENOENT. The expected message takes its reason from qt_error_string, which keeps the
        // comparison valid in whatever language the system reports errors.
        archive.info_file_path = album.base() + QStringLiteral("missing/Zelvo.klv");
        const int changes = archive.change_count;
        QCOMPARE(save_current_archive(), 0);
        // The change count must survive a failed save, otherwise the archive would pass for saved
        // and its changes could be lost on exit.
        QCOMPARE(archive.change_count, changes);
        QCOMPARE(message_texts(),
                 QStringList{t_problemy_zapisi_fajla + QStringLiteral("\n") + archive.info_file_path
                             + QStringLiteral("\n\nПричина: ") + qt_error_string(ENOENT)});
    }

    void saveRecountsTheSmallPhotoNumbers()
    {
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(1, QStringLiteral("a"), 1, 1);
        archive.add_row(1, QStringLiteral("b"), 1, 1);
        // The numbers are 4 and 17 because comparing the names as text would put 4.SPH last, while
        // comparing them as numbers gives 17.
        archive.lists[1].rows[0].small_photo_name = QStringLiteral("4.SPH");
        archive.lists[1].rows[1].small_photo_name = QStringLiteral("17.SPH");
        // 90 is higher than either row's number. With the pending flag at 0 the recount leaves it
        // alone; with the flag at 1 the save lowers it to 17 and clears the flag. Reading the file
        // back shows that the recount happens before the number is written.
        archive.last_small_photo_number = 90;
        small_photo_recount_pending = 0;
        recount_last_small_photo_number(archive);
        QCOMPARE(archive.last_small_photo_number, 90);
        small_photo_recount_pending = 1;
        QCOMPARE(save_current_archive(), 1);
        QCOMPARE(small_photo_recount_pending, 0);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(read.last_small_photo_number, 17);
    }

    void datedCopyLeavesTheArchiveItsOwnFile()
    {
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        // A dated copy is not a save of the archive itself, so the count taken here must be
        // unchanged afterwards, as must the archive's own path.
        const int changes = archive.change_count;
        const QString folder = album.library() + QStringLiteral("_архив_KLV_/");
        const QString dialog_answer = folder + QStringLiteral("2024_05_06__07_08_09.klv");
        recording_interface()->save_answers = {dialog_answer};
        program_settings().video_refresh_pending = 1;
        save_dated_copy();
        QCOMPARE(recording_interface()->save_dialogs.size(), 1);
        QCOMPARE(recording_interface()->save_dialogs[0].folder, folder);
        QVERIFY(recording_interface()->save_dialogs[0].name.endsWith(QStringLiteral(".klv")));
        QVERIFY(QFileInfo::exists(dialog_answer));
        QCOMPARE(archive.info_file_path, album.info_file());
        QCOMPARE(archive.change_count, changes);
        // Unlike save_current_archive, which leaves this flag at 1, the dated copy ends with it at
        // 0.
        QCOMPARE(program_settings().video_refresh_pending, 0);
        QVERIFY(!QFileInfo::exists(album.info_file()));
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, dialog_answer), 1);
        // The copy lies in a subfolder of the library, yet reading it must still give the album
        // folder as the root.
        QCOMPARE(read.root_dir, album.album());
    }

    void exitWithOnlySmallPhotosWritten()
    {
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(1, QStringLiteral("photo"), 1, 1);
        // The row goes to disk first, so the changes counted further down stand for the small
        // photo alone. That is the case in which the exit writes the archive without asking.
        QCOMPARE(write_archive_file(archive, album.info_file()), 1);
        const QString small_photo = album.library() + QStringLiteral("_SPH_/1.SPH");
        QVERIFY(put_file(small_photo, QByteArray("small photo")));
        written_small_photos << small_photo;
        count_archive_change(1);
        count_archive_change(1);

        // No answer is queued, so the end question gets the fixture's own default; the result 1
        // shows that this default agrees to end.
        QCOMPARE(close_archive_on_exit(0), 1);
        QCOMPARE(message_texts(), QStringList{end_question()}); // written without a question
        QVERIFY(QFileInfo::exists(album.library() + QStringLiteral("Backup/Backup__00.klv")));
        QVERIFY(QFileInfo::exists(small_photo)); // the written file refers to it
        QCOMPARE(program_closing, 1);
        QCOMPARE(application_ending, 1);
        // Ending empties the archive in memory, so the row has to be looked for in the file that
        // is read back below.
        QCOMPARE(archive.lists[1].rows.size(), 0);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(read.lists[1].rows.size(), 1);
    }

    void exitWithoutSavingDeletesTheSmallPhotos()
    {
        FixtureAlbum album;
        start_archive(album);
        program_settings().backups_enabled = 0;
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        QStringList small_photos;
        for (int i = 1; i <= 5; ++i) {
            small_photos << album.library() + QStringLiteral("_SPH_/%1.SPH").arg(i);
            QVERIFY(put_file(small_photos.last(), QByteArray("x")));
        }
        // This file is listed in written_small_photos like the others and lies in the same folder.
        // It must survive all the same, so being on the list is not enough to get a file deleted.
        const QString other = album.library() + QStringLiteral("_SPH_/keep.jpg");
        QVERIFY(put_file(other, QByteArray("x")));
        written_small_photos = small_photos;
        written_small_photos << other;
        queued_answers() = {false, true}; // do not write; end the program

        QCOMPARE(close_archive_on_exit(0), 1);
        QCOMPARE(message_texts(), (QStringList{save_question(), end_question()}));
        for (const QString &path : small_photos)
            QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(other)); // only small-photo files go
        QVERIFY(!QFileInfo::exists(album.info_file()));
        QVERIFY(!QFileInfo::exists(album.library() + QStringLiteral("Backup")));
    }

    // The fourth pair of answers, not saving but ending, is covered by
    // exitWithoutSavingDeletesTheSmallPhotos.
    void exitAnswersDecide_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("end");
        QTest::newRow("save and end") << true << true;
        QTest::newRow("save and go on") << true << false;
        QTest::newRow("do not save, go on") << false << false;
    }

    void exitAnswersDecide()
    {
        QFETCH(bool, save);
        QFETCH(bool, end);
        FixtureAlbum album;
        start_archive(album);
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 1, 1);
        queued_answers() = {save, end};
        QCOMPARE(close_archive_on_exit(0), end ? 1 : 0);
        QCOMPARE(message_texts(), (QStringList{save_question(), end_question()}));
        // The save answer takes effect by itself: with "save and go on" the file is written
        // although the program keeps running.
        QCOMPARE(QFileInfo::exists(album.info_file()), save);
        // The backup appears even when saving was refused and no information file exists, so it
        // cannot be a copy of that file.
        QVERIFY(QFileInfo::exists(album.library() + QStringLiteral("Backup/Backup__00.klv")));
        QCOMPARE(program_closing, end ? 1 : 0);
        // Going on must leave the row in memory so that the user can keep working; ending clears
        // the archive.
        QCOMPARE(archive.lists[7].rows.size(), end ? 0 : 1);
    }

    void unchangedArchiveOnlyAsksToEnd()
    {
        FixtureAlbum album;
        start_archive(album);
        // One answer is enough, because an archive without changes skips the save question and
        // goes straight to the end question.
        queued_answers() = {false};
        QCOMPARE(ask_save_and_exit(), 0);
        QCOMPARE(message_texts(), QStringList{end_question()});
        QCOMPARE(shown_messages()[0].style, 100);
        QCOMPARE(shown_messages()[0].caption, t_vnimanie);
    }

    // With argument 2 the exit goes through unasked, and the added row is dropped without being
    // written.
    void modeTwoSkipsTheQuestions()
    {
        FixtureAlbum album;
        start_archive(album);
        current_archive().add_row(7, QStringLiteral("Иванов"), 1, 1);
        QCOMPARE(close_archive_on_exit(2), 1);
        QCOMPARE(message_texts(), QStringList());
        QVERIFY(!QFileInfo::exists(album.info_file()));
        QCOMPARE(application_ending, 1);
    }

    void saveInfoFileGivesANewArchiveItsDefaultPath()
    {
        // The archive below is a local one and is given neither a root nor a path, so the album
        // must exist first: the expected default path belongs to it.
        FixtureAlbum album;
        VIC2_BASE archive;
        archive.add_row(8, QStringLiteral("Класс"), 8, 1);
        QCOMPARE(save_info_file(archive), 1);
        QCOMPARE(archive.info_file_path, album.info_file());
        QVERIFY(QFileInfo::exists(album.info_file()));
    }
};

// The guiless main creates a QCoreApplication, so no test here may open a real window. The moc
// file included after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestInfoFileSaving)
#include "tst_infofile_saving.moc"
