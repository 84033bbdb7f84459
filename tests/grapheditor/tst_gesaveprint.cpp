/*
 * Drives the graphic editor inside the running program and checks what it leaves behind: files and
 * their EXIF marking, messages, the print page and a PDF made from it. A test puts pictures into
 * the editor's set, then has the writer save them or the print page place and render them, and
 * compares the result with sizes or names worked out beforehand. The answer to a question and the
 * driver of a modal dialog have to be in place before the call that brings them up, since that
 * call waits for them. The program runs through the whole suite while the Album and the editor are
 * made anew for each test, so changed settings are put back in between. The test that forks a
 * child has to stay the first one.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "albumlinkways.h"
#include "childprocess.h"
#include "editoroveralbum.h"
#include "exifpictures.h"
#include "filesizelimit.h"
#include "grapheditor/printpage/pagerender.h"
#include "grapheditor/printpage/printgeometry.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/printpage/printpictureview.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "pdfpages.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/windowsnotbuilt.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// Gives the test pattern as 24-bit RGB without alpha, so pictures handed to the editor and
// pictures written as files by the tests start from the same pixel format.
QImage rgb_picture(int width, int height)
{
    return pattern_picture(width, height).convertToFormat(QImage::Format_RGB888);
}

// The picture files of a folder, sorted.
QStringList files_in(const QString &folder)
{
    // Returns bare names without the folder and leaves sub-folders out. newNames() compares this
    // list as a whole, so a file too many fails as surely as a missing one.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The connection editor as the graphic editor tells it of files written.
class WrittenFileRecorder : public ConnectWindowsNotBuilt
{
public:
    // One line for each call, in the order the calls came, so a single comparison checks the
    // order, the arguments and that nothing further was told.
    QStringList told;
    void on_file_written_by_editor(int list, int row, const QString &path) override
    {
        // The folder is dropped from the path because it lies in a temporary place that differs
        // from run to run. List 0, row -1 and SCAN_1.JPG give "written 0 -1 SCAN_1.JPG".
        told << QStringLiteral("written %1 %2 %3").arg(list).arg(row).arg(QFileInfo(path).fileName());
    }
    void ask_go_to_written_file(const QString &path) override
    {
        told << QStringLiteral("go to ") + QFileInfo(path).fileName();
    }
};

// The pixels of a picture's red part (a scan drawn red on a white page), JPEG's blur at its
// edges aside.
QRect red_part(const QImage &picture)
{
    // Three bytes a pixel in the order red, green, blue, whatever format the picture came in; the
    // pointer steps below rely on that.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Starts as a null rectangle, which a union replaces by the other operand. A picture with no
    // red at all therefore returns a null rectangle of width 0, and the size check of the caller
    // fails.
    QRect found;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar *pixel = line + 3 * x;
            // Pure red (255, 0, 0) passes and white (255, 255, 255) fails on green and blue. A
            // pixel blurred half-way between them, about (255, 128, 128), fails too, so the
            // smeared rim does not widen the rectangle.
            if (pixel[0] > 160 && pixel[1] < 96 && pixel[2] < 96)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// A scan of a size in millimetres at a resolution, in pixels.
QSize scan_pixels(QSizeF millimetres, int dpi)
{
    // 80 x 100 mm at 300 dpi gives 944.9 x 1181.1, so 945 x 1181 pixels. Rounding moves a side by
    // half a pixel at most, which is 0.13 mm at 96 dpi and stays within the 0.4 mm allowed for
    // printed sizes.
    return {qRound(millimetres.width() / 25.4 * dpi), qRound(millimetres.height() / 25.4 * dpi)};
}

// The bound itself still counts as near. A NaN in either value makes the comparison false, so a
// measurement that went wrong fails the check instead of slipping through.
bool near(double a, double b, double within)
{
    return qAbs(a - b) <= within;
}

// Both ends are anchored, so "2001:02:03 04:05:06" matches while a date with hyphens or a time
// zone does not. Digits alone are checked and a month 99 would match, which is why exifMarking()
// also hands the date to the program's own reader.
const QRegularExpression exif_date_form(QStringLiteral("^\\d{4}:\\d{2}:\\d{2} \\d{2}:\\d{2}:\\d{2}$"));

} // namespace

// The graphic editor's writing of pictures with its EXIF marking, its save page and its print
// page, in the program as build_program makes it, over a fixture Album.
class TestGraphicEditorSavePrint : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    PrintPage &print() const { return editor()->print_page(); }
    // Like print() above, this asks editor() at every call, so no test keeps a page from an editor
    // that has since been closed and opened again.
    SavePage &save() const { return editor()->save_page(); }

    // A picture joins the set as a scanner would give it, and becomes current.
    int add_picture(int kind, int width = 120, int height = 90, int dpi = 300)
    {
        // The empty path gives the item no file of its own, so a write has to find a new name for
        // it. The item is expected at the end of the set, hence index count() - 1, and it is
        // selected because ge_save_item() and ge_place_picture() take no index and work on the
        // current item.
        state().set.ge_add_set_item(0, 0, kind, QString(), rgb_picture(width, height), dpi);
        const int index = state().set.count() - 1;
        editor()->set_panel().ge_select_item(index);
        return index;
    }

    // Makes the folder outside the Album and may be called again for one that exists, as mkpath()
    // succeeds then too. The path is cleaned because tests compare it as plain text with paths the
    // program reports.
    QString folder(const QString &name)
    {
        const QString path = album->outside(name);
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    }

private slots:
    // Runs once for the whole suite, unlike init(), which Qt Test calls before each test function
    // and again for each of its data rows.
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        // Two photos give the photo list rows 0 and 1. Tests use the file of row 0 as a connected
        // photo and write over the file of row 1, so fewer photos would break them.
        fixture::AlbumOptions options;
        options.photos = 2;
        QVERIFY(make_album(options));
        QVERIFY(open_empty_editor());
    }

    void cleanup()
    {
        // Put back here and not just at the end of a test, because a failed QVERIFY or QCOMPARE
        // returns from the test at once while cleanup() still runs. The name counter and the write
        // folder are not reset, so a test that depends on them sets them itself.
        state().name_extension = QStringLiteral("jpg");
        state().delete_written_items = true;
        state().turn_page_before_printing = true;
        close_editor_and_album();
    }

    // Comes first, as a child forked after pictures were painted would wait for the painting
    // threads of the parent. A photo row's picture written over its own file, the program ended
    // (SIGKILL) the moment the file is replaced: the row's small photo is either gone, to be made
    // again from the file, or shows the picture the file holds now, never the one before.
    void aKilledWriteLeavesNoStaleSmallPhoto()
    {
        // The old picture is tall, 90 x 120, and the new one wide, 120 x 90. The orientation of a
        // small photo is then enough to tell which of the two it was made from, whatever size it
        // was reduced to.
        const int row = 1;
        const QString path = photo_file_path(row);
        const QImage tall = rgb_picture(90, 120);
        QFile::remove(path);
        QVERIFY(write_qt_jpeg(tall, path));
        // The small photo of the old picture has to exist before the write, or there would be
        // nothing stale to find afterwards.
        QVERIFY(make_small_photo_from_picture(photo_list, row, &tall, false, false));
        const QString small_photo = row_small_photo_path(photo_list, row);
        QVERIFY(QFile::exists(small_photo));
        const int index = add_picture(scan_kind_scanned, 120, 90);
        // List, row and path turn the loose scan into the picture of photo row 1, so that saving
        // it goes over the row's own file and concerns the row's small photo.
        state().set.items[index].list = photo_list;
        state().set.items[index].row = row;
        state().set.items[index].path = path;
        // Runs in the child. It returns 2 if the file cannot be examined, 1 if the write fails and
        // 0 if the write ends before the kill; none of these equals the -SIGKILL expected below,
        // so each of them fails the test.
        const auto write_killed_when_replaced = [&] {
            struct stat before;
            if (::stat(QFile::encodeName(path).constData(), &before) != 0)
                return 2;
            std::thread watch([&] {
                // Polls without a pause so that the kill follows the replacement as closely as
                // possible. A changed inode number shows that another file now stands under the
                // name; a file rewritten in place would keep its number and no kill would come.
                for (;;) {
                    struct stat now;
                    if (::stat(QFile::encodeName(path).constData(), &now) == 0 && now.st_ino != before.st_ino)
                        ::kill(::getpid(), SIGKILL);
                }
            });
            // The loop in the thread has no end, so it cannot be joined, and destroying a
            // std::thread that is still joinable would terminate the process by itself and spoil
            // the result.
            watch.detach();
            return editor()->writer().ge_save_item(false, false) == 1 ? 0 : 1;
        };
        const int ended = run_in_child(write_killed_when_replaced, 60);
        // A child ended by a signal is reported as the negative signal number, which sets it apart
        // from the return values 0, 1 and 2 of the function it ran.
        QCOMPARE(ended, -SIGKILL);
        const QSize file = QImage(path).size();
        // Makes sure the kill came after the replacement: the file already holds the new 120 x 90
        // picture. Otherwise a small photo of the old picture would be quite right.
        QCOMPARE(file, QSize(120, 90));
        if (QFile::exists(small_photo)) {
            const QSize shown = QImage(small_photo).size();
            QVERIFY2(shown.width() > shown.height(), qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        }
    }

    // ---- Names of new files

    // Steps: "1" writes the current new picture alone, "A" writes all, "R" opens the editor anew.
    void newNames_data()
    {
        // "present" lists files lying in the folder before the first step, "written" the names the
        // steps should add to them.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("singly into an empty folder")
            << QStringList() << QStringList{"1", "1"} << QStringList{"SCAN_1.JPG", "SCAN_2.JPG"};
        // Three single writes count 1, 2 and then 3, which is taken, so the third picture becomes
        // SCAN_4 and the file that was there stays.
        QTest::newRow("a name taken is passed over")
            << QStringList{"SCAN_3.JPG"} << QStringList{"1", "1", "1"}
            << QStringList{"SCAN_1.JPG", "SCAN_2.JPG", "SCAN_4.JPG"};
        QTest::newRow("a new opening keeps counting")
            << QStringList() << QStringList{"1", "R", "1"} << QStringList{"SCAN_1.JPG", "SCAN_2.JPG"};
        // Two pictures written together from counter 0 are expected as SCAN_3 and SCAN_4, whereas
        // two written singly get SCAN_1 and SCAN_2. The row holds this difference in numbering
        // fast.
        QTest::newRow("together right after start")
            << QStringList() << QStringList{"A"} << QStringList{"SCAN_3.JPG", "SCAN_4.JPG"};
    }

    void newNames()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, written);
        const QString target = folder(QStringLiteral("names"));
        for (const QString &name : present)
            QVERIFY(write_qt_jpeg(rgb_picture(8, 8), target + QLatin1Char('/') + name));
        state().file_name_counter = 0; // as at the program's start
        for (const QString &step : steps) {
            // Set before each step, so that a write after "R" goes to the same folder whatever the
            // new opening did to the setting.
            state().write_folder = target;
            if (step == QLatin1String("R")) {
                editor()->close();
                QVERIFY(open_empty_editor());
            } else if (step == QLatin1String("A")) {
                // Both pictures have to be in the set before the write, since this step checks how
                // names are given out when several are written in one go.
                add_picture(scan_kind_scanned);
                add_picture(scan_kind_scanned);
                editor()->writer().SpeedButton11Click();
            } else {
                add_picture(scan_kind_scanned);
                // 1 is the result of a write that succeeded. The tests pass true as the second
                // argument where a new file name is wanted, and false where the item goes over its
                // own file.
                QCOMPARE(editor()->writer().ge_save_item(false, true), 1);
            }
        }
        // Files present and files written are sorted together to match the order of files_in():
        // SCAN_3 followed by 1, 2 and 4 becomes 1, 2, 3, 4.
        QStringList expected = present + written;
        expected.sort();
        QCOMPARE(files_in(target), expected);
        QVERIFY(state().set.empty()); // written pictures leave the set
        QVERIFY(messages->message_texts().isEmpty());
    }

    // ---- EXIF marking

    // How the item comes: "scan", "cut" (a cut-out), "plain" (a file read without EXIF), "camera"
    // (a file read with EXIF, written back over itself). The extension written: jpg, png, tif.
    void exifMarking_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("date"); // "now": a date of the write in EXIF's form
        QTest::newRow("scan") << "scan" << "jpg" << "Kelvara" << "1" << "now";
        QTest::newRow("cut-out") << "cut" << "jpg" << "Kelvara" << "2" << "now";
        QTest::newRow("file without EXIF") << "plain" << "jpg" << "Kelvara" << "3" << "now";
        QTest::newRow("file with EXIF written over") << "camera" << "jpg" << "Camera" << "" << "2001:02:03 04:05:06";
        QTest::newRow("scan as PNG") << "scan" << "png" << "" << "" << "";
        QTest::newRow("scan as TIFF") << "scan" << "tif" << "" << "" << "";
    }

    void exifMarking()
    {
        QFETCH(QString, source);
        QFETCH(QString, extension);
        QFETCH(QString, software);
        QFETCH(QString, copyright);
        QFETCH(QString, date);
        const QString target = folder(QStringLiteral("exif"));
        state().write_folder = target;
        state().name_extension = extension;
        // Width, height and resolution are three different numbers, so a value read back from the
        // wrong EXIF field cannot pass by chance.
        const int width = 150;
        const int height = 100;
        const int dpi = 200;
        int index = -1;
        if (source == QLatin1String("scan") || source == QLatin1String("cut")) {
            index = add_picture(source == QLatin1String("scan") ? scan_kind_scanned : scan_kind_part, width, height, dpi);
        } else {
            const QString file = target + QStringLiteral("/read.jpg");
            if (source == QLatin1String("plain"))
                QVERIFY(write_qt_jpeg(rgb_picture(width, height), file));
            else
                QVERIFY(write_jpeg_with_exif(file, rgb_picture(width, height),
                                             {{"Exif.Image.Software", "Camera"},
                                              {"Exif.Photo.DateTimeOriginal", "2001:02:03 04:05:06"}}));
            // Reading a file adds it to the set and makes it current, so the index is taken from
            // the set and not from add_picture().
            QVERIFY(editor()->set_panel().ge_read_file(file));
            index = state().set.current;
            // The resolution is set by hand to the same 200 dpi as for a scan, so that the EXIF
            // resolution is checked against a known number and not against what the file happened
            // to say.
            state().set.items[index].dpi = dpi;
            if (source == QLatin1String("plain"))
                QVERIFY(QFile::remove(file)); // written anew, not over itself
        }
        QVERIFY(index >= 0);
        const bool own_file = source == QLatin1String("camera");
        // The camera file is written back to its own place, hence false for it; the other sources
        // ask for a new name. The path is then taken from last_file_written, as the name is chosen
        // by the writer.
        QCOMPARE(editor()->writer().ge_save_item(false, !own_file), 1);
        const QString written = state().last_file_written;
        QVERIFY(QFileInfo::exists(written));
        ImageParams params;
        // Reading has to succeed for PNG and TIFF as well. Their empty expectations then mean that
        // the fields are absent, and not that the file could not be read.
        QVERIFY(read_image_params_from_file(params, written));
        QCOMPARE(params.EXIF_Software, software);
        QCOMPARE(params.EXIF_Copyright, copyright);
        if (date == QLatin1String("now")) {
            QVERIFY2(exif_date_form.match(params.EXIF_DateTimeOriginal).hasMatch(),
                     qPrintable(params.EXIF_DateTimeOriginal));
            // The program's own EXIF reader takes the date.
            VIC2_DATE read;
            set_from_exif(read, params);
            QVERIFY(!date_is_undefined(read));
            QCOMPARE(params.EXIF_ExifImageWidth, width);
            QCOMPARE(params.EXIF_ExifImageHeight, height);
            QCOMPARE(qRound(params.EXIF_XResolution), dpi);
            QCOMPARE(qRound(params.EXIF_YResolution), dpi);
            QVERIFY(!params.EXIF_Thumbnail.isEmpty());
            // The thumbnail is 160 pixels wide although the picture itself has just 150, so a
            // picture smaller than the thumbnail is enlarged for it.
            QCOMPARE(exif_thumbnail_of_file(written).width(), 160);
        } else {
            // For the camera file this is its old date, unchanged by the write; for PNG and TIFF
            // it is the empty string.
            QCOMPARE(params.EXIF_DateTimeOriginal, date);
        }
        QVERIFY(messages->message_texts().isEmpty());
    }

    // A photo written over its own file is written whole with its EXIF marking at once: when the
    // disk takes no more than the plain picture, the old file stays as it was, byte for byte.
    void aFailedWriteOverAFileLeavesItWhole()
    {
        const QString target = folder(QStringLiteral("whole"));
        const QString file = target + QStringLiteral("/camera.jpg");
        QVERIFY(write_jpeg_with_exif(file, rgb_picture(300, 200),
                                     {{"Exif.Image.Software", "Camera"},
                                      {"Exif.Photo.DateTimeOriginal", "2001:02:03 04:05:06"}}));
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Keeps all bytes and not just the picture, since a change in the EXIF part alone would
        // also mean that the old file was touched.
        const QByteArray before = original.readAll();
        original.close();
        QVERIFY(editor()->set_panel().ge_read_file(file));
        // Encodes the picture as the editor holds it, at the quality the writer uses, to learn the
        // size without EXIF. The limit below adds 256 bytes: enough for the plain picture, too
        // little for one with its marking. A writer that put the plain picture in place first and
        // marked it afterwards would already have lost the old file.
        const qint64 plain = encode_jpeg(editor()->scan_view().image(), state().jpeg_quality).size();
        const int result = run_with_file_size_limit(CutShort::failed, rlim_t(plain + 256), [this] {
            // Adding 10 turns the writer's 0 for a failure into 10 and its 1 for a success into
            // 11, so the value compared below shows that the write itself ran and gave its answer.
            return editor()->writer().ge_save_item(false, false) + 10;
        });
        QCOMPARE(result, 10); // the write failed
        // Opens by name again and reads from the start, so it sees whatever file stands under the
        // path now, even if the former one was replaced.
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), before);
    }

    // The general save dialog's JPEG carries the program's name and the date in EXIF's form.
    void dialogWriteMarksTheDate()
    {
        const QString target = folder(QStringLiteral("dialog")) + QStringLiteral("/page.jpg");
        // Has to be set up before save_view_with_dialog() is called, as that call does not return
        // until the dialog is closed.
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&](QFileDialog *dialog) {
            dialog->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog. The cast gets at it, and
            // being virtual it still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        });
        QCOMPARE(editor()->writer().save_view_with_dialog(target, rgb_picture(64, 48), -1), 1);
        // Without this check a writer that saved to the proposed path and showed no dialog would
        // pass too, since the proposed path and the chosen one are the same.
        QVERIFY(driver.did_run());
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, target));
        QCOMPARE(params.EXIF_Software, QStringLiteral("Kelvara"));
        QVERIFY2(exif_date_form.match(params.EXIF_DateTimeOriginal).hasMatch(),
                 qPrintable(params.EXIF_DateTimeOriginal));
    }

    // The connection editor hears of every file written, and when it opened the editor, of the
    // last one at the closing; other callers' closings ask nothing.
    void theConnectionEditorIsTold_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("told");
        // The two rows differ in the way the editor was opened. The written file is told in both,
        // as list 0 and row -1 for a scan without a row; the request to go to it follows in the
        // first row alone.
        QTest::newRow("opened by the connection editor")
            << ge_opened_by_connection_editor << QStringList{"written 0 -1 SCAN_1.JPG", "go to SCAN_1.JPG"};
        QTest::newRow("opened by the file service") << ge_opened_by_file_service
                                                    << QStringList{"written 0 -1 SCAN_1.JPG"};
    }

    void theConnectionEditorIsTold()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, told);
        WrittenFileRecorder recorder;
        // Returns the receiver installed until now, which is put back when the calls have been
        // recorded.
        ConnectWindows *before = install_connect_windows(&recorder);
        // init() has already opened an editor in its own way. It is closed so that the opening
        // below, with the kind under test, is the one that counts.
        editor()->close();
        QWidget panel;
        LBIEMV source;
        source.create_simple(&panel, QStringLiteral("T"), 0, 0, 0);
        editor()->ge_open_list_copy(kind, source, nullptr, 0);
        QVERIFY(editor()->isVisible());
        // Makes the name predictable: the first single write from counter 0 into an empty folder
        // is SCAN_1.JPG.
        state().file_name_counter = 0;
        state().write_folder = folder(QStringLiteral("told"));
        add_picture(scan_kind_scanned);
        QCOMPARE(editor()->writer().ge_save_item(false, true), 1);
        // The closing belongs to the recorded part, as "go to" is told at this moment. The former
        // receiver must not be put back before it.
        QVERIFY(editor()->ge_request_close());
        install_connect_windows(before);
        QCOMPARE(recorder.told, told);
    }

    // ---- Writing all

    // Items read from files meet their own files: the question comes once. A write that fails
    // leaves its item in the set and the next item is written all the same.
    void writingAllGoesOnPastAFailure_data()
    {
        QTest::addColumn<bool>("leaving");
        QTest::newRow("written items leave the set") << true;
        QTest::newRow("written items stay") << false;
    }

    void writingAllGoesOnPastAFailure()
    {
        QFETCH(bool, leaving);
        const QString target = folder(QStringLiteral("all"));
        const QString first = target + QStringLiteral("/first.jpg");
        const QString second = target + QStringLiteral("/second.jpg");
        QVERIFY(write_qt_jpeg(rgb_picture(40, 30), first));
        QVERIFY(write_qt_jpeg(rgb_picture(40, 30), second));
        QVERIFY(editor()->set_panel().ge_read_file(first));
        QVERIFY(editor()->set_panel().ge_read_file(second));
        // The first file's place is taken by a folder: it cannot be written.
        QVERIFY(QFile::remove(first));
        // Done after both files were read, so the set still holds the picture while its path is
        // now a folder. The path exists, which brings up the question, and yet no file can be
        // written there.
        QVERIFY(QDir().mkdir(first));
        state().delete_written_items = leaving;
        messages->message_answers << false; // "Заменять файлы"
        editor()->writer().SpeedButton11Click();
        const QStringList texts = messages->message_texts();
        // Two texts in all: the question and the report of the failure. The question names
        // first.jpg alone, although second.jpg exists as well; that one is replaced without a
        // further question or message.
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], t_sredi_zapisyvaemyh_fajlov_imeyutsya_uzhe_suschestvuyuschie
                               + QStringLiteral("first.jpg") + t_perezapisyvat_fajly);
        QCOMPARE(texts[1], QStringLiteral("Проблемы записи файла\n") + first);
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, second));
        QCOMPARE(params.EXIF_Copyright, QStringLiteral("3"));
        // With leaving set, second.jpg goes from the set after its write and the failed item
        // remains, which makes 1; otherwise both stay. The failed item is number 0 either way, so
        // the checks below hold for both rows.
        QCOMPARE(state().set.count(), leaving ? 1 : 2);
        QCOMPARE(state().set.items[0].path, first);
        QCOMPARE(state().set.items[0].changed, 0);
        state().delete_written_items = true;
    }

    // The editor opened from the editors menu on a photo row: writing all meets the row's own
    // file, asks once, and writes the row's picture back to its own file.
    void writingAllARowFromTheEditorsMenu()
    {
        // The editor from init() is closed so that the one seen below was opened by the menu
        // command.
        editor()->close();
        // The menu command works on this shared set of rows. It is emptied first so that photo row
        // 1 is the single row in it and the editor opens with exactly one item.
        work_row_set.clear();
        work_row_set.add(photo_list, 1);
        work_row_set.current_index = 0;
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        // Two menus come one after the other. The driver for the second is set up from the
        // callback of the first, so that it waits for the menu that opens next and does not catch
        // the first one.
        choose_menu_line(first, 10, [&] { choose_menu_line(second, 88); });
        program->main->commands->editors_menu_command();
        // Keeps the event loop turning until the second menu has been answered, as that may happen
        // after the command has returned.
        QTRY_VERIFY(second.did_run());
        QVERIFY(editor()->isVisible());
        QCOMPARE(state().set.count(), 1);
        QCOMPARE(state().set.items[0].list, photo_list);
        // The path is copied before the write, because the item leaves the set when it is written
        // and could not be asked afterwards.
        const QString own = state().set.items[0].path;
        QVERIFY(own.startsWith(album->album()));
        editor()->ge_select_page(ge_page_save, true);
        messages->message_answers << false; // "Заменять файлы"
        editor()->writer().SpeedButton11Click();
        QCOMPARE(messages->message_texts(),
                 QStringList{t_sredi_zapisyvaemyh_fajlov_imeyutsya_uzhe_suschestvuyuschie + QFileInfo(own).fileName()
                             + t_perezapisyvat_fajly});
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, own));
        QCOMPARE(params.EXIF_Software, QStringLiteral("Kelvara"));
        // The row's picture was read from a file without EXIF, so it gets the same mark "3" as
        // such a file in exifMarking().
        QCOMPARE(params.EXIF_Copyright, QStringLiteral("3"));
        QVERIFY(state().set.empty());
        // The save page was showing before the write. With the last item gone from the set the
        // editor is expected on its scan page.
        QCOMPARE(state().current_page, ge_page_scan);
        QCOMPARE(state().files_written, 1);
    }

    // "Прекратить запись" ends before anything is written, on the item whose file exists.
    void writingAllCanBeStopped()
    {
        const QString target = folder(QStringLiteral("stop"));
        const QString file = target + QStringLiteral("/kept.jpg");
        QVERIFY(write_qt_jpeg(rgb_picture(40, 30), file));
        // A function called on the spot, so that the file object is closed again before the editor
        // reads the same file.
        const QByteArray before = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The scan becomes item 0 and the file item 1. Item 0 is then selected on purpose: when
        // item 1 is current after the stop, the writer must have moved there to show which file is
        // in question.
        add_picture(scan_kind_scanned);
        QVERIFY(editor()->set_panel().ge_read_file(file));
        editor()->set_panel().ge_select_item(0);
        messages->message_answers << true; // "Прекратить запись"
        editor()->writer().SpeedButton11Click();
        // Both items are still in the set. The scan comes first and has no file in its way, yet it
        // was not written either, so existing files are looked for before the first write.
        QCOMPARE(state().set.count(), 2);
        QCOMPARE(state().set.current, 1);
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // ---- The save page

    void visitedFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("whole");
        // The limit for showing a path whole is 18 characters: "/tmp/kv59-eighteen" has 18 and
        // "/tmp/kv59-nineteen1" has 19. The paths are fixed because their length is what counts,
        // and a temporary folder's length varies.
        QTest::newRow("short") << QStringLiteral("/tmp/kv59short") << true;
        QTest::newRow("eighteen") << QStringLiteral("/tmp/kv59-eighteen") << true;
        QTest::newRow("nineteen") << QStringLiteral("/tmp/kv59-nineteen1") << false;
        QTest::newRow("long") << QStringLiteral("/tmp/kv59-a-folder-with-a-long-name") << false;
    }

    void visitedFolders()
    {
        QFETCH(QString, path);
        QFETCH(bool, whole);
        QVERIFY(QDir().mkpath(path));
        editor()->ge_select_page(ge_page_save, true);
        save().go_to_folder(path);
        auto *list = editor()->findChild<QListWidget *>(QStringLiteral("ListBoxPaths"));
        QVERIFY(list);
        const QString shown = list->currentItem()->text();
        // A longer path is shown as three dots and its last 18 characters, so the one with 19
        // loses just its leading slash: "...tmp/kv59-nineteen1".
        QCOMPARE(shown, whole ? path : QStringLiteral("...") + path.right(18));
        QCOMPARE(save().current_folder(), path);
        // Going to a folder on the save page also makes it the folder that new files are written
        // to.
        QCOMPARE(state().write_folder, path);
        // These folders stand directly under /tmp and not in the fixture's own place, so the test
        // removes them itself.
        QDir(path).removeRecursively();
    }

    // A file written while the save page shows is listed there, in its folder, and chosen.
    void aWrittenFileIsListed()
    {
        const QString target = folder(QStringLiteral("listed"));
        // The page is shown before the write folder is changed. It therefore still shows another
        // folder when the write begins, and the write has to bring it to the right one.
        editor()->ge_select_page(ge_page_save, true);
        add_picture(scan_kind_scanned);
        state().write_folder = target;
        QCOMPARE(editor()->writer().ge_save_item(false, true), 1);
        const QString written = state().last_file_written;
        QCOMPARE(QFileInfo(written).absolutePath(), target);
        QCOMPARE(save().current_folder(), target);
        QVERIFY(save().folder_files().find_path(written, 0) >= 0);
        QCOMPARE(save().current_folder_file(), written);
        QCOMPARE(state().last_file_read, written);
    }

    // The folder tree has a line for every sub-folder: a hidden one, and one whose name is no
    // valid text, shown with a replacement character for each such byte as the other folder
    // trees show it. A click on the line goes there.
    void theFolderTreeListsEveryFolder_data()
    {
        QTest::addColumn<QByteArray>("name"); // as the file system spells it
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("plain") << QStringLiteral("plain");
        QTest::newRow("hidden") << QByteArray(".hidden") << QStringLiteral(".hidden");
        // A lone byte E9 is not valid UTF-8, so it is shown as one replacement character. In the
        // next row neither FF nor FE can occur in UTF-8, and each gets a character of its own.
        QTest::newRow("a byte that is no text") << QByteArray("odd\xe9") << QStringLiteral("odd\ufffd");
        QTest::newRow("only such bytes") << QByteArray("\xff\xfe") << QStringLiteral("\ufffd\ufffd");
    }
    void theFolderTreeListsEveryFolder()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const QString parent = folder(QStringLiteral("tree"));
        // The path is put together as bytes and the folder made by the system call, because a
        // QString could not carry such a name to the file system unchanged.
        const QByteArray raw = QFile::encodeName(parent) + '/' + name;
        QCOMPARE(::mkdir(raw.constData(), 0700), 0);
        // The Album's own removal cannot see names that are no text.
        const auto remove_raw = qScopeGuard([raw] { ::rmdir(raw.constData()); });
        editor()->ge_select_page(ge_page_save, true);
        save().go_to_folder(parent);
        auto *tree = editor()->findChild<QTreeView *>(QStringLiteral("DirectoryListBox1"));
        QVERIFY(tree);
        // After go_to_folder() the tree's current line is the folder itself; its sub-folders are
        // the children counted below.
        const QModelIndex at = tree->currentIndex();
        QVERIFY(at.isValid());
        tree->expand(at);
        const auto lines = [tree, at] {
            QStringList names;
            for (int row = 0; row < tree->model()->rowCount(at); ++row)
                names << tree->model()->index(row, 0, at).data().toString();
            return names;
        };
        // A tree may read its folders in the background.
        QTRY_COMPARE(lines(), QStringList{shown});
        const QModelIndex line = tree->model()->index(0, 0, at);
        // visualRect() gives a place to click only for a line within the visible part of the tree,
        // so the line is scrolled into view first.
        tree->scrollTo(line);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(line).center());
        // The folder gone to is reported in the spelling shown, with replacement characters in
        // place of the odd bytes.
        QCOMPARE(save().current_folder(), parent + QLatin1Char('/') + shown);
    }

    void newFolders()
    {
        // The library folder may not exist yet, so it is made first; otherwise the refusal could
        // come from a missing folder and not from the rule for this one.
        const QString library = QDir::cleanPath(album->library());
        QDir().mkpath(library);
        editor()->ge_select_page(ge_page_save, true);
        save().go_to_folder(library);
        // 0 means that no folder was made. No answer or dialog driver is prepared, so the refusal
        // has to come before any name is asked for.
        QCOMPARE(save().create_subfolder(), 0);
        QCOMPARE(messages->message_texts(),
                 QStringList{QStringLiteral("В служебной папке операции запрещены\n\n")
                             + archive_folders().library_folder});
    }

    void deletingFolderFiles()
    {
        editor()->ge_select_page(ge_page_save, true);
        // A connected photo is refused.
        const QString connected = album->photo_path(0);
        save().go_to_folder(QFileInfo(connected).absolutePath());
        // Finding the file with 1 as the second argument comes before each deletion, because
        // delete_folder_file() takes no path and works on the file chosen in the list.
        QVERIFY(save().folder_files().find_path(connected, 1) >= 0);
        save().delete_folder_file();
        // One message and no question: the refusal comes before the user is asked anything.
        QCOMPARE(messages->message_texts(),
                 QStringList{QStringLiteral("Файлы, подключенные к Альбому удаляются\nв Редакторе Подключения")});
        QVERIFY(QFileInfo::exists(connected));
        // Another file goes to the trash after the question.
        messages->clear();
        const QString target = folder(QStringLiteral("delete"));
        const QString loose = target + QStringLiteral("/loose.jpg");
        QVERIFY(write_qt_jpeg(rgb_picture(20, 20), loose));
        save().go_to_folder(target);
        QVERIFY(save().folder_files().find_path(loose, 1) >= 0);
        messages->message_answers << true; // "Уничтожить файл"
        save().delete_folder_file();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Удалить файл ?\n\nloose.jpg")});
        QVERIFY(!QFileInfo::exists(loose));
        QCOMPARE(save().folder_files().count(), 0);
    }

    // A connected photo is refused by whichever way its folder is reached: the folder itself, a
    // link elsewhere to the Album, a folder that is itself a link inside the Album, a chain of
    // links, a relative link. A free file beside it goes after the question.
    void deletingAFolderFileByEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        // One row for each way the fixture offers, so a way added there is tested here without a
        // change.
        for (const QString &way : fixture::album_link_ways())
            QTest::newRow(qPrintable(way)) << way;
    }
    void deletingAFolderFileByEveryWay()
    {
        QFETCH(QString, way);
        editor()->ge_select_page(ge_page_save, true);
        const QString connected = album->photo_path(0);
        // The part of the path below the Album's root, with its closing slash, so that a file name
        // can be appended directly. The local name hides the method folder() within this test.
        const QString folder = folder_part_of(connected).mid(album->album().size());
        const QString loose = album->album() + folder + QStringLiteral("loose.jpg");
        QVERIFY(write_qt_jpeg(rgb_picture(20, 20), loose));
        // The same folder spelled by way of the link under test. An empty result means that the
        // link could not be made, and the test must not go on with it.
        const QString by = fixture::way_to_album_folder(*album, way, folder);
        QVERIFY(!by.isEmpty());
        save().go_to_folder(QDir::cleanPath(by));
        // The file is looked up under the path by which the folder was reached, while its
        // existence is checked further down under its real path in the Album.
        QVERIFY(save().folder_files().find_path(by + name_part_of(connected), 1) >= 0);
        save().delete_folder_file();
        QCOMPARE(
            messages->message_texts(),
            QStringList{QStringLiteral("Файлы, подключенные к Альбому удаляются\nв Редакторе Подключения")});
        QVERIFY(QFileInfo::exists(connected));
        messages->clear();
        QVERIFY(save().folder_files().find_path(by + QStringLiteral("loose.jpg"), 1) >= 0);
        messages->message_answers << true; // "Уничтожить файл"
        save().delete_folder_file();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Удалить файл ?\n\nloose.jpg")});
        QVERIFY(!QFileInfo::exists(loose));
        // Goes through all photo rows and not just the first, so a deletion that struck the wrong
        // file of the Album shows up as well.
        for (int row = 0; row < row_count(photo_list); ++row)
            QVERIFY2(QFileInfo::exists(row_file_path(photo_list, row)),
                     qPrintable(row_file_path(photo_list, row)));
    }

    // ---- The print page

    void firstPictureSetsTheResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("page_dpi");
        QTest::addColumn<int>("entries");
        // A page is 11.69 inches wide, about 1169 pixels at 100 dpi. A scan of 1000 pixels fits
        // and gives the page its 100 dpi; one of 1200 does not, and the page takes 300. The 72 dpi
        // scan also ends at 300, although its 800 pixels would fit. The list has 8 entries, and a
        // ninth when the page's resolution is not among them, as with 100.
        QTest::newRow("72 dpi, 800 px") << 72 << 800 << 300 << 8;
        QTest::newRow("100 dpi, 1000 px") << 100 << 1000 << 100 << 9;
        QTest::newRow("100 dpi, 1200 px") << 100 << 1200 << 300 << 8;
        QTest::newRow("600 dpi") << 600 << 800 << 600 << 8;
    }

    void firstPictureSetsTheResolution()
    {
        QFETCH(int, dpi);
        QFETCH(int, width);
        QFETCH(int, page_dpi);
        QFETCH(int, entries);
        // The rule is first checked by itself and then through the page, so a failure shows
        // whether the rule or its use is at fault.
        QCOMPARE(first_picture_page_dpi(dpi, width), page_dpi);
        add_picture(scan_kind_scanned, width, width * 3 / 4, dpi);
        editor()->ge_select_page(ge_page_print, true);
        QVERIFY(print().ge_place_picture() >= 0);
        QCOMPARE(print().page_dpi(), page_dpi);
        auto *box = editor()->findChild<QComboBox *>(QStringLiteral("ComboBoxDPI"));
        QCOMPARE(box->count(), entries);
        QCOMPARE(box->currentText(), QString::number(page_dpi));
    }

    void largePicturesAreReduced_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("angle");
        // A page of 300 dpi has 3508 x 2480 pixels, so 5000 x 3000 is too large both ways. The
        // portrait picture is taller than 2480 and is turned by 270 degrees to 3600 x 1800, which
        // is still wider than 3508; it is turned and reduced.
        QTest::newRow("landscape") << 5000 << 3000 << 0;
        QTest::newRow("portrait taller than the preview") << 1800 << 3600 << 270;
    }

    void largePicturesAreReduced()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, angle);
        add_picture(scan_kind_scanned, width, height, 300);
        editor()->ge_select_page(ge_page_print, true);
        const int index = print().ge_place_picture();
        QCOMPARE(index, 0);
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Изображение уменьшено")});
        const PRINT_LIST &record = print().print_pictures()[0];
        QCOMPARE(record.angle, angle);
        QVERIFY(record.scale < 100);
        const QSize preview = print().preview_size();
        const QRect placed = record.view->geometry();
        QVERIFY(placed.width() <= preview.width() && placed.height() <= preview.height());
        // One pixel is allowed because QRect::center() and the halved preview size are both whole
        // numbers, and an odd and an even size cannot share an exact centre.
        QVERIFY(qAbs(placed.center().x() - preview.width() / 2) <= 1);
        QVERIFY(qAbs(placed.center().y() - preview.height() / 2) <= 1);
    }

    // Sizes follow the scale on the page: 100 % shows the picture's true size at the page's
    // resolution; the scale never falls below 5 %; a quarter turn exchanges the sides.
    void sizingAndTurning_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("turn");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("angle");
        // A picture is placed at 100 %. Adding 5 gives 105, and taking away 200 would give -100
        // but stops at 5. A delta of 0 is no step but the way back to 100 %, and a turn of -90 is
        // kept as 270.
        QTest::newRow("larger") << 5 << 0 << 105 << 0;
        QTest::newRow("not below 5 %") << -200 << 0 << 5 << 0;
        QTest::newRow("back to 100 %") << 0 << 0 << 100 << 0;
        QTest::newRow("a quarter clockwise") << 0 << -90 << 100 << 270;
        QTest::newRow("upside down") << 0 << 180 << 100 << 180;
    }

    void sizingAndTurning()
    {
        QFETCH(int, delta);
        QFETCH(int, turn);
        QFETCH(int, scale);
        QFETCH(int, angle);
        add_picture(scan_kind_scanned, 600, 300, 300);
        editor()->ge_select_page(ge_page_print, true);
        QCOMPARE(print().ge_place_picture(), 0);
        // The scale is first brought down to 70 %, since at 100 % a call with 0 that did nothing
        // could not be told from one that restores the size.
        if (delta == 0)
            print().ge_resize_print_picture(-30);
        print().ge_resize_print_picture(delta);
        if (turn != 0)
            print().ge_turn_print_picture(turn);
        const PRINT_LIST &record = print().print_pictures()[0];
        QCOMPARE(record.scale, scale);
        QCOMPARE(record.angle, angle);
        // Computes the size in preview pixels from the picture's 600 x 300, the scale, the angle
        // and the ratio of the preview's width to the page's. The view is held to at least 1 x 1,
        // so the expected size gets the same lower limit.
        const QSize expected = print_view_size(600, 300, scale, angle, print().preview_size().width(),
                                               page_width_pixels(print().page_dpi()));
        QCOMPARE(record.view->size(), expected.expandedTo(QSize(1, 1)));
        // The picture is twice as wide as high, so of the angles tested just the quarter turn
        // makes the view taller than wide.
        QCOMPARE(record.view->width() < record.view->height(), angle == 270);
    }

    void removingAnItemRemovesItsPictures()
    {
        add_picture(scan_kind_scanned, 100, 80, 300);
        add_picture(scan_kind_scanned, 100, 80, 300);
        add_picture(scan_kind_scanned, 100, 80, 300);
        editor()->ge_select_page(ge_page_print, true);
        // Places four pictures on the page, with item 1 there twice, as its second and fourth.
        for (int item : {0, 1, 2, 1}) {
            editor()->set_panel().ge_select_item(item);
            print().ge_place_picture();
        }
        editor()->set_panel().ge_select_item(1);
        messages->message_answers << true;
        editor()->set_panel().SB_del_from_listClick();
        QCOMPARE(print().print_pictures().size(), std::size_t(2));
        // Removing item 1 takes both its pictures away and leaves those of items 0 and 2. The set
        // has closed the gap, so the former item 2 must now be referred to as 1.
        QCOMPARE(print().print_pictures()[0].item, 0);
        QCOMPARE(print().print_pictures()[1].item, 1);
    }

    void pageSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QSize>("size");
        // The sizes agree with 3508 x 2480 at 300 dpi scaled to the other resolutions: 3508 * 96 /
        // 300 = 1122.56 gives 1123, and 600 dpi is exactly double. Working from 210 mm at 600 dpi
        // would give 4960.6 and round to 4961, which fails the last row.
        QTest::newRow("300") << 300 << false << QSize(3508, 2480);
        QTest::newRow("300 turned") << 300 << true << QSize(2480, 3508);
        QTest::newRow("96") << 96 << false << QSize(1123, 794);
        QTest::newRow("600") << 600 << false << QSize(7016, 4960);
    }

    void pageSize()
    {
        QFETCH(int, dpi);
        QFETCH(bool, turned);
        QFETCH(QSize, size);
        const PageRender page = render_print_page({}, dpi, turned, -1);
        QVERIFY(page.ok());
        QCOMPARE(page.page.size(), size);
        // QImage keeps whole dots per metre, so the resolution comes back slightly off: 300 dpi is
        // stored as 11811, which makes 299.9994 and needs the rounding.
        QCOMPARE(qRound(page.page.dotsPerMeterX() * 0.0254), dpi);
    }

    // At 50 % a picture covers half its pixel size, whatever the resolution; past the page's
    // edge it is cut off.
    void halfScaleRendersHalfSize_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("150") << 150;
        QTest::newRow("600") << 600;
    }

    void halfScaleRendersHalfSize()
    {
        QFETCH(int, dpi);
        const QImage red = solid_picture(400, 300, Qt::red).convertToFormat(QImage::Format_RGB888);
        // The place is given in inches and the size in page pixels: the 400 x 300 picture is drawn
        // as 200 x 150 with its corner one inch from the left and the top, which is pixel (dpi,
        // dpi).
        PagePiece piece{red, QSize(200, 150), QPointF(1.0, 1.0), 0};
        // Begins half an inch before the right edge. At 150 dpi 75 of its 400 columns fit on the
        // page, at 600 dpi 300; the rest has to be cut off.
        PagePiece past{red, QSize(400, 300), QPointF(page_width_pixels(dpi) / double(dpi) - 0.5, 0), 0};
        const PageRender page = render_print_page({piece, past}, dpi, false, -1);
        QVERIFY(page.ok());
        const QImage &p = page.page;
        QCOMPARE(p.pixelColor(dpi, dpi), QColor(Qt::red));
        // The last pixel inside is red and the next one to the right or below is white, so a size
        // that is off by a single pixel is noticed.
        QCOMPARE(p.pixelColor(dpi + 199, dpi + 149), QColor(Qt::red));
        QCOMPARE(p.pixelColor(dpi + 200, dpi + 75), QColor(Qt::white));
        QCOMPARE(p.pixelColor(dpi + 100, dpi + 150), QColor(Qt::white));
        QCOMPARE(p.pixelColor(p.width() - 1, 0), QColor(Qt::red));
    }

    void aPageThatCannotBeHadIsReported()
    {
        add_picture(scan_kind_scanned, 100, 80, 300);
        editor()->ge_select_page(ge_page_print, true);
        print().ge_place_picture();
        // Far below what a page of 3508 x 2480, some 8.7 million pixels, can need, so the page is
        // refused without using up real memory.
        print().page_memory_limit = 1000;
        QTemporaryDir out;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("page.pdf")));
        QVERIFY(!print().print_page_on(printer));
        QCOMPARE(messages->message_texts(),
                 QStringList{QStringLiteral("Недостаточно памяти для преобразования изображения\n3508 x 2480")});
        // No file at all, not even an empty one: the page has to be had before painting on the
        // printer begins, as that is what creates the PDF.
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("page.pdf"))));
        // The dialog is not supposed to appear. The driver is there so that, if it did, it would
        // be closed and did_run() would report it, while the test would otherwise hang.
        ModalDriver<QFileDialog> driver;
        driver.when_shown([](QFileDialog *dialog) { dialog->reject(); });
        print().SB_save_print_picClick();
        QVERIFY(!driver.did_run());
        print().page_memory_limit = -1;
    }

    void printingToAnA4Pdf()
    {
        add_picture(scan_kind_scanned, 300, 200, 300);
        editor()->ge_select_page(ge_page_print, true);
        print().ge_place_picture();
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        QVERIFY(print().print_page_on(printer));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Takes the whole points of width and height and passes over decimals. The bytes are read
        // as Latin-1, which maps each byte to one character, so the binary parts of the PDF do no
        // harm to the search.
        const QRegularExpression media_box(QStringLiteral("/MediaBox \\[0 0 (\\d+)[.\\d]* (\\d+)[.\\d]*\\]"));
        const QRegularExpressionMatch box = media_box.match(QString::fromLatin1(bytes));
        QVERIFY2(box.hasMatch(), bytes.left(2000).constData());
        QCOMPARE(box.captured(1) + QLatin1Char('x') + box.captured(2), QStringLiteral("595x842")); // A4 in points
    }

    void thePageFileIsProposedInTheAlbum()
    {
        // The page as composed, not turned for printing.
        editor()->ge_select_page(ge_page_setup, true);
        // click() only toggles the box, so the check below makes sure that it was on before and is
        // off now.
        editor()->setup_page().CheckBoxRotate->click();
        QVERIFY(!state().turn_page_before_printing);
        add_picture(scan_kind_scanned, 100, 80, 96);
        editor()->ge_select_page(ge_page_print, true);
        print().ge_place_picture();
        QStringList proposed;
        const QString elsewhere = folder(QStringLiteral("pages")) + QStringLiteral("/other.jpg");
        // The file is saved elsewhere the first time, and the second proposal must still be
        // print_page.jpg in the Album and not the folder or name chosen last.
        for (int time = 0; time < 2; ++time) {
            ModalDriver<QFileDialog> driver;
            driver.when_shown([&](QFileDialog *dialog) {
                proposed << QDir::cleanPath(dialog->selectedFiles().value(0));
                dialog->selectFile(elsewhere);
                static_cast<QDialog *>(dialog)->accept();
            });
            print().SB_save_print_picClick();
            QVERIFY(driver.did_run());
        }
        const QString expected = QDir::cleanPath(archive_folders().album_folder + QStringLiteral("/print_page.jpg"));
        QCOMPARE(proposed, QStringList({expected, expected}));
        QVERIFY(QFileInfo::exists(elsewhere));
        QImage written(elsewhere);
        // The page took the scan's 96 dpi and was not turned, so the file has the landscape size
        // of that page.
        QCOMPARE(written.size(), page_size_pixels(96));
    }

    // The add button of the left panel is captioned as the page's own button.
    void theAddButton()
    {
        add_picture(scan_kind_scanned, 100, 80, 300);
        editor()->ge_select_page(ge_page_print, true);
        auto *button = editor()->findChild<QToolButton *>(QStringLiteral("SB_add_to_print"));
        QVERIFY(button);
        // The button belongs to the left panel, which stays while pages change, so the caption is
        // read after the print page was selected.
        QCOMPARE(button->text(), QStringLiteral("Добавить\nиз списка\nдля печати"));
        QVERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(print().print_pictures().size(), std::size_t(1));
    }

    // Aligning: the margin keeps its fraction of a preview pixel until the place is whole, then
    // the fraction is dropped (a preview 600 wide has 2.0202 pixels a millimetre).
    void alignedPositions_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QSize>("preview");
        QTest::addColumn<QPoint>("at");
        // 10 mm are 20.202 pixels: 600 - 183 - 20.202 = 396.798, cut to 396. Dropping the fraction
        // of the margin first would give 397. The bottom row works alike: 424 - 221 - 20.202 =
        // 182.798 gives 182. The picture starts at (5, 7), and the coordinate not aligned keeps
        // its value.
        QTest::newRow("right, 10 mm") << int(PrintAlignment::right) << 10 << QSize(600, 424) << QPoint(396, 7);
        QTest::newRow("bottom, 10 mm") << int(PrintAlignment::bottom) << 10 << QSize(600, 424) << QPoint(5, 182);
        QTest::newRow("left, 10 mm") << int(PrintAlignment::left) << 10 << QSize(600, 424) << QPoint(20, 7);
        QTest::newRow("top, 10 mm") << int(PrintAlignment::top) << 10 << QSize(600, 424) << QPoint(5, 20);
        QTest::newRow("right, 30 mm") << int(PrintAlignment::right) << 30 << QSize(1000, 707) << QPoint(715, 7);
        QTest::newRow("bottom, 2 mm") << int(PrintAlignment::bottom) << 2 << QSize(1000, 707) << QPoint(5, 479);
        // 600 - 183 leaves 417, half of it 208.5, and 424 - 221 leaves 203, half of it 101.5; both
        // are cut and not rounded up. The margin plays no part here.
        QTest::newRow("centre") << int(PrintAlignment::centre) << 10 << QSize(600, 424) << QPoint(208, 101);
    }

    void alignedPositions()
    {
        QFETCH(int, where);
        QFETCH(int, margin);
        QFETCH(QSize, preview);
        QFETCH(QPoint, at);
        const QSize view(183, 221);
        QCOMPARE(aligned_print_position(PrintAlignment(where), QPoint(5, 7), view, preview,
                                        preview.width() / a4_width_millimetres, margin),
                 at);
    }

    // The page's alignment buttons place the picture by the same rule on the page as shown.
    void alignmentButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("margin");
        QTest::newRow("К правому краю") << "SpeedButton20" << 10;
        QTest::newRow("К нижнему краю") << "SpeedButton17" << 10;
        QTest::newRow("К левому краю") << "SpeedButton18" << 10;
        QTest::newRow("К верхнему краю") << "SpeedButton8" << 10;
        QTest::newRow("К правому краю, 27 mm") << "SpeedButton20" << 27;
        QTest::newRow("К нижнему краю, 3 mm") << "SpeedButton17" << 3;
    }

    void alignmentButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, margin);
        add_picture(scan_kind_scanned, 900, 700, 300);
        editor()->ge_select_page(ge_page_print, true);
        QCOMPARE(print().ge_place_picture(), 0);
        // The slider holds the margin in whole millimetres and has to be set before the button is
        // clicked.
        editor()->findChild<QSlider *>(QStringLiteral("TrackBar2"))->setValue(margin);
        const QWidget *view = print().print_pictures()[0].view;
        // A copy of the position before the click, since each button may move the picture along
        // one direction and must leave the other as it was.
        const QPoint before = view->pos();
        QTest::mouseClick(editor()->findChild<QToolButton *>(button), Qt::LeftButton);
        const QSize preview = print().preview_size();
        // 297 mm is the width of the landscape page. Height uses the same scale, so one factor
        // serves all four edges.
        const double margin_pixels = margin * preview.width() / 297.0;
        QVERIFY(margin_pixels != int(margin_pixels)); // else no fraction could be dropped early
        QPoint expected = before;
        if (button == QLatin1String("SpeedButton20"))
            expected.setX(int(preview.width() - view->width() - margin_pixels));
        else if (button == QLatin1String("SpeedButton17"))
            expected.setY(int(preview.height() - view->height() - margin_pixels));
        else if (button == QLatin1String("SpeedButton18"))
            expected.setX(int(margin_pixels));
        else
            expected.setY(int(margin_pixels));
        QCOMPARE(view->pos(), expected);
    }

    // The printed page is the page as the preview shows it, at its resolution: it fills its
    // sheet, turned for a portrait sheet while «Перед печатью страницы повернуть изображение» is
    // checked, else on a landscape sheet, and a scan keeps its size on paper.
    void thePrintedPage_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::addColumn<int>("chosen_dpi"); // 0: the one the scan gives the page
        QTest::addColumn<QSizeF>("scan"); // millimetres
        QTest::addColumn<int>("scan_dpi");
        QTest::addColumn<QSizeF>("printed"); // millimetres
        QTest::newRow("turned onto a portrait sheet")
            << true << 0 << QSizeF(80, 100) << 300 << QSizeF(80, 100);
        QTest::newRow("on a landscape sheet") << false << 0 << QSizeF(80, 100) << 300 << QSizeF(80, 100);
        QTest::newRow("a page of 96 dpi") << false << 0 << QSizeF(80, 100) << 96 << QSizeF(80, 100);
        // Placed at 100 %, the scan's pixels become page pixels one for one: 40 mm at 300 dpi are
        // 472 pixels, and 472 pixels at 150 dpi are about 80 mm. Half the resolution doubles the
        // size on paper.
        QTest::newRow("150 dpi chosen for a 300 dpi scan")
            << false << 150 << QSizeF(40, 50) << 300 << QSizeF(80, 100);
    }

    void thePrintedPage()
    {
        QFETCH(bool, turned);
        QFETCH(int, chosen_dpi);
        QFETCH(QSizeF, scan);
        QFETCH(int, scan_dpi);
        QFETCH(QSizeF, printed);
        editor()->ge_select_page(ge_page_setup, true);
        QVERIFY(editor()->setup_page().CheckBoxRotate->isChecked()); // as at the start
        if (!turned)
            editor()->setup_page().CheckBoxRotate->click();
        QCOMPARE(state().turn_page_before_printing, turned);
        // The scan is plain red so that red_part() can find it again on the white page taken from
        // the PDF; the pattern of add_picture() would not do.
        const QSize pixels = scan_pixels(scan, scan_dpi);
        state().set.ge_add_set_item(0, 0, scan_kind_scanned, QString(),
                                    solid_picture(pixels.width(), pixels.height(), Qt::red)
                                        .convertToFormat(QImage::Format_RGB888),
                                    scan_dpi);
        editor()->set_panel().ge_select_item(state().set.count() - 1);
        editor()->ge_select_page(ge_page_print, true);
        QTest::mouseClick(editor()->findChild<QToolButton *>(QStringLiteral("SB_add_to_print")), Qt::LeftButton);
        QCOMPARE(print().print_pictures().size(), std::size_t(1));
        QVERIFY(messages->message_texts().isEmpty()); // placed at its own size
        if (chosen_dpi > 0) {
            auto *box = editor()->findChild<QComboBox *>(QStringLiteral("ComboBoxDPI"));
            const int entry = box->findData(chosen_dpi);
            QVERIFY(entry >= 0);
            box->setCurrentIndex(entry);
            // setCurrentIndex() called from code does not send activated(), which is meant for a
            // choice by the user, so the signal is sent by hand to make the page take the new
            // resolution.
            emit box->activated(entry);
            QCOMPARE(print().page_dpi(), chosen_dpi);
        }
        // Where the preview shows the scan, in millimetres of the unturned page.
        const QRect shown = print().print_pictures()[0].view->geometry();
        // 11.69 inches is the page's width, 296.9 mm. With a preview 600 pixels wide one pixel
        // stands for about half a millimetre, which is why the position is allowed 0.6 mm at the
        // end.
        const double per_pixel = 11.69 * 25.4 / print().preview_size().width();
        // The place comes from the preview but the size from the data row, as whole preview pixels
        // would be too coarse to check the size with.
        QRectF on_page(shown.x() * per_pixel, shown.y() * per_pixel, printed.width(), printed.height());
        QSizeF sheet(297, 210);
        if (turned) {
            // The page is turned a quarter counter-clockwise: its right side becomes the top and
            // its top the left side. A scan of 80 x 100 mm at (100, 50) goes to x = 50 and y = 297
            // - 100 - 80 = 117, and measures 100 x 80.
            on_page = QRectF(on_page.y(), 297 - on_page.x() - on_page.width(), on_page.height(), on_page.width());
            sheet.transpose();
        }

        // The preview dialog shows the sheet laid as the page lies.
        ModalDriver<QPrintPreviewDialog> preview;
        bool landscape_preview = false;
        // The orientation is read while the dialog is open, because the preview widget belongs to
        // it and cannot be asked after the click has returned.
        preview.when_shown([&](QPrintPreviewDialog *dialog) {
            if (auto *pages = dialog->findChild<QPrintPreviewWidget *>())
                landscape_preview = pages->orientation() == QPageLayout::Landscape;
        });
        QTest::mouseClick(editor()->findChild<QToolButton *>(QStringLiteral("SB_Print")), Qt::LeftButton);
        QVERIFY(preview.did_run());
        QCOMPARE(landscape_preview, !turned);

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        // Prints straight to a PDF without the dialog. The printer is left at its portrait
        // default, so a landscape sheet in the result was set by print_page_on().
        QVERIFY(print().print_page_on(printer));
        const PdfPage page = read_pdf_first_page(pdf);
        QVERIFY(page.ok);
        QCOMPARE(page.landscape(), !turned);
        QVERIFY2(near(page.sheet_millimetres.width(), sheet.width(), 0.5)
                     && near(page.sheet_millimetres.height(), sheet.height(), 0.5),
                 qPrintable(QStringLiteral("sheet %1 x %2 mm").arg(page.sheet_millimetres.width())
                                .arg(page.sheet_millimetres.height())));
        // The whole page reaches the printer as one picture with the scan already drawn into it;
        // the scan is not a separate picture in the PDF.
        QCOMPARE(page.pictures.size(), 1);
        const PdfPicture &whole = page.pictures[0];
        // The page covers the sheet from its corner.
        const QRectF covered = whole.millimetres;
        // Checks that the picture starts at the sheet's corner and fills it. The scale computed
        // below divides the covered width by the picture's pixels and rests on this.
        QVERIFY2(near(covered.x(), 0, 0.3) && near(covered.y(), 0, 0.3) && near(covered.width(), sheet.width(), 0.3)
                     && near(covered.height(), sheet.height(), 0.3),
                 qPrintable(QStringLiteral("page at %1, %2, %3 x %4 mm")
                                .arg(covered.x())
                                .arg(covered.y())
                                .arg(covered.width())
                                .arg(covered.height())));
        QVERIFY(!whole.image.isNull());
        const QRect red = red_part(whole.image);
        // One scale for both directions, from the width of the sheet in millimetres and the
        // picture's own pixels, whatever resolution the page was printed at.
        const double mm_per_pixel = covered.width() / whole.image.width();
        const QRectF scan_printed(covered.x() + red.x() * mm_per_pixel, covered.y() + red.y() * mm_per_pixel,
                                  red.width() * mm_per_pixel, red.height() * mm_per_pixel);
        // The expected corner was already turned along with on_page; the size is exchanged here
        // for the turned sheet, so 80 x 100 is looked for as 100 x 80.
        const QRectF expected(on_page.topLeft(), turned ? printed.transposed() : printed);
        const QString seen = QStringLiteral("scan printed at %1, %2, %3 x %4 mm; expected at %5, %6, %7 x %8 mm")
                                 .arg(scan_printed.x())
                                 .arg(scan_printed.y())
                                 .arg(scan_printed.width())
                                 .arg(scan_printed.height())
                                 .arg(expected.x())
                                 .arg(expected.y())
                                 .arg(expected.width())
                                 .arg(expected.height());
        // Size is held to 0.4 mm, as it depends on pixel rounding alone. At 96 dpi a pixel is 0.26
        // mm, so an error of two pixels would be noticed.
        QVERIFY2(near(scan_printed.width(), expected.width(), 0.4) && near(scan_printed.height(), expected.height(), 0.4),
                 qPrintable(seen));
        QVERIFY2(near(scan_printed.x(), expected.x(), 0.6) && near(scan_printed.y(), expected.y(), 0.6),
                 qPrintable(seen));
    }
};

// Supplies main() with a QApplication, which the editor's widgets need. The class with Q_OBJECT is
// declared in a .cpp file, so its moc file has to be included after it or the program would not
// link.
QTEST_MAIN(TestGraphicEditorSavePrint)
#include "tst_gesaveprint.moc"
