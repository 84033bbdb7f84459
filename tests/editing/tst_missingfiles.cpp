/*
 * Runs find_missing_files() on an album where connected files have been deleted from disk, or a
 * row has been made to point at another volume. init() builds a new ConnectingAlbum for each test
 * and cleanup() destroys it, so rows, queued answers and recorded messages do not carry over. The
 * tests connect photos first, then take files away, and judge the result by the recorded message
 * texts and the rows left in photo_list.
 */
#include <QtTest>

#include <QFile>

#include "connectingalbum.h"
#include "editing/connecting/missingfiles.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

// The service task that looks for rows whose files are gone.
class TestMissingFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectingAlbum> f;


private slots:
    void init()
    {
        f = std::make_unique<ConnectingAlbum>();
        QVERIFY(f->album.is_valid());
    }
    void cleanup() { f.reset(); }

    void threeGoneFilesAreAskedForAndDeletedLastToFirst()
    {
        // The gone files get rows 0, 2 and 3. Deleting row 0 first would shift B to 1 and C to 2,
        // so the remembered 2 would hit C and B would stay; going 3, 2, 0 keeps the lower indexes
        // valid.
        for (const char *name : {"A.JPG", "KEEP1.JPG", "B.JPG", "C.JPG", "KEEP2.JPG"})
            QVERIFY(f->connect_photo(QLatin1String(name)) >= 0);
        for (const char *name : {"A.JPG", "B.JPG", "C.JPG"})
            QVERIFY(QFile::remove(f->camera() + QLatin1String(name)));
        f->ui.message_answers = {true};

        QCOMPARE(find_missing_files(), 1);

        QCOMPARE(f->texts().first(),
                 QStringLiteral("Обнаружены пропавшие файлы\n\n(3 файлов)\n\n"
                                "Удалить ссылки на пропавшие файлы ?\nA.JPG\nB.JPG\n..."));
        QCOMPARE(fixture::row_titles(photo_list), (QStringList{"KEEP1", "KEEP2"}));
        QVERIFY(f->ui.shown_wait_texts().contains(QStringLiteral("Удаление ссылок на пропавшие файлы ...")));
        QVERIFY(f->ui.calls.contains(QStringLiteral("update:[3] 5"))); // three missing when row 5 is tested
    }

    void refusingKeepsTheRows()
    {
        QVERIFY(f->connect_photo(QStringLiteral("A.JPG")) >= 0);
        QVERIFY(QFile::remove(f->camera() + QStringLiteral("A.JPG")));
        f->ui.message_answers = {false};
        find_missing_files();
        QCOMPARE(row_count(photo_list), 1);
    }

    void onlyFilesOnAnotherRemovableVolumeAreMissing()
    {
        const int row = f->connect_photo(QStringLiteral("CD.JPG"));
        // The reference is used up before the next connect_photo() adds a row, which may move the
        // elements.
        VIC2_ELEMENT &element = current_archive().lists[photo_list].rows[row];
        element.path_kind = path_kind_other_removable;
        element.file_path = QStringLiteral("DCIM/CD.JPG"); // on a disc that is not inserted
        QVERIFY(f->connect_photo(QStringLiteral("HERE.JPG")) >= 0);

        find_missing_files();

        // Comparing the whole list shows that no question about deleting follows this message.
        QCOMPARE(f->texts(),
                 QStringList{QStringLiteral("Не найдены файлы на внешних носителях\nCD/DVD/Flash...")});
        QCOMPARE(row_count(photo_list), 2);
    }

    void nothingMissing()
    {
        QVERIFY(f->connect_photo(QStringLiteral("HERE.JPG")) >= 0);
        find_missing_files();
        QCOMPARE(f->texts(), QStringList{QStringLiteral("Пропавшие файлы\nне обнаружены")});
    }
};

QTEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
