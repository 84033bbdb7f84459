/*
 * Runs AutoCopier and the TFormAddAll dialog on a FixtureAlbum made afresh in the test, with a
 * FakeUserInterface giving the answers. The copier tests put rows with outside paths into
 * photo_list of the current archive, run the copier and then read the row's path, its path kind
 * and the files on disk. The dialog tests hand a list of paths to open_add_all, press a button and
 * look at what the connector and the receiver recorded. The album has to exist before rows or
 * files are added, and message_answers has to be filled before the call that asks, in the order of
 * the questions.
 */
#include <QtTest>

#include "editing/connecting/attachtimeestimate.h"
#include "fakeuserinterface.h"
#include "fileservice/autocopy/autocopier.h"
#include "fileservice/servicepages/addallform.h"
#include "fixturealbum.h"
#include "imagealbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "servicepagesfakes.h"
#include "storage/archivepaths.h"

using namespace fixture;

namespace {

// The Album gets a parent folder named Class. A file can then lie beside the Album, inside that
// parent but outside the Album itself, which is the third place modesTakeTheirKinds needs besides
// "inside" and "elsewhere".
AlbumOptions class_album()
{
    AlbumOptions options = image_album();
    options.parent = QStringLiteral("Class");
    return options;
}

// A photo row connected from outside the Album: kind 1 (elsewhere) or 3 (beside the Album).
int add_outside_row(FixtureAlbum &album, const QString &path)
{
    // The file is made before the row names it. A test about a missing source removes it again
    // afterwards.
    FixtureAlbum::make_file(path);
    VIC2_BASE &archive = current_archive();
    // The count before the row is added is the index the new row will have, so it serves as the
    // return value too.
    const int row = row_count(photo_list);
    archive.add_row(photo_list, QStringLiteral("outside %1").arg(row), photo_list, 0);
    set_file_path(archive, photo_list, row, path);
    // Setting up the row must not look like an edit of the Album, so the count of changes starts
    // from zero again.
    archive.change_count = 0;
    Q_UNUSED(album);
    return row;
}

// A path under the fixture's base folder but outside both the Album and its parent.
// modesTakeTheirKinds checks that a row with such a path gets path_kind_absolute.
QString elsewhere(const FixtureAlbum &album, const QString &name)
{
    return album.base() + QStringLiteral("elsewhere/") + name;
}

} // namespace

