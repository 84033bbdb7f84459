#include <QtTest>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include "hostilepictures.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "storage/archivepaths.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

// Picture files whose headers claim far more than their bytes hold are refused on every road a
// picture takes, with the usual "Проблемы чтения файла"; a real 100-megapixel photo, progressive
// or not, still loads on all of them.
class TestHostilePictures : public QObject
{
    Q_OBJECT

    static QString reading_problem() { return QStringLiteral("Проблемы чтения файла"); }

private slots:
    void refusedOnEveryRoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const hostile_pictures::HostilePicture &picture : hostile_pictures::hostile_pictures())
            QTest::newRow(qPrintable(picture.name)) << picture.bytes;
    }

    void refusedOnEveryRoad()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        const QString path = row_file_path(1, row);
        QVERIFY(write_bytes(path, bytes));

        // The readers themselves.
        QCOMPARE(read_picture_file(path, 0).error, PictureError::unreadable);
        QCOMPARE(read_picture_file(path, 140).error, PictureError::unreadable);
        QCOMPARE(read_picture_data(bytes, 140).error, PictureError::unreadable);
        QCOMPARE(picture_error_text(PictureError::unreadable), reading_problem());

        // The full view: an empty view that says why.
        ImageView view;
        QVERIFY(!load_image_file_into_view(path, &view, false, fit_none));
        QVERIFY(view.is_empty());
        QCOMPARE(picture_error_text(view.load_error()), reading_problem());

        // The small photo: the maker tells the user and writes nothing.
        QVERIFY(!write_small_photo_from_view(1, row, nullptr));
        QCOMPARE(messages.texts(), QStringList{t_problemy_chteniya_fajla_2 + path});
        QVERIFY(!QFile::exists(row_small_photo_path(1, row)));

        // The thumbnail, in a view that keeps every picture and in one that keeps small files'
        // bytes: the slot stays empty.
        for (const bool bounded : {false, true}) {
            ThumbnailView strip;
            strip.set_bounded_hold(bounded);
            strip.append_image();
            set_thumbnail_from_file(0, &strip, path, false);
            QVERIFY(strip.is_empty_slot(0));
            QCOMPARE(strip.packed_byte_count(), qint64(0));
        }
        thumbnail_load_failed = false;
    }

    // Small coded files standing for hundreds of megabytes are refused with the usual message
    // before their pixels are read or converted, and their text chunk before it is read: by the
    // coded reader, by the full view of a coded row and by the question whether a file is coded.
    void codedFilesRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("most_bytes");
        const std::vector<hostile_pictures::HostilePicture> pictures = hostile_pictures::hostile_coded_pictures();
        QCOMPARE(pictures.size(), std::size_t(2));
        QTest::newRow(qPrintable(pictures[0].name)) << pictures[0].bytes << 64 * 1024;
        QTest::newRow(qPrintable(pictures[1].name)) << pictures[1].bytes << 200;
    }
    void codedFilesRefusedAtOnce()
    {
        // (Speed is the benchmark's: bench_hostilepictures reads them on the coded road.)
        QFETCH(QByteArray, bytes);
        QFETCH(int, most_bytes);
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(bytes.size() <= most_bytes, qPrintable(QString::number(bytes.size())));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("1.EIM"));
        QVERIFY(write_bytes(path, bytes));
        const AccessKey key = AccessKey::derive(QStringLiteral("abc"), QByteArray(AccessKey::salt_bytes, 's'));

        // Refused as unreadable, never taken for a picture the code does not open.
        QCOMPARE(read_coded_picture_file(path, key).error, PictureError::unreadable);
        QCOMPARE(read_image_by_kind(path, key, 0).error, PictureError::unreadable);
        ImageView view;
        QVERIFY(!load_image_file_into_view(path, &view, true, fit_none));
        QCOMPARE(picture_error_text(view.load_error()), reading_problem());
    }

    // A chunk whose length runs past the end of the file is found before any reader is asked;
    // a whole file, and one cut off after its last whole chunk, pass.
    void chunkLengthsAreCheckedAgainstTheFile()
    {
        const QByteArray claiming = hostile_pictures::hostile_coded_pictures()[1].bytes;
        QBuffer buffer;
        buffer.setData(claiming);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(!png_chunks_fit_device(&buffer));
        QVERIFY(!is_coded_png(claiming));
        QVERIFY(coded_picture_salt(claiming).isEmpty());

        QImage picture(8, 8, QImage::Format_RGB888);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&out, "png").write(picture));
        for (const QByteArray &bytes : {png, png.left(png.size() - 12)}) {
            QBuffer sound;
            sound.setData(bytes);
            QVERIFY(sound.open(QIODevice::ReadOnly));
            QVERIFY(sound.seek(3));
            QVERIFY(png_chunks_fit_device(&sound));
            QCOMPARE(sound.pos(), qint64(3));
        }
    }

    // The files are what they claim to be apart from their size: cut down to a size their data
    // holds, the JPEGs read.
    void hostileFilesAreOtherwiseSound()
    {
        for (const hostile_pictures::HostilePicture &picture : hostile_pictures::hostile_pictures()) {
            if (!is_jpeg_data(picture.bytes))
                continue;
            QByteArray sound = picture.bytes;
            // Every frame header is at the same place: the first SOF after the JFIF header.
            const qsizetype sof = std::max(sound.indexOf("\xFF\xC0"), sound.indexOf("\xFF\xC2"));
            QVERIFY(sof > 0);
            sound[sof + 5] = 0;
            sound[sof + 6] = 16;
            sound[sof + 7] = 0;
            sound[sof + 8] = 16;
            const PictureRead read = read_picture_data(sound, 0);
            if (picture.name.contains(QStringLiteral("scans")))
                QCOMPARE(read.error, PictureError::unreadable); // refused for its scans alone
            else
                QVERIFY2(read.ok(), qPrintable(picture.name));
        }
    }

    void largePhotoLoads_data()
    {
        QTest::addColumn<bool>("progressive");
        QTest::newRow("progressive 12000x8400") << true;
        QTest::newRow("baseline 12000x8400") << false;
    }

    void largePhotoLoads()
    {
        QFETCH(bool, progressive);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("large.jpg"), pattern_picture(90, 60));
        const QString path = row_file_path(1, row);
        QVERIFY(hostile_pictures::write_large_jpeg(path, 12000, 8400, progressive));

        // The full view reads it at full size.
        const PictureRead full = read_image_file(path, false, AccessKey(), 0);
        QVERIFY(full.ok());
        QCOMPARE(full.image.size(), QSize(12000, 8400));

        // The small photo is made from it.
        QVERIFY(write_small_photo_from_view(1, row, nullptr));
        QVERIFY(messages.texts().isEmpty());
        const PictureRead small = read_jpeg_file(row_small_photo_path(1, row), 0);
        QVERIFY(small.ok());
        QCOMPARE(small.image.size(), QSize(140, 98));

        // The thumbnail.
        ThumbnailView strip;
        strip.set_bounded_hold(true);
        strip.append_image();
        set_thumbnail_from_file(0, &strip, path, false);
        QCOMPARE(strip.image(0).size(), QSize(140, 98));
    }
};

QTEST_MAIN(TestHostilePictures)
#include "tst_hostilepictures.moc"
