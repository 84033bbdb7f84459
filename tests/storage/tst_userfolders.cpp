/*
 * Checks where new pictures go, where the standard pictures are found, and which rows count as
 * having something to play. Each test gets a fresh FixtureAlbum with the current archive's root
 * pointed at it. The functions under test take much of their input from shared variables, such as
 * user_photo_folder and the list editor's current list and row, so init and cleanup reset these
 * around each test.
 */
#include <QtTest>

#include "infofilefixture.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/rowmedia.h"
#include "storage/userfolders.h"

using namespace infofile_fixture;

// The folders new pictures go into and the standard pictures come from, and the rows that hold
// something to play.

namespace {

// Gives a reference, so rows added through it land in the shared current archive that the tested
// functions read.
VIC2_BASE &archive()
{
    return current_archive();
}

// Adds a row with a file path and returns its index from 0, which is one less than what add_row
// returns. No file is made at that path.
int add_file_row(int list, const QString &path)
{
    const int row = archive().add_row(list, QStringLiteral("file"), list, 1) - 1;
    set_file_path(archive(), list, row, path);
    return row;
}

} // namespace

// Owns the album through a plain pointer: init makes it and cleanup deletes it, which Qt calls
// even after a failed test.
class TestUserFolders : public QObject
{
    Q_OBJECT

    FixtureAlbum *album = nullptr;

private slots:
    void init()
    {
        // A new album for each row of a table too, so no folder made by one run is seen by the
        // next.
        album = new FixtureAlbum;
        clear_current_archive();
        archive().root_dir = album->album();
        user_photo_folder.clear();
        list_editor_current_list = -1;
        list_editor_current_row = -1;
    }
    void cleanup()
    {
        // The archive names folders of the album, so it is cleared before the album goes.
        clear_current_archive();
        user_photo_folder.clear();
        delete album;
        album = nullptr;
    }

    void the_user_photo_folder_is_made_in_the_album()
    {
        QVERIFY(ensure_user_photo_folder());
        QCOMPARE(user_photo_folder, album->album() + QStringLiteral("___/"));
        QVERIFY(QDir(user_photo_folder).exists());
        // Looked at on every call: made again when it went.
        QVERIFY(QDir(user_photo_folder).removeRecursively());
        QVERIFY(ensure_user_photo_folder());
        QVERIFY(QDir(album->album() + QStringLiteral("___")).exists());
        // No folder called My_photo may appear, neither in the library nor in the Album.
        QVERIFY(!QDir(album->library() + QStringLiteral("My_photo")).exists());
        QVERIFY(!QDir(album->album() + QStringLiteral("My_photo")).exists());
    }

    void the_standard_folder_beside_the_kept_one()
    {
        // The name an existing folder has in another case is the one used.
        QVERIFY(QDir().mkpath(album->library() + QStringLiteral("_std_")));
        standard_folder_text = album->library() + QStringLiteral("_STD_/");
        QCOMPARE(std_folder_path(), album->library() + QStringLiteral("_std_/"));
        // Kept for the run.
        standard_folder_text = QStringLiteral("/elsewhere/_STD_/");
        // The first answer stays although the text now names another place. Another test in this
        // program that called std_folder_path() earlier would therefore fix the answer and break
        // this one.
        QCOMPARE(std_folder_path(), album->library() + QStringLiteral("_std_/"));
        standard_folder_text.clear();
    }

    // In list 2 a row is a video whatever its file's ending, even .txt; in list 4 the ending
    // decides.
    void video_items_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("video");
        QTest::newRow("the video list") << 2 << QStringLiteral("v/a.txt") << true;
        QTest::newRow("a video among other files") << 4 << QStringLiteral("o/a.avi") << true;
        QTest::newRow("a document among other files") << 4 << QStringLiteral("o/a.doc") << false;
        QTest::newRow("a photo") << 1 << QStringLiteral("p/a.jpg") << false;
    }
    void video_items()
    {
        QFETCH(int, list);
        QFETCH(QString, file);
        QFETCH(bool, video);
        const int row = add_file_row(list, album->album() + file);
        QCOMPARE(is_video_item(list, row), video);
    }

    void rows_with_media()
    {
        const int photo = add_file_row(1, album->album() + QStringLiteral("p/a.jpg"));
        const int clip = add_file_row(2, album->album() + QStringLiteral("v/a.avi"));
        const int film = add_file_row(4, album->album() + QStringLiteral("o/film.avi"));
        const int paper = add_file_row(4, album->album() + QStringLiteral("o/paper.doc"));
        // Four rows, 0 to 3, so that each refers to just one of the files above and each answer
        // has a single cause.
        for (int i = 0; i < 4; ++i)
            archive().add_row(7, QStringLiteral("person"), 1, 1);
        archive().set_mutual_reference(7, 0, 1, photo, true);
        archive().set_mutual_reference(7, 1, 2, clip, true);
        archive().set_mutual_reference(7, 2, 4, film, true);
        archive().set_mutual_reference(7, 3, 4, paper, true);

        // current_row_has_media() takes no arguments and reads the editor's current list and row,
        // so these are set before each call.
        const auto has_media = [](int list, int row) {
            list_editor_current_list = list;
            list_editor_current_row = row;
            return current_row_has_media();
        };
        QVERIFY(has_media(7, 0));
        QVERIFY(has_media(7, 1));
        QVERIFY(has_media(7, 2));
        QVERIFY(!has_media(7, 3));
        QVERIFY(has_media(2, clip)); // a video row without references is a video itself
        // The same photo counts as media for row 0 of list 7, which refers to it, but not for its
        // own row.
        QVERIFY(!has_media(1, photo));
        QVERIFY(!has_media(0, 0));
        // Row -1 means no current row, as init sets it.
        QVERIFY(!has_media(7, -1));
    }
};

QTEST_GUILESS_MAIN(TestUserFolders)
#include "tst_userfolders.moc"
