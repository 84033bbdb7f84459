#include <QtTest>

#include <QDialog>
#include <QDir>
#include <QImageReader>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "albums/albumsmodule.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerform.h"
#include "app/program.h"
#include "app/programpictures.h"
#include "archive/archivefolders.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailview.h"
#include "model/albumrecords.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "programstate.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "startfixture.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every standard picture the program's windows ask for by name.
QStringList standard_picture_names()
{
    QStringList names{QStringLiteral("A.frv"), QStringLiteral("A1.frv"), QStringLiteral("A2.frv"),
                      QString(blank_picture_name)};
    for (const auto &name : list_placeholder_names)
        names.append(QString(name));
    for (const auto &name : file_kind_placeholder_names)
        names.append(QString(name));
    names.removeDuplicates();
    return names;
}

} // namespace

// A new Album gets the program's standard pictures in "___Lib/_STD_" when the program starts on
// it, and an Album that lost some gets them back when it is opened again: its album pages open
// in the viewer and its persons without a photo show their placeholder.
class TestNewAlbum : public QObject
{
    Q_OBJECT

    std::unique_ptr<Program> program;
    // The Album the cases start the program on, one after the other: the standard-picture folder
    // the windows compute is kept for the run, as in the program.
    QTemporaryDir album;

    static QString root_of(const QTemporaryDir &dir) { return QDir(dir.path()).canonicalPath() + QLatin1Char('/'); }
    static QString standard_of(const QTemporaryDir &dir) { return root_of(dir) + QStringLiteral("___Lib/_STD_/"); }

