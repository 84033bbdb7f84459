#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "connectingalbum.h"
#include "editing/connecting/batchconnection.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "testpictures.h"

namespace {

// What one file of a run left: its row, title and small photo (name and content), by file name.
struct ConnectedFile
{
    QString name;
    int list = 0;
    int row = -1;
    QString title;
    QString small_photo_name;
    QByteArray small_photo;

    bool operator==(const ConnectedFile &) const = default;
};

struct BatchRun
{
    QList<ConnectedFile> files;
    QStringList unreadable; // file names
    int photo_rows = 0;
    QStringList small_photo_files; // every file of the small-photo folder
};

QString name_of(const QString &path)
{
    return QFileInfo(path).fileName();
}

QByteArray file_content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The batch connect dialog's connector with its small photos made ahead on the pool of workers:
// the same rows, names and small photos as one file after the other, and a run stopped between
// two files leaves exactly the files connected so far, each with its small photo.
class TestBatchSmallPhotos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectingAlbum> f;

    // Pictures of several sizes and both orientations, a file that is no picture among them, a
    // sound and a picture named twice.
    QStringList make_folder() const
    {
        const QString camera = f->camera();
        QStringList paths;
        const QList<QSize> sizes = {{640, 480}, {300, 400}, {1200, 900}, {97, 61}, {500, 500}, {800, 200}};
        for (int i = 0; i < sizes.size(); ++i) {
            const QString path = camera + QStringLiteral("IMG_%1.JPG").arg(i + 1);
            if (!write_qt_jpeg(pattern_picture(sizes[i].width(), sizes[i].height()), path))
                return {};
            paths << path;
            if (i == 2)
                paths << ConnectingAlbum::make_file(camera + QStringLiteral("broken.jpg"));
            if (i == 3)
                paths << ConnectingAlbum::make_file(camera + QStringLiteral("NOTE.WAV")) << paths[1];
        }
        return paths;
    }

    // The folder connected through a FileBatchConnector as the dialog drives it (ahead: telling
    // it the files first), stopping after `stop_after` files (all when -1).
    BatchRun connect_folder(bool ahead, int stop_after)
    {
        f.reset(); // the Album of an earlier run goes before this one becomes the current one
        f = std::make_unique<ConnectingAlbum>(2);
        const QStringList paths = make_folder();
        BatchRun run;
        if (paths.isEmpty())
            return run;
        QString current_file;
        FileBatchConnector connector(current_file);
        connector.set_attach_small_photos(true);
        if (ahead)
            connector.begin_files(paths);
        const int count = stop_after < 0 ? int(paths.size()) : stop_after;
        for (int i = 0; i < count; ++i) {
            ConnectedFile file;
            file.name = name_of(paths[i]);
            connector.attach_source_file_for(paths[i], QString(), file.list, file.row);
            if (file.row >= 0)
                file.title = row_title(file.list, file.row);
            if (file.list == photo_list && file.row >= 0) {
                const QString small_photo = row_small_photo_path(photo_list, file.row);
                file.small_photo_name = name_of(small_photo);
                file.small_photo = file_content(small_photo);
            }
            run.files << file;
        }
        if (ahead)
            connector.end_files();
        for (const QString &path : connector.take_unreadable_files())
            run.unreadable << name_of(path);
        run.photo_rows = row_count(photo_list);
        if (run.photo_rows > 0) {
            const QFileInfo first(row_small_photo_path(photo_list, 0));
            run.small_photo_files = first.dir().entryList(QDir::Files, QDir::Name);
        }
        return run;
    }

private slots:
    void cleanup() { f.reset(); }

    void sameAsOneByOne_data()
    {
        QTest::addColumn<int>("stop_after");
        QTest::newRow("the whole folder") << -1;
        QTest::newRow("stopped after the first file") << 1;
        QTest::newRow("stopped before the unreadable file") << 3;
        QTest::newRow("stopped after the unreadable file") << 4;
        QTest::newRow("stopped after the sound") << 6;
    }
    void sameAsOneByOne()
    {
        QFETCH(int, stop_after);
        const BatchRun one_by_one = connect_folder(false, stop_after);
        const BatchRun ahead = connect_folder(true, stop_after);

        QVERIFY(!one_by_one.files.isEmpty());
        QCOMPARE(ahead.files.size(), one_by_one.files.size());
        for (qsizetype i = 0; i < one_by_one.files.size(); ++i) {
            const ConnectedFile &mine = ahead.files[i];
            const ConnectedFile &before = one_by_one.files[i];
            QCOMPARE(mine.name, before.name);
            QCOMPARE(mine.list, before.list);
            QCOMPARE(mine.row, before.row);
            QCOMPARE(mine.title, before.title);
            QCOMPARE(mine.small_photo_name, before.small_photo_name);
            QCOMPARE(mine.small_photo, before.small_photo);
            // Every photo row connected so far has its small photo, but the unreadable one.
            if (mine.list == photo_list && mine.name != QStringLiteral("broken.jpg"))
                QVERIFY(!mine.small_photo.isEmpty());
        }
        QCOMPARE(ahead.unreadable, one_by_one.unreadable);
        QCOMPARE(ahead.unreadable.contains(QStringLiteral("broken.jpg")), stop_after < 0 || stop_after > 3);
        QCOMPARE(ahead.photo_rows, one_by_one.photo_rows);
        // Nothing made ahead for a file the run did not reach was written.
        QCOMPARE(ahead.small_photo_files, one_by_one.small_photo_files);
    }
};

QTEST_MAIN(TestBatchSmallPhotos)
#include "tst_batchsmallphotos.moc"
