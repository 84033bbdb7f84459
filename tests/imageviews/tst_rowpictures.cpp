/*
 * Turns rows of an Album into pictures, shown in an ImageView, read as a QImage or put into a
 * thumbnail slot. Each test builds its own fixture album, adds rows and then changes a file, the
 * row's path, the access code or the permission for secret files before it asks for the picture.
 * The outcome is read from the return value, the view's load error and the messages the recorder
 * has caught. Archive, settings and access code are reached through free functions as state of the
 * whole program, so the album has to be built before they are touched.
 */
#include <QtTest>

#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "storage/filedates.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

namespace {

// A thumbnail view that only keeps what it is given.
class FakeThumbnails : public ThumbnailSlots
{
public:
    // Both lists get one entry for each slot, so slot_count can be read from either. The pictures
    // start null and the call counts at 0.
    explicit FakeThumbnails(int count)
        : pictures(count)
        , set_calls(count, 0)
    {
    }
    int slot_count() const override { return int(pictures.size()); }
    // There is no range check: QList's operator[] needs a valid index, so the caller must compare
    // the slot with slot_count first. thumbnails() tries this with slots 3 and -1 on a view of
    // three.
    void set_slot_image(int slot, const QImage &picture) override
    {
        pictures[slot] = picture;
        // Counted apart from the picture, because a call that sets an equal or a null picture
        // could not be seen from the picture alone.
        ++set_calls[slot];
    }
    int slot_picture_side() const override { return 140; }
    QList<QImage> pictures;
    QList<int> set_calls;
};

} // namespace