    // The program started on the folder as main() starts it, through the heartbeat's ticks; the
    // questions of a new Album (its title and kind) are each cancelled.
    void start_on(const QTemporaryDir &dir)
    {
        reset_program_state();
        program = build_program({QStringLiteral("kelvara"), root_of(dir)});
        record_messages();
        QTimer looker;
        looker.setInterval(0);
        QObject::connect(&looker, &QTimer::timeout, [] {
            if (auto *question = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                question->reject();
        });
        looker.start();
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        looker.stop();
    }

    void stop()
    {
        program.reset();
        reset_program_state();
    }

private slots:
    void cleanup() { stop(); }

    // The program finds the pictures the build drew, and each of them is a picture; the small
    // photos among them are JPEG, since a PNG small photo is taken for a coded one.
    void programBringsItsPictures_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : standard_picture_names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void programBringsItsPictures()
    {
        QFETCH(QString, name);
        const QString folder = program_pictures_folder();
        QVERIFY2(!folder.isEmpty(), "the program's standard pictures were not found");
        QImageReader reader(QDir(folder).filePath(name));
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
        if (name.endsWith(QStringLiteral(".sph"))) {
            QFile file(QDir(folder).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QImageReader::imageFormat(&file), QByteArray("jpeg"));
        }
        if (name.endsWith(QStringLiteral(".frv")))
            QVERIFY(picture.width() >= 1024);
    }

    void picturesFolderFromTheProgramsFolder_data()
    {
        QTest::addColumn<QString>("program"); // below a temporary folder
        QTest::addColumn<QString>("pictures"); // empty: none there
        QTest::addColumn<QString>("found");
        QTest::newRow("installed") << "usr/bin" << "usr/share/kelvara/standard" << "usr/share/kelvara/standard";
        QTest::newRow("built") << "build/src/app" << "build/share/kelvara/standard" << "build/share/kelvara/standard";
        QTest::newRow("a test of the build") << "build/tests/albums" << "build/share/kelvara/standard"
                                             << "build/share/kelvara/standard";
        QTest::newRow("none") << "usr/bin" << "" << "";
        QTest::newRow("too far above") << "a/b/c/bin" << "share/kelvara/standard" << "";
    }
    void picturesFolderFromTheProgramsFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, pictures);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const QDir base(QDir(dir.path()).canonicalPath());
        QVERIFY(base.mkpath(program));
        if (!pictures.isEmpty())
            QVERIFY(base.mkpath(pictures));
        QCOMPARE(program_pictures_folder_from(base.filePath(program)), found.isEmpty() ? QString() : base.filePath(found));
    }

    // A new Album: every picture the program brings is in its standard-picture folder, and a page
    // of its album opens in the album viewer over its background.
    void newAlbumGetsThePicturesAndItsPagesOpen()
    {
        start_on(album);
        QVERIFY(program->main->isVisible());
        const QDir brought(program_pictures_folder());
        const QStringList names = brought.entryList(QDir::Files);
        QVERIFY(names.size() >= standard_picture_names().size());
        for (const QString &name : names)
            QCOMPARE(bytes_of(standard_of(album) + name), bytes_of(brought.filePath(name)));

        ALBUM_3 made;
        made.title = QStringLiteral("Выпуск");
        made.append_page();
        made.pages[0].name = QStringLiteral("Первая страница");
        current_archive().albums.append(made);
        current_archive().rebuild_album_rows();
        shown_messages.clear();
        main_current_list = album_list;
        main_current_row = 0;
        program->main->SB_album_tmpClick();
        QVERIFY2(!shown_messages.contains(t_ne_mogu_zagruzit_fonovyj_risunok_alboma), qPrintable(shown_messages.join('|')));
        QVERIFY(!shown_messages.contains(t_otsutstvuyut_fonovye_risunki_albomov));
        TFormHistory3 *viewer = program->albums->viewer();
        QVERIFY(viewer && viewer->is_open());
        QVERIFY(!viewer->IEV_album->background().isNull());
        QCOMPARE(viewer->IEV_album->background().size(),
                 QImageReader(standard_of(album) + QStringLiteral("A.frv")).size());
        viewer->close_album_viewer();
    }

    // Pictures lost from an Album come back when it is opened; a picture the Album has of its own
    // stays.
    void lostPicturesComeBackOnOpening()
    {
        const QString standard = standard_of(album);
        QVERIFY(QFile::remove(standard + QStringLiteral("A.frv")));
        QVERIFY(QFile::remove(standard + QStringLiteral("000_PPL_B.sph")));
        QImage own(1200, 900, QImage::Format_RGB32);
        own.fill(QColor(30, 60, 90));
        QVERIFY(QFile::remove(standard + QStringLiteral("A1.frv")));
        QVERIFY(own.save(standard + QStringLiteral("A1.frv"), "PNG"));
        const QByteArray own_bytes = bytes_of(standard + QStringLiteral("A1.frv"));

        start_on(album);
        const QDir brought(program_pictures_folder());
        for (const QString &name : {QStringLiteral("A.frv"), QStringLiteral("000_PPL_B.sph")})
            QCOMPARE(bytes_of(standard + name), bytes_of(brought.filePath(name)));
        QCOMPARE(bytes_of(standard + QStringLiteral("A1.frv")), own_bytes);
    }

    // An Album whose persons have no photo, opened without its standard pictures: the persons'
    // thumbnails show the placeholder of a row without a photo, not empty space.
    void personWithoutPhotoShowsThePlaceholder()
    {
        QVERIFY(QDir(standard_of(album)).removeRecursively());
        {
            VIC2_BASE written;
            reset_to_folder(written, root_of(album));
            written.name = QStringLiteral("Выпуск 2008");
            written.add_row(title_list, written.name, 19, 1);
            written.add_row(person_list, QStringLiteral("Андреев Павел"), 1, 1);
            written.add_row(person_list, QStringLiteral("Белова Ирина"), 1, 1);
            QVERIFY(write_archive_file(written, root_of(album) + QStringLiteral("Zelvo.klv")));
        }
        start_on(album);
        QCOMPARE(program->start->start_archive.archive_loaded, 1);
        TFormMain_v3 *main = program->main.get();
        QTest::mouseClick(main->SB_list_A, Qt::LeftButton);
        LBIEMV *widget = main->list_widget;
        QCOMPARE(widget->count(), 2);
        QTest::mouseClick(widget->buttons[view_list_and_pictures - lbiemv_first_button], Qt::LeftButton);
        const auto loaded = [widget] { return int(std::count(widget->loaded.begin(), widget->loaded.end(), 1)); };
        for (int tick = 0; tick < 60 && loaded() < widget->count(); ++tick)
            heartbeat_tick();
        QCOMPARE(loaded(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString source = widget->thumbnail_view->image_source(i).path;
            QCOMPARE(QFileInfo(source).absolutePath() + QLatin1Char('/'), standard_of(album));
            QVERIFY(QFileInfo::exists(source));
            QVERIFY(!widget->thumbnail_view->image(i).isNull());
            QVERIFY(!widget->thumbnail_view->shows_placeholder(i));
        }
    }
};

QTEST_MAIN(TestNewAlbum)
#include "tst_newalbum.moc"
