#include <QtTest>

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <tuple>

#include "app/program.h"
#include "archive/archiverows.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

// «Отключить от Альбома» and «Удалить файлы» on marked connected files of the connection editor's
// list: the rows of each list leave the archive in one pass over it, not one pass for every row,
// and end as deleting them one by one does: the other rows' main photos and references, and the
// list, where the files that stay show as free files.
class TestMarkedFilesDetaching : public QObject, EditorOverAlbum
{
    Q_OBJECT

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 1;
        QVERIFY(open_album(options));
    }

    void cleanup()
    {
        close_album();
    }

    void theMarkedRowsGoInOnePass_data()
    {
        QTest::addColumn<bool>("delete_files");
        QTest::newRow("Отключить от Альбома") << false;
        QTest::newRow("Удалить файлы") << true;
    }
    void theMarkedRowsGoInOnePass()
    {
        QFETCH(bool, delete_files);
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        // Photos, a video and a text of one folder; a person shown by one photo, an event
        // referencing three of them; a free photo beside them.
        const QString folder = album->album() + QStringLiteral("2021/");
        QList<std::pair<int, int>> connected;
        for (int i = 0; i < 5; ++i)
            connected.append({photo_list, album->add_file_row(photo_list, QStringLiteral("p%1").arg(i),
                                                              QStringLiteral("2021/p%1.jpg").arg(i))});
        connected.append({video_list, album->add_file_row(video_list, QStringLiteral("v"),
                                                          QStringLiteral("2021/v.avi"))});
        connected.append({text_list, album->add_file_row(text_list, QStringLiteral("t"),
                                                         QStringLiteral("2021/t.txt"))});
        const int person = album->add_person(QStringLiteral("person"), connected[2].second);
        VIC2_BASE &archive = current_archive();
        archive.add_row(event_list, QStringLiteral("event"), event_list, 1);
        for (const int photo : {0, 3, 4})
            archive.set_mutual_reference(event_list, 0, photo_list, connected[photo].second, true);
        archive.set_mutual_reference(event_list, 0, video_list, connected[5].second, true);
        archive.choose_main_photo(event_list, 0);
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("free.jpg"));
        drop_attached_file_index();

        // What one by one leaves, the highest row first.
        VIC2_BASE one_by_one = archive;
        std::vector<std::pair<int, int>> order;
        for (const auto &[l, row] : connected)
            order.emplace_back(row, l);
        std::sort(order.begin(), order.end(), std::greater<>());
        for (const auto &[row, l] : order)
            QVERIFY(delete_row(one_by_one, l, row) > 0);

        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        QCOMPARE(list()->count(), int(connected.size()) + 1);
        list()->unmark_all();
        for (const auto &[l, row] : connected) {
            const int entry = list()->find_item(l, row, 0);
            QVERIFY(entry >= 0);
            list()->add_mark(entry);
        }
        messages->answer(true); // disconnect
        messages->answer(true); // and delete the files

        // Each row deleted as the listeners hear it, with the rows its list has left then.
        QList<std::tuple<int, int, int>> heard;
        const auto hear = [&heard](const VIC2_BASE *a, int l, int row) {
            heard.append({l, row, int(a->lists[l].rows.size())});
        };
        const QMetaObject::Connection listening
            = connect(&archive_events(), &ArchiveEvents::row_deleted, this, hear);
        QCOMPARE(editor()->file_list_tab()->DetachMarkedFiles(delete_files), int(connected.size()));
        disconnect(listening);

        QCOMPARE(int(heard.size()), int(connected.size()));
        for (const auto &[l, row, left] : heard)
            QCOMPARE(left, int(current_archive().lists[l].rows.size()));
        for (const int l : {photo_list, video_list, text_list, person_list, event_list}) {
            QCOMPARE(row_count(l), one_by_one.lists[l].row_count());
            for (int row = 0; row < row_count(l); ++row) {
                const VIC2_ELEMENT &made = current_archive().lists[l].rows[row];
                const VIC2_ELEMENT &expected = one_by_one.lists[l].rows[row];
                QCOMPARE(made.title, expected.title);
                QCOMPARE(made.main_photo, expected.main_photo);
                QVERIFY(made.references == expected.references);
            }
        }
        QCOMPARE(current_archive().lists[person_list].rows[person].main_photo,
                 one_by_one.lists[person_list].rows[person].main_photo);
        // The files that stay show as free files.
        const int left = delete_files ? 1 : int(connected.size()) + 1;
        QCOMPARE(list()->count(), left);
        QCOMPARE(list()->free_entry_count(), left);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(QFileInfo::exists(folder + QStringLiteral("p%1.jpg").arg(i)), !delete_files);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("free.jpg")));
    }
};

QTEST_MAIN(TestMarkedFilesDetaching)
#include "tst_markedfilesdetaching.moc"
