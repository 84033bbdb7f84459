#include <QtTest>

#include <QDir>
#include <QStandardPaths>
#include <QToolButton>

#include "archive/filejournal.h"
#include "connectfixture.h"
#include "editing/connecting/fileregistration.h"
#include "editing/filelists/sef.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filetrash.h"
#include "storage/infofile.h"

// Disconnecting takes the marked files' rows and leaves the files; deleting moves the files (with
// their camera previews) into the trash and takes their rows only once they are there.
class TestDisconnecting : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectFixture> f;

    static QString trash()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/";
    }
    static bool in_trash(const QString &name)
    {
        return QFileInfo::exists(trash() + "files/" + name)
            && QFileInfo::exists(trash() + "info/" + name + ".trashinfo");
    }
    // Photo rows p0 .. p<n-1>, connected in order.
    void connect_photos(int n)
    {
        for (int i = 0; i < n; ++i) {
            const QString path = f->camera() + QStringLiteral("p%1.jpg").arg(i);
            QVERIFY(ConnectFixture::make_photo(path));
            QCOMPARE(connect_file(path, photo_list, small_photo_none, LIST_BOX()), i);
        }
    }

private slots:
    void init()
    {
        QDir(trash()).removeRecursively();
        f = std::make_unique<ConnectFixture>();
        QVERIFY(f->album.is_valid());
        f->page->show();
    }
    void cleanup() { f.reset(); }

    void disconnectingRowsThreeAndFive()
    {
        connect_photos(6);
        f->show(f->camera());
        f->click(QStringLiteral("p3.jpg"));
        f->click_also(QStringLiteral("p5.jpg"));

        // The rows a list has left each time a row of it goes: both leave in one pass over the
        // archive, before any listener hears of the first.
        QList<int> left;
        const QMetaObject::Connection heard
            = connect(&archive_events(), &ArchiveEvents::row_deleted, this,
                      [&left](const VIC2_BASE *archive, int list, int) {
                          left.append(int(archive->lists[list].rows.size()));
                      });
        QTest::mouseClick(f->page->SB_ADD_del_from_archive, Qt::LeftButton);
        disconnect(heard);

        QCOMPARE(f->ui.messages.size(), 1);
        QCOMPARE(f->texts().first(), QStringLiteral("Отключить файлы от Альбома ?\n\nP3\nP5"));
        QCOMPARE(fixture::row_titles(photo_list), (QStringList{"P0", "P1", "P2", "P4"}));
        QCOMPARE(left, (QList<int>{4, 4}));
        // The highest row first, so that the strip's entries below follow each.
        QCOMPARE(f->host.calls.filter(QStringLiteral("renumber")),
                 (QStringList{"renumber 1 5", "renumber 1 3"}));
        for (int i = 0; i < 6; ++i)
            QVERIFY(QFileInfo::exists(f->camera() + QStringLiteral("p%1.jpg").arg(i)));
        int list = 0;
        int row = -1;
        QVERIFY(!find_attached_file(f->camera() + "p5.jpg", photo_list, list, row, false));
        QVERIFY(find_attached_file(f->camera() + "p4.jpg", photo_list, list, row, false));
        QCOMPARE(row, 3);
    }

    void disconnectingOneAsksWithItsTitle_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void disconnectingOneAsksWithItsTitle()
    {
        QFETCH(bool, answer);
        connect_photos(2);
        f->show(f->camera());
        f->click(QStringLiteral("p1.jpg"));
        QCOMPARE(f->page->SB_ADD_del_from_archive->text(),
                 QStringLiteral("Отключить файл\n\"P1\"\nот Альбома"));
        f->ui.message_answers = {answer};
        QTest::mouseClick(f->page->SB_ADD_del_from_archive, Qt::LeftButton);
        QCOMPARE(f->texts().first(), QStringLiteral("Отключить от Альбома файл ?\nP1"));
        QCOMPARE(row_count(photo_list), answer ? 1 : 2);
        QCOMPARE(f->host.files[1].list, answer ? 0 : photo_list);
    }

    void deletingAVideoTakesItsPreviewIntoTheTrash()
    {
        const QString video = ConnectFixture::make_file(f->camera() + QStringLiteral("MVI_0002.AVI"));
        QVERIFY(ConnectFixture::make_photo(f->camera() + QStringLiteral("MVI_0002.THM")));
        const int row = connect_file(video, video_list, small_photo_none, LIST_BOX());
        QCOMPARE(row, 0);
        f->show(f->camera());
        f->click(QStringLiteral("MVI_0002.AVI"));

        f->page->SB_delete_selcted_filesClick();

        QCOMPARE(f->texts(),
                 (QStringList{"Отключить от Альбома файл ?\nMVI_0002", "Удалить файл ?\n\nMVI_0002"}));
        QCOMPARE(f->ui.messages[1].ok_text, QStringLiteral("Удалить"));
        QCOMPARE(f->ui.messages[1].cancel_text, QStringLiteral("Отмена"));
        QVERIFY(!QFileInfo::exists(video));
        QVERIFY(!QFileInfo::exists(f->camera() + QStringLiteral("MVI_0002.THM")));
        QVERIFY(in_trash(QStringLiteral("MVI_0002.AVI")));
        QVERIFY(in_trash(QStringLiteral("MVI_0002.THM")));
        QCOMPARE(row_count(video_list), 0);
        QVERIFY(f->host.calls.contains(QStringLiteral("removed ") + video));
    }

    void cancellingTheDeletionChangesNothing_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("no to disconnecting") << QList<bool>{false};
        QTest::newRow("cancel after disconnecting was agreed") << QList<bool>{true, false};
    }
    void cancellingTheDeletionChangesNothing()
    {
        QFETCH(QList<bool>, answers);
        connect_photos(1);
        QVERIFY(ConnectFixture::make_photo(f->camera() + QStringLiteral("loose.jpg")));
        f->show(f->camera());
        f->click(QStringLiteral("p0.jpg"));
        f->click_also(QStringLiteral("loose.jpg"));
        f->ui.message_answers = answers;

        f->page->SB_delete_selcted_filesClick();

        QCOMPARE(f->ui.messages.size(), answers.size());
        QCOMPARE(row_count(photo_list), 1);
        QVERIFY(QFileInfo::exists(f->camera() + QStringLiteral("p0.jpg")));
        QVERIFY(QFileInfo::exists(f->camera() + QStringLiteral("loose.jpg")));
    }

    void deletingFiveOfWhichTwoAreConnected()
    {
        // A person row keeps the Album from ending empty, which the save would ask about.
        f.reset();
        f = std::make_unique<ConnectFixture>(1);
        f->page->show();
        connect_photos(2);
        for (const char *name : {"q1.jpg", "q2.jpg", "q3.jpg"})
            QVERIFY(ConnectFixture::make_photo(f->camera() + QLatin1String(name)));
        f->show(f->camera());
        f->host.mark_all_files();
        f->host.current = 0;
        f->host.marked_counts.clear();

        f->page->SB_delete_selcted_filesClick();

        // The marked files are taken from the strip once for both questions and the deletion.
        QCOMPARE(f->host.marked_counts.count(5), 1);
        QCOMPARE(f->texts().size(), 2);
        QCOMPARE(f->texts()[0],
                 QStringLiteral("Среди удаляемых файлов есть подключенные к Альбому."
                                "Отключить файлы от Альбома ?\n\nP0\nP1"));
        QCOMPARE(f->texts()[1], QStringLiteral("Удалить файлы (5) ?\n\np0\np1\nq1\nq2\nq3"));
        QCOMPARE(row_count(photo_list), 0);
        QVERIFY(QDir(f->camera()).entryList(QDir::Files).isEmpty());
        QVERIFY(f->host.files.empty());
    }

    void aFileTheTrashRefusesKeepsItsRow()
    {
        // The library's standard pictures never go to the trash.
        const QString kept = ConnectFixture::make_file(f->album.standard() + QStringLiteral("kept.jpg"));
        QVERIFY(ConnectFixture::make_photo(kept));
        connect_file(kept, photo_list, small_photo_none, LIST_BOX());
        f->show(f->album.standard());
        f->click(QStringLiteral("kept.jpg"));
        f->ui.message_answers = {true, true, true};

        f->page->SB_delete_selcted_filesClick();

        QVERIFY(f->texts().contains(QStringLiteral("Не могу удалить файл\n\n") + kept));
        QVERIFY(f->texts().contains(QStringLiteral("Прекратить удаление?")));
        QVERIFY(QFileInfo::exists(kept));
        QCOMPARE(row_count(photo_list), 1);
        QVERIFY(!trash_file_with_companion(kept));
    }

    // A deleted connected photo's row leaves the information file at once, and the deletion's
    // journal goes: no end of the program before the exit (a kill, a crash, «Нет» to the exit's
    // question) leaves the row at the trashed file. A free photo whose name differs only in case
    // stays free when the Album is read again, instead of being taken for that row's photo.
    void aDeletedFilesRowLeavesTheInformationFileAtOnce_data()
    {
        QTest::addColumn<QString>("twin"); // a free photo beside the connected IMG_0001.JPG
        QTest::newRow("alone") << QString();
        QTest::newRow("a free twin in another case") << QStringLiteral("img_0001.jpg");
    }
    void aDeletedFilesRowLeavesTheInformationFileAtOnce()
    {
        QFETCH(QString, twin);
        connect_photos(1);
        const QString photo = f->camera() + QStringLiteral("IMG_0001.JPG");
        QVERIFY(ConnectFixture::make_photo(photo));
        QCOMPARE(connect_file(photo, photo_list, small_photo_none, LIST_BOX()), 1);
        if (!twin.isEmpty())
            QVERIFY(ConnectFixture::make_photo(f->camera() + twin, {}, Qt::darkRed));
        // The Album as last written holds the row.
        QCOMPARE(save_current_archive(), 1);
        f->show(f->camera());
        f->click(QStringLiteral("IMG_0001.JPG"));

        f->page->SB_delete_selcted_filesClick();

        QVERIFY(!QFileInfo::exists(photo));
        QVERIFY(in_trash(QStringLiteral("IMG_0001.JPG")));
        QCOMPARE(row_count(photo_list), 1);
        VIC2_BASE written;
        QCOMPARE(read_archive_file(written, f->album.info_file()), 1);
        QCOMPARE(int(written.lists[photo_list].rows.size()), 1);
        QCOMPARE(name_part_of(full_file_path(written, photo_list, 0)), QStringLiteral("p0.jpg"));
        QVERIFY(!QFileInfo::exists(file_journal_path()));

        // The Album read again, as the next start reads it: the strip shows the twin free.
        QCOMPARE(read_archive_file(current_archive(), f->album.info_file()), 1);
        drop_attached_file_index();
        SEF listed;
        QCOMPARE(sef_fill_from_folder(listed, f->camera(), true, false, nullptr), twin.isEmpty() ? 1 : 2);
        for (int i = 0; i < listed.count; ++i) {
            const QString name = name_part_of(listed.paths[std::size_t(i)]);
            QCOMPARE(listed.lists[std::size_t(i)], name == QLatin1String("p0.jpg") ? photo_list : 0);
        }
    }

    void listOfSevenShowsFiveNames()
    {
        for (int i = 0; i < 7; ++i)
            QVERIFY(ConnectFixture::make_photo(f->camera() + QStringLiteral("r%1.jpg").arg(i)));
        f->show(f->camera());
        f->host.mark_all_files();
        f->ui.message_answers = {false};
        f->page->SB_delete_selcted_filesClick();
        QCOMPARE(f->texts().size(), 1); // none connected: only the delete question
        QCOMPARE(f->texts().first(),
                 QStringLiteral("Удалить файлы (7) ?\n\nr0\nr1\nr2\nr3\nr4\n... ... ..."));
        QCOMPARE(QDir(f->camera()).entryList(QDir::Files).size(), 7);
    }
};

QTEST_MAIN(TestDisconnecting)
#include "tst_disconnecting.moc"
