#include <QtTest>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "archive/filejournalformat.h"
#include "archive/filejournalwaiting.h"
#include "archive/filestofolder.h"
#include "fakeuserinterface.h"
#include "filebytes.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "plainuser.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

namespace {
// A file named by its bytes, its folders made.
bool make_file_of_bytes(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        if (::mkdir(path.left(slash).constData(), 0755) != 0 && errno != EEXIST)
            return false;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    return fd >= 0 && ::close(fd) == 0;
}

// The file and its folder taken away by their bytes, which the temporary folder's removal does not
// find where they are no valid text.
void remove_file_of_bytes(const QByteArray &path)
{
    ::unlink(path.constData());
    ::rmdir(path.left(path.lastIndexOf('/')).constData());
}
} // namespace

// The journal of a change on disk: what it names and how, and when it is settled. A folder
// renamed on disk whose information file still names the old place stands for a rename ended by
// the program before the information file was written.
class TestFileJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;
    int row = -1;

    QString trip() const { return album->album() + QStringLiteral("photos/TRIP/"); }
    QString renamed() const { return album->album() + QStringLiteral("photos/TRIP2/"); }

    // The row's path as the information file on disk has it.
    QString path_on_disk() const
    {
        VIC2_BASE read;
        if (read_archive_file(read, album->info_file()) != 1)
            return QStringLiteral("unread");
        return full_file_path(read, photo_list, row);
    }

    // A rename of TRIP journalled and done on disk, the information file still at the old place.
    void rename_cut_short()
    {
        FileJournalBatch batch;
        batch.move(trip(), renamed());
        QVERIFY(write_file_journal(batch));
        QVERIFY(QDir().rename(trip(), renamed()));
    }

