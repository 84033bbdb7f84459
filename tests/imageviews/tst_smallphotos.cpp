/*
 * Makes small photos, stores them beside the Album and shows them again. A picture is scaled until
 * its longer side is 140, encoded as JPEG for a plain row or as a coded PNG for a coded one, and
 * written under a name kept in the row; the readers then look it up through that row. Most tests
 * go through the maker or the writer on a fixture album and check the file, the list of written
 * small photos, the change counters and the messages. Settings, filter choice and access code are
 * shared by the whole program, so tests that change them in the middle put them back where later
 * steps need them.
 */
#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/smallphotos/smallphotofiles.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/smallphotowriteerror.h"
#include "storage/archivepaths.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

// Makes ResampleFilter known to Qt's meta-type system, so that filterChoice_data can have it as a
// column. The macro belongs outside any namespace and before the first use.
Q_DECLARE_METATYPE(ResampleFilter)

namespace {

// A missing file gives an empty array, which then fails the checks for JPEG or PNG data instead of
// needing a check of its own.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The quantisation tables of a JPEG: at quality 100 every entry is 1.
bool all_quantisers_one(const QByteArray &jpeg)
{
    // Counted so that data without any table answers false; otherwise an empty or broken file
    // would pass as quality 100.
    int tables = 0;
    // The marker is searched for as bare bytes. Inside compressed picture data JPEG puts a zero
    // after a data byte of FF, so FF DB does not turn up there by chance.
    for (int at = jpeg.indexOf("\xFF\xDB"); at >= 0; at = jpeg.indexOf("\xFF\xDB", at + 2)) {
        // The length, high byte first, counts its own two bytes but not the marker, so the segment
        // ends at + 2 + length. One table of single bytes has 2 + 1 + 64 = 67, and its entries end
        // just before at + 69.
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        // One segment may hold several tables one after another, so the loop goes on until the end
        // of the segment and not just once.
        for (int i = at + 4; i < at + 2 + length;) {
            // The high half of the byte before each table tells the width of its entries: zero for
            // one byte, otherwise two bytes, high byte first. Stepping by the wrong width would
            // read the next table out of place.
            const bool sixteen = (uchar(jpeg[i]) >> 4) != 0;
            ++i;
            for (int k = 0; k < 64; ++k, i += sixteen ? 2 : 1)
                if ((sixteen ? ((uchar(jpeg[i]) << 8) | uchar(jpeg[i + 1])) : uchar(jpeg[i])) != 1)
                    return false;
            ++tables;
        }
    }
    return tables > 0;
}

} // namespace

