/*
 * Tests the writing of pictures: choosing a format from an extension, the written bytes, the save
 * dialog, the rows of the archive that own the files, and the export of copies. Most tests that go
 * through the program's writers build a WriterAlbum, which sets up a fresh Album, a scripted user
 * interface and a view holding a picture, then call a writer and check the return value, the
 * caller's path, the messages and the bytes on disk. Real file dialogs are driven from inside
 * their modal run by save_dialog_during, while message and export answers are queued in the fake
 * interface beforehand. The permission flag, the writer's state and the current archive are shared
 * by the whole process, so each test has to set what it relies on.
 */
#include <QtTest>

#include <QFileDialog>
#include <QRandomGenerator>

#include <cerrno>

#include "exifpictures.h"
#include "fakeuserinterface.h"
#include "filedialogcells.h"
#include "filesizelimit.h"
#include "imagealbum.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/picturewriters/itemexport.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/picturewriters/rowimagesaving.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "storage/archivepaths.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

namespace {

// Gives empty bytes both for a missing file and for an empty one, so a before and after comparison
// proves something only when the test has made sure that the file was there first.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a file's first bytes say it is, whatever its name.
QString content_kind(const QString &path)
{
    // Sixteen bytes are enough, as the furthest test below looks at bytes 4 to 7. A shorter file
    // gives a shorter head, and a missing one an empty head that falls through to the question
    // mark.
    const QByteArray head = file_bytes(path).left(16);
    if (head.startsWith("II*") || head.startsWith("MM\0*"))
        return QStringLiteral("tiff");
    if (head.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (head.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    // The four bytes are the PCX header's maker, version, run-length coding and 8 bits per plane,
    // so a PCX of another depth would not be recognised here.
    if (head.startsWith("\x0A\x05\x01\x08"))
        return QStringLiteral("pcx");
    if (head.startsWith("BM"))
        return QStringLiteral("bmp");
    // The length is passed because the signature contains zero bytes; built from the bare literal,
    // the array would end at the first of them and match everything.
    if (head.startsWith(QByteArray("\0\0\1\0", 4)))
        return QStringLiteral("ico");
    if (head.startsWith("\x89PNG"))
        return QStringLiteral("png");
    // TGA has no signature at its start, so only the image type in the third byte is tested, where
    // 2 means uncompressed true colour. The size is checked first because a head shorter than
    // three bytes has no such index. An ICO has 1 in this place and a JP2 has 0, so neither is
    // taken for a TGA.
    if (head.size() >= 3 && head[2] == 2)
        return QStringLiteral("tga");
    // Both the binary and the text variant of each family member count: P4 and P1 are bitmaps, P5
    // and P2 grey maps, P6 and P3 colour maps.
    if (head.startsWith("P4") || head.startsWith("P1"))
        return QStringLiteral("pbm");
    if (head.startsWith("P5") || head.startsWith("P2"))
        return QStringLiteral("pgm");
    if (head.startsWith("P6") || head.startsWith("P3"))
        return QStringLiteral("ppm");
    // A JP2 file opens with a box whose first four bytes are its length, so the name is looked for
    // from the fifth byte on.
    if (head.mid(4, 4) == "jP  ")
        return QStringLiteral("jp2");
    if (head.startsWith("\xFF\x4F\xFF\x51"))
        return QStringLiteral("j2k");
    // No data row expects this value, so a file of unknown content fails the comparison instead of
    // passing by chance.
    return QStringLiteral("?");
}

// What a failed write tells: the file and the system's reason.
QString write_problem_text(const QString &path, int system_error)
{
    // The reason comes from the system's own text for the error number, so the expected message
    // follows the platform's wording and language instead of a fixed string.
    return QStringLiteral("Проблемы с записью файла\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n\nПричина: ")
        + qt_error_string(system_error);
}

// Noise, which no encoder makes much smaller than its pixels.
QImage noisy_picture(int width, int height)
{
    // The fixed seed gives the same noise in every run, so the size of the encoded file does not
    // vary between runs.
    QRandomGenerator random(7);
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        // Each line is fetched by itself because QImage pads its lines to four bytes; running on
        // from one line to the next would go astray for widths whose three bytes per pixel are not
        // a multiple of four.
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            line[x] = uchar(random.bounded(256));
    }
    return picture;
}

// The image tests' Album with the run's access code; pictures may be written.
struct WriterAlbum
{
    // Members are built in this order and destroyed in reverse, so the Album exists before the
    // interface and the view, and outlives both.
    fixture::FixtureAlbum album{fixture::image_album()};
    FakeUserInterface ui;
    ImageView view;
    WriterAlbum()
    {
        // Writing is allowed by default, so that a test which wants the refusal has to clear the
        // flag itself after building this object.
        editing_allowed = 1;
        ui.one_button_confirms = true;
        // The state is global and remembers the last chosen type, the last written file and the
        // last export folder. Without the reset a test would see what an earlier one left, and the
        // preselected type or the offered folder would depend on the order of the tests.
        image_writer_state() = ImageWriterState();
        // Several tests compare the written file with this size of 64 by 48, which differs from
        // the 30 by 20 and 60 by 40 pictures they put on disk first, so the size alone tells which
        // picture was written.
        view.set_image(pattern_picture(64, 48));
    }
    // QVERIFY and QCOMPARE leave the test function when they fail, so the permission is restored
    // here and not at the end of the test that cleared it.
    ~WriterAlbum() { editing_allowed = 1; }
    // The name is simply appended, which relies on the Album's path ending with a separator; names
    // with a folder, such as "photos/c.EIM", work as well.
    QString path(const QString &name) const { return album.album() + name; }
};

// Runs act while the next save dialog is driven by choose (which may accept or reject it); the
// dialog's name filters and its chosen filter are kept.
struct DialogSeen
{
    // Stays false when no dialog appeared during the action, which is how a test proves that the
    // user was not asked for a file.
    bool shown = false;
    QStringList filters;
    QString selected_filter;
    QString proposed;
};
// An empty choose cancels the dialog. The filter is a type number counted from 1, so 7 picks the
// entry at index 6, the PNG filter; 0 leaves the filter that the program preselected.
DialogSeen save_dialog_during(const std::function<void()> &act, const QString &choose, int filter = 0)
{
    DialogSeen seen;
    ModalDriver<QFileDialog> driver;
    // The captures by reference are sound because the dialog runs modally within act, while seen,
    // choose and filter are still alive. The driver has to be armed before act is called, since
    // act does not return until the dialog is closed.
    driver.when_shown([&](QFileDialog *dialog) {
        seen.shown = true;
        seen.filters = dialog->nameFilters();
        // Everything the program proposed is read before the driver changes the filter or the
        // file, otherwise the tests would see their own choice.
        seen.selected_filter = dialog->selectedNameFilter();
        const QStringList files = dialog->selectedFiles();
        seen.proposed = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
        if (choose.isEmpty()) {
            dialog->reject();
            return;
        }
        if (filter > 0)
            dialog->selectNameFilter(dialog->nameFilters().value(filter - 1));
        dialog->selectFile(choose);
        // QFileDialog declares accept as protected while QDialog has it public, so the cast makes
        // the call possible; as the function is virtual, the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    act();
    return seen;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// only fills the table for the slot of the same name without the ending, which then runs once for
// each row, with a new WriterAlbum where it uses one.
class TestImageWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir dialog_settings;

private slots:
    // Runs once before the first test. The folder is a member and not a local, because it has to
    // exist for as long as dialogs may store their settings.
    void initTestCase() { keep_file_dialog_settings_in(dialog_settings.path()); }

    // The table picks the type from the extension, in any case, with or without its dot.
    void extensionTable_data()
    {
        // Type numbers count from 1 in the order of the save filters, and 0 means that the table
        // has no such extension. A coded picture has no number of its own: EIM shares 7 with PNG
        // and differs only in the coded flag.
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("coded");
        QTest::newRow("Jpe") << "Jpe" << 3 << false;
        QTest::newRow("TARGA") << "TARGA" << 8 << false;
        QTest::newRow("PBM") << "PBM" << 9 << false;
        QTest::newRow("J2K") << "J2K" << 11 << false;
        QTest::newRow("EIM") << "EIM" << 7 << true;
        QTest::newRow("eim with a dot") << ".eim" << 7 << true;
        QTest::newRow("FAX is a TIFF") << "FAX" << 1 << false;
        QTest::newRow("RLE is a BMP") << "rle" << 5 << false;
        QTest::newRow("tiff") << "tiff" << 1 << false;
        QTest::newRow("gif") << "gif" << 2 << false;
        QTest::newRow("pcx") << "PCX" << 4 << false;
        QTest::newRow("dib") << "dib" << 5 << false;
        QTest::newRow("ico") << "ico" << 6 << false;
        QTest::newRow("vst") << "VST" << 8 << false;
        QTest::newRow("pxm") << "pxm" << 9 << false;
        QTest::newRow("jp2") << "JP2" << 10 << false;
        QTest::newRow("xyz") << "xyz" << 0 << false;
        QTest::newRow("jpc is not in the table") << "jpc" << 0 << false;
        QTest::newRow("none") << "" << 0 << false;
    }
    void extensionTable()
    {
        QFETCH(QString, extension);
        QFETCH(int, type);
        QFETCH(bool, coded);
        QCOMPARE(image_file_type_of_extension(extension), type);
        QCOMPARE(is_coded_extension(extension), coded);
    }

    // Only the last dot of the file name starts the extension, so "pic.old.tif" becomes
    // "pic.old.jpg". A dot in a folder's name does not count: "/a.b/pic" has no extension and gets
    // one appended.
    void pathsOfNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("plain") << "/a/pic.xyz"
                               << "XYZ"
                               << "/a/pic.jpg";
        QTest::newRow("two dots") << "/a/pic.old.tif"
                                  << "TIF"
                                  << "/a/pic.old.jpg";
        QTest::newRow("dot in the folder") << "/a.b/pic"
                                           << ""
                                           << "/a.b/pic.jpg";
    }
    void pathsOfNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(QString, replaced);
        QCOMPARE(upper_extension_of(path), extension);
        QCOMPARE(path_with_extension(path, QStringLiteral("jpg")), replaced);
    }

    // Every type of the table is written in its own format, whatever the extension of the
    // family, and read back through the program's loader at its size; the formats without loss
    // give the very pixels back.
    void everyTypeReadsBack_data()
    {
        // The tolerance is the largest difference allowed between samples. A GIF is given 80
        // because it has at most 256 colours and a JPEG 24 because it is lossy, while 0 asks for
        // the exact pixels. The PGM and PBM rows compare only the size, as the colours of the
        // pattern are lost in grey or black and white.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tolerance"); // -1: only the size is compared
        QTest::newRow("1 tif") << "p.tif"
                               << "tiff" << 0;
        QTest::newRow("1 fax") << "p.fax"
                               << "tiff" << 0;
        QTest::newRow("2 gif") << "p.gif"
                               << "gif" << 80;
        QTest::newRow("3 jpg") << "p.jpg"
                               << "jpeg" << 24;
        QTest::newRow("3 jpe") << "p.jpe"
                               << "jpeg" << 24;
        QTest::newRow("4 pcx") << "p.pcx"
                               << "pcx" << 0;
        QTest::newRow("5 bmp") << "p.bmp"
                               << "bmp" << 0;
        QTest::newRow("5 rle") << "p.rle"
                               << "bmp" << 0;
        QTest::newRow("6 ico") << "p.ico"
                               << "ico" << 0;
        QTest::newRow("7 png") << "p.png"
                               << "png" << 0;
        QTest::newRow("8 tga") << "p.tga"
                               << "tga" << 0;
        QTest::newRow("8 targa") << "p.targa"
                                 << "tga" << 0;
        QTest::newRow("9 ppm") << "p.ppm"
                               << "ppm" << 0;
        QTest::newRow("9 pxm") << "p.pxm"
                               << "ppm" << 0;
        QTest::newRow("9 pgm") << "p.pgm"
                               << "pgm" << -1;
        QTest::newRow("9 pbm") << "p.pbm"
                               << "pbm" << -1;
        QTest::newRow("10 jp2") << "p.jp2"
                                << "jp2" << 0;
        QTest::newRow("11 j2k") << "p.j2k"
                                << "j2k" << 0;
    }
    void everyTypeReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, tolerance);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // At 67 pixels a line takes 201 bytes, which is not a multiple of four, and in a one-bit
        // format 67 bits, which do not fill whole bytes. A writer or reader that mixes up padding
        // and pixels shifts the lines and shows itself.
        const QImage picture = pattern_picture(67, 45); // odd sizes: padded lines show
        QVERIFY(write_picture_file(picture, path));
        QCOMPARE(content_kind(path), kind);
        const PictureRead read = read_picture_file(path);
        QVERIFY2(read.ok(), qPrintable(name));
        // The size is compared before the samples, so that the pixel comparison is only made
        // between pictures of the same size.
        QCOMPARE(read.image.size(), picture.size());
        if (tolerance >= 0)
            QVERIFY2(max_sample_difference(read.image, picture) <= tolerance,
                     qPrintable(QString::number(max_sample_difference(read.image, picture))));
    }

