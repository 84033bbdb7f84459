/*
 * Checks how a file is sorted by its extension. The extension tables are global and are filled
 * once before the first test, since the tests that follow read them. Paths go through
 * file_kind_of_path, which answers 1 for a photo, 2 for a video, 3 for a sound, 5 for a text, 4
 * for another file and -1 for one to skip; is_playable_video_file then tells which videos belong
 * to the external list. The checks of a bare extension compare exactly and expect upper case.
 */
#include <QtTest>

#include "storage/filekinds.h"
#include "storage/folderscan.h"

class TestFileKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        build_extension_tables();
        build_extension_tables(); // a second call changes nothing
    }

    void listSizes()
    {
        // Tables appended to by the second build would show here, as 82 photo extensions instead
        // of 41.
        QCOMPARE(photo_extensions.size(), 41);
        QCOMPARE(player_video_extensions, QStringLiteral("AVI MPG MP4 M4V 3GP MKV WEBM MTS").split(QLatin1Char(' ')));
        QCOMPARE(external_video_extensions.size(), 3);
        QCOMPARE(audio_extensions.size(), 4);
        QCOMPARE(text_extensions.size(), 5);
        QCOMPARE(skip_extensions.size(), 35);
        QVERIFY(!skip_extensions.contains(QString()));
        // Built from skip_extensions with an empty string put in front: 1 + 35 = 36. A name
        // without an extension therefore matches the scan list but not the plain skip list.
        build_scan_skip_extensions();
        QCOMPARE(scan_skip_extensions.size(), 36);
        QCOMPARE(scan_skip_extensions.first(), QString());
        QCOMPARE(scan_skip_extensions.mid(1), skip_extensions);
    }

    void kindOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("jpg") << QStringLiteral("/a/b/photo.jpg") << 1;
        QTest::newRow("JPEG") << QStringLiteral("/a/b/photo.JPEG") << 1;
        QTest::newRow("eim") << QStringLiteral("/a/secret.eim") << 1;
        QTest::newRow("Avi") << QStringLiteral("/v/film.Avi") << 2;
        QTest::newRow("wmv") << QStringLiteral("/v/film.wmv") << 2;
        QTest::newRow("mid") << QStringLiteral("/s/tune.mid") << 3;
        QTest::newRow("txt") << QStringLiteral("/d/notes.txt") << 5;
        QTest::newRow("pdf") << QStringLiteral("/d/Отчёт.pdf") << 5;
        QTest::newRow("exe") << QStringLiteral("/x/setup.exe") << -1;
        QTest::newRow("klv") << QStringLiteral("/x/Zelvo.klv") << -1;
        QTest::newRow("sph") << QStringLiteral("/x/1.sph") << -1;
        QTest::newRow("thm") << QStringLiteral("/x/IMG_1.THM") << -1;
        // Three spaces are an entry of the skip list, compared whole; two spaces match nothing and
        // fall to kind 4.
        QTest::newRow("three spaces") << QStringLiteral("/x/odd.   ") << -1;
        QTest::newRow("two spaces") << QStringLiteral("/x/odd.  ") << 4;
        QTest::newRow("7z") << QStringLiteral("/x/pack.7z") << 4;
        QTest::newRow("no extension") << QStringLiteral("/x/README") << 4;
        // The dot must be looked for after the last slash, or the folder's ".jpg" would make
        // README a photo.
        QTest::newRow("dot in folder only") << QStringLiteral("/x.jpg/README") << 4;
        QTest::newRow("trailing dot") << QStringLiteral("/x/name.") << 4;
        // Only the part after the last dot counts: "gz" gives 4, although "tar" as the last part
        // gives 1 in the next row.
        QTest::newRow("two dots") << QStringLiteral("/x/a.tar.gz") << 4;
        QTest::newRow("tar") << QStringLiteral("/x/a.tar") << 1;
    }

    void kindOfPath()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(file_kind_of_path(path), kind);
    }

    // Every container the video decoder plays is a video, in any case of its extension; the
    // built-in player is offered for it, as for AVI.
    void videoContainers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        // 1 stands for an extension of the external list, such as MOV. An AVI is a video of kind 2
        // and still gives 0, whatever the function's name suggests.
        QTest::addColumn<int>("external");
        QTest::newRow("avi") << QStringLiteral("/v/clip.avi") << 2 << 0;
        QTest::newRow("MPG") << QStringLiteral("/v/clip.MPG") << 2 << 0;
        QTest::newRow("phone MP4") << QStringLiteral("/DCIM/Camera/VID_20240512_101500.mp4") << 2 << 0;
        QTest::newRow("MP4 upper") << QStringLiteral("/v/CLIP.MP4") << 2 << 0;
        QTest::newRow("m4v") << QStringLiteral("/v/clip.m4v") << 2 << 0;
        QTest::newRow("3gp") << QStringLiteral("/v/clip.3gp") << 2 << 0;
        QTest::newRow("3GP upper") << QStringLiteral("/v/CLIP.3GP") << 2 << 0;
        QTest::newRow("mkv") << QStringLiteral("/v/clip.mkv") << 2 << 0;
        QTest::newRow("webm") << QStringLiteral("/v/clip.webm") << 2 << 0;
        QTest::newRow("camcorder MTS") << QStringLiteral("/AVCHD/BDMV/STREAM/00001.MTS") << 2 << 0;
        QTest::newRow("mov") << QStringLiteral("/v/clip.mov") << 2 << 1;
        QTest::newRow("mp3 stays a sound") << QStringLiteral("/s/tune.mp3") << 3 << 0;
        QTest::newRow("mp4 in a name only") << QStringLiteral("/v/clip.mp4.txt") << 5 << 0;
        QTest::newRow("mp4 folder") << QStringLiteral("/v.mp4/notes") << 4 << 0;
    }
    void videoContainers()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, external);
        QCOMPARE(file_kind_of_path(path), kind);
        QCOMPARE(is_playable_video_file(path), external);
    }

    void externalVideos_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("external");
        QTest::newRow("wmv") << QStringLiteral("/v/a.wmv") << 1;
        QTest::newRow("MOV") << QStringLiteral("/v/a.MOV") << 1;
        QTest::newRow("vob") << QStringLiteral("/v/a.vob") << 1;
        QTest::newRow("avi") << QStringLiteral("/v/a.avi") << 0;
        QTest::newRow("mpg") << QStringLiteral("/v/a.mpg") << 0;
        QTest::newRow("jpg") << QStringLiteral("/v/a.jpg") << 0;
    }

    void externalVideos()
    {
        QFETCH(QString, path);
        QFETCH(int, external);
        QCOMPARE(is_playable_video_file(path), external);
    }

    void exactUpperCaseComparison()
    {
        QCOMPARE(is_photo_extension(QStringLiteral("JPG")), 1);
        // These checks do not convert case, so a caller must pass upper case; file_kind_of_path
        // takes care of it, which is why "photo.jpg" is still kind 1.
        QCOMPARE(is_photo_extension(QStringLiteral("jpg")), 0);
        QCOMPARE(is_photo_extension(QStringLiteral(" JPG")), 0);
        QCOMPARE(is_skipped_extension(QStringLiteral("   ")), 1);
        QCOMPARE(is_skipped_extension(QString()), 0);
        QCOMPARE(is_audio_extension(QStringLiteral("WMA")), 1);
        QCOMPARE(is_text_extension(QStringLiteral("PND")), 1);
        QCOMPARE(is_player_video_extension(QStringLiteral("MPG")), 1);
        QCOMPARE(is_external_video_extension(QStringLiteral("MPG")), 0);
    }
};

// The macro makes a main() with a core application and no GUI. The moc output is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFileKinds)
#include "tst_filekinds.moc"
