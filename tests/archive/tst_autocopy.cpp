/*
 * Runs the copier over photo rows whose files lie outside a temporary Album and checks the copies,
 * the paths stored on the rows and the messages shown. Each test connects files, queues the
 * answers the fake user interface will give, calls auto_copy_outside_files, and compares its count
 * with the folders on disk. The queue must match the questions in number and order, because the
 * copier asks before it copies and again afterwards. The date is fixed wherever folder names are
 * checked, as they are built from it.
 */
#include <QtTest>

#include "archive/autocopier.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "outsiderows.h"
#include "storage/archivepaths.h"

// AutoCopy: the connected files outside the Album copied into its dated folders, never
// replacing a file, and their rows pointed at the copies.

using namespace fixture;

namespace {

// The class folder gives the Album a parent of its own, so that files can lie beside the Album and
// still count as near it.
AlbumOptions class_album()
{
    AlbumOptions options;
    options.archive = true;
    options.parent = QStringLiteral("Class");
    return options;
}

// An Album under a class folder with the archive, the screen stood in for, and a copier whose
// today is fixed.
struct CopyRun
{
    // The tests unpack this struct with a structured binding, which goes by the order of the
    // members; reordering them would give the names album, ui and copier to the wrong objects.
    FixtureAlbum album{class_album()};
    FakeUserInterface ui;
    AutoCopier copier;
    // Without a fixed day the expected names such as Copy_2024_05_07 would hold on one date only.
    CopyRun() { copier.fixed_today = QDate(2024, 5, 7); }
};

} // namespace

