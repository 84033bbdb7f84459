/*
 * Exercises write_missing_small_photos on an album rebuilt for each test, passing it a
 * FileBatchConnector for the time estimate. Rows lacking a small photo are made either by deleting
 * the file after connecting or by adding photos without one, and scripted answers in f->ui stand
 * in for the user. The task returns 0 when nothing was lacking or the question was refused, and 1
 * when the run took place, even if it was broken off or met unreadable files.
 */
#include <QtTest>

#include <QFile>
#include <QPushButton>

#include "connectingalbum.h"
#include "editing/connecting/batchconnection.h"
#include "editing/connecting/missingfiles.h"
#include "fileservice/servicepages/smallphotospage.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

// The service task that writes the small photos photo rows lack, with the small-photos page's
// stop button.
class TestMissingSmallPhotos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectingAlbum> f;
    QString current_file;
    // Built from current_file, so it has to stay declared after it: members are initialised in
    // declaration order.
    FileBatchConnector estimates{current_file}; // the plain estimate

private slots:
    void init()
    {
        f = std::make_unique<ConnectingAlbum>();
        QVERIFY(f->album.is_valid());
    }
    void cleanup() { f.reset(); }

    void missingSmallPhotosAreWritten()
    {
        SmallPhotosPage page;
        QCOMPARE(write_missing_small_photos(page, estimates), 0);
        QCOMPARE(f->texts(), QStringList{QStringLiteral("Все малые фото найдены")});

        for (const char *name : {"S1.JPG", "S2.JPG"})
            QVERIFY(f->connect_photo(QLatin1String(name)) >= 0);
        // Connecting left a small photo for each row, so both removals must succeed; they open the
        // gap for the second call.
        for (int row = 0; row < 2; ++row)
            QVERIFY(QFile::remove(row_small_photo_path(photo_list, row)));
        current_archive().change_count = 0;

        QCOMPARE(write_missing_small_photos(page, estimates), 1);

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
        // Only the 51 case reaches this refusal; for 50 the list of texts stays empty and the last
        // row, 49, gets its small photo.
        f->ui.message_answers = {false};
        SmallPhotosPage page;
        const int result = write_missing_small_photos(page, estimates);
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

    // Photos that cannot be read are told once at the end, with their count and paths (a cut
    // list says so), and the run goes on past them: no message, no question a file.
    void unreadablePhotosAreToldOnce_data()
    {
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QString>("ending");
        QTest::newRow("3: all named") << 3 << QString();
        // 33 unreadable and 2 readable photos make 35, below the 51 at which a question is asked,
        // so the message at the end is the only text.
        QTest::newRow("33: the first 6 named") << 33 << QStringLiteral("\n... (6 из 33)");
    }
    void unreadablePhotosAreToldOnce()
    {
        QFETCH(int, unreadable);
        QFETCH(QString, ending);
        // The unreadable rows come first: with 3 of them the readable pair starts at first + 3.
        // The run reaches the pair only after failing on each of those rows.
        const int first = f->album.add_photos(fixture::Photo::unreadable, unreadable);
        const int readable = f->album.add_photos(fixture::Photo::without_small_photo, 2);
        QStringList paths;
        for (int row = first; row < first + unreadable; ++row)
            paths.append(row_file_path(photo_list, row));
        SmallPhotosPage page;

        QCOMPARE(write_missing_small_photos(page, estimates), 1);

        // This ties the message to the shared wording function; the checks below test the wording
        // itself, with its count, first path and ending.
        QCOMPARE(f->texts(), QStringList{unreadable_photos_text(paths)});
        const QString text = f->texts().first();
        QVERIFY(text.startsWith(QStringLiteral("Проблемы чтения файлов: %1\n\n").arg(unreadable)));
        QVERIFY(text.contains(paths.first()));
        if (ending.isEmpty())
            QVERIFY(text.endsWith(paths.last()));
        else
            QVERIFY(text.endsWith(ending));
        for (int row = readable; row < readable + 2; ++row)
            QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, row)));
    }

    void escBreaksTheRunOff()
    {
        f->album.add_photos(fixture::Photo::without_small_photo, 3);
        // The answers are taken in turn by the updates: 0 lets the run go on, 2 stops it. Of three
        // photos the first is then written and the third is not.
        f->ui.update_answers = {0, 2};
        SmallPhotosPage page;
        QCOMPARE(write_missing_small_photos(page, estimates), 1);
        QCOMPARE(f->texts(),
                 (QStringList{"Создание \"малых фото\" прерванo ( ESC )",
                              "Были ошибки\nпри записи \"малых фото\""}));
        QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, 0)));
        QVERIFY(!QFileInfo::exists(row_small_photo_path(photo_list, 2)));
    }
};

QTEST_MAIN(TestMissingSmallPhotos)
#include "tst_missingsmallphotos.moc"