class TestAutoCopy : public QObject
{
    Q_OBJECT

private slots:
    void runsOfOneDayNumberTheirFolders_data()
    {
        QTest::addColumn<QList<int>>("runs"); // files of each run
        QTest::addColumn<QStringList>("folders"); // the folder of each run's first file
        // Each run starts a folder of its own: the second run's 10 files would fit beside the
        // first 80 within a hundred, yet they go to _001, and the third run goes to _002.
        QTest::newRow("80 then 10 then 10")
            << QList<int>{80, 10, 10}
            << QStringList{"Copy_2024_05_07", "Copy_2024_05_07_001", "Copy_2024_05_07_002"};
        // A run too large for one folder is numbered from its first folder on, so no folder with
        // the plain dated name is expected here.
        QTest::newRow("250 fresh") << QList<int>{250} << QStringList{"Copy_2024_05_07_001"};
    }
    void runsOfOneDayNumberTheirFolders()
    {
        QFETCH(QList<int>, runs);
        QFETCH(QStringList, folders);
        FixtureAlbum album(class_album());
        QVERIFY(album.is_valid());
        FakeUserInterface ui;
        AutoCopier copier;
        // The dated folder is named after this day instead of the real one: 7 May 2024 gives
        // Copy_2024_05_07.
        copier.fixed_today = QDate(2024, 5, 7);
        for (int run = 0; run < runs.size(); ++run) {
            // Taken before the run's rows are added, so it is the index of the run's first file,
            // also in later runs when earlier rows are already in the list.
            const int first = row_count(photo_list);
            // Each run reads from its own folder r0, r1 and so on, because the names f0.jpg,
            // f1.jpg repeat in every run.
            for (int i = 0; i < runs[run]; ++i)
                add_outside_row(album, elsewhere(album, QStringLiteral("r%1/f%2.jpg").arg(run).arg(i)));
            ui.message_answers = {true, false}; // copy; do not write the Album
            QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), runs[run]);
            const QString first_path = row_file_path(photo_list, first);
            // The copy's name is in capitals, f0.jpg becoming F0.JPG, and the row already points
            // to the copy.
            QCOMPARE(first_path,
                     album.album() + QStringLiteral("AutoCopy/") + folders[run] + QStringLiteral("/F0.JPG"));
            // The kind has to change together with the path, otherwise the row would still count
            // as outside and the next run would take it again, making the returned count too
            // large.
            QCOMPARE(archive_row(photo_list, first)->path_kind, path_kind_in_album);
            QVERIFY(QFile::exists(first_path));
            QVERIFY(
                QFile::exists(elsewhere(album, QStringLiteral("r%1/f0.jpg").arg(run)))); // the source stays
        }
        // 250 files fill folders of at most 100: 100 in _001, 100 in _002 and the last 50 in _003.
        // The Album had no photos before, so row 249 is the file f249.jpg, the last one of the
        // third folder.
        if (runs == QList<int>{250}) {
            const QString folder = album.album() + QStringLiteral("AutoCopy/Copy_2024_05_07_%1/");
            QCOMPARE(QDir(folder.arg("001")).entryList(QDir::Files).size(), 100);
            QCOMPARE(QDir(folder.arg("002")).entryList(QDir::Files).size(), 100);
            QCOMPARE(QDir(folder.arg("003")).entryList(QDir::Files).size(), 50);
            QCOMPARE(row_file_path(photo_list, 249), folder.arg("003") + QStringLiteral("F249.JPG"));
        }
    }

    // The two sources differ only in folder and case, so in capitals both would be IMG_0001.JPG.
    // The first keeps that name and the second gets _1 before the extension.
    void clashingNamesNeverReplace()
    {
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        AutoCopier copier;
        copier.fixed_today = QDate(2024, 5, 7);
        const int a = add_outside_row(album, elsewhere(album, QStringLiteral("a/IMG_0001.JPG")));
        const int b = add_outside_row(album, elsewhere(album, QStringLiteral("b/img_0001.jpg")));
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 2);
        const QString folder = album.album() + QStringLiteral("AutoCopy/Copy_2024_05_07/");
        QCOMPARE(row_file_path(photo_list, a), folder + QStringLiteral("IMG_0001.JPG"));
        QCOMPARE(row_file_path(photo_list, b), folder + QStringLiteral("IMG_0001_1.JPG"));
        // Hidden files are listed as well, so a temporary file left under a dotted name would make
        // the count 3.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
        // A copy keeps the modification time of its source.
        QCOMPARE(QFileInfo(folder + "IMG_0001.JPG").lastModified(),
                 QFileInfo(elsewhere(album, QStringLiteral("a/IMG_0001.JPG"))).lastModified());
    }

    void modesTakeTheirKinds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("copied");
        QTest::addColumn<bool>("parallel_question");
        // The test adds one file elsewhere and one beside the Album. "all" takes both, "elsewhere"
        // only the first and "parallel" only the second, and only the last mode speaks of parallel
        // folders in its question.
        QTest::newRow("all") << auto_copy_all_outside << 2 << false;
        QTest::newRow("elsewhere") << auto_copy_elsewhere << 1 << false;
        QTest::newRow("parallel") << auto_copy_parallel << 1 << true;
    }
    void modesTakeTheirKinds()
    {
        QFETCH(int, mode);
        QFETCH(int, copied);
        QFETCH(bool, parallel_question);
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        AutoCopier copier;
        copier.fixed_today = QDate(2024, 5, 7);
        const int far = add_outside_row(album, elsewhere(album, QStringLiteral("far.jpg")));
        const int near = add_outside_row(album, album.parent() + QStringLiteral("beside/near.jpg"));
        // These two checks make sure the rows really have the kinds the modes choose by. Without
        // them a wrong path in the setup would show up only as a wrong count.
        QCOMPARE(archive_row(photo_list, far)->path_kind, path_kind_absolute);
        QCOMPARE(archive_row(photo_list, near)->path_kind, path_kind_in_album_parent);
        // A file on another removable drive is never copied.
        VIC2_BASE &archive = current_archive();
        // The kind and the path are written straight into the row, since the test has no removable
        // drive to take them from.
        archive.add_row(photo_list, QStringLiteral("disc"), photo_list, 0);
        archive.lists[photo_list].rows.last().path_kind = path_kind_other_removable;
        archive.lists[photo_list].rows.last().file_path = QStringLiteral("DCIM/disc.jpg");
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(mode), copied);
        QCOMPARE(ui.messages.first().text.contains(QStringLiteral("параллельных")), parallel_question);
        // The question ends with the number of files to be copied, so the row on the removable
        // drive must be left out of the count already when asking.
        QVERIFY(ui.messages.first().text.endsWith(QString::number(copied)));
        QCOMPARE(archive.lists[photo_list].rows.last().path_kind, path_kind_other_removable);
    }

    // Both photos lie inside the Album, so the copier returns 0 after one message. No answer is
    // queued, because no question about copying may come.
    void nothingOutsideIsTold()
    {
        FixtureAlbum album(class_album());
        album.add_photos(Photo::with_small_photo, 2);
        FakeUserInterface ui;
        AutoCopier copier;
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 0);
        QCOMPARE(ui.message_texts(),
                 QStringList{"Подключенные файлы\nза пределами Папки Альбома\nне обнаружены"});
    }

    void existingFolderOfOtherCaseIsUsed()
    {
        FixtureAlbum album(class_album());
        // Both folders exist beforehand in another case than the copier's own "AutoCopy" and
        // "Copy_2024_05_07".
        QVERIFY(QDir().mkpath(album.album() + "autocopy/COPY_2024_05_07"));
        FakeUserInterface ui;
        AutoCopier copier;
        copier.fixed_today = QDate(2024, 5, 7);
        const int row = add_outside_row(album, elsewhere(album, QStringLiteral("x.jpg")));
        ui.message_answers = {true, false};
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 1);
        // The dated folder exists (in its own case): the copy goes into a numbered one beside it.
        QCOMPARE(row_file_path(photo_list, row), album.album() + "autocopy/Copy_2024_05_07_001/X.JPG");
        // On a file system that tells case apart, creating "AutoCopy" without looking first would
        // give a second folder beside "autocopy". Exactly one may match when case is ignored.
        QCOMPARE(QDir(album.album())
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .filter("autocopy", Qt::CaseInsensitive)
                     .size(),
                 1);
    }

    void missingSourceAsksAndKeepsRow()
    {
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        AutoCopier copier;
        copier.fixed_today = QDate(2024, 5, 7);
        const int gone = add_outside_row(album, elsewhere(album, QStringLiteral("gone.jpg")));
        const int kept = add_outside_row(album, elsewhere(album, QStringLiteral("kept.jpg")));
        // Removed only after both rows exist, so the row names a file that is gone when the copier
        // reaches it.
        QFile::remove(elsewhere(album, QStringLiteral("gone.jpg")));
        ui.message_answers = {true, false, false}; // copy; go on past the missing file; do not write
        // The missing file is not counted: of two outside rows one was copied. The failure does
        // not end the run, and the file after it is still handled.
        QCOMPARE(copier.auto_copy_outside_files(auto_copy_all_outside), 1);
        QCOMPARE(row_file_path(photo_list, gone), elsewhere(album, QStringLiteral("gone.jpg")));
        QVERIFY(row_file_path(photo_list, kept).startsWith(album.album()));
        QVERIFY(ui.messages[1].text.startsWith(QStringLiteral("Файл для копирования не найден")));
    }

    // ---- The batch connect dialog

    void copyThenConnectTen()
    {
        // Seven files lie inside the Album and three outside. Only the three are copied, but all
        // ten are connected, which is why file_count is 10 and copied_count 3.
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        FakeBatchConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form(connector);
        QStringList files;
        for (int i = 0; i < 7; ++i)
            files << FixtureAlbum::make_file(album.album() + QStringLiteral("in/i%1.jpg").arg(i));
        for (int i = 0; i < 3; ++i)
            files << FixtureAlbum::make_file(elsewhere(album, QStringLiteral("o%1.jpg").arg(i)));
        // The folder passed here supplies the proposed name for the new folder: its last part,
        // "elsewhere", appears in EditNewPath.
        form.open_add_all(files, album.base() + QStringLiteral("elsewhere/"), &receiver);
        QVERIFY(form.SB_COPY_and_ADD->isVisible());
        QVERIFY(form.PanelEditPath->isVisible());
        QCOMPARE(form.LabelTitle->text(), QStringLiteral("К Альбому будет подключено 10 файлов"));
        QCOMPARE(form.EditNewPath->text(), QStringLiteral("elsewhere"));
        save_shot(&form, QStringLiteral("batch_dialog"));
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        // The receiver is told once for the whole batch, not once a file.
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].file_count, 10);
        QCOMPARE(receiver.calls[0].folder_created, 1);
        QCOMPARE(receiver.calls[0].copied_count, 3);
        // Here only the extension is put in capitals, o0.jpg becoming o0.JPG, whereas AutoCopier
        // changes the whole name.
        QCOMPARE(receiver.calls[0].first_copied_path, album.album() + QStringLiteral("elsewhere/o0.JPG"));
        QCOMPARE(connector.attached.size(), 10);
        QVERIFY(connector.attached.contains(album.album() + QStringLiteral("elsewhere/o2.JPG")));
        // A new row of list 16 named after the folder, linked both ways with every file.
        const int made = row_count(page_templates_list) - 1;
        // The title comes from EditNewPath, which the test left as proposed.
        QCOMPARE(row_title(page_templates_list, made), QStringLiteral("elsewhere"));
        QCOMPARE(row_reference_count(page_templates_list, made, photo_list), 10);
        QCOMPARE(row_reference_count(photo_list, 0, page_templates_list), 1);
        QVERIFY(!form.isVisible());
    }

    void oneFailedCopyAsks()
    {
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        FakeBatchConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form(connector);
        // The middle path is never created, so the failure has a good file before it and another
        // after it.
        const QStringList files{FixtureAlbum::make_file(elsewhere(album, "a.jpg")),
                                elsewhere(album, "missing.jpg"),
                                FixtureAlbum::make_file(elsewhere(album, "c.jpg"))};
        form.open_add_all(files, QString(), &receiver);
        // Without a folder to name it after, the dialog proposes a fixed name.
        QCOMPARE(form.EditNewPath->text(), QStringLiteral("Подключение файлов"));
        ui.message_answers = {true, false}; // go on copying; then do not connect the copies
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        QCOMPARE(ui.messages.last().text,
                 QStringLiteral("Не скопировано\n1\nфайлов\n\nПодключить к Альбому скопированные?"));
        // The receiver is called even when the person declines to connect. Its copied_count is
        // then 0, although two of the three files were copied.
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].copied_count, 0);
        QVERIFY(connector.attached.isEmpty());
    }

    void folderNameMustBeOnePlainName_data()
    {
        QTest::addColumn<QString>("name");
        // Names that would lead out of the Album, stay in its root, reach into a deeper folder or
        // be empty after trimming are all refused.
        QTest::newRow("dots") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("blanks") << "   ";
    }
    void folderNameMustBeOnePlainName()
    {
        QFETCH(QString, name);
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        FakeBatchConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form(connector);
        form.open_add_all({FixtureAlbum::make_file(elsewhere(album, "a.jpg"))}, QString(), &receiver);
        form.EditNewPath->setText(name);
        form.SB_COPY_and_ADDClick();
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY(ui.message_texts()[0].startsWith(QStringLiteral("Папка для копирования")));
        QVERIFY(receiver.calls.isEmpty());
        // With ".." the copy would have landed in the Album's parent, base/Class/a.jpg, so that
        // place must stay empty.
        QVERIFY(!QFileInfo::exists(album.base() + "Class/a.jpg"));
        // The dialog stays open, so another name can be typed.
        QVERIFY(form.isVisible());
    }

    void insideOnlyHidesCopying()
    {
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        FakeBatchConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form(connector);
        QStringList files;
        for (int i = 0; i < 10; ++i)
            files << FixtureAlbum::make_file(album.album() + QStringLiteral("in/i%1.jpg").arg(i));
        form.open_add_all(files, album.album() + "in", &receiver);
        QVERIFY(!form.SB_COPY_and_ADD->isVisible());
        QVERIFY(!form.PanelEditPath->isVisible());
        // With the copy button hidden, Cancel moves up to stand 5 pixels after SB_ADD.
        // QRect::right() is the last pixel inside the button, hence the extra 1.
        QCOMPARE(form.SB_ADD->geometry().right() + 1 + 5, form.SB_Cancel->geometry().left());
        // "No references": asked, then connected without any.
        form.RadioButton3->click();
        ui.message_answers = {true};
        QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
        QCOMPARE(ui.message_texts().first(),
                 QStringLiteral("Не определен набор ссылок\nПродолжить подключение файлов?"));
        QCOMPARE(connector.attached.size(), 10);
        QCOMPARE(row_reference_count(photo_list, 0, page_templates_list), 0);
        QCOMPARE(receiver.calls.size(), 1);
    }

    void dateRowTitlesHaveFixedForm()
    {
        FixtureAlbum album(class_album());
        FakeUserInterface ui;
        FakeBatchConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form(connector);
        // Set before the dialog opens, because the captions of RadioButton4 and RadioButton5 are
        // already checked right after opening. The 30 seconds must not appear anywhere: 9:05:30 is
        // shown as 09:05.
        form.fixed_now = QDateTime(QDate(2024, 5, 7), QTime(9, 5, 30));
        form.open_add_all({FixtureAlbum::make_file(album.album() + "in/a.jpg")}, QString(), &receiver);
        QCOMPARE(form.RadioButton4->text(), QStringLiteral("Дата подключения (07.05.2024)"));
        QCOMPARE(form.RadioButton5->text(), QStringLiteral("Дата, время подключения (07.05.2024 09:05)"));
        form.RadioButton5->click();
        QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
        // The new row's title is the same text as in the brackets of the chosen button.
        QCOMPARE(row_title(page_templates_list, row_count(page_templates_list) - 1),
                 QStringLiteral("07.05.2024 09:05"));
    }

    void timeEstimate_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tail");
        // Nothing is added for no photos. The other two cases both come to 2 seconds a photo: 60
        // photos take 120 seconds, or 2 minutes, and 3600 take 7200 seconds, or 2 hours.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("minutes") << 60 << QStringLiteral("\n\nДля 60 фото это может занять около 2 минут.");
        QTest::newRow("hours") << 3600 << QStringLiteral("\n\nДля 3600 фото это может занять около 2 часов ");
    }
    void timeEstimate()
    {
        QFETCH(int, count);
        QFETCH(QString, tail);
        // The estimate is appended to the text passed in, so with a count of 0 that text comes
        // back unchanged.
        QCOMPARE(attach_time_estimate_text(count, QStringLiteral("L")), QStringLiteral("L") + tail);
    }
};

QTEST_MAIN(TestAutoCopy)
#include "tst_autocopy.moc"