    // The registry writes a picture of one colour per type too (the GIF of few colours is exact).
    void fewColoursGifIsExact()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("flag.gif"));
        QImage flag(40, 30, QImage::Format_RGB888);
        flag.fill(QColor(200, 30, 40));
        for (int y = 10; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                flag.setPixelColor(x, y, QColor(255, 255, 255));
        QVERIFY(write_picture_file(flag, path));
        const PictureRead read = read_picture_file(path);
        QVERIFY(read.ok());
        QCOMPARE(max_sample_difference(read.image, flag), 0);
    }

    // A large GIF fills the LZW table several times over; it still reads back whole.
    void largeGifRestartsItsTable()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("large.gif"));
        // The picture has 307,200 pixels, while GIF codes have at most 12 bits and so 4096 values.
        // The encoder has to start its table afresh on the way, and a reader that disagrees about
        // the moment would spoil the rest of the picture.
        const QImage picture = pattern_picture(640, 480);
        QVERIFY(write_picture_file(picture, path));
        const PictureRead read = read_picture_file(path);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), picture.size());
        QVERIFY(max_sample_difference(read.image, picture) <= 80);
    }

    // A write that fails leaves the file that was there as it was.
    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("keep.png"));
        QVERIFY(write_png(solid_picture(8, 8, Qt::red), path));
        const QByteArray before = file_bytes(path);
        // An empty picture cannot be encoded, so this write fails by its input and not by its
        // path; the comparison that follows shows that the target was not emptied beforehand.
        QVERIFY(!write_picture_file(QImage(), path));
        QCOMPARE(file_bytes(path), before);
        // The second kind of failure is a folder that does not exist: the writer reports it and is
        // not expected to create the folder.
        QVERIFY(!write_picture_file(solid_picture(8, 8, Qt::blue),
                                    folder.filePath(QStringLiteral("no/such/x.png"))));
    }

    // Without the permission to write pictures nothing is written.
    void writeNeedsThePermission()
    {
        WriterAlbum w;
        editing_allowed = 0;
        QString path = w.path(QStringLiteral("new.jpg"));
        // Both flags are false for a write without a dialog; the tests that expect the save dialog
        // pass both as true. The final 0 and -1 say that the picture belongs to no list and no
        // row.
        QVERIFY(!write_image_file(path, false, false, 0, 0, &w.view, 0, -1));
        QCOMPARE(w.ui.message_texts(), QStringList{QStringLiteral("Не определен код доступа")});
        QVERIFY(!QFile::exists(path));
    }

    // An extension without a format is told, and the picture goes to a JPEG of the same name.
    void unsupportedExtensionWritesJpeg()
    {
        WriterAlbum w;
        QString path = w.path(QStringLiteral("pic.xyz"));
        QVERIFY(write_image_file(path, false, false, 0, 0, &w.view, 0, -1));
        QCOMPARE(
            w.ui.message_texts(),
            QStringList{QStringLiteral("Формат\n\nXYZ\n\nне поддерживается для записи\nПожалуйста, запишите "
                                       "в другом формате\nи убедитесь в правильности записи")});
        // The path is passed by reference and comes back as the file really written, so after the
        // call "pic.xyz" has become "pic.jpg". A caller that goes on using the path must take this
        // new value.
        QCOMPARE(path, w.path(QStringLiteral("pic.jpg")));
        QCOMPARE(content_kind(path), QStringLiteral("jpeg"));
        QVERIFY(!QFile::exists(w.path(QStringLiteral("pic.xyz"))));
        QCOMPARE(image_writer_state().last_written_file, path);
    }

    // A failed write is told and leaves the caller's path as it was.
    void failedWriteIsTold()
    {
        WriterAlbum w;
        // The missing folder makes the system answer ENOENT. The wanted path is kept apart because
        // the call may change its argument, and the test checks that after a failure it has not.
        const QString wanted = w.path(QStringLiteral("missing folder/pic.png"));
        QString path = wanted;
        QVERIFY(!write_image_file(path, false, false, 0, 0, &w.view, 0, -1));
        QCOMPARE(w.ui.message_texts(), QStringList{write_problem_text(wanted, ENOENT)});
        QCOMPARE(path, wanted);
    }

    // A full disk is told as such, with the file, and the old picture stays.
    void fullDiskIsTold()
    {
        WriterAlbum w;
        const QString wanted = w.path(QStringLiteral("pic.jpg"));
        QVERIFY(write_jpeg_with_exif(wanted, pattern_picture(300, 200), {}));
        const QByteArray old = file_bytes(wanted);
        // Noise is needed for the limit to bite: 300 by 200 pixels are 180,000 bytes, and their
        // JPEG stays well above the 4096 bytes allowed, whereas a smooth picture might fit and the
        // write would succeed.
        w.view.set_image(noisy_picture(300, 200));
        // The action reports through its return value, as the test macros end a function with a
        // plain return and cannot be used in one that returns a number. It gives 0 only if the
        // write failed, the path is unchanged and the one message names the full disk.
        const int ended = run_with_file_size_limit(CutShort::failed, 4096, [&] {
            QString path = wanted;
            const bool written = write_image_file(path, false, false, 0, 0, &w.view, 0, -1);
            return !written && path == wanted
                    && w.ui.message_texts()
                        == QStringList{QStringLiteral("Проблемы с записью файла\n") + QDir::toNativeSeparators(wanted)
                                       + QStringLiteral("\n\nПричина: диск заполнен")}
                ? 0
                : 1;
        });
        QCOMPARE(ended, 0);
        QCOMPARE(file_bytes(wanted), old);
    }

    // A JPEG written from a picture keeps the EXIF data of the file the picture came from (the
    // camera and the dates); the orientation becomes 1, as the pixels stand as they are shown.
    void writtenJpegKeepsTheSourceExif_data()
    {
        QTest::addColumn<QString>("written_name"); // empty: over the source itself
        QTest::addColumn<bool>("from_row"); // the source is the row's file, not named
        QTest::addColumn<bool>("back_to_row"); // the row's own writer
        QTest::newRow("over its own file") << QString() << false << false;
        QTest::newRow("to another file") << QStringLiteral("copy.JPG") << false << false;
        QTest::newRow("a row's picture to another file") << QStringLiteral("copy.jpg") << true << false;
        QTest::newRow("a row's picture back to its file") << QString() << true << true;
    }

    // There are three ways in which the writer learns where the EXIF data comes from: the row's
    // own writer knows the row, the general writer is given the list and the row, and without a
    // row the source path is passed as the last argument.
    void writtenJpegKeepsTheSourceExif()
    {
        QFETCH(QString, written_name);
        QFETCH(bool, from_row);
        QFETCH(bool, back_to_row);
        WriterAlbum w;
        // Orientation 6 means that the stored pixels must be turned by a quarter to be seen
        // upright. If it were copied along with the other fields, viewers would turn the already
        // upright picture once more.
        const ExifFields camera = {{QStringLiteral("Exif.Image.Make"), QStringLiteral("Canon")},
                                   {QStringLiteral("Exif.Image.Model"), QStringLiteral("Canon EOS 5D")},
                                   {QStringLiteral("Exif.Image.Orientation"), QStringLiteral("6")},
                                   {QStringLiteral("Exif.Photo.DateTimeOriginal"), QStringLiteral("2019:07:14 18:03:27")}};
        int row = -1;
        QString source = w.path(QStringLiteral("camera.jpg"));
        if (from_row) {
            row = w.album.add_photo(QStringLiteral("camera.jpg"), pattern_picture(60, 40));
            source = row_file_path(photo_list, row);
            QVERIFY(add_exif_fields(source, camera));
        } else {
            QVERIFY(write_jpeg_with_exif(source, pattern_picture(60, 40), camera));
        }
        // When source and target are the same file, its EXIF data has to be read before the new
        // picture replaces it, otherwise nothing would be left to keep.
        QString target = written_name.isEmpty() ? source : w.path(written_name);
        // The sides are swapped against the 60 by 40 source, as after a quarter turn. This lets
        // the checks below tell fields made for the new pixels from fields merely copied.
        const QImage edited = pattern_picture(40, 60);
        w.view.set_image(edited);

        if (back_to_row)
            QVERIFY(save_image_to_row(target, row, &w.view));
        else if (from_row)
            QVERIFY(write_image_file(target, false, false, 0, 0, &w.view, photo_list, row));
        else
            QVERIFY(write_image_file(target, false, false, 0, 0, &w.view, 0, -1, source));

        QCOMPARE(exif_field_of(target, QStringLiteral("Exif.Image.Make")), QStringLiteral("Canon"));
        QCOMPARE(exif_field_of(target, QStringLiteral("Exif.Image.Model")), QStringLiteral("Canon EOS 5D"));
        QCOMPARE(exif_field_of(target, QStringLiteral("Exif.Photo.DateTimeOriginal")),
                 QStringLiteral("2019:07:14 18:03:27"));
        QCOMPARE(exif_field_of(target, QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
        // The width has to be that of the written picture, 40, and not the 60 of the source.
        QCOMPARE(exif_field_of(target, QStringLiteral("Exif.Photo.PixelXDimension")), QStringLiteral("40"));
        QCOMPARE(read_picture_file(target).image.size(), edited.size());
        // The embedded thumbnail is expected to be 160 wide although the picture itself is only 40
        // wide, so its width does not follow the picture's.
        QCOMPARE(exif_thumbnail_of_file(target).width(), 160);
    }

    // A picture of no file, or of a file without EXIF data, is written as it is.
    void jpegWithoutSourceExif()
    {
        WriterAlbum w;
        const QString plain = w.path(QStringLiteral("plain.jpg"));
        QVERIFY(write_jpeg_with_exif(plain, pattern_picture(60, 40), {}));
        QString target = w.path(QStringLiteral("written.jpg"));
        // The source is named and exists but holds no EXIF fields, which must not make the write
        // fail. The size checked below is that of the view, 64 by 48, not the 60 by 40 of the
        // source.
        QVERIFY(write_image_file(target, false, false, 0, 0, &w.view, 0, -1, plain));
        QVERIFY(exif_field_of(target, QStringLiteral("Exif.Image.Make")).isEmpty());
        QCOMPARE(read_picture_file(target).image.size(), QSize(64, 48));
    }

    // A read-only file is made writable and replaced.
    void readOnlyTargetIsReplaced()
    {
        WriterAlbum w;
        QString path = w.path(QStringLiteral("locked.png"));
        QVERIFY(write_png(solid_picture(8, 8, Qt::red), path));
        // Only reading is left to the owner. The writer is expected to give the write permission
        // back by itself, without a message, and the new file keeps it.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QVERIFY(write_image_file(path, false, false, 0, 0, &w.view, 0, -1));
        QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
        const PictureRead read = read_picture_file(path);
        QCOMPARE(read.image.size(), QSize(64, 48));
        QVERIFY(w.ui.message_texts().isEmpty());
    }

    // "EIM" writes a coded picture under the run's access code.
    void eimIsCoded()
    {
        WriterAlbum w;
        QString path = w.path(QStringLiteral("secret.eim"));
        QVERIFY(write_image_file(path, false, false, 0, 0, &w.view, 0, -1));
        QVERIFY(is_coded_png(file_bytes(path)));
        // Reading the picture back takes the key made from the access code. As the content under
        // the coding is a PNG, which loses nothing, the pixels must agree exactly.
        const PictureRead read = read_image_by_kind(path, access_code_key());
        QVERIFY(read.ok());
        QCOMPARE(max_sample_difference(read.image, w.view.image()), 0);
    }

    // The save dialog lists the eleven types in the table's order.
    void dialogFiltersKeepTheTypeOrder()
    {
        // The position in this list is the type number less one, which other tests use to turn a
        // number into a filter: type 3, JPEG, is found at index 2 and type 11 at index 10. A
        // change of the order would therefore also shift the meaning of the remembered type.
        const QStringList filters = image_save_filters();
        QCOMPARE(filters.size(), 11);
        QCOMPARE(filters[0], QStringLiteral("TIFF Bitmap (*.tif *.tiff *.fax)"));
        QCOMPARE(filters[2], QStringLiteral("JPEG Bitmap (*.jpg *.jpeg *.jpe)"));
        QCOMPARE(filters[4], QStringLiteral("Windows Bitmap (*.bmp *.dib *.rle)"));
        QCOMPARE(filters[6], QStringLiteral("Portable Network Graphics (*.png)"));
        QCOMPARE(filters[7], QStringLiteral("TarGA Bitmap (*.tga *.vda *.vst *.icb *.pix *.targa)"));
        QCOMPARE(filters[10], QStringLiteral("JPEG2000 Code Stream (*.j2k)"));
    }

    // The dialog preselects the path's type; an unsupported extension preselects the type chosen
    // last, JPEG before any was chosen.
    void dialogPreselectsTheType_data()
    {
        // Here -1 stands for no type chosen yet. The path's own type goes before the remembered
        // one: "a.fax" gives 1 even after 5 was chosen, while "a.xyz" has no type and takes the
        // remembered 7, or 3 if there is none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("last_chosen");
        QTest::addColumn<int>("preselected");
        QTest::newRow("Jpe") << "a.Jpe" << -1 << 3;
        QTest::newRow("fax") << "a.fax" << 5 << 1;
        QTest::newRow("targa") << "a.TARGA" << -1 << 8;
        QTest::newRow("xyz the first time") << "a.xyz" << -1 << 3;
        QTest::newRow("xyz after PNG") << "a.xyz" << 7 << 7;
    }
    void dialogPreselectsTheType()
    {
        QFETCH(QString, name);
        QFETCH(int, last_chosen);
        QFETCH(int, preselected);
        WriterAlbum w;
        image_writer_state().last_chosen_type = last_chosen;
        QString path = w.path(name);
        // Starts as true, so that the check after the cancel proves that the writer itself
        // returned false.
        bool written = true;
        const DialogSeen seen = save_dialog_during(
            [&] { written = write_image_file(path, true, true, 0, 0, &w.view, 0, -1); }, QString());
        QVERIFY(seen.shown);
        QCOMPARE(seen.selected_filter, image_save_filters()[preselected - 1]);
        QVERIFY(!written); // cancelled
        QCOMPARE(path, w.path(name));
        // A cancel must leave no file under the proposed name with whatever extension, including
        // the JPEG that an unsupported name would otherwise lead to.
        QCOMPARE(QDir(w.album.album()).entryList({QStringLiteral("a.*")}, QDir::Files), QStringList());
    }

    // The save dialog's columns are as wide as the texts they show: no name, size, type or date
    // of a file or folder in sight is cut.
    void theSaveDialogsColumnsHoldTheirTexts()
    {
        WriterAlbum w;
        // The two pictures differ in size and content so that the size column has a long and a
        // short text to show, and the folder adds a row of another type.
        QVERIFY(write_qt_jpeg(noisy_picture(160, 120), w.path(QStringLiteral("noise.jpg"))));
        QVERIFY(write_qt_jpeg(pattern_picture(16, 12), w.path(QStringLiteral("small.jpg"))));
        QVERIFY(QDir().mkpath(w.path(QStringLiteral("Папка"))));
        // The list begins with a text and is overwritten only when the dialog is shown. If no
        // dialog appears, the comparison with an empty string fails instead of passing unnoticed.
        QStringList cut{QStringLiteral("no dialog")};
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&](QFileDialog *dialog) { cut = cut_file_dialog_cells(dialog, 3); });
        QString path = w.path(QStringLiteral("a.jpg"));
        write_image_file(path, true, true, 0, 0, &w.view, 0, -1);
        // The cut cells are joined into one string so that a failure prints which texts were cut.
        QCOMPARE(cut.join(QStringLiteral(", ")), QString());
    }

    // The file chosen in the dialog is written in the format of its own extension, and its type
    // is remembered; the coding, too, follows the chosen file, not the proposed one.
    void dialogChoiceDecidesFormatAndCoding_data()
    {
        // A file name with a known extension decides the format by itself, so "y.bmp" stays a BMP
        // under the TIFF filter. Without an extension the filter supplies its first one, and "y"
        // under filter 1 becomes "y.tif". An unknown extension ends as a JPEG, just as without the
        // dialog.
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("coded");
        QTest::newRow("eim saved as png") << "x.eim"
                                          << "y.png" << 7 << "y.png"
                                          << "png" << false;
        QTest::newRow("jpg saved as eim") << "x.jpg"
                                          << "y.eim" << 7 << "y.eim"
                                          << "png" << true;
        QTest::newRow("bmp under a tif filter") << "x.jpg"
                                                << "y.bmp" << 1 << "y.bmp"
                                                << "bmp" << false;
        QTest::newRow("no extension takes the filter's") << "x.jpg"
                                                         << "y" << 1 << "y.tif"
                                                         << "tiff" << false;
        QTest::newRow("an unsupported name is told") << "x.jpg"
                                                     << "y.abc" << 3 << "y.jpg"
                                                     << "jpeg" << false;
    }
    void dialogChoiceDecidesFormatAndCoding()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, chosen);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QString, kind);
        QFETCH(bool, coded);
        WriterAlbum w;
        QString path = w.path(proposed);
        bool ok = false;
        const DialogSeen seen = save_dialog_during(
            [&] { ok = write_image_file(path, true, true, 0, 0, &w.view, 0, -1); }, w.path(chosen), filter);
        QVERIFY(seen.shown);
        QCOMPARE(seen.proposed, proposed);
        QVERIFY(ok);
        QCOMPARE(path, w.path(written));
        // A coded picture still begins with the PNG signature, which is why the EIM row expects
        // "png" here and only the next check tells it from a plain PNG.
        QCOMPARE(content_kind(path), kind);
        QCOMPARE(is_coded_png(file_bytes(path)), coded);
        // What is remembered is the filter that was selected, not the type of the extension: after
        // "y.bmp" under filter 1 the state holds 1, although the BMP type is 5.
        QCOMPARE(image_writer_state().last_chosen_type, filter);
        QVERIFY(!QFile::exists(w.path(proposed)));
    }

    // With the overwrite prompt an existing file is replaced only when the user agrees.
    void overwriteIsAsked_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("replaced") << true;
        QTest::newRow("kept") << false;
    }
    void overwriteIsAsked()
    {
        QFETCH(bool, agree);
        WriterAlbum w;
        const QString existing = w.path(QStringLiteral("old.png"));
        QVERIFY(write_png(solid_picture(8, 8, Qt::red), existing));
        const QByteArray before = file_bytes(existing);
        // The answer is queued before the dialog opens, because the question is asked while the
        // write is still running. Exactly one question is expected.
        w.ui.message_answers = {agree};
        QString path = existing;
        bool ok = false;
        save_dialog_during([&] { ok = write_image_file(path, true, true, 0, 0, &w.view, 0, -1); }, existing,
                           7);
        QCOMPARE(ok, agree);
        QCOMPARE(w.ui.messages.size(), 1);
        QVERIFY(w.ui.messages[0].text.startsWith(QStringLiteral("Заменить существующий файл ?")));
        // The old file is an 8 by 8 red picture and the new one the 64 by 48 pattern, so equal
        // bytes can only mean that nothing was written.
        QCOMPARE(file_bytes(existing) == before, !agree);
    }

    // A coded row: its picture becomes the coded file "EIM", which the row then names, with the
    // secret status and a small photo made again; the old file stays as it was.
    void codedRowIsWrittenAsEim()
    {
        WriterAlbum w;
        // The last argument makes the photo a coded one although its name ends in jpg, so the
        // extension on disk does not tell whether a row is coded.
        const int row = w.album.add_photo(QStringLiteral("c.jpg"), solid_picture(30, 20, Qt::green), true);
        QVERIFY(photo_is_secret(row));
        const QString old_path = row_file_path(photo_list, row);
        const QByteArray old_bytes = file_bytes(old_path);
        // The status and the change count are cleared so that the checks below see the writer set
        // them. The row is still expected to be treated as coded, so the writer cannot go by this
        // status alone.
        current_archive().lists[1].rows[row].secret = 0;
        current_archive().change_count = 0;
        QVERIFY(save_image_to_row(old_path, row, &w.view));
        const QString eim = w.path(QStringLiteral("photos/c.EIM"));
        QCOMPARE(row_file_path(photo_list, row), eim);
        // The index finds the row under its new file only: the old one is free to connect.
        int list = 0;
        int found = 0;
        // The lookup goes by the path, so the index has to be updated together with the row. If
        // the old entry remained, the old file would still count as attached and could not be
        // connected again.
        QVERIFY(find_attached_file(eim, 1, list, found, false));
        QCOMPARE(found, row);
        QVERIFY(!find_attached_file(old_path, 1, list, found, false));
        QVERIFY(is_coded_png(file_bytes(eim)));
        QCOMPARE(current_archive().lists[1].rows[row].secret, 1);
        QVERIFY(current_archive().change_count > 0);
        QCOMPARE(file_bytes(old_path), old_bytes);
        const QString small = row_small_photo_path(photo_list, row);
        QVERIFY(QFile::exists(small));
        // The small photo is made from the picture written, and coded like its row.
        QVERIFY(is_png_data(file_bytes(small)));
        QVERIFY(w.ui.message_texts().isEmpty());
    }

    // A coded row whose file cannot be written keeps its path and status.
    void failedCodedRowKeepsItsPath()
    {
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("c.jpg"), solid_picture(30, 20, Qt::green), true);
        current_archive().lists[1].rows[row].secret = 0;
        const QString stored = current_archive().lists[1].rows[row].file_path;
        QVERIFY(!save_image_to_row(w.path(QStringLiteral("gone/c.jpg")), row, &w.view));
        QCOMPARE(current_archive().lists[1].rows[row].file_path, stored);
        QCOMPARE(current_archive().lists[1].rows[row].secret, 0);
        // The message names "c.EIM" though "c.jpg" was passed: the extension is exchanged before
        // the write, and the failure is told for the file that was really tried. The row is
        // changed only after the write has succeeded.
        QCOMPARE(w.ui.message_texts(), QStringList{write_problem_text(w.path(QStringLiteral("gone/c.EIM")), ENOENT)});
    }

    // A coded row is never pointed at a file whose path the information file cannot hold: nothing
    // is written, the row keeps its file, and the Album can still be written.
    void codedRowRefusesAnUnholdableName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Café") << QStringLiteral("photos/Café.jpg");
        QTest::newRow("Łódź") << QStringLiteral("Łódź.jpg");
    }
    void codedRowRefusesAnUnholdableName()
    {
        QFETCH(QString, name);
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("c.jpg"), solid_picture(30, 20, Qt::green), true);
        const QString stored = current_archive().lists[1].rows[row].file_path;
        // The coded extension is put on first, as it is the resulting path that the row would have
        // to store; the refusal must name this path and leave no file there.
        const QString target = path_with_extension(w.path(name), coded_image_extension);
        QVERIFY(!save_image_to_row(w.path(name), row, &w.view));
        QCOMPARE(current_archive().lists[1].rows[row].file_path, stored);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(w.ui.message_texts(), QStringList{unholdable_files_text({target})});
        // Saving the archive is the real proof: a row holding such a path would make this call
        // fail, so the check on the path has to come before the row is changed.
        QCOMPARE(save_current_archive(), 1);
    }

    // A plain row is written in the format of the path's extension, its small photo made again.
    void plainRowIsWrittenInItsFormat()
    {
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("p.jpg"), solid_picture(30, 20, Qt::green));
        const QString path = row_file_path(photo_list, row);
        QVERIFY(save_image_to_row(path, row, &w.view));
        QCOMPARE(row_file_path(photo_list, row), path);
        QCOMPARE(content_kind(path), QStringLiteral("jpeg"));
        // The row began with a 30 by 20 picture under the same path, so 64 by 48 shows that the
        // view's picture has replaced it.
        QCOMPARE(read_picture_file(path).image.size(), QSize(64, 48));
        QVERIFY(QFile::exists(row_small_photo_path(photo_list, row)));
        QCOMPARE(current_archive().lists[1].rows[row].secret, 0);
    }

    // The row's dialog: a cancel writes nothing; a choice writes the chosen file.
    void rowDialog_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("cancelled") << false;
        QTest::newRow("chosen") << true;
    }
    void rowDialog()
    {
        QFETCH(bool, chosen);
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("p.jpg"), solid_picture(30, 20, Qt::green));
        QString path = row_file_path(photo_list, row);
        const QString other = w.path(QStringLiteral("photos/other.png"));
        // Starts as the opposite of the expected result, so the comparison below passes only if
        // the call has really set it.
        bool ok = !chosen;
        const DialogSeen seen = save_dialog_during(
            [&] { ok = save_image_to_row_with_dialog(path, row, &w.view); }, chosen ? other : QString(), 7);
        // The preselected filter follows the row's own file, "p.jpg", in both cases, as it is read
        // before the driver selects the PNG filter.
        QCOMPARE(seen.selected_filter, image_save_filters()[2]); // JPEG
        QCOMPARE(ok, chosen);
        QCOMPARE(QFile::exists(other), chosen);
        if (chosen)
            QCOMPARE(path, other);
    }

    // The export's filter names by list.
    void exportFilterNames_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("named"); // "Файл [" + the list's name + "]"
        QTest::newRow("photo") << 1 << "Изображение" << false;
        QTest::newRow("other file") << 4 << "Файл" << false;
        QTest::newRow("video") << 2 << "" << true;
        QTest::newRow("sound") << 3 << "" << true;
        QTest::newRow("text") << 5 << "" << true;
    }
    void exportFilterNames()
    {
        QFETCH(int, list);
        QFETCH(QString, filter);
        QFETCH(bool, named);
        WriterAlbum w;
        int row = 0;
        QString source;
        // A photo row needs a real picture, while the other lists are served by a plain file row,
        // whose content is only copied and compared byte for byte.
        if (list == photo_list) {
            row = w.album.add_photo(QStringLiteral("p.jpg"), solid_picture(30, 20, Qt::green));
            source = w.path(QStringLiteral("photos/p.jpg"));
        } else {
            row = w.album.add_file_row(list, QStringLiteral("file"), QStringLiteral("files/f.dat"));
            source = w.path(QStringLiteral("files/f.dat"));
        }
        QTemporaryDir target;
        const QString copy
            = target.filePath(QStringLiteral("copy") + QFileInfo(source).suffix().prepend('.'));
        // The export of an uncoded file asks through the interface's save dialog, not through a
        // QFileDialog, so the answer is queued here and no driver is needed.
        w.ui.save_answers = {copy};
        QVERIFY(export_item_image_file(list, row, &w.view));
        QCOMPARE(w.ui.save_dialogs.size(), 1);
        const QString mask = QStringLiteral("*.") + QFileInfo(source).suffix();
        const QString expected
            = named ? QStringLiteral("Файл [") + list_name(list) + QLatin1Char(']') : filter;
        // The filter is a name and a mask parted by a bar, for example "Изображение|*.jpg"; the
        // mask comes from the extension of the source file.
        QCOMPARE(w.ui.save_dialogs[0].filter, expected + QLatin1Char('|') + mask);
        // The first export offers the folder of the source itself. The expected value is built by
        // cutting the Album's path off and putting it back: ".../photos/p.jpg" gives "photos",
        // then the Album's path with "photos/" appended.
        QCOMPARE(w.ui.save_dialogs[0].folder,
                 w.path(QFileInfo(source).path().mid(w.album.album().size()) + '/'));
        QCOMPARE(w.ui.save_dialogs[0].name, w.ui.save_dialogs[0].folder + QFileInfo(source).fileName());
        QCOMPARE(file_bytes(copy), file_bytes(source));
        // The chosen folder is offered the next time.
        w.ui.save_answers = {QString()};
        // An empty answer counts as a cancel, so the export returns false, yet the request has
        // been recorded and shows which folder was offered.
        QVERIFY(!export_item_image_file(list, row, &w.view));
        QCOMPARE(w.ui.save_dialogs[1].folder, QDir(target.path()).absolutePath() + '/');
    }

    // A coded photo is exported as a plain picture only on the user's word.
    void exportOfCodedPhoto_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("with_view");
        QTest::addColumn<bool>("copy_coded");
        QTest::newRow("refused") << false << true << false;
        QTest::newRow("decoded from the view") << true << true << false;
        QTest::newRow("no view: the coded file copied") << true << false << true;
        QTest::newRow("no view: nothing") << true << false << false;
    }
    // With a view the picture is taken from it and written through the real save dialog; without
    // one only the coded file can be copied, which uses the interface's dialog and a second
    // question. Both dialogs are prepared for every row, and an answer that is not asked for
    // simply stays unused.
    void exportOfCodedPhoto()
    {
        QFETCH(bool, agree);
        QFETCH(bool, with_view);
        QFETCH(bool, copy_coded);
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("c.jpg"), solid_picture(30, 20, Qt::green), true);
        QTemporaryDir target;
        const QString chosen = target.filePath(QStringLiteral("out.jpg"));
        // The order matters: the first answer is for writing in plain form, the second for copying
        // the file as it is when there is no picture to decode from.
        w.ui.message_answers = {agree, copy_coded};
        w.ui.save_answers = {chosen};
        bool ok = false;
        const DialogSeen seen = save_dialog_during(
            [&] { ok = export_item_image_file(photo_list, row, with_view ? &w.view : nullptr); },
            with_view ? chosen : QString(), 3);
        // Taking the message by value gives an empty one when it was not shown, so a missing
        // question ends as a failed comparison and not as an access out of range.
        QCOMPARE(w.ui.messages.value(0).text,
                 QStringLiteral("Записать секретный файл в обычном\n(незакодированном) формате?"));
        if (!agree) {
            QVERIFY(!ok);
            QVERIFY(!seen.shown);
            QVERIFY(!QFile::exists(chosen));
            return;
        }
        if (with_view) {
            QVERIFY(ok);
            QVERIFY(seen.shown);
            QCOMPARE(seen.proposed, QStringLiteral("c.jpg"));
            QCOMPARE(content_kind(chosen), QStringLiteral("jpeg"));
            // This export goes through the writer's own dialog, yet it has to remember the folder
            // in the same place as a plain copy, with a separator at the end.
            QCOMPARE(image_writer_state().last_export_folder, QDir(target.path()).absolutePath() + '/');
            return;
        }
        QCOMPARE(w.ui.messages.value(1).text,
                 QStringLiteral("Изображение для раскодирования отсутствует\nКопировать файл?"));
        QCOMPARE(ok, copy_coded);
        if (copy_coded) {
            QCOMPARE(w.ui.save_dialogs.value(0).filter.section('|', 0, 0), QStringLiteral("Файл"));
            // The copy has to equal the coded source byte for byte: without a view nothing is
            // decoded, although the chosen name is "out.jpg".
            QCOMPARE(file_bytes(chosen), file_bytes(w.path(QStringLiteral("photos/c.jpg"))));
        }
    }

    // A row of a subject list exports its main photo; one without a photo exports nothing.
    void exportOfSubjectRowTakesItsMainPhoto()
    {
        WriterAlbum w;
        const int photo = w.album.add_photo(QStringLiteral("p.jpg"), solid_picture(30, 20, Qt::green));
        // The second argument links the photo as the person's main one; the next person is added
        // without it and serves as the case with nothing to export.
        const int person = w.album.add_person(QStringLiteral("Иванов"), photo);
        const int alone = w.album.add_person(QStringLiteral("Петров"));
        QTemporaryDir target;
        w.ui.save_answers = {target.filePath(QStringLiteral("p.jpg"))};
        QVERIFY(export_item_image_file(person_list, person, nullptr));
        QCOMPARE(w.ui.save_dialogs.value(0).filter, QStringLiteral("Изображение|*.jpg"));
        QVERIFY(!export_item_image_file(person_list, alone, nullptr));
        // Still one dialog after both calls: a person without a photo is turned away before the
        // user is asked for a file name.
        QCOMPARE(w.ui.save_dialogs.size(), 1);
    }

    // The file chosen as its own copy is left whole.
    void exportOntoItselfKeepsTheSource()
    {
        WriterAlbum w;
        const int row = w.album.add_photo(QStringLiteral("p.jpg"), solid_picture(30, 20, Qt::green));
        const QString source = w.path(QStringLiteral("photos/p.jpg"));
        const QByteArray before = file_bytes(source);
        // Source and target are the same file. A copy that first removed or emptied its target
        // would destroy the only original, so the export is expected to report success and leave
        // the bytes alone.
        w.ui.save_answers = {source};
        QVERIFY(export_item_image_file(photo_list, row, &w.view));
        QCOMPARE(file_bytes(source), before);
        QVERIFY(w.ui.message_texts().isEmpty());
    }
};

// The macro supplies main with the application object that the dialogs need, and runs the slots of
// the class. The moc output is included below it because the class with Q_OBJECT is declared in
// this source and not in a header.
QTEST_MAIN(TestImageWriter)
#include "tst_imagewriter.moc"
