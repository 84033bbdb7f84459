/*
 * Attaches a short generated video to an album and checks both answers to the question about a
 * main photo. With yes, the photo list must grow by one row, linked from the video row and holding
 * the right frame; with no, it must stay as it was. The program runs once for the whole class,
 * while the album and the recorder of messages are made anew for each table row.
 */
#include <QtTest>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/pictureloading.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "testvideos.h"

// Attaching a video in the connection editor and answering "Создать основное фото": the list
// editor's main-photo page, unseen, gives the new video row a main photo from its frame 5.
class TestAttachVideoMainPhoto : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        // The program outlives a single test, so options and attach state left by the previous one
        // are put back to their defaults.
        program.editor()->state.options = ConnectionOptions();
        program.editor()->state.attach = AttachState();
        access_code_entered = 1;
        program->main->show();
    }

    void cleanup()
    {
        // The editor is closed while the album it shows still exists; the album goes last.
        program.close_editor();
        messages.reset();
        album.reset();
    }

    void videoGetsItsMainPhoto_data()
    {
        QTest::addColumn<bool>("make");
        QTest::newRow("Создать основное фото") << true;
        QTest::newRow("Пропустить") << false;
    }
    void videoGetsItsMainPhoto()
    {
        QFETCH(bool, make);
        const QString path = album->album() + QStringLiteral("camera/clip.avi");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QList<QColor> greys;
        // Frame k is a flat grey of level 20 * k, so the level alone tells which frame a picture
        // came from.
        for (int k = 0; k < 10; ++k)
            greys << QColor(20 * k, 20 * k, 20 * k);
        QVERIFY(write_test_video(path, greys, 64, 48, "mjpeg"));
        connect_windows().open_connection_editor_at(0, 0, QString());
        const int photos = row_count(photo_list);
        // Answers are used up in the order of the questions, so the player's comes before the main
        // photo's.
        messages->answer(true); // the built-in player
        messages->answer(make); // the main photo
        int row = 0;
        int list = 0;
        QCOMPARE(program.editor()->attacher().AttachSourceFile(path, QString(), row, list), 1);
        QCOMPARE(list, video_list);
        if (!make) {
            QCOMPARE(row_count(photo_list), photos);
            // The link is read only if the row has one; a negative number also means no main
            // photo.
            QVERIFY(!row_has_main_photo(video_list, row) || row_main_photo(video_list, row) < 0);
            return;
        }
        QCOMPARE(row_count(photo_list), photos + 1);
        const int made = row_main_photo(video_list, row);
        // Rows count from 0, so a photo added at the end has the former row count as its number.
        QCOMPARE(made, photos);
        const QImage picture = read_image_file(row_file_path(photo_list, made), false, AccessKey()).image;
        QVERIFY(!picture.isNull());
        // Frame 5 has level 5 * 20 = 100. The 6 levels of play allow for lossy coding, yet stay
        // well away from frames 4 and 6 at 80 and 120.
        QVERIFY(qAbs(qGray(picture.pixel(32, 24)) - 100) <= 6);
        QCOMPARE(archive_row(photo_list, made)->illustration_only, 1);
        QVERIFY(!program->list_edit->list_editor->isVisible());
    }
};

QTEST_MAIN(TestAttachVideoMainPhoto)
#include "tst_attachvideomainphoto.moc"
