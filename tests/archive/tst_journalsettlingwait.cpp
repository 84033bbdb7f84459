#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <sys/stat.h>

#include "archive/filejournal.h"
#include "archive/journalsettlingwait.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/waitwindow.h"
#include "otherfilesystem.h"
#include "outsiderows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

namespace {

constexpr int files_per_folder = 100;

QByteArray contents_of(int file)
{
    return QByteArray(512 + file % 7, char('a' + file % 26)) + QByteArray::number(file);
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The person at the screen, noting for each wait window shown whether the start kept wait
// windows away then.
class StartScreen final : public FakeUserInterface
{
public:
    QList<int> suppressed_at_show;
    void show_wait(const QString &text) override
    {
        suppressed_at_show.append(wait_window_suppressed);
        FakeUserInterface::show_wait(text);
    }
};

} // namespace

// The read of an Album that finishes a move of many files from another file system, ended by the
// program after the copies had their names and before the first old file went: each old file is
// compared with its copy before it goes, and the wait window shows that work with its progress.
class TestJournalSettlingWait : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;
    std::unique_ptr<QTemporaryDir> other;
    QStringList old_paths;
    QStringList new_paths;
    QList<int> rows;

    // A folder on another file system where there is one (/dev/shm), else beside the Album.
    QString outside_root()
    {
        if (!other) {
            other = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kelvara-settling-XXXXXX"));
            if (!other->isValid() || !on_other_file_system(other->path()))
                other = std::make_unique<QTemporaryDir>();
        }
        return other->path() + QLatin1Char('/');
    }

    // Connected files outside the Album and their copies in it, the rows written naming the old
    // files, and the journal the move wrote before the first old file went: a folder moved with
    // its tree (the move, then the part its copy was built in), or each file moved on its own.
    void make_killed_move(int files, bool whole_folder)
    {
        const QString tree = outside_root() + QStringLiteral("TRIP/");
        const QString copy = album->album() + QStringLiteral("photos/TRIP/");
        QDir(tree).removeRecursively();
        old_paths.clear();
        new_paths.clear();
        rows.clear();
        for (int i = 0; i < files; ++i) {
            const QString below = QStringLiteral("D%1/P%2.JPG").arg(i / files_per_folder).arg(i);
            QVERIFY(write_file(tree + below, contents_of(i)));
            QVERIFY(write_file(copy + below, contents_of(i)));
            old_paths.append(tree + below);
            new_paths.append(copy + below);
            rows.append(connect_outside_file(tree + below));
        }
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);

        FileJournalBatch batch;
        if (whole_folder) {
            batch.move(tree, copy);
            batch.folder_modes(tree, true);
        } else {
            for (int i = 0; i < files; ++i)
                batch.move(old_paths[i], new_paths[i]);
        }
        QVERIFY(write_file_journal(batch));
        if (whole_folder) {
            FileJournalBatch part;
            part.part(album->album() + QStringLiteral("photos/.~kelvara-0123456789abcdef.part"), copy);
            QVERIFY(write_file_journal(part));
        }
    }

    // The Album read again, as the next start reads it: the journal is settled then.
    void read_again()
    {
        drop_attached_file_index();
        QCOMPARE(read_archive_file(current_archive(), album->info_file()), 1);
        drop_attached_file_index();
    }

    // Each file in its new place only, its row naming it in the information file on disk, and
    // the journal gone.
    void check_settled()
    {
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album->info_file()), 1);
        for (qsizetype i = 0; i < old_paths.size(); ++i) {
            QVERIFY2(!QFileInfo::exists(old_paths[i]), qPrintable(old_paths[i]));
            QVERIFY2(QFileInfo(new_paths[i]).isFile(), qPrintable(new_paths[i]));
            QCOMPARE(full_file_path(read, photo_list, rows[i]), new_paths[i]);
        }
        QVERIFY(!QFileInfo::exists(file_journal_path()));
    }