class TestAutoCopy : public QObject
{
    Q_OBJECT

private slots:
    void runsOfOneDayNumberTheirFolders_data()
    {
        QTest::addColumn<QList<int>>("runs"); // files of each run
        QTest::addColumn<QStringList>("folders"); // the folder of each run's first file
        // The first small run of a day gets the plain dated folder, and later ones get the next
        // free number. A run too large for one folder is numbered from 001 at once.
        QTest::newRow("80 then 10 then 10")
            << QList<int>{80, 10, 10}
            << QStringList{"Copy_2024_05_07", "Copy_2024_05_07_001", "Copy_2024_05_07_002"};
        QTest::newRow("250 fresh") << QList<int>{250} << QStringList{"Copy_2024_05_07_001"};
    }
    void runsOfOneDayNumberTheirFolders()
    {
        QFETCH(QList<int>, runs);
        QFETCH(QStringList, folders);
        CopyRun setup;
        auto &[album, ui, copier] = setup;
        QVERIFY(album.is_valid());
        for (int run = 0; run < runs.size(); ++run) {
            // Taken before the files are connected, so it is the index of this run's first new
            // row. In the second run of 80, 10, 10 it is 80.
            const int first = row_count(photo_list);
            for (int i = 0; i < runs[run]; ++i)
                connect_outside_file(album.outside(QStringLiteral("r%1/f%2.jpg").arg(run).arg(i)));
            ui.message_answers = {true, false}; // copy; do not write the Album
            // Rows copied by earlier runs already point into the Album and are not taken again:
            // the second run reports 10, not 90.
            QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), runs[run]);
            const QString first_path = row_file_path(photo_list, first);
            // The copy's name is in capitals, f0.jpg becoming F0.JPG, while the source keeps its
            // own.
            QCOMPARE(first_path,
                     album.album() + QStringLiteral("AutoCopy/") + folders[run] + QStringLiteral("/F0.JPG"));
            QCOMPARE(archive_row(photo_list, first)->path_kind, path_kind_in_album);
            QVERIFY(QFile::exists(first_path));
            QVERIFY(
                QFile::exists(album.outside(QStringLiteral("r%1/f0.jpg").arg(run)))); // the source stays
        }
        // A folder takes 100 files. Files 0 to 99 go into 001, 100 to 199 into 002 and 200 to 249
        // into 003, so the last file, f249.jpg, is found in the third.
        if (runs == QList<int>{250}) {
            const QString folder = album.album() + QStringLiteral("AutoCopy/Copy_2024_05_07_%1/");
            QCOMPARE(QDir(folder.arg("001")).entryList(QDir::Files).size(), 100);
            QCOMPARE(QDir(folder.arg("002")).entryList(QDir::Files).size(), 100);
            QCOMPARE(QDir(folder.arg("003")).entryList(QDir::Files).size(), 50);
            QCOMPARE(row_file_path(photo_list, 249), folder.arg("003") + QStringLiteral("F249.JPG"));
        }
    }

    void clashingNamesNeverReplace()
    {
        CopyRun setup;
        auto &[album, ui, copier] = setup;
        const int a = connect_outside_file(album.outside(QStringLiteral("a/IMG_0001.JPG")));
        // The two names differ only in case. Both become IMG_0001.JPG in capitals, so the second
        // file has to take the suffix _1.
        const int b = connect_outside_file(album.outside(QStringLiteral("b/img_0001.jpg")));
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 2);
        const QString folder = album.album() + QStringLiteral("AutoCopy/Copy_2024_05_07/");
        QCOMPARE(row_file_path(photo_list, a), folder + QStringLiteral("IMG_0001.JPG"));
        QCOMPARE(row_file_path(photo_list, b), folder + QStringLiteral("IMG_0001_1.JPG"));
        // Hidden files are listed too, so that a temporary file left by the copying would be
        // counted and fail the check.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
        // The copy keeps the modification time of its source.
        QCOMPARE(QFileInfo(folder + "IMG_0001.JPG").lastModified(),
                 QFileInfo(album.outside(QStringLiteral("a/IMG_0001.JPG"))).lastModified());
    }

    void modesTakeTheirKinds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("copied");
        QTest::addColumn<bool>("parallel_question");
        // Two ordinary files are connected: far.jpg outside the class folder and near.jpg beside
        // the Album. The first mode takes both, the second only far.jpg, the third only near.jpg,
        // with its own wording of the question.
        QTest::newRow("all") << auto_copy_all_outside << 2 << false;
        QTest::newRow("elsewhere") << auto_copy_elsewhere << 1 << false;
        QTest::newRow("parallel") << auto_copy_parallel << 1 << true;
    }
    void modesTakeTheirKinds()
    {
        QFETCH(int, mode);
        QFETCH(int, copied);
        QFETCH(bool, parallel_question);
        CopyRun setup;
        auto &[album, ui, copier] = setup;
        const int far = connect_outside_file(album.outside(QStringLiteral("far.jpg")));
        const int near = connect_outside_file(album.parent() + QStringLiteral("beside/near.jpg"));
        QCOMPARE(archive_row(photo_list, far)->path_kind, path_kind_absolute);
        QCOMPARE(archive_row(photo_list, near)->path_kind, path_kind_in_album_parent);
        // A file on another removable drive is never copied.
        VIC2_BASE &archive = current_archive();
        archive.add_row(photo_list, QStringLiteral("disc"), photo_list, 0);
        // Kind and path are written straight to the row, so no second drive is needed for it.
        // Since the row is left out of every mode, the expected counts stay at 2, 1 and 1.
        archive.lists[photo_list].rows.last().path_kind = path_kind_other_removable;
        archive.lists[photo_list].rows.last().file_path = QStringLiteral("DCIM/disc.jpg");
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(mode), copied);
        QCOMPARE(ui.messages.first().text.contains(QStringLiteral("параллельных")), parallel_question);
        // The question ends with the number of files to be copied, so it must be counted before
        // anything is copied.
        QVERIFY(ui.messages.first().text.endsWith(QString::number(copied)));
        QCOMPARE(archive.lists[photo_list].rows.last().path_kind, path_kind_other_removable);
    }

    void nothingOutsideIsTold()
    {
        FixtureAlbum album(class_album());
        album.add_photos(Photo::with_small_photo, 2);
        FakeUserInterface ui;
        AutoCopier copier;
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 0);
        // The whole list of messages is compared, which also shows that no question follows the
        // notice; that is why no answers are queued.
        QCOMPARE(ui.message_texts(),
                 QStringList{"Подключенные файлы\nза пределами Папки Альбома\nне обнаружены"});
    }

    void existingFolderOfOtherCaseIsUsed()
    {
        CopyRun setup;
        auto &[album, ui, copier] = setup;
        // Both folders exist in another case. On a file system that tells case apart, an exact
        // lookup would miss them and create a second AutoCopy folder, which the count at the end
        // would catch.
        QVERIFY(QDir().mkpath(album.album() + "autocopy/COPY_2024_05_07"));
        const int row = connect_outside_file(album.outside(QStringLiteral("x.jpg")));
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 1);
        // The dated folder exists (in its own case): the copy goes into a numbered one beside it.
        QCOMPARE(row_file_path(photo_list, row), album.album() + "autocopy/Copy_2024_05_07_001/X.JPG");
        QCOMPARE(QDir(album.album())
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .filter("autocopy", Qt::CaseInsensitive)
                     .size(),
                 1);
    }

    void missingSourceAsksAndKeepsRow()
    {
        CopyRun setup;
        auto &[album, ui, copier] = setup;
        const int gone = connect_outside_file(album.outside(QStringLiteral("gone.jpg")));
        const int kept = connect_outside_file(album.outside(QStringLiteral("kept.jpg")));
        // Removed only after it was connected, so the row still names a file that is no longer
        // there.
        QFile::remove(album.outside(QStringLiteral("gone.jpg")));
        // The answers follow the order of the questions. The first false lets the run continue
        // with the next file, so kept.jpg is still copied and the count is 1.
        ui.message_answers = {true, false, false}; // copy; go on past the missing file; do not write
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 1);
        // The row of the missing file keeps its old path; pointing it at a copy that was never
        // made would lose the only trace of where the file was.
        QCOMPARE(row_file_path(photo_list, gone), album.outside(QStringLiteral("gone.jpg")));
        QVERIFY(row_file_path(photo_list, kept).startsWith(album.album()));
        QVERIFY(ui.messages[1].text.startsWith(QStringLiteral("Файл для копирования не найден")));
    }
};

QTEST_GUILESS_MAIN(TestAutoCopy)
#include "tst_autocopy.moc"
