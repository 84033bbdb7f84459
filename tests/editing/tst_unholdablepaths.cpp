#include <QtTest>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>

#include "connectingalbum.h"
#include "editing/connecting/batchconnection.h"
#include "editing/connecting/fileregistration.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "storage/userfolders.h"

namespace {

const QString refusal = QStringLiteral("Недопустимые символы: таких букв нет в кодировке Windows-1251");
const QString unencodable_save
    = QStringLiteral("В текстах Альбома есть буквы, которых нет в кодировке Windows-1251.");

// A folder whose name is no valid text ("odd" and the byte FF), made and removed by its bytes;
// the program lists it, and paths in it, with a replacement character for the byte.
class FolderNotText
{
public:
    explicit FolderNotText(const QString &parent)
        : raw(QFile::encodeName(parent) + QByteArray("odd\xff"))
        , shown(QFile::decodeName(raw) + QLatin1Char('/'))
    {
        made = ::mkdir(raw.constData(), 0755) == 0;
    }
    ~FolderNotText()
    {
        for (const QByteArray &name : std::as_const(files))
            std::remove((raw + '/' + name).constData());
        ::rmdir(raw.constData());
    }
    // A file made at `from` is moved in under its name: its path as the program lists it.
    QString take(const QString &from)
    {
        const QByteArray name = QFile::encodeName(QFileInfo(from).fileName());
        if (std::rename(QFile::encodeName(from).constData(), (raw + '/' + name).constData()) != 0)
            return QString();
        files.append(name);
        return shown + QFileInfo(from).fileName();
    }

    bool made = false;
    const QByteArray raw;
    const QString shown;

private:
    QList<QByteArray> files;
};

} // namespace