private slots:
    void initTestCase() { install_file_journal_settling(); }

    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
    }

    void cleanup()
    {
        wait_window_suppressed = 0;
        album.reset();
        other.reset();
        drop_attached_file_index();
    }

    void manyFilesShowTheWaitWindowWithTheirProgress_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("whole_folder");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("at_start");
        const int many = int(JournalSettlingWait::files_shown_at_once) + 200;
        QTest::newRow("a folder of many files") << many << true << true << false;
        QTest::newRow("a folder of many files, at the start") << many << true << true << true;
        QTest::newRow("many files moved each on its own") << many << false << true << false;
        QTest::newRow("a folder of a few files") << 12 << true << false << false;
    }
    void manyFilesShowTheWaitWindowWithTheirProgress()
    {
        QFETCH(int, files);
        QFETCH(bool, whole_folder);
        QFETCH(bool, shown);
        QFETCH(bool, at_start);
        StartScreen ui;
        make_killed_move(files, whole_folder);
        if (QTest::currentTestFailed())
            return;
        ui.clear();
        ui.suppressed_at_show.clear();
        // At the start the wait windows of other work stay away until the main window is up.
        wait_window_suppressed = at_start ? 1 : 0;
        read_again();
        QCOMPARE(wait_window_suppressed, at_start ? 1 : 0);
        check_settled();
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.message_texts().join(QLatin1Char('\n'))));

        // The settling's own window: shown once, renewed as the files go, then closed or followed
        // by the window of the information file's write.
        const QString show = QStringLiteral("show:") + t_zavershenie_prervannoj_raboty_s_fajlami;
        const qsizetype at = ui.calls.indexOf(show);
        QCOMPARE(at >= 0, shown);
        QCOMPARE(ui.calls.count(show), shown ? 1 : 0);
        QCOMPARE(ui.open_waits(), 0);
        if (!shown)
            return;
        // Shown also where the start keeps other waits away.
        QCOMPARE(
            ui.suppressed_at_show[ui.shown_wait_texts().indexOf(t_zavershenie_prervannoj_raboty_s_fajlami)],
            0);
        QList<int> percents;
        qsizetype next = at + 1;
        int update = 0;
        for (qsizetype i = 0; i < at; ++i)
            update += ui.calls[i].startsWith(QLatin1String("update:")) ? 1 : 0;
        for (; next < ui.calls.size() && ui.calls[next].startsWith(QLatin1String("update:")); ++next)
            percents.append(ui.update_percents[update++]);
        QVERIFY2(next < ui.calls.size()
                     && (ui.calls[next] == QLatin1String("close")
                         || ui.calls[next].startsWith(QLatin1String("show:"))),
                 qPrintable(ui.calls.mid(at, 5).join(QLatin1Char(' '))));
        // From the start to the whole, never back, and not once for every file: the screen is
        // asked at most once a percent.
        QVERIFY(percents.size() >= 2);
        QCOMPARE(percents.first(), 0);
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        QVERIFY(percents.size() <= 101);
        QCOMPARE(ui.calls[next - 1], QStringLiteral("update:%1 / %1").arg(files));
    }

    // Few files that take longer than a moment (large ones, a slow disk) show the window too, once
    // the moment is over, with the files gone through by then, and it follows the rest; at the
    // start as well. Files done within the moment show nothing.
    void fewFilesShowTheWaitWindowOnceAMomentIsOver_data()
    {
        QTest::addColumn<bool>("at_start");
        QTest::newRow("while the Album is open") << false;
        QTest::newRow("at the start") << true;
    }
    void fewFilesShowTheWaitWindowOnceAMomentIsOver()
    {
        QFETCH(bool, at_start);
        StartScreen ui;
        wait_window_suppressed = at_start ? 1 : 0;
        const QString show = QStringLiteral("show:") + t_zavershenie_prervannoj_raboty_s_fajlami;
        {
            JournalSettlingWait wait(4);
            wait.file_done();
            QVERIFY(!wait.shown());
            QVERIFY(!ui.calls.contains(show));
            QThread::msleep(JournalSettlingWait::moment_ms + 50);
            wait.file_done();
            QVERIFY(wait.shown());
            QCOMPARE(ui.calls.count(show), 1);
            QCOMPARE(ui.update_percents.last(), 50);
            QCOMPARE(ui.calls.last(), QStringLiteral("update:2 / 4"));
            wait.file_done();
            wait.file_done();
            QCOMPARE(ui.update_percents.last(), 100);
            QCOMPARE(ui.calls.last(), QStringLiteral("update:4 / 4"));
            wait.close();
            QVERIFY(!wait.shown());
        }
        QCOMPARE(ui.calls.count(show), 1);
        QCOMPARE(ui.open_waits(), 0);
        QCOMPARE(ui.suppressed_at_show.last(), 0);
        QCOMPARE(wait_window_suppressed, at_start ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestJournalSettlingWait)
#include "tst_journalsettlingwait.moc"
