/*
 * Checks reading single frames from video files and showing them in an image view, alone or with a
 * slider as trackbar. The fixture first writes small clips and several files that are not videos
 * into a temporary directory, and the later tests only read them. Each clip frame is painted in
 * one known colour, so a test recognises a frame by sampling a single pixel. The same colour list
 * therefore supplies both the clip content and the expected results, with the frame number as
 * index.
 */
#include <QtTest>

#include <QSlider>
#include <QTemporaryDir>

#include "imageviews/imageview.h"
#include "imageviews/videoframes.h"
#include "imageviews/videoviews.h"
#include "testpictures.h"
#include "testvideos.h"

namespace {

// Position in this list is the frame number. Any two entries differ by at least 200 in some
// channel, so lossy coding cannot make one frame pass for another.
const QList<QColor> frame_colours = {
    Qt::red, Qt::green, Qt::blue, Qt::white, Qt::black, Qt::yellow, QColor(0, 200, 200), QColor(200, 0, 200)};

// Lossy codecs shift colours slightly, so each channel may be off by up to 16.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 16 && qAbs(a.green() - b.green()) <= 16
        && qAbs(a.blue() - b.blue()) <= 16;
}

} // namespace

class TestVideoFrames : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // QtTest runs this before the other slots and skips them if it fails, so they can rely on the
    // files being there.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(write_test_video(dir.filePath(QStringLiteral("clip.avi")), frame_colours, 64, 48, "mjpeg"));
        QVERIFY(write_test_video(dir.filePath(QStringLiteral("clip.mp4")), frame_colours, 64, 48, "mpeg4"));
        QVERIFY(write_test_video(dir.filePath(QStringLiteral("gop.avi")), frame_colours, 64, 48, "mpeg4"));
        QVERIFY(
            write_bytes(dir.filePath(QStringLiteral("notes.txt")), "Это не видео.\nThis is not a video.\n"));
        // The name promises a video but the content is one repeated byte, so the extension alone
        // must not be enough to open it.
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("noise.avi")), QByteArray(4000, '\x33')));
        QVERIFY(write_bytes(dir.filePath(QStringLiteral("empty.mpg")), QByteArray()));
        QVERIFY(write_qt_jpeg(pattern_picture(64, 48), dir.filePath(QStringLiteral("photo.jpg"))));
        QVERIFY(write_png(pattern_picture(64, 48), dir.filePath(QStringLiteral("photo.png"))));
    }

    // Frames are read in any order: forwards, backwards, and across key frames.
    void frames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mjpeg in avi") << QStringLiteral("clip.avi");
        QTest::newRow("mpeg-4 in mp4") << QStringLiteral("clip.mp4");
        QTest::newRow("mpeg-4 in avi") << QStringLiteral("gop.avi");
    }
    void frames()
    {
        QFETCH(QString, name);
        std::unique_ptr<VideoFile> video = VideoFile::open(dir.filePath(name));
        QVERIFY(video);
        QCOMPARE(video->frame_count(), int(frame_colours.size()));
        // Covers steps forward, skips, steps back, an immediate repeat of 3 and a return to the
        // start.
        for (int index : {0, 1, 2, 5, 4, 7, 3, 3, 6, 0}) {
            const QImage frame = video->frame(index);
            QVERIFY2(!frame.isNull(), qPrintable(QString::number(index)));
            QCOMPARE(frame.size(), QSize(64, 48));
            QVERIFY2(
                near(frame.pixelColor(32, 24), frame_colours[index]),
                qPrintable(QStringLiteral("frame %1: %2").arg(index).arg(frame.pixelColor(32, 24).name())));
        }
        // Eight frames have the indexes 0 to 7; both neighbours of that range give a null image.
        QVERIFY(video->frame(8).isNull());
        QVERIFY(video->frame(-1).isNull());
    }

    void notVideos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << QStringLiteral("notes.txt");
        QTest::newRow("noise named avi") << QStringLiteral("noise.avi");
        QTest::newRow("empty") << QStringLiteral("empty.mpg");
        QTest::newRow("jpeg photo") << QStringLiteral("photo.jpg");
        QTest::newRow("png picture") << QStringLiteral("photo.png");
        QTest::newRow("missing") << QStringLiteral("none.avi");
    }
    void notVideos()
    {
        QFETCH(QString, name);
        QVERIFY(!VideoFile::open(dir.filePath(name)));
        ImageView view;
        QSlider bar;
        QCOMPARE(load_video_frame_with_trackbar(&view, dir.filePath(name), 3, &bar), 0);
        // A new QSlider is enabled and reaches 99, so the 0 to 1 range and the disabled state must
        // come from the failed load.
        QCOMPARE(bar.maximum(), 1);
        QCOMPARE(bar.minimum(), 0);
        QVERIFY(!bar.isEnabled());
        QVERIFY(!view.media_file());
        QVERIFY(!load_video_frame_at(&view, 0));
    }

    void viewOperations()
    {
        ImageView view;
        QSlider bar;
        // The return value is the number of frames, not the position shown.
        QCOMPARE(load_video_frame_with_trackbar(&view, dir.filePath(QStringLiteral("clip.avi")), 2, &bar), 8);
        QVERIFY(bar.isEnabled());
        QCOMPARE(bar.minimum(), 0);
        QCOMPARE(bar.maximum(), 7); // the last position is the last frame
        QCOMPARE(bar.value(), 2);
        QVERIFY(near(view.image().pixelColor(10, 10), frame_colours[2]));

        bar.setValue(5);
        QVERIFY(show_video_frame_at_trackbar(&view, &bar));
        QVERIFY(near(view.image().pixelColor(10, 10), frame_colours[5]));
        bar.setValue(7);
        QVERIFY(show_video_frame_at_trackbar(&view, &bar));
        QVERIFY(near(view.image().pixelColor(10, 10), frame_colours[7]));

        // A request past the end fails but leaves the file open, as the next call shows.
        QVERIFY(!load_video_frame_at(&view, 8));
        QVERIFY(load_video_frame_at(&view, 1));
        QVERIFY(near(view.image().pixelColor(10, 10), frame_colours[1]));

        close_video_file(&view);
        QVERIFY(view.is_empty());
        QVERIFY(!view.media_file());
        QVERIFY(!load_video_frame_at(&view, 1));
    }

    void plainLoad()
    {
        ImageView view;
        QCOMPARE(load_video_frame(&view, dir.filePath(QStringLiteral("clip.mp4")), 4), 8);
        QVERIFY(near(view.image().pixelColor(1, 1), frame_colours[4]));
        // Failure is reported as 0 frames, for a missing file as for a null view.
        QCOMPARE(load_video_frame(&view, dir.filePath(QStringLiteral("none.mp4")), 0), 0);
        QCOMPARE(load_video_frame(nullptr, dir.filePath(QStringLiteral("clip.mp4")), 0), 0);
    }
};

QTEST_MAIN(TestVideoFrames)
#include "tst_videoframes.moc"
