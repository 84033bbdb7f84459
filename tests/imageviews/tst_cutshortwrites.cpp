#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include "exifpictures.h"
#include "filesizelimit.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/exif/exifwrite.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/smallphotos/smallphotofiles.h"

// Every writer of a user's picture writes a new file beside the old one and puts it in its place
// only once it is whole: a write cut short, by the program killed in the middle or by a full disk,
// leaves the old picture as it was, and a failed write says it failed.

namespace {

enum class PictureWriter { coded, jpeg, small_photo, picture_png, picture_jpeg, exif_rewrite };

// Qt keeps up to 16 KB of a write in its own buffer: a small picture reaches the disk only when
// the file is closed.
constexpr int small_side = 40;
constexpr rlim_t small_limit = 1024;
constexpr int large_side = 320;
constexpr rlim_t large_limit = 64 * 1024;

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Noise: no encoder makes it much smaller than its pixels.
QImage noise_picture(int side, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(side, side * 3 / 4, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width() * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    return picture;
}

QString file_name_for(PictureWriter writer)
{
    switch (writer) {
    case PictureWriter::coded:
        return QStringLiteral("S004.EIM");
    case PictureWriter::small_photo:
        return QStringLiteral("S004.SPH");
    case PictureWriter::picture_png:
        return QStringLiteral("picture.png");
    default:
        return QStringLiteral("picture.jpg");
    }
}

// The writer's result: the picture written to path, or the file's EXIF data rewritten.
bool write_with(PictureWriter writer, const QImage &picture, const QString &path, const AccessKey &key)
{
    switch (writer) {
    case PictureWriter::coded:
        return write_coded_picture_file(picture, path, key, 5);
    case PictureWriter::jpeg:
        return write_jpeg_file(picture, path, 95);
    case PictureWriter::small_photo:
        return write_small_photo_picture(picture, path, false);
    case PictureWriter::picture_png:
    case PictureWriter::picture_jpeg:
        return bool(write_picture_file(picture, path, path));
    case PictureWriter::exif_rewrite: {
        ImageParams params;
        params.EXIF_HasEXIFData = true;
        params.EXIF_Model = QStringLiteral("Другая камера");
        return write_image_params_into_jpeg(path, params);
    }
    }
    return false;
}

} // namespace

class TestCutShortWrites : public QObject
{
    Q_OBJECT

    AccessKey key;

private slots:
    void initTestCase() { key = AccessKey::derive(QStringLiteral("1234"), QByteArray(AccessKey::salt_bytes, 's')); }

    void cutShortWriteKeepsTheOldPicture_data()
    {
        QTest::addColumn<PictureWriter>("writer");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("limit");
        QTest::addColumn<CutShort>("how");
        const QList<QPair<const char *, PictureWriter>> writers = {
            {"coded picture", PictureWriter::coded},
            {"JPEG", PictureWriter::jpeg},
            {"small photo", PictureWriter::small_photo},
            {"picture file PNG", PictureWriter::picture_png},
            {"picture file JPEG", PictureWriter::picture_jpeg},
            {"EXIF rewritten", PictureWriter::exif_rewrite},
        };
        for (const auto &[name, writer] : writers) {
            const QByteArray row(name);
            QTest::newRow(row + ", small, killed") << writer << small_side << int(small_limit) << CutShort::killed;
            QTest::newRow(row + ", small, disk full") << writer << small_side << int(small_limit) << CutShort::failed;
            QTest::newRow(row + ", large, killed") << writer << large_side << int(large_limit) << CutShort::killed;
            QTest::newRow(row + ", large, disk full") << writer << large_side << int(large_limit) << CutShort::failed;
        }
    }

    void cutShortWriteKeepsTheOldPicture()
    {
        QFETCH(PictureWriter, writer);
        QFETCH(int, side);
        QFETCH(int, limit);
        QFETCH(CutShort, how);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(file_name_for(writer));
        QVERIFY(write_with(writer == PictureWriter::exif_rewrite ? PictureWriter::jpeg : writer,
                           noise_picture(side, 1), path, key));
        if (writer == PictureWriter::exif_rewrite)
            QVERIFY(add_exif_fields(path, {{QStringLiteral("Exif.Image.Make"), QStringLiteral("Camera")},
                                           {QStringLiteral("Exif.Photo.DateTimeOriginal"),
                                            QStringLiteral("2024:05:01 10:20:30")}}));
        const QByteArray old = file_bytes(path);
        QVERIFY(old.size() > qsizetype(limit) * 2);
        const QStringList files_before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

        const QImage picture = noise_picture(side, 2);
        const int ended = run_with_file_size_limit(how, rlim_t(limit), [&] {
            return write_with(writer, picture, path, key) ? 1 : 0;
        });

        if (how == CutShort::killed) {
            QCOMPARE(ended, -SIGXFSZ);
        } else {
            QCOMPARE(ended, 0); // the write said it failed
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files_before);
        }
        QCOMPARE(file_bytes(path), old);
    }

    // A picture written where no file is: a write cut short leaves no file of the name.
    void cutShortNewPictureLeavesNoFile_data()
    {
        QTest::addColumn<CutShort>("how");
        QTest::newRow("killed") << CutShort::killed;
        QTest::newRow("disk full") << CutShort::failed;
    }

    void cutShortNewPictureLeavesNoFile()
    {
        QFETCH(CutShort, how);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("new.jpg"));
        const QImage picture = noise_picture(small_side, 3);
        const int ended = run_with_file_size_limit(how, small_limit, [&] {
            const FileWriteResult written = write_picture_file(picture, path);
            return written ? 1 : written.system_error == EFBIG ? 0 : 2;
        });
        QCOMPARE(ended, how == CutShort::killed ? -SIGXFSZ : 0);
        QVERIFY(!QFileInfo::exists(path));
        if (how == CutShort::failed)
            QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_MAIN(TestCutShortWrites)
#include "tst_cutshortwrites.moc"
