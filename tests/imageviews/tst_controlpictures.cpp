/*
 * Checks how pictures get into on-screen controls: from a file, a photo row or any list item, then
 * scaled or centred inside a frame. The loaders read through a shared work view, which these tests
 * replace with their own buffer so that they can see what passed through it. Calls that go out to
 * the media parts land in a recorder, whose lists are emptied before each test. The album tests
 * build a temporary album first and add rows to it, and the last ones look up which row a file
 * path belongs to.
 */
#include <QtTest>

#include <algorithm>

#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/controlpictures.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/workview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/bevel.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

namespace {

// One recorded request to play a row's media, with its arguments in the order they came.
struct MediaCall
{
    int sound;
    QWidget *frame;
    QWidget *control;
    int list;
    int row;
};
// Filled by the installed recorder and emptied in init(), so a test sees the calls made since it
// began.
QList<MediaCall> media_calls;
QList<QPair<int, int>> recent_references;

void record_recent(int list, int row)
{
    recent_references.append({list, row});
}

void record_media(int sound, QWidget *frame, QWidget *control, int list, int row)
{
    media_calls.append({sound, frame, control, list, row});
}

// The parts above the image views, as the composition root installs them.
class RecordingItemMedia : public ItemMedia
{
public:
    void add_recent_reference(int list, int row) override { record_recent(list, row); }
    void play_row_media_in_bevel(int sound, QWidget *frame, QWidget *control, int list, int row) override
    {
        record_media(sound, frame, control, list, row);
    }
};
// Installed by address, so it has to outlive the tests; a static object does.
RecordingItemMedia recording_item_media;

// A row of a file list whose file lies at relative (a path inside the Album); files need not exist.
int add_file_row(int list, const QString &title, const QString &relative)
{
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT element;
    element.reset_as(title, list);
    element.file_path = relative;
    // Taken before the append: with 2 rows in the list the new one becomes row 2, and that index
    // is returned.
    const int row = archive.lists[list].row_count();
    archive.append_row(list, element);
    return row;
}

} // namespace

// The buffer is a member, so one work view serves all the tests; init() empties it along with the
// recorded calls.
class TestControlPictures : public QObject
{
    Q_OBJECT
    ImageView buffer;

private slots:
    void initTestCase()
    {
        image_work_view = &buffer;
        install_item_media(&recording_item_media);
    }
    void cleanupTestCase()
    {
        // Both globals are cleared while the buffer still exists, so neither is left pointing at
        // an object that has gone.
        image_work_view = nullptr;
        install_item_media(nullptr);
    }
    void init()
    {
        media_calls.clear();
        recent_references.clear();
        buffer.clear();
        // Test Qt runs init() before each data row too, so a row that forbids secret files does
        // not affect the next one.
        program_settings().show_secret_files = 1;
    }

