/*
 * Exercises DetachMarkedFiles of the connection editor's file list tab against an album on disk,
 * with its archive rows, its files and the editor's list checked together. Each test first puts
 * files and rows into the album, then drops the attached file index, opens the editor, points its
 * left tree at the folder and builds the list. It then sets the marks, queues the answers to the
 * questions the call will ask, and makes the call. The order matters: the list reflects what the
 * album held when it was built, and an answer must be waiting before its question comes. The
 * archive, the settings and the editor are shared by the whole program, so the tests compare row
 * counts with ones taken beforehand.
 */
#include <QtTest>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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

    // Qt Test runs this and cleanup() around each data row as well as each test, while the program
    // itself is started once. Rows and files made by one case are therefore not carried into the
    // next through the album.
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
        // The column name and type must match the QFETCH of the test: the value is looked up by
        // that text at run time, so the compiler does not notice a mismatch.
        QTest::addColumn<bool>("delete_files");
        QTest::newRow("Отключить от Альбома") << false;
        QTest::newRow("Удалить файлы") << true;
    }
    void theMarkedRowsGoInOnePass()
    {
        QFETCH(bool, delete_files);
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        // QVERIFY and QCOMPARE return from the function when they fail. The guard puts the
        // program-wide setting back on that way out too, so a failure here does not change how
        // later tests delete files.
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        // Photos, a video and a text of one folder; a person shown by one photo, an event
        // referencing three of them; a free photo beside them.
        const QString folder = album->album() + QStringLiteral("2021/");
        // Each pair is a list and a row in it. The positions are used below: 0 to 4 are the photos
        // p0 to p4, 5 is the video and 6 is the text.
        QList<std::pair<int, int>> connected;
        for (int i = 0; i < 5; ++i)
            connected.append({photo_list, album->add_file_row(photo_list, QStringLiteral("p%1").arg(i),
                                                              QStringLiteral("2021/p%1.jpg").arg(i))});
        connected.append({video_list, album->add_file_row(video_list, QStringLiteral("v"),
                                                          QStringLiteral("2021/v.avi"))});
        connected.append({text_list, album->add_file_row(text_list, QStringLiteral("t"),
                                                         QStringLiteral("2021/t.txt"))});
        // The person's main photo is p2, one of the rows to be deleted, so its main_photo has to
        // change with the archive.
        const int person = album->add_person(QStringLiteral("person"), connected[2].second);
        VIC2_BASE &archive = current_archive();
        archive.add_row(event_list, QStringLiteral("event"), event_list, 1);
        for (const int photo : {0, 3, 4})
            archive.set_mutual_reference(event_list, 0, photo_list, connected[photo].second, true);
        archive.set_mutual_reference(event_list, 0, video_list, connected[5].second, true);
        // Done after the references are in, so that the choice is made for an event that already
        // has its photos p0, p3 and p4. All three are deleted later, which puts the event's main
        // photo to the test as well.
        archive.choose_main_photo(event_list, 0);
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("free.jpg"));
        // Dropped once the rows and files are in place and before the list is built, so that the
        // list does not rest on an index made before them.
        drop_attached_file_index();

        // What one by one leaves, the highest row first.
        VIC2_BASE one_by_one = archive;
        // The pairs are turned round to row first, so that the sort goes by row number. Within one
        // list the highest row is then deleted first, and the rows still waiting keep their
        // numbers: deleting row 3 leaves row 2 where it was, while deleting 2 first would turn 3
        // into 2.
        std::vector<std::pair<int, int>> order;
        for (const auto &[l, row] : connected)
            order.emplace_back(row, l);
        std::sort(order.begin(), order.end(), std::greater<>());
        // These deletions work on the copy alone. The current archive still has its seven rows
        // when the editor opens, and the copy becomes the expected result.
        for (const auto &[row, l] : order)
            QVERIFY(delete_row(one_by_one, l, row) > 0);

        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        // Seven connected files and free.jpg make eight entries.
        QCOMPARE(list()->count(), int(connected.size()) + 1);
        // Clears the marks the built list may have, so that only the entries added below are
        // marked.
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
        // Notes the size of the list at the moment of the signal, not after the call, as that is
        // what tells one pass from many.
        const auto hear = [&heard](const VIC2_BASE *a, int l, int row) {
            heard.append({l, row, int(a->lists[l].rows.size())});
        };
        const QMetaObject::Connection listening
            = connect(&archive_events(), &ArchiveEvents::row_deleted, this, hear);
        QCOMPARE(editor()->file_list_tab()->DetachMarkedFiles(delete_files), int(connected.size()));
        disconnect(listening);

        QCOMPARE(int(heard.size()), int(connected.size()));
        // In one pass the rows are all out before the first signal, so each noted size equals the
        // final one. With a pass for every row, the first of the five photos would be heard while
        // four marked ones were still in the list, and its size would be four too large.
        for (const auto &[l, row, left] : heard)
            QCOMPARE(left, int(current_archive().lists[l].rows.size()));
        // The person and event lists lose no rows themselves. They are compared because they hold
        // main photos and references to the rows that went, and those numbers must be cleared or
        // moved down exactly as in the copy.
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
        // After disconnecting, all eight files are still on disk and all are free. After deleting,
        // only free.jpg is left, which was never marked. The total and the free count are
        // therefore the same number in both cases.
        QCOMPARE(list()->count(), left);
        QCOMPARE(list()->free_entry_count(), left);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(QFileInfo::exists(folder + QStringLiteral("p%1.jpg").arg(i)), !delete_files);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("free.jpg")));
    }

    // Every entry that stays keeps the row of its own file, in the list and in the collection
    // the filters choose from: the rows above the ones that went moved down. A free file marked
    // with them goes when the files are deleted and stays free otherwise.
    void theEntriesLeftKeepTheirRows_data()
    {
        QTest::addColumn<bool>("delete_files");
        QTest::newRow("Отключить от Альбома") << false;
        QTest::newRow("Удалить файлы") << true;
    }
    void theEntriesLeftKeepTheirRows()
    {
        QFETCH(bool, delete_files);
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        const QString folder = album->album() + QStringLiteral("2022/");
        for (int i = 0; i < 5; ++i)
            album->add_file_row(photo_list, QStringLiteral("q%1").arg(i),
                                QStringLiteral("2022/q%1.jpg").arg(i));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("loose.jpg"));
        drop_attached_file_index();
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        QCOMPARE(list()->count(), 6);
        list()->unmark_all();
        // The marks mix two connected files with a free one, and leave connected files between and
        // after them. If q0 to q4 hold rows r to r+4, then q1 and q2 move down by one and q4 by
        // two, from r+4 to r+2. A single shift for all entries would fail.
        const QStringList marked{folder + QStringLiteral("q0.jpg"), folder + QStringLiteral("q3.jpg"),
                                 folder + QStringLiteral("loose.jpg")};
        for (const QString &path : marked)
            list()->add_mark(list()->find_path(path, 0));
        const int photos = row_count(photo_list);
        messages->answer(true); // disconnect
        messages->answer(true); // and delete the files

        // The result counts the files acted on. The free file has nothing to disconnect, so it
        // counts only when files are deleted: three then, two otherwise.
        QCOMPARE(editor()->file_list_tab()->DetachMarkedFiles(delete_files), delete_files ? 3 : 2);

        QCOMPARE(row_count(photo_list), photos - 2);
        const QStringList stays{folder + QStringLiteral("q1.jpg"), folder + QStringLiteral("q2.jpg"),
                                folder + QStringLiteral("q4.jpg")};
        // Deleting leaves q1, q2 and q4. Disconnecting keeps all six entries, with q0 and q3 now
        // free beside loose.jpg.
        QCOMPARE(list()->count(), delete_files ? 3 : 6);
        for (int i = 0; i < list()->count(); ++i) {
            const QString path = list()->paths[std::size_t(i)];
            QVERIFY(QFileInfo::exists(path));
            // A list number of 0 marks a free entry, so only the three untouched photos may have
            // another value. For those, the path is read back from the archive through the entry's
            // row, which shows a row number left over from before the deletion.
            QCOMPARE(list()->lists[std::size_t(i)] != 0, stays.contains(path));
            if (list()->lists[std::size_t(i)] != 0)
                QCOMPARE(row_file_path(photo_list, list()->rows[std::size_t(i)]), path);
        }
        // The collection keeps its own paths, lists and rows apart from those of the shown list,
        // so it is checked in the same way. Stale rows here would come back into the list with the
        // next choice of filters.
        const SEF &collected = editor()->file_list_tab()->collection();
        QCOMPARE(collected.count, list()->count());
        QCOMPARE(collected.connected, 3);
        for (int i = 0; i < collected.count; ++i) {
            const QString &path = collected.paths[std::size_t(i)];
            QVERIFY(QFileInfo::exists(path));
            QCOMPARE(collected.lists[std::size_t(i)] != 0, stays.contains(path));
            if (collected.lists[std::size_t(i)] != 0)
                QCOMPARE(row_file_path(photo_list, collected.rows[std::size_t(i)]), path);
        }
    }

    // A folder can hold two names that differ only in case: «Удалить файлы» on one of them takes
    // its file, its row and its entry, and the other keeps its entry in the list and in the
    // collection the filters choose from.
    void theFileOfTheOtherCaseStays_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("connected"); // the file with a row; "" none
        // Both names take the part of the deleted file, so the result cannot depend on which of
        // the two comes first in the list. With three states of the rows this gives six cases.
        for (const QString &deleted : {QStringLiteral("a.jpg"), QStringLiteral("A.JPG")}) {
            const QString other
                = deleted == QLatin1String("a.jpg") ? QStringLiteral("A.JPG") : QStringLiteral("a.jpg");
            QTest::addRow("%s, both free", qPrintable(deleted)) << deleted << QString();
            QTest::addRow("%s with its row", qPrintable(deleted)) << deleted << deleted;
            QTest::addRow("%s beside the other's row", qPrintable(deleted)) << deleted << other;
        }
    }
    void theFileOfTheOtherCaseStays()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, connected);
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        const QString other
            = deleted == QLatin1String("a.jpg") ? QStringLiteral("A.JPG") : QStringLiteral("a.jpg");
        const QString folder = album->album() + QStringLiteral("2024/");
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("A.JPG")}) {
            // add_file_row also leaves a file on disk, so both names exist whichever branch each
            // one takes.
            if (name == connected)
                album->add_file_row(photo_list, QStringLiteral("row"), QStringLiteral("2024/") + name);
            else
                fixture::FixtureAlbum::make_file(folder + name);
        }
        drop_attached_file_index();
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        // Two entries need a file system that tells names apart by case. Where it does not, both
        // names lead to one file and the test stops here.
        QCOMPARE(list()->count(), 2);
        list()->unmark_all();
        const std::vector<QString> listed = list()->paths.made_paths();
        // QString's equality is case-sensitive, so this finds the one entry meant and not its
        // twin. Its distance from the beginning is the entry number to mark.
        const auto entry = std::find(listed.begin(), listed.end(), folder + deleted);
        QVERIFY(entry != listed.end());
        list()->add_mark(int(entry - listed.begin()));
        // The question about disconnecting concerns a file with a row, so its answer is queued
        // only when the marked file has one. It comes before the answer about deleting, in the
        // order of the questions.
        if (connected == deleted)
            messages->answer(true); // disconnect
        messages->answer(true); // and delete the file
        const int photos = row_count(photo_list);

        QCOMPARE(editor()->file_list_tab()->DetachMarkedFiles(true), 1);

        QVERIFY(!QFileInfo::exists(folder + deleted));
        QVERIFY(QFileInfo::exists(folder + other));
        // The count falls by one only when the deleted name had the row. If the other name has it,
        // losing a row would mean that the two were confused.
        QCOMPARE(row_count(photo_list), photos - (connected == deleted ? 1 : 0));
        const std::vector<QString> left{folder + other};
        QCOMPARE(list()->paths.made_paths(), left);
        // One entry is left, and it must be connected exactly when the row belonged to the other
        // name. A row kept by that name must still lead to its own file.
        QCOMPARE(list()->lists[0] != 0, connected == other);
        if (connected == other)
            QCOMPARE(row_file_path(photo_list, list()->rows[0]), folder + other);
        const SEF &collected = editor()->file_list_tab()->collection();
        QCOMPARE(collected.paths, left);
        QCOMPARE(collected.connected, connected == other ? 1 : 0);
    }

    // Deleting marked photos that maps show asks of each in the list's order, naming the first map
    // that shows it; «Нет» to one stops before anything changes.
    void thePicturesOfMapsAreAskedAbout()
    {
        const QString folder = album->album() + QStringLiteral("2023/");
        std::vector<int> photos;
        for (int i = 0; i < 4; ++i)
            photos.push_back(album->add_file_row(photo_list, QStringLiteral("m%1").arg(i),
                                                 QStringLiteral("2023/m%1.jpg").arg(i)));
        // The files of the maps lie outside the 2023 folder, so they add no entries to the list,
        // which holds the four photos alone.
        const int first_map = album->add_file_row(map_list, QStringLiteral("Школа"), QStringLiteral("a.txt"));
        const int second_map
            = album->add_file_row(map_list, QStringLiteral("Лагерь"), QStringLiteral("b.txt"));
        // m3 is shown by both maps and m1 only by the second, while m0 and m2 are shown by none.
        // This tells the order of the photos from the order of the maps: m1 is asked about first
        // although its map comes second.
        archive_row(map_list, first_map)->add_reference(photo_list, photos[3]);
        archive_row(map_list, second_map)->add_reference(photo_list, photos[3]);
        archive_row(map_list, second_map)->add_reference(photo_list, photos[1]);
        drop_attached_file_index();
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->state.options = ConnectionOptions();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        QCOMPARE(list()->count(), 4);
        list()->mark_all();
        const int rows_before = row_count(photo_list);
        // Only two answers are queued, as the refusal ends the call before it gets to the
        // questions about disconnecting and deleting.
        messages->answer(true); // m1 goes all the same
        messages->answer(false); // m3 stays

        QCOMPARE(editor()->file_list_tab()->DetachMarkedFiles(true), 0);

        const auto question = [](const QString &name, const QString &map) {
            return QStringLiteral("Файл\n") + name + QStringLiteral("\nявляется изображением для карты\n\n")
                + map + QStringLiteral("\n\nвсе равно удалять ?");
        };
        // m3 is asked about once, with the first map's name, though two maps show it. The photos
        // without a map raise no question.
        QCOMPARE(messages->texts(),
                 (QStringList{question(QStringLiteral("m1.jpg"), QStringLiteral("Лагерь")),
                              question(QStringLiteral("m3.jpg"), QStringLiteral("Школа"))}));
        // m1 was agreed to and still keeps its row and file, as do m0 and m2. The questions must
        // therefore all be settled before the first deletion; deleting each photo right after its
        // answer would fail here.
        QCOMPARE(row_count(photo_list), rows_before);
        for (int i = 0; i < 4; ++i)
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("m%1.jpg").arg(i)));
        QCOMPARE(list()->count(), 4);
    }
};

QTEST_MAIN(TestMarkedFilesDetaching)
#include "tst_markedfilesdetaching.moc"