class TestSmallPhotos : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("small");
        // The longer side always becomes 140 and the other follows in proportion, so small
        // pictures are enlarged: 30 * 140 / 50 = 84. For 3000x4000 the width is 3000 * 140 / 4000
        // = 105.
        QTest::newRow("50x30") << QSize(50, 30) << QSize(140, 84);
        QTest::newRow("3000x4000") << QSize(3000, 4000) << QSize(105, 140);
        QTest::newRow("200x200") << QSize(200, 200) << QSize(140, 140);
        // In proportion the short side would be 0.14 of a pixel; it is held at 1, because a
        // picture with a side of 0 would be empty.
        QTest::newRow("1000x1") << QSize(1000, 1) << QSize(140, 1);
        QTest::newRow("1x1000") << QSize(1, 1000) << QSize(1, 140);
        QTest::newRow("4000x3000") << QSize(4000, 3000) << QSize(140, 105);
    }

    // The maker on a photo row read from its JPEG: the small photo's size, JPEG at quality 100
    // without EXIF, listed as written.
    void plainRow()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, small);
        fixture::FixtureAlbum album(fixture::image_album());
        // One colour all over, so scaling cannot change it and the middle pixel can be compared
        // with the source whatever the size.
        const int row = album.add_photo(
            QStringLiteral("p.jpg"), solid_picture(picture.width(), picture.height(), QColor(40, 160, 90)));
        QVERIFY(write_small_photo_from_file(row));
        const QString path = row_small_photo_path(1, row);
        QVERIFY(path.startsWith(album.small_photos()));
        QVERIFY(path.endsWith(QStringLiteral(".SPH")));
        const QByteArray bytes = file_bytes(path);
        QVERIFY(is_jpeg_data(bytes));
        QVERIFY(!bytes.contains("Exif"));
        QVERIFY(all_quantisers_one(bytes));
        const PictureRead read = read_jpeg_file(path, 0);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), small);
        // Half of a side of 1 is 0, so the point is inside the picture for the thinnest rows too.
        const QColor c = read.image.pixelColor(small.width() / 2, small.height() / 2);
        // JPEG may shift a sample a little even at quality 100 through its change of colour space,
        // hence the tolerance of 4.
        QVERIFY(qAbs(c.green() - 160) <= 4);
        // The whole list is compared, so the small photo has to be listed exactly once.
        QCOMPARE(written_small_photos, QStringList{path});
    }
    void plainRow_data() { sizes_data(); }

    // A camera photo stored on its side with its EXIF orientation: the small photo stands
    // upright. The stored picture is wide, blue with a red top-left corner.
    void uprightFromExif_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("small");
        QTest::addColumn<QPoint>("red_corner"); // 0 or 1 for left/right, top/bottom
        QTest::newRow("1 upright") << 1 << QSize(140, 70) << QPoint(0, 0);
        QTest::newRow("3 upside down") << 3 << QSize(140, 70) << QPoint(1, 1);
        // A clockwise turn takes the stored top-left corner to the top right and swaps the sides:
        // 400x200 stands as 200x400 and becomes 70x140.
        QTest::newRow("6 turned clockwise") << 6 << QSize(70, 140) << QPoint(1, 0);
        QTest::newRow("8 turned counter-clockwise") << 8 << QSize(70, 140) << QPoint(0, 1);
    }
    void uprightFromExif()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, small);
        QFETCH(QPoint, red_corner);
        fixture::FixtureAlbum album(fixture::image_album());
        QImage stored = solid_picture(400, 200, Qt::blue);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                stored.setPixelColor(x, y, Qt::red);
        const int row = album.add_photo(QStringLiteral("camera.jpg"), stored);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(QImageWriter(&buffer, "jpeg").write(stored));
        // The file written by add_photo is replaced by the same picture with the orientation tag,
        // while the row stays as it is.
        QVERIFY(write_bytes(row_file_path(1, row), jpeg_with_exif_orientation(jpeg, orientation)));

        QVERIFY(write_small_photo_from_file(row));
        const PictureRead read = read_jpeg_file(row_small_photo_path(1, row), 0);
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), small);
        // The red square of 100 is 100 * 140 / 400 = 35 wide in the small photo, so a point 10
        // from both edges lies well inside it, away from the blurred border between the colours.
        const int inset = 10;
        // Turns 0 or 1 into a point near the left or right, top or bottom edge. With a width of 70
        // the right one is 70 - 1 - 10 = 59.
        const auto corner = [&](QPoint at) {
            return read.image.pixelColor(at.x() ? small.width() - 1 - inset : inset,
                                         at.y() ? small.height() - 1 - inset : inset);
        };
        const QColor red = corner(red_corner);
        QVERIFY2(red.red() > 200 && red.blue() < 60, qPrintable(red.name()));
        // The opposite corner has to be blue; this rules out a small photo that is red all over.
        const QColor opposite = corner(QPoint(1 - red_corner.x(), 1 - red_corner.y()));
        QVERIFY2(opposite.blue() > 200 && opposite.red() < 60, qPrintable(opposite.name()));
    }

    void smallPhotoImage()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, small);
        const QImage out = small_photo_image(solid_picture(picture.width(), picture.height(), Qt::red),
                                             ResampleFilter::lanczos3);
        QCOMPARE(out.size(), small);
        // The format is the same for every size, so later steps can count on three bytes a pixel
        // and no alpha.
        QCOMPARE(out.format(), QImage::Format_RGB888);
    }
    void smallPhotoImage_data() { sizes_data(); }

    void nothingFromNothing()
    {
        QVERIFY(small_photo_image(QImage(), ResampleFilter::lanczos3).isNull());
        QVERIFY(small_photo_file_content(QImage(), false, AccessKey()).isEmpty());
        // A coded small photo asked for with an empty key gives nothing at all; falling back to
        // plain content would store a secret picture readable by anyone.
        QVERIFY(small_photo_file_content(pattern_picture(5, 5), true, AccessKey()).isEmpty());
    }

    // A coded row's small photo is a coded PNG: back to the very pixels under its code, an error
    // under another.
    void codedRow()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const QImage picture = pattern_picture(300, 200);
        // The row's file is coded without loss as well, so the maker starts from exactly these
        // pixels. That is why the result can be compared for equality below and not just within a
        // tolerance.
        const int row = album.add_photo(QStringLiteral("1.EIM"), picture, true);
        QVERIFY(write_small_photo_from_file(row));
        const QString path = row_small_photo_path(1, row);
        QVERIFY(path.endsWith(QStringLiteral(".SPH")));
        const QByteArray bytes = file_bytes(path);
        QVERIFY(is_png_data(bytes));
        QVERIFY(is_coded_png(bytes));
        const PictureRead read = decode_coded_picture(bytes, access_code_key());
        QVERIFY(read.ok());
        QCOMPARE(read.image, small_photo_image(picture, ResampleFilter::lanczos3));
        const AccessKey other = AccessKey::derive(QStringLiteral("другой код"), album.salt());
        // The other code uses the album's salt too, so only its text is wrong.
        QCOMPARE(decode_coded_picture(bytes, other).error, PictureError::wrong_code);

        ImageView view;
        QVERIFY(load_small_photo_into_view(path, &view, true));
        QCOMPARE(view.image(), read.image);
        QCOMPARE(show_photo_row_small_photo(row, &view, false), small_photo_shown);
    }

    // The graphic editor writes a coded or secret photo of a row and then its small photo, also
    // while this run does not show secret files: the small photo goes beside the others (coded
    // for a coded row), with no message about an unknown disk.
    void hiddenRowWrittenBesideTheOthers_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<bool>("secret");
        QTest::newRow("coded") << true << false;
        QTest::newRow("marked secret") << false << true;
    }
    void hiddenRowWrittenBesideTheOthers()
    {
        QFETCH(bool, coded);
        QFETCH(bool, secret);
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const QImage picture = pattern_picture(300, 200);
        const int row = album.add_photo(coded ? QStringLiteral("1.EIM") : QStringLiteral("s.jpg"), picture,
                                        coded, secret);
        // Taken away after the row and its file are made, as when the editor writes while secret
        // files are not shown.
        program_settings().show_secret_files = 0;
        ImageView view;
        view.set_image(picture);

        QVERIFY(rewrite_small_photo_from_view(1, row, 1, &view));

        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(written_small_photos.size(), 1);
        const QString path = written_small_photos.first();
        // The path is put together by hand, because row_small_photo_path gives nothing for a row
        // marked secret while the permission is off.
        QCOMPARE(path, album.small_photos() + current_archive().lists[1].rows[row].small_photo_name);
        QVERIFY(path.endsWith(QStringLiteral(".SPH")));
        const QByteArray bytes = file_bytes(path);
        QCOMPARE(is_coded_png(bytes), coded);
        const PictureRead read
            = coded ? decode_coded_picture(bytes, access_code_key()) : read_jpeg_file(path, 0);
        QVERIFY(read.ok());
        // 200 * 140 / 300 is 93.3, which gives a height of 93.
        QCOMPARE(read.image.size(), QSize(140, 93));
        // With the permission back, the usual lookup has to lead to the very file written without
        // it; otherwise the small photo would be lost to later readers.
        program_settings().show_secret_files = 1;
        QCOMPARE(row_small_photo_path(1, row), path);
    }

    // A failed write of such a row names its path and the disk it was to go to, never "?".
    void hiddenRowWriteErrorNamesTheFolder()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("1.EIM"), pattern_picture(90, 60), true);
        // Asked for while secret files may still be shown, as the lookup may give no path
        // afterwards.
        const QString path = row_small_photo_path(1, row);
        // A folder of the same name makes opening the file for writing fail on any system, without
        // a change of access rights.
        QVERIFY(QDir().mkpath(path)); // a folder where the file should go
        program_settings().show_secret_files = 0;
        ImageView view;
        view.set_image(pattern_picture(90, 60));

        QVERIFY(!rewrite_small_photo_from_view(1, row, 1, &view));

        QVERIFY(!messages.texts().isEmpty());
        // The writer's own messages come first, so the row's error is the last one.
        QCOMPARE(messages.texts().last(), small_photo_write_error_text(path));
        QVERIFY(messages.texts().last().startsWith(t_problemy_pri_zapisi_malogo_foto + album.small_photos()));
        QVERIFY(!messages.texts().last().endsWith(QStringLiteral("?:")));
        program_settings().show_secret_files = 1;
    }

    void filterChoice_data()
    {
        QTest::addColumn<bool>("bspline");
        QTest::addColumn<bool>("bicubic");
        QTest::addColumn<bool>("hermite");
        QTest::addColumn<bool>("lanczos3");
        QTest::addColumn<ResampleFilter>("filter");
        QTest::newRow("none checked") << false << false << false << false << ResampleFilter::lanczos3;
        QTest::newRow("lanczos3") << false << false << false << true << ResampleFilter::lanczos3;
        QTest::newRow("spline") << true << false << false << false << ResampleFilter::bspline;
        QTest::newRow("bicubic") << false << true << false << false << ResampleFilter::bicubic;
        QTest::newRow("hermite") << false << false << true << false << ResampleFilter::hermite;
        // With several boxes checked the first in the order spline, bicubic, hermite, lanczos3
        // should win. This row can only show that spline stands before the others.
        QTest::newRow("spline first") << true << true << true << true << ResampleFilter::bspline;
    }
    void filterChoice()
    {
        QFETCH(bool, bspline);
        QFETCH(bool, bicubic);
        QFETCH(bool, hermite);
        QFETCH(bool, lanczos3);
        QFETCH(ResampleFilter, filter);
        QCOMPARE(small_photo_filter(SmallPhotoFilterChoice{bspline, bicubic, hermite, lanczos3}), filter);
    }

    // The maker uses the editor's smoothing choice.
    void makerUsesFilterChoice()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const QImage picture = pattern_picture(280, 200);
        // A coded row keeps both the source and the small photo free of loss, so the filter used
        // can be told from the pixels.
        const int row = album.add_photo(QStringLiteral("1.EIM"), picture, true);
        small_photo_filter_choice = SmallPhotoFilterChoice{false, false, true, false};
        QVERIFY(write_small_photo_from_file(row));
        // Put back before the compare: a failed QCOMPARE leaves the function at once, and the
        // hermite choice would then stay for the tests that follow.
        small_photo_filter_choice = SmallPhotoFilterChoice{};
        const PictureRead read = read_coded_picture_file(row_small_photo_path(1, row), access_code_key());
        QCOMPARE(read.image, small_photo_image(picture, ResampleFilter::hermite));
    }

    // Two changes on both counters for a made small photo, one for a failed write.
    void changeCounts()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        VIC2_BASE &archive = current_archive();
        QVERIFY(write_small_photo_from_file(row));
        // Read without a reset, so a new album must start both counters at 0.
        QCOMPARE(archive.change_count, 2);
        QCOMPARE(archive.small_photo_change_count, 2);

        // A folder where the file should go: the write fails.
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const QString path = row_small_photo_path(1, row);
        // mkpath cannot make a folder where a file of that name stands, so the small photo just
        // written has to go first.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        // Both counters and the list are cleared, so what is found below belongs to the failed
        // write alone.
        archive.change_count = archive.small_photo_change_count = 0;
        written_small_photos.clear();
        ImageView view;
        view.set_image(pattern_picture(90, 60));
        QVERIFY(!make_small_photo(1, row, &view, false, false));
        QCOMPARE(archive.change_count, 1);
        QCOMPARE(archive.small_photo_change_count, 1);
        QVERIFY(written_small_photos.isEmpty());
    }

    // One message and one question per failed write while warnings are on; "yes" ends them.
    void writeWarnings()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const QString blocked = album.small_photos() + QStringLiteral("blocked.SPH");
        QVERIFY(QDir().mkpath(blocked));
        ImageView view;
        view.set_image(pattern_picture(140, 105));
        QVERIFY(!write_plain_small_photo_file(&view, blocked));
        // The warning and the question whether to stop such messages. The recorder answers
        // questions left without an answer with no, so the warnings stay on.
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(messages.texts()[0].startsWith(t_ne_mogu_zapisat_fajl_malogo_foto_v_katalog));
        QVERIFY(messages.texts()[0].contains(album.small_photos()));
        QVERIFY(messages.texts()[0].endsWith(t_pozhalujsta_snimite_zaschitu_ot_zapisi));
        QCOMPARE(messages.texts()[1], t_prekratit_soobscheniya_o_nevozmozhnosti_zapisi);
        QVERIFY(program_settings().file_messages_on); // answered no

        messages.clear();
        messages.answer(true);
        QVERIFY(!write_plain_small_photo_file(&view, blocked));
        QCOMPARE(messages.texts().size(), 2);
        // The answer yes is kept in the program settings, which is why the third write below fails
        // without a word.
        QVERIFY(!program_settings().file_messages_on);

        messages.clear();
        QVERIFY(!write_plain_small_photo_file(&view, blocked));
        QVERIFY(messages.texts().isEmpty());
    }

    void writerRefusals()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        ImageView view;
        QVERIFY(!write_small_photo_file(nullptr, album.small_photos() + "1.SPH", false));
        QVERIFY(!write_small_photo_file(&view, QString(), false));
        view.set_image(pattern_picture(10, 10));
        // The view has a picture and the path is good, so the missing code is the only cause left
        // for the refusal.
        remove_access_code();
        QVERIFY(!write_small_photo_file(&view, album.small_photos() + "1.SPH", true)); // no code: nothing
        QVERIFY(!QFile::exists(album.small_photos() + "1.SPH"));
        QVERIFY(messages.texts().isEmpty());
        // The same view and path succeed as a plain small photo, which needs no code.
        QVERIFY(write_plain_small_photo_file(&view, album.small_photos() + "1.SPH"));
    }

    // The small-photo folder is made at the first write after a read of the information file.
    void folderMadeOnce()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        QVERIFY(QDir(album.small_photos()).removeRecursively());
        // Set to 1 this asks the next write to look after the folder; the write sets it back to 0,
        // so the look is taken once and not for each small photo.
        small_photo_folder_check = 1;
        ImageView view;
        view.set_image(pattern_picture(10, 10));
        QVERIFY(write_plain_small_photo_file(&view, album.small_photos() + "1.SPH"));
        QVERIFY(QFile::exists(album.small_photos() + "1.SPH"));
        QCOMPARE(small_photo_folder_check, 0);
    }

    // A new Album (no information file read) has no small-photo folder, perhaps no library
    // folder: the first small photo makes them, and nothing is told.
    void newAlbumMakesTheFolder_data()
    {
        QTest::addColumn<QString>("removed"); // relative to the Album
        QTest::newRow("no small-photo folder") << QStringLiteral("___Lib/_SPH_");
        QTest::newRow("no library folder") << QStringLiteral("___Lib");
    }
    void newAlbumMakesTheFolder()
    {
        QFETCH(QString, removed);
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        // Removed after the photo was added, so the row already exists. In the second case two
        // levels are missing and both have to be made.
        QVERIFY(QDir(album.album() + removed).removeRecursively());
        QCOMPARE(small_photo_folder_check, 0); // as after starting on a new Album

        QVERIFY(write_small_photo_from_file(row));
        const QString path = row_small_photo_path(1, row);
        QVERIFY(path.startsWith(album.small_photos()));
        QVERIFY(read_jpeg_file(path, 0).ok());
        QVERIFY(messages.texts().isEmpty());

        // Removed while the program runs, it comes back at the next write.
        QVERIFY(QDir(album.small_photos()).removeRecursively());
        ImageView view;
        view.set_image(pattern_picture(90, 60));
        // The old file went with its folder, so the row's name is free again and the small photo
        // comes back under the same path.
        QVERIFY(write_small_photo_from_view(1, row, &view));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(messages.texts().isEmpty());
    }

    // A folder that cannot be made is told as such, once a write, and nothing is written; the
    // user is not sent to remove a write protection.
    void folderCannotBeMade()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        QVERIFY(QDir(album.small_photos()).removeRecursively());
        // A plain file now bears the folder's name, so the folder cannot be made, whatever the
        // access rights are.
        QVERIFY(write_bytes(album.library() + QStringLiteral("_SPH_"), "a file in the folder's place"));

        QVERIFY(!write_small_photo_from_file(row));
        // Only the folder's own message and the question: no second warning about the file that
        // could not be written into it.
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(messages.texts()[0].startsWith(t_ne_mogu_sozdat_papku_sph));
        QCOMPARE(messages.texts()[1], t_prekratit_soobscheniya_o_nevozmozhnosti_zapisi);
        QVERIFY(written_small_photos.isEmpty());

        // Messages stopped: the next write fails quietly.
        messages.clear();
        // The setting is changed directly here; writeWarnings shows how the answer yes leads to
        // the same state.
        program_settings().file_messages_on = false;
        QVERIFY(!write_small_photo_from_file(row));
        QVERIFY(messages.texts().isEmpty());
    }

    // A small photo already there is written over; with a new name the row gets the next number.
    void names()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        ImageView view;
        view.set_image(solid_picture(90, 60, Qt::red));
        QVERIFY(write_small_photo_from_view(1, row, &view));
        const QString first = row_small_photo_path(1, row);
        view.set_image(solid_picture(90, 60, Qt::blue));
        QVERIFY(rewrite_small_photo_from_view(1, row, 1, &view));
        QCOMPARE(row_small_photo_path(1, row), first); // the same name, written over
        // The small photo is blue where the first was red, so the file was really written over and
        // not just left under its old name.
        QVERIFY(read_jpeg_file(first, 0).image.pixelColor(5, 5).blue() > 200);

        // The maker reads the row's file and takes a new name, whereas the rewrite above kept the
        // old one. The earlier file is not the row's small photo any more.
        QVERIFY(write_small_photo_from_file(row)); // a new name beside the old file
        const QString second = row_small_photo_path(1, row);
        QVERIFY(second != first);
        QVERIFY(QFile::exists(second));
    }

    // With reports a failed write also names the row and the path.
    void reportedWriteError()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        const QString path = row_small_photo_path(1, row);
        QVERIFY(QDir().mkpath(path));
        ImageView view;
        view.set_image(pattern_picture(90, 60));
        QVERIFY(!write_small_photo_from_view(1, row, &view));
        QCOMPARE(messages.texts().size(), 3); // the writer's warning, its question, the row's error
        QCOMPARE(messages.texts()[2], small_photo_write_error_text(path));
        QVERIFY(messages.texts()[2].startsWith(t_problemy_pri_zapisi_malogo_foto + path));
    }

    void rewriteIgnoresThirdArgument()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        ImageView view;
        view.set_image(pattern_picture(90, 60));
        QVERIFY(rewrite_small_photo_from_view(1, row, 0, &view));
        const QByteArray with_zero = file_bytes(row_small_photo_path(1, row));
        QVERIFY(rewrite_small_photo_from_view(1, row, 1, &view));
        // The same pixels give the same JPEG bytes, so an equal file means that the argument
        // changed nothing in how the picture was made or stored.
        QCOMPARE(file_bytes(row_small_photo_path(1, row)), with_zero);
    }

    void onlyPhotoList()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int photo = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        const int person = album.add_person(QStringLiteral("Иванов"), photo);
        ImageView view;
        view.set_image(pattern_picture(90, 60));
        QVERIFY(!make_small_photo(7, person, &view, false, false));
        // A person's row is refused before anything is counted, unlike a failed write, which
        // counts one change.
        QCOMPARE(current_archive().change_count, 0);
    }

    void unreadablePhoto()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        fixture::MessageRecorder messages(fixture::Unanswered::no);
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        QVERIFY(write_bytes(album.album() + QStringLiteral("photos/p.jpg"), "damaged"));
        QVERIFY(!write_small_photo_from_file(row)); // no reports
        QVERIFY(messages.texts().isEmpty());
        // Without a view the maker reads the row's file itself. This way in reports its errors, so
        // the same damaged file that was passed over in silence above now brings a message with
        // its path.
        QVERIFY(!write_small_photo_from_view(1, row, nullptr));
        QCOMPARE(messages.texts(), QStringList{t_problemy_chteniya_fajla_2 + row_file_path(1, row)});
        // A photo that cannot be read counts no change, as nothing about the row was altered.
        QCOMPARE(current_archive().change_count, 0);
    }

    void readers()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int plain = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        const int coded = album.add_photo(QStringLiteral("1.EIM"), pattern_picture(90, 60), true);
        const int secret = album.add_photo(QStringLiteral("s.jpg"), pattern_picture(90, 60), false, true);
        QWidget window;
        ImageView view(&window);

        // No small photo yet: the full picture stands in when fallback is asked for.
        QCOMPARE(show_photo_row_small_photo(plain, &view, false), small_photo_not_shown);
        QVERIFY(!view.is_shown());
        QCOMPARE(show_photo_row_small_photo(plain, &view, true), full_picture_shown);
        QCOMPARE(show_small_photo_or_image(plain, &view), full_picture_shown);

        // All three small photos are made while secret files may be shown, so the refusals further
        // down come from the permission and not from missing files.
        QVERIFY(write_small_photo_from_file(plain));
        QVERIFY(write_small_photo_from_file(coded));
        QVERIFY(write_small_photo_from_file(secret));
        QCOMPARE(show_small_photo_or_image(plain, &view), small_photo_shown);
        QCOMPARE(view.image().size(), QSize(140, 93));
        QVERIFY(view.is_shown());

        // Without permission the coded mark hides a small photo here; a row only marked secret is
        // hidden by the archive, which gives no small-photo path for it then.
        program_settings().show_secret_files = 0;
        // Fallback is asked for and still nothing is shown: the full picture must not stand in for
        // a small photo that is hidden.
        QCOMPARE(show_photo_row_small_photo(coded, &view, true), small_photo_not_shown);
        QCOMPARE(view.load_error(), PictureError::secret_hidden);
        QCOMPARE(show_photo_row_small_photo(secret, &view, false), small_photo_not_shown);
        QVERIFY(row_small_photo_path(1, secret).isEmpty());
        program_settings().show_secret_files = 1;
        QCOMPARE(show_photo_row_small_photo(secret, &view, false), small_photo_shown);
        QCOMPARE(show_photo_row_small_photo(coded, &view, false), small_photo_shown);

        // A coded small photo under another code is an error, never a picture of noise.
        set_access_code(QStringLiteral("другой код"), album.salt());
        QCOMPARE(show_photo_row_small_photo(coded, &view, false), small_photo_not_shown);
        QCOMPARE(view.load_error(), PictureError::wrong_code);
        QVERIFY(view.is_empty());

        // A path with no file also hides the view, so no earlier picture is left standing for the
        // wrong row.
        QVERIFY(!load_small_photo_into_view(album.small_photos() + QStringLiteral("none.SPH"), &view, false));
        QVERIFY(!view.is_shown());
    }

    void itemSmallPhotos()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int photo = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        const int with_photo = album.add_person(QStringLiteral("Иванов"), photo);
        const int without = album.add_person(QStringLiteral("Петров"));
        QWidget window;
        ImageView view(&window);
        // The person's main photo has no small photo yet, so its full picture stands in; once the
        // maker has run, the same call shows the small one.
        QCOMPARE(show_item_small_photo(7, with_photo, &view), full_picture_shown);
        QVERIFY(write_small_photo_from_file(photo));
        QCOMPARE(show_item_small_photo(7, with_photo, &view), small_photo_shown);
        QCOMPARE(view.image().size(), QSize(140, 93));
        QCOMPARE(show_item_small_photo(1, photo, &view), small_photo_shown);
        // The placeholder's small photo.
        QCOMPARE(show_item_small_photo(7, without, &view), small_photo_shown);
        QVERIFY(view.is_shown());
        // Without its small photo the placeholder is not replaced by its full picture, unlike a
        // real photo above; the view is hidden.
        QFile::remove(row_small_photo_path(7, without));
        QCOMPARE(show_item_small_photo(7, without, &view), small_photo_not_shown);
        QVERIFY(!view.is_shown());
    }

    void ensureSmallPhoto()
    {
        fixture::FixtureAlbum album(fixture::image_album());
        const int row = album.add_photo(QStringLiteral("p.jpg"), pattern_picture(90, 60));
        VIC2_BASE &archive = current_archive();

        // With the setting off even a missing small photo is not made.
        program_settings().background_small_photos = 0;
        ensure_small_photo(1, row, nullptr);
        QCOMPARE(written_small_photos.size(), 0);

        program_settings().background_small_photos = 1;
        ensure_small_photo(1, row, nullptr);
        QCOMPARE(written_small_photos.size(), 1);
        QVERIFY(QFile::exists(row_small_photo_path(1, row)));
        QCOMPARE(archive.change_count, 3); // one for the missing photo, two for the write
        QCOMPARE(archive.small_photo_change_count, 2);

        ensure_small_photo(1, row, nullptr); // it is there now: nothing
        QCOMPARE(written_small_photos.size(), 1);

        const int other = album.add_photo(QStringLiteral("q.jpg"), pattern_picture(90, 60));
        const int person = album.add_person(QStringLiteral("Иванов"), other);
        // The person's photo still has no small photo at this point, so the unchanged count shows
        // that the list is what stops it.
        ensure_small_photo(7, person, nullptr); // only the photo list
        QCOMPARE(written_small_photos.size(), 1);

        ImageView view;
        view.set_image(solid_picture(30, 60, Qt::red));
        ensure_small_photo(1, other, &view); // from the view
        // The view's 30x60 gives 70x140, while the row's own file of 90x60 would have given
        // 140x93, so the picture came from the view.
        QCOMPARE(read_jpeg_file(row_small_photo_path(1, other), 0).image.size(), QSize(70, 140));

        program_settings().show_secret_files = 0;
        const int hidden = album.add_photo(QStringLiteral("2.EIM"), pattern_picture(90, 60), true);
        ensure_small_photo(1, hidden, nullptr); // may not be shown: not read, not written
        QCOMPARE(written_small_photos.size(), 2);
        // The permission is given back before the path is asked for. A hidden row may have no
        // path, and the check for a missing file would then pass without having looked at
        // anything.
        program_settings().show_secret_files = 1;
        QVERIFY(!QFile::exists(row_small_photo_path(1, hidden)));
    }
};

QTEST_MAIN(TestSmallPhotos)
#include "tst_smallphotos.moc"