    void fitInRect_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("stretched");
        QTest::addColumn<QRect>("placed");
        // A picture larger than the rectangle on either side is scaled down with its aspect kept:
        // 1000 x 500 into 400 x 400 becomes 400 x 200, and the spare 200 pixels of height are
        // halved, giving a top of 20 + 100 = 120.
        QTest::newRow("wide, larger")
            << QSize(1000, 500) << QRect(10, 20, 400, 400) << true << QRect(10, 120, 400, 200);
        QTest::newRow("tall, larger")
            << QSize(500, 1000) << QRect(10, 20, 400, 400) << true << QRect(110, 20, 200, 400);
        QTest::newRow("same aspect") << QSize(800, 400) << QRect(0, 0, 400, 200) << true
                                     << QRect(0, 0, 400, 200);
        QTest::newRow("only higher") << QSize(300, 500) << QRect(0, 0, 400, 400) << true
                                     << QRect(80, 0, 240, 400);
        // A picture that fits is not scaled. The control is moved so that the picture looks
        // centred, (400 - 100) / 2 = 150 and (400 - 50) / 2 = 175, but keeps the full size of the
        // rectangle and so reaches past its right and bottom edges.
        QTest::newRow("smaller") << QSize(100, 50) << QRect(0, 0, 400, 400) << false
                                 << QRect(150, 175, 400, 400);
        // Odd remainders are cut to whole pixels before the corner is added: (400 - 101) / 2 gives
        // 149 and 5 + 149 = 154; (401 - 50) / 2 gives 175 and 5 + 175 = 180.
        QTest::newRow("smaller, odd halves")
            << QSize(101, 50) << QRect(5, 5, 400, 401) << false << QRect(154, 180, 400, 401);
        // Equal width does not count as larger: no scaling, and just the top moves, to 20 + (400 -
        // 100) / 2 = 170.
        QTest::newRow("exactly the width")
            << QSize(400, 100) << QRect(10, 20, 400, 400) << false << QRect(10, 170, 400, 400);
    }
    void fitInRect()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, rect);
        QFETCH(bool, stretched);
        QFETCH(QRect, placed);
        QWidget parent;
        auto *control = new PictureControl(&parent);
        // Starts from the opposite setting, so the check below passes only if the call really sets
        // it.
        control->set_stretch(!stretched);
        control->set_picture(solid_picture(picture.width(), picture.height(), Qt::yellow));
        // The function takes the right and bottom edges, not a width and a height.
        fit_picture_in_rect(control, rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
        QCOMPARE(control->stretch(), stretched);
        QCOMPARE(control->hasScaledContents(), stretched);
        QCOMPARE(control->geometry(), placed);
    }

    // Nothing to place or nowhere to place it: the control stays as it was.
    void fitInRectDegenerate_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("rect");
        // A default QSize is invalid, so the test gives the control no picture at all.
        QTest::newRow("no picture") << QSize() << QRect(0, 0, 400, 400);
        QTest::newRow("no width") << QSize(100, 50) << QRect(10, 10, 0, 400);
        QTest::newRow("no height") << QSize(100, 50) << QRect(10, 10, 400, 0);
        // The edges come out reversed: left 10 and right 10 - 40 = -30.
        QTest::newRow("upside down") << QSize(100, 50) << QRect(10, 10, -40, -40);
    }
    void fitInRectDegenerate()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, rect);
        QWidget parent;
        auto *control = new PictureControl(&parent);
        // An unlikely geometry, so that any move or resize would show.
        control->setGeometry(1, 2, 3, 4);
        if (picture.isValid())
            control->set_picture(solid_picture(picture.width(), picture.height(), Qt::yellow));
        fit_picture_in_rect(control, rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
        QCOMPARE(control->geometry(), QRect(1, 2, 3, 4));
        // A null control must simply be ignored.
        fit_picture_in_rect(nullptr, 0, 0, 10, 10);
    }

    void fitInBevel()
    {
        QWidget window;
        window.resize(600, 400);
        auto *frame = new Bevel(&window);
        frame->setGeometry(30, 40, 200, 100);
        auto *control = new PictureControl(&window);
        control->set_picture(solid_picture(400, 100, Qt::blue));
        // isVisible() is true only when the parents are shown as well, so the window has to be
        // shown first.
        window.show();
        fit_picture_in_bevel(control, frame);
        // 400 x 100 is halved to 200 x 50, and the 50 pixels left over in height put the top at 40
        // + 25 = 65.
        QCOMPARE(control->geometry(), QRect(30, 65, 200, 50));
        QVERIFY(control->isVisible());

        // Hidden before, hidden after.
        control->hide();
        frame->setGeometry(0, 0, 100, 100);
        fit_picture_in_bevel(control, frame);
        QVERIFY(control->isHidden());
        // 100 x 25 leaves 75 pixels of height, and half of that is cut from 37.5 to 37.
        QCOMPARE(control->geometry(), QRect(0, 37, 100, 25)); // whole halves, toward 0

        // A frame on a panel of its own: placed in the control's parent's coordinates.
        auto *panel = new QWidget(&window);
        panel->setGeometry(100, 200, 300, 150);
        panel->show();
        frame->setParent(panel);
        frame->setGeometry(10, 10, 200, 100);
        // setParent() hides a widget, so the frame has to be shown again.
        frame->show();
        control->show();
        fit_picture_in_bevel(control, frame);
        // The frame's corner in the window is (100 + 10, 200 + 10) = (110, 210), and centring adds
        // 25 to the top. Using the frame's own position would give (10, 35).
        QCOMPARE(control->geometry(), QRect(110, 235, 200, 50));
        fit_picture_in_bevel(nullptr, frame);
        fit_picture_in_bevel(control, nullptr);
    }

    void transparentColour()
    {
        QImage picture = solid_picture(20, 10, Qt::white);
        // A single pixel of another colour, to tell masked from unmasked places.
        picture.setPixelColor(5, 5, Qt::red);
        PictureControl control;
        control.set_picture(picture);
        QVERIFY(control.pixmap().mask().isNull());
        control.set_transparent(true, picture.pixelColor(0, 0));
        const QImage mask = control.pixmap().mask().toImage();
        QCOMPARE(mask.size(), QSize(20, 10));
        // The two mask values are compared with each other rather than with 0 or 1, so the test
        // does not depend on how the bitmap's colour table is ordered.
        QVERIFY(mask.pixelIndex(0, 0) != mask.pixelIndex(5, 5)); // white left out, red kept
        QVERIFY(control.transparent());
        QCOMPARE(control.transparent_colour(), QColor(Qt::white));
        control.size_to_picture();
        QCOMPARE(control.size(), QSize(20, 10));
        // A null picture has to clear the pixmap too, or the old picture would stay on screen.
        control.set_picture(QImage());
        QVERIFY(!control.has_picture());
        QVERIFY(control.pixmap().isNull());
    }

    void fileIntoPicture()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QString jpeg = album.album() + "photos/a.jpg";
        QVERIFY(write_qt_jpeg(pattern_picture(64, 48), jpeg));
        QWidget window;
        auto *control = new PictureControl(&window);
        window.show();
        QVERIFY(load_file_into_picture(jpeg, control));
        QVERIFY(control->isVisible());
        QCOMPARE(control->picture().size(), QSize(64, 48));
        QCOMPARE(buffer.image().size(), QSize(64, 48)); // read through the work view

        // A failed load hides the control, so the picture from the earlier load is no longer seen.
        QVERIFY(!load_file_into_picture(album.album() + "photos/none.jpg", control));
        QVERIFY(control->isHidden());
        QVERIFY(load_file_into_picture(jpeg, nullptr)); // the work view alone
    }

    void photoRowIntoPicture_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<int>("permission");
        QTest::addColumn<bool>("shown");
        // One setting governs both kinds: coded and secret photos are shown with 1 and refused
        // with 0, while a plain photo is shown even with 0.
        QTest::newRow("plain") << false << false << 0 << true;
        QTest::newRow("coded, allowed") << true << false << 1 << true;
        QTest::newRow("coded, not allowed") << true << false << 0 << false;
        QTest::newRow("secret, allowed") << false << true << 1 << true;
        QTest::newRow("secret, not allowed") << false << true << 0 << false;
    }
    void photoRowIntoPicture()
    {
        QFETCH(bool, coded);
        QFETCH(bool, secret);
        QFETCH(int, permission);
        QFETCH(bool, shown);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const QImage picture = pattern_picture(50, 30);
        const int row = album.add_photo(coded ? "p.EIM" : "p.jpg", picture, coded, secret);
        program_settings().show_secret_files = permission;
        QWidget window;
        auto *control = new PictureControl(&window);
        window.show();
        QCOMPARE(load_photo_row_into_picture(row, control), shown);
        // The control's visibility must agree with the returned value, so a refused photo leaves
        // nothing on screen.
        QCOMPARE(control->isVisible(), shown);
        if (shown) {
            QCOMPARE(control->picture().size(), picture.size());
            // Exact samples are asked of the coded photo alone, since JPEG is lossy; for the
            // others the size has to do.
            if (coded)
                QCOMPARE(
                    max_sample_difference(control->picture().convertToFormat(QImage::Format_RGB888), picture),
                    0);
        }
        // A row number past the end of the list is refused, not read.
        QVERIFY(!load_photo_row_into_picture(row + 5, control));
    }

    void itemIntoPicture()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const int photo = album.add_photo("class.jpg", solid_picture(90, 60, Qt::green));
        const int with_photo = album.add_person("Иванов", photo);
        const int without = album.add_person("Петров");
        QWidget window;
        window.resize(500, 500);
        auto *frame = new Bevel(&window);
        frame->setGeometry(0, 0, 45, 300);
        auto *control = new PictureControl(&window);
        window.show();
        // List 7 holds the persons and list 1 the photos: a person is shown by its main photo, a
        // photo row by itself.
        QVERIFY(load_item_into_picture(7, with_photo, control));
        QCOMPARE(control->picture().size(), QSize(90, 60));
        // Without a photo the row's placeholder picture, as the archive names it, stands for it.
        QVERIFY(load_item_into_picture(7, without, control));
        QCOMPARE(control->picture().size(), QImage(row_main_photo_path(7, without)).size());
        QVERIFY(load_item_into_picture(1, photo, control));
        QCOMPARE(control->picture().size(), QSize(90, 60));

        QVERIFY(load_item_into_picture_in_frame(frame, control, 7, with_photo));
        // 90 x 60 in a frame 45 wide is halved to 45 x 30, and the top is (300 - 30) / 2 = 135.
        QCOMPARE(control->geometry(), QRect(0, 135, 45, 30));
        // Set to a known geometry so that the failed load below can be seen to hide the control
        // without placing it.
        control->setGeometry(1, 1, 1, 1);
        QVERIFY(!load_item_into_picture_in_frame(frame, control, 1, 99));
        QVERIFY(control->isHidden());
        QCOMPARE(control->geometry(), QRect(1, 1, 1, 1));
    }

    // Album background files: JPEG or PNG told by content; a picture file of another kind by
    // its load kind; a missing file reported.
    void pictureIntoTimage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("loaded");
        // The .frv name says nothing about the format, so these rows give the same kind of name
        // different contents: JPEG and PNG load, GIF and text do not.
        QTest::newRow("frv with jpeg") << "fon_1.frv"
                                       << "jpeg" << true;
        QTest::newRow("FRV with png") << "FON_2.FRV"
                                      << "png" << true;
        QTest::newRow("frv with gif") << "fon_3.frv"
                                      << "gif" << false;
        QTest::newRow("frv with text") << "fon_4.frv"
                                       << "text" << false;
        QTest::newRow("png file") << "pic.png"
                                  << "png" << true;
        QTest::newRow("bmp file") << "pic.bmp"
                                  << "bmp" << true;
    }
    void pictureIntoTimage()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(bool, loaded);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        const QImage picture = pattern_picture(33, 21);
        // Qt reads GIF but cannot write it, so those bytes are given directly. In the last branch
        // the format is passed to save() by name, because QImage could not work it out from .frv.
        if (content == "text")
            QVERIFY(write_bytes(path, "not a picture"));
        else if (content == "gif")
            QVERIFY(write_bytes(path,
                                QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c"
                                                    "00000000010001000002024401003b")));
        else if (content == "jpeg")
            QVERIFY(write_qt_jpeg(picture, path));
        else
            QVERIFY(picture.save(path, content.toLatin1().constData()));
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        PictureControl control;
        QCOMPARE(load_picture_into_timage(path, &control), loaded);
        QCOMPARE(control.has_picture(), loaded);
        // A refused file must leave the work view empty as well as the control.
        QCOMPARE(buffer.is_empty(), !loaded);
        if (loaded) {
            QCOMPARE(control.picture().size(), QSize(33, 21));
            QCOMPARE(buffer.image().size(), QSize(33, 21)); // the picture stays in the work view
        }
        // A file that exists but does not suit is refused without a message; the caller learns of
        // it from the returned value.
        QVERIFY(messages.texts().isEmpty());

        // Emptied so that the second call, made without a control, has to fill the work view
        // itself.
        buffer.clear();
        QCOMPARE(load_picture_into_timage(path, nullptr), loaded);
        QCOMPARE(buffer.is_empty(), !loaded);
    }

    void missingPictureReported()
    {
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        PictureControl control;
        const QString path = QStringLiteral("/nonexistent/фон.frv");
        QVERIFY(!load_picture_into_timage(path, &control));
        // Exactly one message is expected, made of the catalogue text followed directly by the
        // full path.
        QCOMPARE(messages.texts(), QStringList{t_ne_najden_fajl + path});
        QVERIFY(!control.has_picture());
    }

    void itemMediaInFrame_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("with_control");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("sound");
        // In the sound column -1 means that no media call is expected; otherwise it is the value
        // the call must carry, 0 for a video and 1 for a sound.
        QTest::newRow("photo") << 1 << true << true << -1;
        QTest::newRow("video") << 2 << true << true << 0;
        QTest::newRow("sound") << 3 << true << true << 1;
        QTest::newRow("document") << 4 << true << true << -1;
        // Playing does not depend on the picture: the video is still started, though the result is
        // false because nothing could be shown.
        QTest::newRow("video without control") << 2 << false << false << 0;
        QTest::newRow("person without picture") << 7 << true << false << -1;
    }
    void itemMediaInFrame()
    {
        QFETCH(int, list);
        QFETCH(bool, with_control);
        QFETCH(bool, shown);
        QFETCH(int, sound);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const int photo = album.add_photo("m.jpg", solid_picture(40, 20, Qt::red));
        int row = photo;
        // The file itself need not exist. The row is linked with the photo and takes it as its
        // main photo, and that photo is what the control shows.
        if (list >= 2 && list <= 4) {
            row = add_file_row(list, "file", "media/file.bin");
            VIC2_BASE &archive = current_archive();
            archive.set_mutual_reference(list, row, 1, photo, true);
            archive.lists[list].rows[row].main_photo = photo;
        } else if (list == 7) {
            row = album.add_person("Никто");
            // A row without photos shows the placeholder its main photo names; make it missing.
            const int slot = -row_main_photo(7, row);
            QVERIFY(slot > 0);
            current_archive().placeholder_names[slot] = QStringLiteral("missing.jpg");
        }
        QWidget window;
        window.resize(300, 300);
        auto *frame = new Bevel(&window);
        frame->setGeometry(10, 10, 100, 100);
        auto *control = new PictureControl(&window);
        window.show();
        QCOMPARE(show_item_media_in_frame(frame, with_control ? control : nullptr, list, row), shown);
        // The item is noted as recent exactly once in every case, even when no picture could be
        // shown.
        QCOMPARE(recent_references, (QList<QPair<int, int>>{{list, row}}));
        if (with_control) {
            QCOMPARE(control->isVisible(), shown);
            // The 40 x 20 photo fits the frame, so the control keeps the size 100 x 100 and moves
            // to 10 + (100 - 40) / 2 = 40 and 10 + (100 - 20) / 2 = 50.
            if (shown)
                QCOMPARE(control->geometry(), QRect(40, 50, 100, 100)); // 40 x 20: not stretched
        }
        if (sound < 0) {
            QVERIFY(media_calls.isEmpty());
        } else {
            QCOMPARE(media_calls.size(), 1);
            QCOMPARE(media_calls[0].sound, sound);
            QCOMPARE(media_calls[0].frame, frame);
            QCOMPARE(media_calls[0].list, list);
            QCOMPARE(media_calls[0].row, row);
        }
    }

    void itemMediaWithoutHooks()
    {
        // With no media parts installed the call must still return normally, without a frame or a
        // control to work on; a video row is used because it would otherwise ask for playing.
        install_item_media(nullptr);
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = add_file_row(2, "clip", "clip.avi");
        QVERIFY(!show_item_media_in_frame(nullptr, nullptr, 2, row));
        // Put back for the tests that follow, which expect the recorder to be in place.
        install_item_media(&recording_item_media);
        QVERIFY(media_calls.isEmpty());
    }

    // The row a path belongs to, as the one lookup of connected files answers it: any spelling with
    // the same key finds the row; an exact spelling wins.
    void rowLookup_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        // Row numbers follow the order in which rowLookup() adds the files to each list, so adding
        // a file there earlier in a list shifts the numbers expected here.
        QTest::newRow("photo as stored") << "photos/Class 1987.jpg" << 1 << 0;
        QTest::newRow("photo upper case") << "PHOTOS/CLASS 1987.JPG" << 1 << 0;
        QTest::newRow("photo doubled separator") << "photos//class 1987.jpg" << 1 << 0;
        QTest::newRow("second photo") << "photos/b.jpg" << 1 << 1;
        QTest::newRow("video") << "video/trip.AVI" << 2 << 0;
        QTest::newRow("sound, any case") << "SOUND/song.mp3" << 3 << 0;
        QTest::newRow("text in list 5") << "texts/list.txt" << 5 << 0;
        // "docs/Plan.pdf" is in list 4; "docs/plan.pdf", the same key, in list 5.
        QTest::newRow("shared key, exact in list 5") << "docs/plan.pdf" << 5 << 1;
        QTest::newRow("shared key, exact in list 4") << "docs/Plan.pdf" << 4 << 0;
        QTest::newRow("shared key, no exact: lower list") << "DOCS/PLAN.PDF" << 4 << 0;
        // -1 marks a path that must not be found; the test turns it into the expected answer.
        QTest::newRow("not connected") << "photos/none.jpg" << -1 << -1;
    }
    void rowLookup()
    {
        QFETCH(QString, relative);
        QFETCH(int, list);
        QFETCH(int, row);
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        add_file_row(1, "class", "photos/Class 1987.jpg");
        add_file_row(1, "b", "photos/b.jpg");
        add_file_row(2, "trip", "video/trip.avi");
        add_file_row(3, "song", "sound/song.mp3");
        add_file_row(4, "plan", "docs/Plan.pdf");
        add_file_row(5, "list", "texts/list.txt");
        add_file_row(5, "plan", "docs/plan.pdf");
        // Dropped after the rows are added, so that the lookup answers from the lists as they now
        // stand.
        drop_attached_file_index();
        // Neither 99 is a possible answer here, so the test sees whether the lookup sets both
        // numbers even when it finds nothing.
        int found_list = 99;
        int found_row = 99;
        QCOMPARE(find_attached_file(album.album() + relative, any_file_kind, found_list, found_row, false),
                 list >= 0 ? 1 : 0);
        // Not found gives list 0 and row 0, hence max(-1, 0). Row 0 is also a real row, so callers
        // have to go by the returned count.
        QCOMPARE(found_list, std::max(list, 0));
        QCOMPARE(found_row, std::max(row, 0));
    }

    void rowLookupEmptyPath()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        add_file_row(1, "class", "photos/Class 1987.jpg");
        drop_attached_file_index();
        int list = 99;
        int row = 99;
        // An empty path matches nothing and still resets both numbers.
        QCOMPARE(find_attached_file(QString(), any_file_kind, list, row, false), 0);
        QCOMPARE(list, 0);
        QCOMPARE(row, 0);
    }
};

// Creates a full QApplication, which the widgets and pixmaps in these tests require.
QTEST_MAIN(TestControlPictures)
#include "tst_controlpictures.moc"
