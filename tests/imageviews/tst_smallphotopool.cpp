/*
 * Compares small photos made by several worker threads with those made one by one. SmallPhotoPool
 * takes files and gives the finished pictures back in the order they were added; SmallPhotoRowRun
 * does the same for rows of an Album and also writes the files, the row's turn to be written
 * coming when it is taken. Both hold a limited number of pictures, so the loops here add until
 * full() and then take one, which is the pattern for callers. Files, messages and change counts
 * must come out the same for any number of workers.
 */
#include <QtTest>

#include <QDir>
#include <QThread>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/smallphotos/smallphotofiles.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotopool.h"
#include "imageviews/smallphotos/smallphotorowrun.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

namespace {

// A file that cannot be opened gives an empty array. For the damaged row of rowRunWritesAsTheMaker
// both sides are empty, and the compare then says that neither way wrote a file.
QByteArray pool_file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The small photo of a file as one thread makes it, for comparison.
QByteArray serial_small_photo(const QString &path, ResampleFilter filter)
{
    const PictureRead read = read_picture_file(path, small_photo_side);
    if (!read.ok())
        return {};
    // The content is not coded, so an empty key is enough here.
    return small_photo_file_content(small_photo_image(read.image, filter), false, AccessKey());
}

// 7 and 5 have no common divisor, so the sizes repeat only after 35 pictures: 0 gives 60x40 and 8
// gives 97x199. Different sizes, wide and tall, make a result given back in the wrong place show
// up.
QSize picture_size_of(int i)
{
    return QSize(60 + 37 * (i % 7), 40 + 53 * (i % 5));
}

} // namespace

class TestSmallPhotoPool : public QObject
{
    Q_OBJECT

private slots:
    void workers_data()
    {
        QTest::addColumn<int>("workers");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("4") << 4;
        // With 0 the pool chooses the number itself; the test can only ask that it is at least
        // one.
        QTest::newRow("every core") << 0;
    }

    // Each file's result comes back in the order the files were added, made exactly as one
    // thread makes it; a damaged file tells its error and makes nothing.
    void resultsInOrder()
    {
        QFETCH(int, workers);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QStringList paths;
        for (int i = 0; i < 20; ++i) {
            const QString path = dir.filePath(QStringLiteral("%1.jpg").arg(i));
            const QSize size = picture_size_of(i);
            QVERIFY(QImageWriter(path, "jpeg").write(pattern_picture(size.width(), size.height())));
            paths << path;
        }
        const QString damaged = dir.filePath(QStringLiteral("damaged.jpg"));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("damaged");
        }
        // Put in the middle, so that good pictures follow the damaged one: 7.jpg moves to place 8
        // and there are 21 paths. An error must neither stop the pool nor shift the later results.
        paths.insert(7, damaged);

