/*
 * Runs two repair tasks against an album made anew for each test: find_missing_files for rows
 * whose files are gone, and write_missing_small_photos for rows that lack a small photo. The tests
 * connect or add photos, open the gap by removing files or altering a row, and script the user's
 * replies in f->ui before calling the task. The outcome is read from the recorded messages, the
 * rows left in the archive and the files on disk.
 */
#include <QtTest>

#include <QFile>
#include <QPushButton>

#include "connectfixture.h"
#include "fileservice/connect/fileregistration.h"
#include "fileservice/connect/missingfiles.h"
#include "fileservice/servicepages/smallphotospage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/userfolders.h"

// The service tasks that look for what went missing: photo rows without their small photos, and
// rows whose files are gone.
class TestMissingFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectFixture> f;

    // Makes a photo in the camera folder and connects it, with its small photo written at once.
    // The result is the new row, or -1 when the picture could not be made, so callers test for >=
    // 0.
    int connect_named(const QString &name)
    {
        const QString path = f->camera() + name;
        if (!ConnectFixture::make_photo(path))
            return -1;
        return connect_file(path, photo_list, small_photo_now, LIST_BOX());
    }
    QStringList photo_titles() const
    {
        QStringList titles;
        for (int row = 0; row < row_count(photo_list); ++row)
            titles.append(row_title(photo_list, row));
        return titles;
    }

private slots:
    void init()
    {
        // This folder setting is global and outlives the fixture, so it is emptied before the
        // fixture is built.
        user_photo_folder.clear();
        f = std::make_unique<ConnectFixture>();
        QVERIFY(f->album.is_valid());
    }
    void cleanup() { f.reset(); }

    void threeGoneFilesAreAskedForAndDeletedLastToFirst()
    {
        for (const char *name : {"A.JPG", "KEEP1.JPG", "B.JPG", "C.JPG", "KEEP2.JPG"})
            QVERIFY(connect_named(QLatin1String(name)) >= 0);
        for (const char *name : {"A.JPG", "B.JPG", "C.JPG"})
            QVERIFY(QFile::remove(f->camera() + QLatin1String(name)));
        f->ui.message_answers = {true};

        QCOMPARE(find_missing_files(), 1);

        QCOMPARE(f->texts().first(),
                 QStringLiteral("Обнаружены пропавшие файлы\n\n(3 файлов)\n\n"
                                "Удалить ссылки на пропавшие файлы ?\nA.JPG\nB.JPG\n..."));
        // The gone files sat in rows 0, 2 and 3 of 5. Deleting from the last keeps the lower
        // indexes right; deleting row 0 first would move B from 2 to 1, and the next deletion at 2
        // would hit C.
        QCOMPARE(photo_titles(), (QStringList{"KEEP1", "KEEP2"}));
        QVERIFY(f->ui.shown_wait_texts().contains(QStringLiteral("Удаление ссылок на пропавшие файлы ...")));
        QVERIFY(f->ui.calls.contains(QStringLiteral("update:[3] 5"))); // three missing when row 5 is tested
    }

    void refusingKeepsTheRows()
    {
        QVERIFY(connect_named(QStringLiteral("A.JPG")) >= 0);
        QVERIFY(QFile::remove(f->camera() + QStringLiteral("A.JPG")));
        f->ui.message_answers = {false};
        find_missing_files();
        QCOMPARE(row_count(photo_list), 1);
    }

    void onlyFilesOnAnotherRemovableVolumeAreMissing()
    {
        const int row = connect_named(QStringLiteral("CD.JPG"));
        // The row is turned into one from another medium by editing it in place. The reference is
        // not used past the next connect, which adds a row and may move the stored ones.
        VIC2_ELEMENT &element = current_archive().lists[photo_list].rows[row];
        element.path_kind = path_kind_other_removable;
        element.file_path = QStringLiteral("DCIM/CD.JPG"); // on a disc that is not inserted
        QVERIFY(connect_named(QStringLiteral("HERE.JPG")) >= 0);

        find_missing_files();

        // Comparing the whole list of texts also shows that no question about deleting was put.
        QCOMPARE(f->texts(),
                 QStringList{QStringLiteral("Не найдены файлы на внешних носителях\nCD/DVD/Flash...")});
        QCOMPARE(row_count(photo_list), 2);
    }

    void nothingMissing()
    {
        QVERIFY(connect_named(QStringLiteral("HERE.JPG")) >= 0);
        find_missing_files();
        QCOMPARE(f->texts(), QStringList{QStringLiteral("Пропавшие файлы\nне обнаружены")});
    }

    void missingSmallPhotosAreWritten()
    {
        SmallPhotosPage page;
        QCOMPARE(write_missing_small_photos(page), 0);
        QCOMPARE(f->texts(), QStringList{QStringLiteral("Все малые фото найдены")});

        for (const char *name : {"S1.JPG", "S2.JPG"})
            QVERIFY(connect_named(QLatin1String(name)) >= 0);
        for (int row = 0; row < 2; ++row)
            QVERIFY(QFile::remove(row_small_photo_path(photo_list, row)));
        // Connecting may have counted changes, so the count restarts at 0 to make the later check
        // depend on the writing alone.
        current_archive().change_count = 0;

        QCOMPARE(write_missing_small_photos(page), 1);

        for (int row = 0; row < 2; ++row)
            QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, row)));
        QVERIFY(current_archive().change_count > 0);
        QVERIFY(!page.SB_interrupt_SPH->isVisible());
        QCOMPARE(f->texts().size(), 1); // asked nothing for two photos
    }

    void fiftyOneAskFirst_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("asked");
        QTest::newRow("50") << 50 << false;
        QTest::newRow("51") << 51 << true;
    }
    void fiftyOneAskFirst()
    {
        QFETCH(int, photos);
        QFETCH(bool, asked);
        f->album.add_photos(fixture::Photo::without_small_photo, photos);
        // With 51 photos this refusal makes the result 0; with 50 no message appears, the answer
        // stays unused and the result is 1.
        f->ui.message_answers = {false};
        SmallPhotosPage page;
        const int result = write_missing_small_photos(page);
        if (asked) {
            QCOMPARE(result, 0);
            QCOMPARE(f->texts().first(),
                     QStringLiteral("Не найдены \"Малые фото\".\nСоздание \"Малых фото\" требует "
                                    "времени.\n\nДля 51 фото это может занять около 2 минут."));
            QCOMPARE(f->ui.messages.first().ok_text, QStringLiteral("Записать \"Малые фото\""));
        } else {
            QCOMPARE(result, 1);
            QVERIFY(f->texts().isEmpty());
            QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, photos - 1)));
        }
    }

    void escBreaksTheRunOff()
    {
        f->album.add_photos(fixture::Photo::without_small_photo, 3);
        // The first update lets the run go on and the second breaks it off. Row 0 is written and
        // row 2 is not; row 1 is left unchecked. The result is still 1, unlike the 0 for a refusal
        // or for nothing lacking.
        f->ui.update_answers = {0, 2};
        SmallPhotosPage page;
        QCOMPARE(write_missing_small_photos(page), 1);
        QCOMPARE(f->texts(),
                 (QStringList{"Создание \"малых фото\" прерванo ( ESC )",
                              "Были ошибки\nпри записи \"малых фото\""}));
        QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, 0)));
        QVERIFY(!QFileInfo::exists(row_small_photo_path(photo_list, 2)));
    }
};

QTEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