class TestRowPictures : public QObject
{
    Q_OBJECT
    QImage picture = pattern_picture(64, 48);

private slots:
    void plainPhoto()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(album.is_valid());
        const int row = album.add_photo(QStringLiteral("p.jpg"), picture);
        QWidget window;
        ImageView view(&window);
        // Both sides give the same ratio, 640 / 64 = 480 / 48 = 10, so the fitted zoom is 1000
        // percent.
        view.resize(640, 480);
        QVERIFY(show_photo_row_image(row, &view, fit_whole));
        QCOMPARE(view.image().size(), picture.size());
        QCOMPARE(view.zoom(), 1000.0);
        QVERIFY(view.is_shown());
        QVERIFY(max_sample_difference(view.image(), picture) < 128);
    }

    void codedPhoto()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        // No code is set in this test, so the album fixture must already have set the one under
        // which add_photo codes the file. The exact compare below works because a coded picture is
        // stored without loss.
        const int row = album.add_photo(QStringLiteral("1.EIM"), picture, true);
        ImageView view;
        QVERIFY(show_photo_row_image(row, &view, fit_none));
        QCOMPARE(max_sample_difference(view.image(), picture), 0);
    }

    // Coded or secret rows stay hidden while secret files may not be shown, even when the file
    // is there and the code is known.
    void hiddenWithoutPermission_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("coded") << true << false << true;
        QTest::newRow("secret") << false << true << true;
        QTest::newRow("both") << true << true << true;
        QTest::newRow("neither") << false << false << false;
    }
    void hiddenWithoutPermission()
    {
        QFETCH(bool, coded);
        QFETCH(bool, secret);
        QFETCH(bool, hidden);
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(coded ? QStringLiteral("1.EIM") : QStringLiteral("p.jpg"), picture,
                                        coded, secret);
        // The permission is taken away only after the row and its file are made, so the refusal
        // can come only from the setting and not from a missing file.
        program_settings().show_secret_files = 0;
        QWidget window;
        ImageView view(&window);
        QCOMPARE(show_photo_row_image(row, &view, fit_none), !hidden);
        QCOMPARE(view.is_shown(), !hidden);
        if (hidden) {
            QCOMPARE(view.load_error(), PictureError::secret_hidden);
            QVERIFY(view.is_empty());
            // The reader without a view must refuse as well; otherwise a caller that works on the
            // bare image would get round the permission.
            QCOMPARE(read_photo_row_image(row).error, PictureError::secret_hidden);
        }
    }

    void wrongCodeShowsNothing()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("1.EIM"), picture, true);
        // The new code is derived with the album's own salt, so it differs from the right one in
        // its text alone. The file was coded before the change and stays as it was.
        set_access_code(QStringLiteral("не тот код"), album.salt());
        ImageView view;
        QVERIFY(!show_photo_row_image(row, &view, fit_none));
        QCOMPARE(view.load_error(), PictureError::wrong_code);
        QVERIFY(view.is_empty());
    }

    void missingAndInvalidRows()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), picture);
        // The file goes but the row stays, so the row is valid and only its picture is missing.
        QFile::remove(album.album() + QStringLiteral("photos/p.jpg"));
        ImageView view;
        QVERIFY(!show_photo_row_image(row, &view, fit_none));
        QCOMPARE(view.load_error(), PictureError::missing);
        // Rows before the first and beyond the last must be refused before the list is indexed.
        QVERIFY(!show_photo_row_image(-1, &view, fit_none));
        QVERIFY(!show_photo_row_image(row + 5, &view, fit_none));
        QVERIFY(messages.texts().isEmpty()); // a row inside the Album is not re-stored: no test run
    }

    // A failed read whose path the file-system test stores again is tried once more, never in
    // a loop.
    void retriedAtMostOnce()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), picture);
        VIC2_ELEMENT *element = archive_row(1, row);
        // The row now points to a file that does not exist, under a path kind that the file-system
        // test takes up, so the first read fails and the test is started.
        element->path_kind = path_kind_in_album_parent;
        element->file_path = QStringLiteral("C:/nowhere/p.jpg");
        ImageView view;
        QVERIFY(!show_photo_row_image(row, &view, fit_none));
        // The whole list is compared: exactly one message means the test ran once, while a second
        // round would add the same text again.
        QCOMPARE(messages.texts(), QStringList{t_oshibka_imeni_fajla_zapuskaetsya_test_fajlovoj_sistemy});
    }

    // A row kept on another removable drive: its picture is shown when the inserted disk holds
    // the row's file (same write date), or when the user says so.
    void otherDrive_data()
    {
        QTest::addColumn<bool>("same_date");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("answer");
        // In these rows 1 means the file found is taken as the row's own, 2 that it belongs to
        // another disk and 10 that there is no file. notOnOtherDrive adds 0, for a row that is not
        // kept on another drive.
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("questions");
        QTest::newRow("same file") << true << true << false << 1 << true << 0;
        QTest::newRow("other date, right disk") << false << true << true << 1 << true << 1;
        QTest::newRow("other date, other disk") << false << true << false << 2 << false << 1;
        QTest::newRow("not there") << true << false << false << 10 << false << 0;
    }
    void otherDrive()
    {
        QFETCH(bool, same_date);
        QFETCH(bool, present);
        QFETCH(bool, answer);
        QFETCH(int, check);
        QFETCH(bool, shown);
        QFETCH(int, questions);
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("card.jpg"), picture);
        const QString path = album.album() + QStringLiteral("photos/card.jpg");
        VIC2_ELEMENT *element = archive_row(1, row);
        element->path_kind = path_kind_other_removable;
        element->file_path = path; // kept whole: found as it stands
        // Read from the file itself, so the dates match until the next step moves one of them. It
        // must come before the file is removed, as the "not there" row still needs a date.
        element->second_date = file_date(path);
        // One minute later, kept within the 86400 seconds of a day: 86390 becomes 86450 and wraps
        // to 50. The result differs from the file's time whatever that was.
        if (!same_date)
            element->second_date.time_seconds = (element->second_date.time_seconds + 60) % 86400;
        if (!present)
            QFile::remove(path);
        messages.answer(answer);
        QCOMPARE(check_other_drive_file(1, row, true), check);
        QCOMPARE(messages.texts().size(), questions);
        messages.clear();
        // Showing the row checks the drive again and may ask again, so the answer is given a
        // second time.
        messages.answer(answer);
        ImageView view;
        QCOMPARE(show_photo_row_image(row, &view, fit_none), shown);
        if (!shown)
            QCOMPARE(view.load_error(), check == 2 ? PictureError::other_disk : PictureError::missing);

        // Without the question a differing date counts as another disk.
        if (!same_date)
            QCOMPARE(check_other_drive_file(1, row, false), 2);

        // The small-photo maker is never held up by the question.
        messages.clear();
        // Only the presence of the file decides here. In the row "other date, other disk" the view
        // shows nothing, yet the small photo is written, and in no case is a question asked.
        write_small_photo_from_file(row);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(QFile::exists(row_small_photo_path(1, row)), present);
    }

    void notOnOtherDrive()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("p.jpg"), picture);
        // An ordinary row kept in the album gives 0 even with the question allowed.
        QCOMPARE(check_other_drive_file(1, row, true), 0);
    }

    void itemImages()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int photo = album.add_photo(QStringLiteral("p.jpg"), picture);
        // List 7 holds the persons and list 1 the photos. The second argument links the person to
        // a photo row, and a person added without it has no main photo.
        const int with_photo = album.add_person(QStringLiteral("Иванов"), photo);
        const int without = album.add_person(QStringLiteral("Петров"));
        ImageView view;
        QVERIFY(show_item_image(7, with_photo, &view, fit_none));
        QCOMPARE(view.image().size(), picture.size());
        QVERIFY(show_item_image(7, without, &view, fit_none)); // a placeholder picture
        QVERIFY(row_main_photo_path(7, without).startsWith(album.standard()));
        QCOMPARE(view.image().size(), QImage(row_main_photo_path(7, without)).size());
        QVERIFY(show_item_image(1, photo, &view, fit_none));
        // List 0 and row -1 are both refused, so a caller may pass on a selection that is empty.
        QVERIFY(!show_item_image(0, 0, &view, fit_none));
        QVERIFY(!show_item_image(1, -1, &view, fit_none));

        QVERIFY(show_element_main_photo(*archive_row(7, with_photo), &view));
        QCOMPARE(view.image().size(), picture.size());
        // Unlike show_item_image, this one does not fall back to the placeholder: without a main
        // photo it shows nothing and says so.
        QVERIFY(!show_element_main_photo(*archive_row(7, without), &view));
    }

    // The maker's reader decodes a large JPEG at a reduced scale.
    void reducedDecode()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("big.jpg"), solid_picture(4000, 3000, Qt::darkGreen));
        // An eighth of 4000x3000 is 500x375, still well above the box of 140. The photo row reader
        // below is given no box and returns the full size.
        QCOMPARE(read_item_image(1, row, 140).image.size(), QSize(500, 375));
        QCOMPARE(read_photo_row_image(row).image.size(), QSize(4000, 3000));
    }

    void thumbnails()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int plain = album.add_photo(QStringLiteral("p.jpg"), picture);
        const int coded = album.add_photo(QStringLiteral("1.EIM"), picture, true);
        FakeThumbnails strip(3);

        // No small photo yet: the row's own file.
        set_thumbnail_of_item(0, &strip, 1, plain);
        QCOMPARE(strip.pictures[0].size(), picture.size());
        set_thumbnail_of_item(1, &strip, 1, coded);
        QCOMPARE(max_sample_difference(strip.pictures[1], picture), 0);

        // A small photo beside it is taken first.
        QVERIFY(write_qt_jpeg(solid_picture(140, 105, Qt::yellow), row_small_photo_path(1, plain)));
        // The same row as in slot 0, which got the 64x48 picture from the row's file. The size
        // 140x105 can only come from the small photo just written.
        set_thumbnail_of_item(2, &strip, 1, plain);
        QCOMPARE(strip.pictures[2].size(), QSize(140, 105));

        set_thumbnail_of_item(3, &strip, 1, plain); // outside the view: nothing
        set_thumbnail_of_item(-1, &strip, 1, plain);
        // One call for each of the three slots: the two calls with a slot outside the view have
        // reached none of them.
        QCOMPARE(strip.set_calls, (QList<int>{1, 1, 1}));

        // A coded file under another code leaves its slot as it was.
        set_access_code(QStringLiteral("другой"), album.salt());
        // Slot 2 holds the yellow small photo, so an unchanged size shows that the failed read did
        // not blank it. This differs from failureLatch, where a plain file that fails empties its
        // slot.
        set_thumbnail_from_file(2, &strip, album.album() + QStringLiteral("photos/1.EIM"), true);
        QCOMPARE(strip.pictures[2].size(), QSize(140, 105));
    }

    // After one plain thumbnail failed, missing files give empty slots without a read.
    void failureLatch()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        FakeThumbnails strip(2);
        // The slot is filled first, so a null picture afterwards proves that it was emptied and
        // not merely never set.
        strip.set_slot_image(0, picture);
        // The flag belongs to the whole program and must still be unset here. QtTest runs the
        // tests in the order they are declared, and this one stands last, so it leaves no set flag
        // to another test.
        QVERIFY(!thumbnail_load_failed);
        QVERIFY(write_bytes(album.album() + QStringLiteral("bad.jpg"), "no picture"));
        set_thumbnail_by_file_kind(0, &strip, album.album() + QStringLiteral("bad.jpg"));
        QVERIFY(thumbnail_load_failed);
        QVERIFY(strip.pictures[0].isNull());
        strip.set_slot_image(1, picture);
        set_thumbnail_by_file_kind(1, &strip, album.album() + QStringLiteral("gone.jpg"));
        QVERIFY(strip.pictures[1].isNull());
        QVERIFY(thumbnail_load_failed); // never cleared
    }
};

QTEST_MAIN(TestRowPictures)
#include "tst_rowpictures.moc"