// Every way a file becomes a row without the connection editor refuses a file whose path the
// information file cannot hold (a folder whose name is no text, a letter outside its code page),
// with the connection editor's message, and connects the others: no row is made that would stop
// every later save of the Album. A save such a row stops names it.
class TestUnholdablePaths : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectingAlbum> f;

    static int file_rows()
    {
        int rows = 0;
        for (int list = first_file_list; list <= last_file_list; ++list)
            rows += row_count(list);
        return rows;
    }
    static bool connected(const QString &path, int kind)
    {
        int list = 0;
        int row = -1;
        return find_attached_file(path, kind, list, row, false) != 0;
    }
    int refusals() const
    {
        int n = 0;
        for (const QString &text : f->texts())
            n += text.startsWith(refusal) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        f = std::make_unique<ConnectingAlbum>();
        QVERIFY(f->album.is_valid());
    }
    void cleanup() { f.reset(); }

    // The checks themselves: the path as a row stores it, relative to the Album, decides.
    void holdablePaths_data()
    {
        QTest::addColumn<QString>("path"); // below the Album folder, or from the root with "/"
        QTest::addColumn<bool>("holdable");
        QTest::newRow("plain") << "camera/IMG_0001.JPG" << true;
        QTest::newRow("Cyrillic") << "Поход/день 2/фото.jpg" << true;
        QTest::newRow("letter outside the code page") << "camera/Café.jpg" << false;
        QTest::newRow("Polish letters") << "camera/Łódź.jpg" << false;
        QTest::newRow("folder outside the code page") << "Café/IMG_0001.JPG" << false;
        QTest::newRow("name that is no text")
            << QStringLiteral("camera/odd") + QChar(0xFFFD) + ".jpg" << false;
        QTest::newRow("outside the Album, stored whole") << "/Łódź/IMG_0001.JPG" << false;
    }
    void holdablePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, holdable);
        const QString full = path.startsWith(QLatin1Char('/')) ? path : f->album.album() + path;
        QCOMPARE(archive_can_hold_path(current_archive(), full), holdable);
        QCOMPARE(path_holdable_or_told(full), holdable);
        QCOMPARE(f->texts(), holdable ? QStringList() : QStringList{refusal + QStringLiteral("\n\n") + full});
    }

    // Each way a file becomes a row here, for a file in a folder whose name is no text and for
    // one named "Café": no row is made for it, the message is given once, the file beside it is
    // connected, and the Album is written.
    void unholdableFileGetsNoRow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("folder_not_text"); // else the name "Café"
        for (const char *way : {"photo", "video with its preview", "batch connector"}) {
            QTest::addRow("%s, folder that is no text", way) << way << true;
            QTest::addRow("%s, Café", way) << way << false;
        }
        // The preview's photo goes to the user photo folder, and the sound's name comes from the
        // camera, in the photo's own folder: only a letter outside the code page can reach them.
        QTest::newRow("preview into a folder named Café") << "preview folder" << false;
        QTest::newRow("sound the camera named Café") << "sound" << false;
    }
    void unholdableFileGetsNoRow()
    {
        QFETCH(QString, way);
        QFETCH(bool, folder_not_text);
        const bool video = way == QLatin1String("video with its preview");
        const QString extension = video ? QStringLiteral(".AVI") : QStringLiteral(".jpg");
        FolderNotText odd(f->camera());
        QVERIFY(odd.made);

        // The file the information file cannot hold, and a good one beside it.
        QString bad = f->camera() + QStringLiteral("Café") + extension;
        QString good = f->camera() + QStringLiteral("good") + extension;
        const auto make = [video](const QString &path) {
            if (video)
                return !ConnectingAlbum::make_file(path).isEmpty()
                    && ConnectingAlbum::make_photo(QFileInfo(path).path() + '/'
                                                   + QFileInfo(path).completeBaseName()
                                                   + QStringLiteral(".THM"));
            return ConnectingAlbum::make_photo(path);
        };
        QVERIFY(make(bad));
        QVERIFY(make(good));
        if (folder_not_text) {
            const QString plain = f->camera() + QStringLiteral("in") + extension;
            QVERIFY(QFile::rename(bad, plain));
            bad = odd.take(plain);
            if (video) {
                QVERIFY(QFile::rename(f->camera() + QStringLiteral("Café.THM"),
                                      f->camera() + QStringLiteral("in.THM")));
                QVERIFY(!odd.take(f->camera() + QStringLiteral("in.THM")).isEmpty());
            }
            QVERIFY(!bad.isEmpty());
        }
        const int rows_before = file_rows();
        int made = 0; // rows the way made for the good file, its companions included

        if (way == QLatin1String("photo") || video) {
            const int kind = video ? video_list : photo_list;
            QCOMPARE(connect_file(bad, kind, small_photo_none, LIST_BOX()), -1);
            QVERIFY(connect_file(good, kind, small_photo_none, LIST_BOX()) >= 0);
            made = video ? 2 : 1;
        } else if (way == QLatin1String("batch connector")) {
            // The dialog tells what it refused once, at its run's end: the connector keeps them.
            QString current_file;
            FileBatchConnector connector(current_file);
            connector.set_attach_small_photos(false);
            connector.begin_files({bad, good});
            int list = 0;
            int row = -1;
            QVERIFY(!connector.attach_source_file_for(bad, QString(), list, row));
            QVERIFY(connector.failure_told());
            QVERIFY(connector.attach_source_file_for(good, QString(), list, row));
            QVERIFY(!connector.failure_told());
            connector.end_files();
            QCOMPARE(refusals(), 0);
            QCOMPARE(connector.take_unholdable_files(), QStringList{bad});
            QVERIFY(connector.take_unholdable_files().isEmpty());
            tell_unholdable_files({bad}); // as the dialog does
            made = 1;
        } else if (way == QLatin1String("preview folder")) {
            const QString video_file
                = ConnectingAlbum::make_file(f->camera() + QStringLiteral("MVI_0001.AVI"));
            QVERIFY(ConnectingAlbum::make_photo(f->camera() + QStringLiteral("MVI_0001.THM")));
            QVERIFY(QDir().mkpath(f->album.album() + QStringLiteral("Café")));
            user_photo_folder = f->album.album() + QStringLiteral("Café/");
            bad = user_photo_folder + QStringLiteral("MVI_0001.JPG");
            good = video_file;
            const int row = connect_file(video_file, video_list, small_photo_none, LIST_BOX());
            QVERIFY(row >= 0);
            QVERIFY(row_main_photo(video_list, row) < 0);
            QVERIFY(!QFileInfo::exists(bad)); // no copy is left for a row never made
            made = 1;
        } else if (way == QLatin1String("sound")) {
            QVERIFY(!ConnectingAlbum::make_file(f->camera() + QStringLiteral("Café.wav")).isEmpty());
            ExifFields fields = ConnectingAlbum::shot_at(QStringLiteral("2004:05:17 10:30:00"));
            fields.append({QStringLiteral("Exif.Photo.RelatedSoundFile"), QStringLiteral("Café.wav")});
            QVERIFY(ConnectingAlbum::make_photo(good, fields));
            bad = f->camera() + QStringLiteral("Café.wav");
            const int row = connect_file(good, photo_list, small_photo_none, LIST_BOX());
            QVERIFY(row >= 0);
            QCOMPARE(row_reference_count(photo_list, row, sound_list), 0);
            made = 1;
        }

        QCOMPARE(file_rows(), rows_before + made);
        QVERIFY(!connected(bad, -1));
        QVERIFY(connected(good, -1));
        QCOMPARE(refusals(), 1);
        QVERIFY2(f->texts().contains(refusal + QStringLiteral("\n\n") + bad),
                 qPrintable(f->texts().join('|')));
        QCOMPARE(save_current_archive(), 1);
    }

    // A row that holds such a text all the same (made before this program refused them) stops
    // the save, and the message names its list and its title.
    void saveStoppedNamesTheRow_data()
    {
        QTest::addColumn<bool>("folder_not_text");
        QTest::newRow("folder that is no text") << true;
        QTest::newRow("Café") << false;
    }
    void saveStoppedNamesTheRow()
    {
        QFETCH(bool, folder_not_text);
        FolderNotText odd(f->camera());
        QVERIFY(odd.made);
        QString path
            = f->camera() + (folder_not_text ? QStringLiteral("in.jpg") : QStringLiteral("Café.jpg"));
        QVERIFY(ConnectingAlbum::make_photo(path));
        if (folder_not_text)
            path = odd.take(path);
        QVERIFY(f->connect_photo(QStringLiteral("before.jpg")) >= 0);
        const int row = add_photo_row(path);
        QVERIFY(f->connect_photo(QStringLiteral("after.jpg")) >= 0);

        QCOMPARE(save_current_archive(), 0);
        const QString last = f->texts().last();
        QVERIFY2(last.contains(unencodable_save + QStringLiteral("\n")
                               + current_archive().lists[photo_list].name + QStringLiteral(": ")
                               + row_title(photo_list, row)),
                 qPrintable(last));
        QCOMPARE(row_title(photo_list, row), folder_not_text ? QStringLiteral("IN") : QStringLiteral("CAFé"));

        current_archive().remove_row(photo_list, row);
        QCOMPARE(save_current_archive(), 1);
    }
};

QTEST_MAIN(TestUnholdablePaths)
#include "tst_unholdablepaths.moc"