private slots:
    void initTestCase() { install_file_journal_settling(); }

    void init()
    {
        album = album_with_archive();
        QVERIFY(album->is_valid());
        row = album->add_file_row(photo_list, QStringLiteral("shot"), QStringLiteral("photos/TRIP/a.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
    }

    void cleanup()
    {
        current_archive().access_check_a = 0;
        access_code_entered = 1;
        editing_allowed = 1;
        album.reset();
        drop_attached_file_index();
    }

    // A place in the Album is named below it, so that a copy of the Album settles its own files;
    // a place elsewhere by its whole path. The journal is hidden beside the information file; its
    // first line names the Album where it really lies, and the batch's line, as the earlier build
    // wrote it, is followed by the line that proves the batch whole.
    void placesAreNamedBelowTheAlbum()
    {
        const QString elsewhere = album->outside(QStringLiteral("far/b.jpg"));
        FileJournalBatch batch;
        batch.move(trip() + QStringLiteral("a.jpg"), elsewhere);
        QVERIFY(write_file_journal(batch));
        QCOMPARE(file_journal_path(), album->library() + QStringLiteral(".Zelvo.klv.filerun"));
        const QList<QByteArray> lines = bytes_of(file_journal_path()).split('\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0],
                 "kelvara-journal\t2\t" + QFile::encodeName(QFileInfo(album->album()).canonicalFilePath()));
        QCOMPARE(lines[1], "move\tphotos/TRIP/a.jpg\t" + QFile::encodeName(elsewhere));
        // The place elsewhere named by the file system that holds it.
        QVERIFY2(lines[2].startsWith("system\t" + QFile::encodeName(elsewhere) + '\t'), lines[2].constData());
        QVERIFY(lines[3].startsWith("whole\t2\t"));
        QCOMPARE(lines[4], QByteArray());
        end_file_journal();
        QVERIFY(!QFileInfo::exists(file_journal_path()));
    }

    // A deletion's line names the file as the file system spells it, encoded byte by byte: below the
    // Album relative to it, elsewhere whole and followed by the line naming its file system. Paths
    // are bytes below the Album (made on disk, so that a name that is no valid text is found by its
    // bytes), or with outside below a folder beside it; "line" is the deletion's line, its path
    // field below the Album as given, elsewhere the whole path's.
    void deletionsAreJournalledByteForByte_data()
    {
        QTest::addColumn<QByteArray>("below");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a plain name")
            << QByteArray("photos/TRIP/a.jpg") << false << QByteArray("gone\tphotos/TRIP/a.jpg");
        QTest::newRow("doubled separators")
            << QByteArray("photos//TRIP///b.jpg") << false << QByteArray("gone\tphotos/TRIP/b.jpg");
        QTest::newRow("a folder and a name of Cyrillic letters")
            << QByteArray("\xd0\x92\xd1\x8b\xd0\xbf/\xd0\xa4\xd0\xbe\xd1\x82\xd0\xbe 1.jpg") << false
            << QByteArray("gone\t%D0%92%D1%8B%D0%BF/%D0%A4%D0%BE%D1%82%D0%BE%201.jpg");
        QTest::newRow("each byte a URL escapes")
            << QByteArray("photos/a%b#c+d;e'f(g)!@$&=,[]\t~_-.JPG") << false
            << QByteArray("gone\tphotos/a%25b%23c%2Bd%3Be%27f%28g%29%21%40%24%26%3D%2C%5B%5D%09~_-.JPG");
        QTest::newRow("a name that is no valid text")
            << QByteArray("photos/\xff\xfe.jpg") << false << QByteArray("gone\tphotos/%FF%FE.jpg");
        QTest::newRow("a folder that is no valid text")
            << QByteArray("\xe9t\xe9/x.jpg") << false << QByteArray("gone\t%E9t%E9/x.jpg");
        QTest::newRow("in the Album folder itself")
            << QByteArray("top.jpg") << false << QByteArray("gone\ttop.jpg");
        QTest::newRow("outside the Album") << QByteArray("far/\xd0\xa4 a.jpg") << true << QByteArray();
        QTest::newRow("outside, a name that is no valid text")
            << QByteArray("far/\xff.jpg") << true << QByteArray();
    }
    void deletionsAreJournalledByteForByte()
    {
        QFETCH(QByteArray, below);
        QFETCH(bool, outside);
        QFETCH(QByteArray, line);
        const QByteArray path
            = (outside ? QFile::encodeName(album->outside(QString())) : QFile::encodeName(album->album()))
            + below;
        const auto take_away = qScopeGuard([&] { remove_file_of_bytes(path); });
        QVERIFY(make_file_of_bytes(path));
        FileJournalBatch batch;
        batch.deletion(QFile::decodeName(path));
        if (outside) {
            const QByteArray whole = QByteArray(path).replace("//", "/");
            QCOMPARE(batch.entries().size(), 2);
            QCOMPARE(batch.entries()[0], "gone\t" + whole.toPercentEncoding("/"));
            QVERIFY2(batch.entries()[1].startsWith("system\t" + whole.toPercentEncoding("/") + '\t'),
                     batch.entries()[1].constData());
        } else {
            QCOMPARE(batch.entries(), QList<QByteArray>{line});
        }
    }

    // The journal of many deletions, the files of one folder after another's and back, holds their
    // lines in that order and the proof of the batch, as written before.
    void aJournalOfManyDeletionsIsWrittenAsBefore()
    {
        const QByteArray album_bytes = QFile::encodeName(album->album());
        const QList<QByteArray> below{"photos/TRIP/1.jpg",
                                      "\xd0\x92\xd1\x8b/IMG_1.JPG",
                                      "\xd0\x92\xd1\x8b/\xff.JPG",
                                      "photos/TRIP/2 %.jpg",
                                      "top.jpg",
                                      "\xd0\x92\xd1\x8b/\xd0\xa4.jpg",
                                      "photos/TRIP/1.jpg"};
        const auto take_away = qScopeGuard([&] {
            for (const QByteArray &file : below)
                remove_file_of_bytes(album_bytes + file);
        });
        QStringList paths;
        for (const QByteArray &file : below) {
            QVERIFY(make_file_of_bytes(album_bytes + file));
            paths.append(QFile::decodeName(album_bytes + file));
        }
        QVERIFY(journal_file_deletions(paths));
        const QByteArray lines = "gone\tphotos/TRIP/1.jpg\n"
                                 "gone\t%D0%92%D1%8B/IMG_1.JPG\n"
                                 "gone\t%D0%92%D1%8B/%FF.JPG\n"
                                 "gone\tphotos/TRIP/2%20%25.jpg\n"
                                 "gone\ttop.jpg\n"
                                 "gone\t%D0%92%D1%8B/%D0%A4.jpg\n"
                                 "gone\tphotos/TRIP/1.jpg\n";
        QCOMPARE(bytes_of(file_journal_path()),
                 "kelvara-journal\t2\t"
                     + QFile::encodeName(QFileInfo(album->album()).canonicalFilePath()).toPercentEncoding("/")
                     + '\n' + lines + "whole\t7\t"
                     + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n');
    }

    // A read of the Album without an access code settles the journal: the row follows its folder,
    // the information file is written, and the journal goes.
    void theNextReadSettlesTheJournal()
    {
        FakeUserInterface ui;
        rename_cut_short();
        QCOMPARE(path_on_disk(), trip() + QStringLiteral("a.jpg"));
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QCOMPARE(path_on_disk(), renamed() + QStringLiteral("a.jpg"));
        QCOMPARE(ui.message_texts(), QStringList());
    }

    // An Album read without its access code is not touched: the journal and the information file
    // stay as they were until the code is entered.
    void aLockedStartLeavesTheJournalAlone()
    {
        FakeUserInterface ui;
        current_archive().access_check_a = 77;
        QCOMPARE(save_current_archive(), 1);
        rename_cut_short();
        const QByteArray journal = bytes_of(file_journal_path());
        const QByteArray information = bytes_of(album->info_file());
        access_code_entered = 0;
        read_at_start(album->info_file());
        QCOMPARE(bytes_of(file_journal_path()), journal);
        QCOMPARE(bytes_of(album->info_file()), information);
        QCOMPARE(row_file_path(photo_list, row), trip() + QStringLiteral("a.jpg"));

        // The code entered.
        access_code_entered = 1;
        emit archive_events().unlocked(&current_archive());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QCOMPARE(path_on_disk(), renamed() + QStringLiteral("a.jpg"));
        QCOMPARE(row_file_path(photo_list, row), renamed() + QStringLiteral("a.jpg"));
    }

    // A change that finds a journal an earlier one left settles it first, then goes on.
    void aChangeSettlesAnEarlierJournalFirst()
    {
        FakeUserInterface ui;
        const int other
            = album->add_file_row(photo_list, QStringLiteral("other"), QStringLiteral("photos/CAMP/b.jpg"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        rename_cut_short();
        const QString camp = album->album() + QStringLiteral("photos/CAMP/");
        const QString camp2 = album->album() + QStringLiteral("photos/CAMP2/");
        QCOMPARE(
            rename_folder_taking_rows(camp, camp2, {{camp + QStringLiteral("b.jpg"), photo_list, other}}), 0);
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        QCOMPARE(full_file_path(read, photo_list, row), renamed() + QStringLiteral("a.jpg"));
        QCOMPARE(full_file_path(read, photo_list, other), camp2 + QStringLiteral("b.jpg"));
    }

    // An Album read without its access code may not be changed: a change that finds a journal
    // there is refused before anything is settled or done, the user told the code is missing.
    void aChangeOnALockedAlbumIsRefusedBeforeTheJournalIsTouched()
    {
        FakeUserInterface ui;
        rename_cut_short();
        const QByteArray journal = bytes_of(file_journal_path());
        const QByteArray information = bytes_of(album->info_file());
        const QString camp = album->album() + QStringLiteral("photos/CAMP/");
        const QString camp2 = album->album() + QStringLiteral("photos/CAMP2/");
        QVERIFY(QDir().mkpath(camp));
        current_archive().access_check_a = 77;
        access_code_entered = 0;
        QVERIFY(!file_journal_clear_for_change());
        QCOMPARE(rename_folder_taking_rows(camp, camp2, {}), -1);
        QVERIFY(QFileInfo(camp).isDir());
        QVERIFY(!QFileInfo::exists(camp2));
        QCOMPARE(bytes_of(file_journal_path()), journal);
        QCOMPARE(bytes_of(album->info_file()), information);
        QCOMPARE(ui.message_texts(), QStringList({t_ne_opredelen_kod_dostupa, t_ne_opredelen_kod_dostupa}));
    }

    // A change that finds a journal left earlier in the run settles it first, but leaves the work
    // that waits for a place to the next read: that work takes rows, and the change has chosen its
    // rows by their numbers already.
    void aChangeLeavesWaitingWorkToTheNextRead()
    {
        FakeUserInterface ui;
        const QString gone = QStringLiteral("photos/TRIP/b.jpg");
        album->add_file_row(photo_list, QStringLiteral("gone"), gone);
        QVERIFY(QFile::remove(album->album() + gone));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        const QByteArray album_real = QFile::encodeName(QFileInfo(album->album()).canonicalFilePath());
        QVERIFY(keep_batch_waiting(album_real, journal_batch_text({"gone\t" + QFile::encodeName(gone)}),
                                   journal_form_written));
        FileJournalBatch earlier;
        earlier.deletion(album->album() + QStringLiteral("photos/free.jpg"));
        QVERIFY(write_file_journal(earlier));
        const QStringList waiting = waiting_journal_files();
        QCOMPARE(waiting.size(), 1);

        QVERIFY(file_journal_clear_for_change());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QCOMPARE(row_count(photo_list), 2);
        QVERIFY(QFileInfo::exists(waiting.first()));

        read_at_start(album->info_file());
        QCOMPARE(row_count(photo_list), 1);
        QVERIFY(waiting_journal_files().isEmpty());
    }

    // A move to a folder elsewhere, built in the program's hidden part, waits while that folder is
    // away. The user is told the folder the move went to, never the hidden part; work on the
    // moved folder is refused naming the place the move waits for, not the Album's own folder,
    // and once that place is back, before the Album is read again, the refusal says that a new
    // read (or the next start) finishes the move.
    void waitingWorkIsToldByThePlaceItWaitsFor()
    {
        FakeUserInterface ui;
        const QByteArray stick = QFile::encodeName(album->outside(QStringLiteral("STICK")));
        const QByteArray album_real = QFile::encodeName(QFileInfo(album->album()).canonicalFilePath());
        QVERIFY(QDir().mkpath(trip()));
        QFile journal(file_journal_path());
        QVERIFY(journal.open(QIODevice::WriteOnly));
        const QByteArray text = "kelvara-journal\t1\t" + journal_path_field(album_real) + '\n'
            + journal_batch_text({journal_part_line(stick + "/.~kelvara-0123456789abcdef.part", stick + "/TRIP"),
                                  journal_move_line("photos/TRIP", stick + "/TRIP")});
        QVERIFY(journal.write(text) == text.size());
        journal.close();
        const QString moved_to = QFile::decodeName(stick) + QStringLiteral("/TRIP");

        read_at_start(album->info_file());
        QCOMPARE(waiting_journal_files().size(), 1);
        QCOMPARE(ui.message_texts().size(), 1);
        QString told = ui.message_texts().first();
        QVERIFY2(told.startsWith(t_rabota_s_fajlami_zhdet_papku), qPrintable(told));
        QVERIFY2(told.contains(moved_to), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral(".~kelvara-")), qPrintable(told));

        // Away: refused, naming the place it waits for.
        ui.clear();
        QCOMPARE(rename_folder_taking_rows(trip(), renamed(), {}), -1);
        QCOMPARE(ui.message_texts().size(), 1);
        told = ui.message_texts().first();
        QVERIFY2(told.startsWith(t_rabota_ne_nachata_papka_zhdet), qPrintable(told));
        QVERIFY2(told.endsWith(t_kogda_papka_poyavitsya_rabota_budet_zavershena), qPrintable(told));
        QVERIFY2(told.contains(moved_to), qPrintable(told));
        QVERIFY2(!told.contains(trip().chopped(1)) && !told.contains(QStringLiteral(".~kelvara-")),
                 qPrintable(told));

        // Back, the Album not read since: refused, saying that a new read finishes it.
        QVERIFY(QDir().mkpath(QFile::decodeName(stick)));
        ui.clear();
        QCOMPARE(rename_folder_taking_rows(trip(), renamed(), {}), -1);
        QCOMPARE(ui.message_texts().size(), 1);
        told = ui.message_texts().first();
        QVERIFY2(told.startsWith(t_rabota_ne_nachata_papka_na_meste), qPrintable(told));
        QVERIFY2(told.endsWith(t_prochitajte_albom_snova), qPrintable(told));
        QVERIFY2(told.contains(moved_to), qPrintable(told));
        QVERIFY2(!told.contains(trip().chopped(1)) && !told.contains(QStringLiteral(".~kelvara-")),
                 qPrintable(told));
        QVERIFY(QFileInfo(trip()).isDir());
    }

    // Where the information file cannot be written (an Album the user may only read), settling
    // keeps the journal and tells the user; the next read that may write settles it.
    void aJournalThatCannotBeSettledStaysAndIsTold()
    {
        rename_cut_short();
        // The plain user may read the Album and nothing more.
        for (QString folder = album->library(); folder.startsWith(album->base()) && folder.size() > 1;
             folder = QFileInfo(folder.chopped(1)).path() + QLatin1Char('/'))
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(album->info_file()).constData(), 0644);
        ::chmod(QFile::encodeName(file_journal_path()).constData(), 0644);
        const int result = run_as_plain_user([&] {
            FakeUserInterface ui;
            drop_attached_file_index();
            if (read_archive_file(current_archive(), album->info_file()) != 1)
                return 1;
            if (!QFileInfo::exists(file_journal_path()))
                return 2;
            const QStringList told = ui.message_texts();
            for (const QString &text : told)
                if (text.startsWith(t_rabota_s_fajlami_alboma_ne_dovedena_do_konca))
                    return 0;
            return 3;
        });
        if (result == still_root)
            QSKIP("root cannot be given up here");
        QCOMPARE(result, 0);
        QCOMPARE(path_on_disk(), trip() + QStringLiteral("a.jpg"));

        FakeUserInterface ui;
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QCOMPARE(path_on_disk(), renamed() + QStringLiteral("a.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestFileJournal)
#include "tst_filejournal.moc"