        SmallPhotoPool pool(workers);
        QVERIFY(pool.workers() >= 1);
        QList<SmallPhotoWorked> made;
        // Each pass refills the pool and then takes one result, so there is always a picture in
        // work when take is called. The tag is the place in the list, which lets the order be
        // checked afterwards.
        for (int i = 0, next = 0; i < paths.size(); ++i) {
            while (next < paths.size() && !pool.full()) {
                pool.add(SmallPhotoWork{next, paths[next], ResampleFilter::lanczos3});
                ++next;
            }
            QVERIFY(pool.in_work() <= 2 * pool.workers());
            made << pool.take();
        }
        QVERIFY(pool.empty());
        QCOMPARE(made.size(), paths.size());
        for (int i = 0; i < made.size(); ++i) {
            QCOMPARE(made[i].tag, i);
            if (paths[i] == damaged) {
                QVERIFY(!made[i].read());
                QVERIFY(made[i].small.isNull());
                QVERIFY(made[i].content.isEmpty());
                continue;
            }
            QVERIFY(made[i].read());
            QCOMPARE(made[i].content, serial_small_photo(paths[i], ResampleFilter::lanczos3));
        }
    }
    void resultsInOrder_data() { workers_data(); }

    // Twice as many pictures as workers at most; a pool left with pictures in work ends quietly.
    void boundedByTheWorkers()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.jpg"));
        QVERIFY(QImageWriter(path, "jpeg").write(pattern_picture(400, 300)));
        // Three workers give room for six pictures. One is taken and five are still in the pool
        // when it is destroyed at the end of the test, which must neither hang nor crash.
        SmallPhotoPool pool(3);
        QCOMPARE(pool.workers(), 3);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(!pool.full());
            pool.add(SmallPhotoWork{i, path, ResampleFilter::bicubic});
        }
        QVERIFY(pool.full());
        QCOMPARE(pool.take().tag, 0);
        QVERIFY(!pool.full());
    }

    // The rows of a run get the very small photos the maker writes one by one, under their own
    // names, in the order of the rows, counted the same: coded rows and damaged files too.
    void rowRunWritesAsTheMaker_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("report_unreadable");
        QTest::newRow("1 quiet") << 1 << false;
        QTest::newRow("3 quiet") << 3 << false;
        QTest::newRow("every core telling") << 0 << true;
    }
    void rowRunWritesAsTheMaker()
    {
        QFETCH(int, workers);
        QFETCH(bool, report_unreadable);
        // The filter choice belongs to the whole program, so it is put back to its default before
        // any small photo is made.
        small_photo_filter_choice = SmallPhotoFilterChoice{};
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        QList<int> rows;
        for (int i = 0; i < 12; ++i) {
            const QSize size = picture_size_of(i);
            rows << album.add_photo(QStringLiteral("p%1.%2").arg(i).arg(i == 5 ? QStringLiteral("EIM")
                                                                               : QStringLiteral("jpg")),
                                    pattern_picture(size.width(), size.height()), i == 5);
        }
        // Overwritten after the row was added: the row is valid and its file exists, but it holds
        // no picture.
        QVERIFY(write_bytes(row_file_path(1, rows[8]), "damaged"));

        // One by one first, for the files and the counts to compare with.
        VIC2_BASE &archive = current_archive();
        QList<QByteArray> expected;
        QList<SmallPhotoMade> expected_made;
        for (int row : rows) {
            expected_made << write_small_photo_of_row(row, report_unreadable);
            expected << pool_file_bytes(row_small_photo_path(1, row));
            // Removed so that the run starts from the same state as the first pass. Beside an
            // existing file the maker would take a new name, and the bytes read later could also
            // be the old ones.
            QFile::remove(row_small_photo_path(1, row));
        }
        const QStringList expected_messages = messages.texts();
        const int expected_changes = archive.change_count;
        const int expected_small_changes = archive.small_photo_change_count;
        QCOMPARE(expected_made[8], SmallPhotoMade::unreadable);
        QCOMPARE(expected_made[5], SmallPhotoMade::written);
        QCOMPARE(expected_messages.isEmpty(), !report_unreadable);

        // The recorder keeps the messages of the first pass, so only those after this point belong
        // to the run.
        const int messages_before = int(messages.texts().size());
        // The expected counts above were read without a reset, so they hold only if a new album
        // starts both counters at 0; the run is put on the same footing here.
        archive.change_count = archive.small_photo_change_count = 0;
        written_small_photos.clear();
        SmallPhotoRowRun run(report_unreadable, workers);
        QList<SmallPhotoRowMade> made;
        for (int i = 0, next = 0; i < rows.size(); ++i) {
            while (next < rows.size() && !run.full())
                run.add(rows[next++]);
            made << run.take();
        }
        QVERIFY(run.empty());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(made[i].row, rows[i]);
            QCOMPARE(made[i].made, expected_made[i]);
            const QByteArray bytes = pool_file_bytes(row_small_photo_path(1, rows[i]));
            if (i == 5) { // coded under a fresh nonce each time: the same pixels under the code
                QVERIFY(!bytes.isEmpty());
                QCOMPARE(decode_coded_picture(bytes, access_code_key()).image,
                         decode_coded_picture(expected[i], access_code_key()).image);
                continue;
            }
            QCOMPARE(bytes, expected[i]);
        }
        QCOMPARE(messages.texts().mid(messages_before), expected_messages);
        QCOMPARE(archive.change_count, expected_changes);
        QCOMPARE(archive.small_photo_change_count, expected_small_changes);
        // Eleven of the twelve rows are listed, since the damaged one wrote nothing.
        QCOMPARE(written_small_photos.size(), rows.size() - 1);
    }

    // A loop that stops after a row leaves the later rows as they were, though their pictures
    // may be made already.
    void rowsNotTakenStayUnwritten()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QList<int> rows;
        for (int i = 0; i < 6; ++i)
            rows << album.add_photo(QStringLiteral("p%1.jpg").arg(i), pattern_picture(120, 90));
        VIC2_BASE &archive = current_archive();
        archive.change_count = archive.small_photo_change_count = 0;
        {
            // The block ends the run while four rows have not been taken, so its destructor has
            // finished before the files are looked at.
            SmallPhotoRowRun run(false, 2);
            for (int row : rows)
                run.add(row);
            QCOMPARE(run.take().made, SmallPhotoMade::written);
            SmallPhotoRowMade finished; // waited for, without a time
            // take_finished does not wait but answers false until the next row in order is ready,
            // so the test sleeps and asks again. It must give the second row even if a later one
            // is finished sooner.
            while (!run.take_finished(finished))
                QThread::msleep(5);
            QCOMPARE(finished.row, rows[1]);
        }
        QVERIFY(QFile::exists(row_small_photo_path(1, rows[0])));
        QVERIFY(QFile::exists(row_small_photo_path(1, rows[1])));
        for (int i = 2; i < rows.size(); ++i)
            QVERIFY(!QFile::exists(row_small_photo_path(1, rows[i])));
        // Two rows were written, and each written small photo counts two changes.
        QCOMPARE(archive.change_count, 4);
        QCOMPARE(written_small_photos.size(), 2);
    }
};

QTEST_MAIN(TestSmallPhotoPool)
#include "tst_smallphotopool.moc"
