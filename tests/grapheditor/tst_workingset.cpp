/*
 * Tests WorkingSet and the free functions around it, which load and reload files, write labels,
 * compute thumbnail sizes and search the archive. init() builds a new album of four drawn photos
 * and a message recorder before every data row, and cleanup() takes them down in the opposite
 * order. Sets and views are locals of the tests that use them, while the archive is reached
 * through current_archive(), so a test edits its rows there and then asks the search functions.
 * Photos are named by row number, counted from 0.
 */
#include <QtTest>

#include <QImage>

#include <memory>

#include "albumlinkways.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "grapheditor/workingset/archivesearch.h"
#include "grapheditor/workingset/setlabels.h"
#include "grapheditor/workingset/setreading.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"
#include "testpictures.h"

namespace {

// The pattern in the format the set stores its pictures in. It has colour in it, so an item made
// from it is not marked grey, which greyPictures() relies on.
QImage colour_picture(int width, int height)
{
    return pattern_picture(width, height).convertToFormat(QImage::Format_RGB888);
}

// A date known to the month only. The day is filled with 1 but does not narrow the search:
// month_date(5, 1990) also finds a photo dated 10 May 1990.
VIC2_DATE month_date(int month, int year)
{
    VIC2_DATE date;
    date.from.day = 1;
    date.from.month = month;
    date.from.year = year;
    date.from.precision = 1;
    return date;
}

VIC2_DATE undefined()
{
    VIC2_DATE date;
    reset_date(date);
    return date;
}

} // namespace

// The working set as a plain object over a fixture Album with drawn photos: how items are added
// and removed, how they are named and sized, how files are read into it, and which photos the
// archive panel offers.
class TestWorkingSet : public QObject
{
    Q_OBJECT

    DrawnPictures pictures;
    // Is given a pointer to pictures, so pictures stays declared before it and is destroyed after
    // it.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

private slots:
    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 4;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        // A failed check in init() makes QtTest skip the test function, so no test runs on a
        // half-built album.
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>();
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
        // This is a global and outlasts the album, so it is put back to 1 whatever the finished
        // test's album did to it.
        access_code_entered = 1;
    }

    // Pictures in no file are changed from the start; a row stands for its main photo.
    void addingMarksAndRefers_data()
    {
        // The first two columns are what is asked for, the other three what the item must hold.
        // The last two rows ask for scan_kind_file and get scan_kind_archive, because the list
        // named makes the item an archive photo.
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("item_list");
        QTest::addColumn<int>("item_kind");
        QTest::addColumn<int>("changed");
        QTest::newRow("scanned") << 0 << scan_kind_scanned << 0 << scan_kind_scanned << 1;
        QTest::newRow("a file") << 0 << scan_kind_file << 0 << scan_kind_file << 0;
        QTest::newRow("a cut-out") << 0 << scan_kind_part << 0 << scan_kind_part << 1;
        QTest::newRow("a photo row") << photo_list << scan_kind_file << photo_list << scan_kind_archive << 0;
        QTest::newRow("a person with a main photo") << person_list << scan_kind_file << photo_list
                                                    << scan_kind_archive << 0;
    }
    void addingMarksAndRefers()
    {
        QFETCH(int, list);
        QFETCH(int, kind);
        QFETCH(int, item_list);
        QFETCH(int, item_kind);
        QFETCH(int, changed);
        const int person = album->add_person(QStringLiteral("Анна"), 2);
        // The person is added with photo 2 as main photo, so the person row and the photo row must
        // both lead to an item of photo 2.
        const int row = list == person_list ? person : 2;
        WorkingSet set;
        QCOMPARE(set.ge_add_set_item(list, row, kind, QString(), colour_picture(60, 40), 72), 1);
        const SCAN_LIST &item = set.items[0];
        QCOMPARE(item.list, item_list);
        QCOMPARE(item.source_kind, item_kind);
        QCOMPARE(item.changed, changed);
        QCOMPARE(item.dpi, 72);
        QCOMPARE(QSize(item.width, item.height), QSize(60, 40));
        QCOMPARE(item.picture.format(), QImage::Format_RGB888);
        if (item_list == photo_list) {
            QCOMPARE(item.row, 2);
            // The path passed in was empty, so the item took its path from the photo row.
            QCOMPARE(item.path, photo_file_path(2));
        }
    }

    // A person added without a photo number has no picture to stand for: the call answers 0 and
    // leaves the set as it was.
    void aRowWithoutMainPhotoAddsNothing()
    {
        const int person = album->add_person(QStringLiteral("Борис"));
        WorkingSet set;
        QCOMPARE(set.ge_add_set_item(person_list, person, scan_kind_file, QString(), colour_picture(10, 10), 0), 0);
        QVERIFY(set.empty());
    }

    // Paths keep their case; an already loaded file is found whatever case it is asked in.
    void pathsKeepTheirCase()
    {
        WorkingSet set;
        set.ge_add_set_item(0, 0, scan_kind_file, QStringLiteral("/tmp/Class/Photo.jpg"), colour_picture(10, 10), 0);
        QCOMPARE(set.items[0].path, QStringLiteral("/tmp/Class/Photo.jpg"));
        // Only the comparison ignores case; the stored path checked above keeps the spelling it
        // was added with, which matters where file names differ by case.
        QCOMPARE(set.find_path(QStringLiteral("/TMP/CLASS/PHOTO.JPG")), 0);
        QCOMPARE(set.find_path(QStringLiteral("/tmp/Class/Other.jpg")), -1);
        QCOMPARE(set.find_path(QString()), -1);
    }

    // Removing keeps the order; the next item becomes current, the previous for the last one.
    void removingMovesTheCurrentItem_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("current");
        // Items are told apart by width, 11 + index. Of widths 11, 12, 13, removing item 1 leaves
        // 11, 13 with item 1 (width 13) current; removing item 2 leaves 11, 12 with item 1 (width
        // 12) current. An emptied set has current -1, and left_width is then not looked at.
        QTest::addColumn<int>("left_width");
        QTest::newRow("the middle one") << 3 << 1 << 1 << 13;
        QTest::newRow("the last one") << 3 << 2 << 1 << 12;
        QTest::newRow("the only one") << 1 << 0 << -1 << -1;
    }
    void removingMovesTheCurrentItem()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, current);
        QFETCH(int, left_width);
        WorkingSet set;
        for (int i = 0; i < count; ++i)
            set.ge_add_set_item(0, 0, scan_kind_file, QString(), colour_picture(11 + i, 10), 0);
        // The item removed is the current one in every row, so these cases say nothing about
        // removing another item.
        set.current = removed;
        QCOMPARE(set.ge_remove_set_item(removed), count - 1);
        QCOMPARE(set.current, current);
        if (current >= 0)
            QCOMPARE(set.items[current].width, left_width);
        QCOMPARE(set.items.front().width, count == 1 ? set.items.front().width : 11);
    }

    // The largest width and height may come from different items.
    void thumbnailSize_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("largest");
        QTest::addColumn<QSize>("size");
        // With no pictures to take proportions from, the size is a square 4 less than the panel:
        // 140 - 4 = 136.
        QTest::newRow("empty set, square") << 140 << true << 1.0 << QSize(0, 0) << QSize(136, 136);
        // The width is settled first and the height follows the proportions of the largest size:
        // 116 * 100 / 400 = 29.
        QTest::newRow("wide pictures") << 140 << false << 1.0 << QSize(400, 100) << QSize(116, 29);
        // The height is not held to the panel: 116 * 600 / 300 = 232, well over 140.
        QTest::newRow("largest of two items") << 140 << false << 1.0 << QSize(300, 600) << QSize(116, 232);
        // A larger screen scale leaves less width for the picture, 105 in place of 116 in the same
        // panel.
        QTest::newRow("scaled screen") << 140 << false << 1.5 << QSize(100, 100) << QSize(105, 105);
    }
    void thumbnailSize()
    {
        QFETCH(int, panel);
        QFETCH(bool, empty);
        QFETCH(double, scale);
        QFETCH(QSize, largest);
        QFETCH(QSize, size);
        QCOMPARE(set_thumbnail_size(panel, empty, scale, 2, largest), size);
    }

    // The first item gives the width 300 and the second the height 600, so the result is a size
    // that neither picture has.
    void largestSizeComesFromEachItem()
    {
        WorkingSet set;
        set.ge_add_set_item(0, 0, scan_kind_file, QString(), colour_picture(300, 20), 0);
        set.ge_add_set_item(0, 0, scan_kind_file, QString(), colour_picture(30, 600), 0);
        QCOMPARE(set.largest_size(), QSize(300, 600));
    }

    // The file labels: no path, a long path cut to its end, a grey picture marked.
    void labels_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("never written") << QString() << false << "[Файл не записан]" << "[Файл не записан]";
        QTest::newRow("short path") << "/a/Photo.JPG" << false << "/a/Photo.JPG" << "Photo.JPG";
        // The path has 45 characters; its last 30 are kept behind three dots, which makes 33. The
        // short label is not cut from this text but is the file name alone.
        QTest::newRow("long path") << "/home/class/album/photos/2019/summer/Camp.jpg" << false
                                   << "...um/photos/2019/summer/Camp.jpg" << "Camp.jpg";
        // Only the short label carries the grey mark; the path text stays as it is.
        QTest::newRow("grey picture") << "/a/scan.png" << true << "/a/scan.png" << "scan.png (bw)";
    }
    void labels()
    {
        QFETCH(QString, path);
        QFETCH(bool, grey);
        QFETCH(QString, text);
        QFETCH(QString, label);
        SCAN_LIST item;
        item.path = path;
        item.grey = grey;
        QCOMPARE(set_item_label_text(item), text);
        // 17 is the length of the text shown for an empty path, and 33 is the most a cut path can
        // take.
        QCOMPARE(set_item_label_text(item).size(), qMin(path.isEmpty() ? 17 : path.size(), 33));
        QCOMPARE(set_item_label(item), label);
    }

    // The mark follows the picture as it is added: equal red, green and blue count as grey, the
    // coloured pattern does not.
    void greyPictures()
    {
        WorkingSet set;
        set.ge_add_set_item(0, 0, scan_kind_file, QString(), solid_picture(20, 20, QColor(90, 90, 90)), 0);
        set.ge_add_set_item(0, 0, scan_kind_file, QString(), colour_picture(20, 20), 0);
        QImage grey8(20, 20, QImage::Format_Grayscale8);
        // A QImage made from a size and format starts with undefined pixels, so it is filled
        // before use.
        grey8.fill(40);
        set.ge_add_set_item(0, 0, scan_kind_file, QString(), grey8, 0);
        QCOMPARE(set.items[0].grey, true);
        QCOMPARE(set.items[1].grey, false);
        QCOMPARE(set.items[2].grey, true);
        // A one-channel picture is stored as RGB888 like the others, so the grey flag, not the
        // format, tells it apart.
        QCOMPARE(set.items[2].picture.format(), QImage::Format_RGB888);
    }

    // A connected file becomes an item of its photo row; a free one of kind 1; neither is
    // changed, and the item holds the picture the view shows, not a copy of it.
    void readingFiles()
    {
        const QString free_file = album->outside(QStringLiteral("Free.jpg"));
        QVERIFY(QDir().mkpath(album->outside()));
        QVERIFY(write_qt_jpeg(colour_picture(64, 48), free_file));
        WorkingSet set;
        ImageView view;
        // The answer is the index of the new item, 0 and then 1, or -1 when the file cannot be
        // read.
        QCOMPARE(load_file_into_set(set, &view, album->photo_path(1), 0, 0), 0);
        QCOMPARE(load_file_into_set(set, &view, free_file, 0, 0), 1);
        QCOMPARE(set.items[0].list, photo_list);
        QCOMPARE(set.items[0].row, 1);
        QCOMPARE(set.items[0].source_kind, scan_kind_archive);
        QCOMPARE(set.items[0].path, album->photo_path(1));
        QCOMPARE(set.items[1].list, 0);
        QCOMPARE(set.items[1].source_kind, scan_kind_file);
        QCOMPARE(set.items[1].path, free_file);
        QCOMPARE(QSize(set.items[1].width, set.items[1].height), QSize(64, 48));
        QVERIFY(!set.any_changed());
        // Equal addresses prove that the pixels are shared. constBits() is needed here, since
        // bits() would detach the image and give it a copy of its own. The view shows the file
        // loaded last, hence item 1.
        QCOMPARE(set.items[1].picture.constBits(), view.image().constBits());
    }

    // A connected photo read by whichever way its folder is reached becomes an item of its row.
    void readingAConnectedFileByEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        for (const QString &way : fixture::album_link_ways())
            QTest::newRow(qPrintable(way)) << way;
    }
    void readingAConnectedFileByEveryWay()
    {
        QFETCH(QString, way);
        const QString connected = album->photo_path(1);
        // The photo's folder with the album's own path taken off the front, so that it can be
        // reached again by another way.
        const QString folder = folder_part_of(connected).mid(album->album().size());
        const QString by = fixture::way_to_album_folder(*album, way, folder);
        QVERIFY(!by.isEmpty());
        WorkingSet set;
        ImageView view;
        // The name is joined on with nothing between, so the folder in by has to end with a
        // separator.
        QCOMPARE(load_file_into_set(set, &view, by + name_part_of(connected), 0, 0), 0);
        QCOMPARE(set.items[0].list, photo_list);
        QCOMPARE(set.items[0].row, 1);
        QCOMPARE(set.items[0].source_kind, scan_kind_archive);
    }

    void anUnreadableFileLeavesTheSet()
    {
        const QString broken = album->outside(QStringLiteral("broken.jpg"));
        QVERIFY(QDir().mkpath(album->outside()));
        QVERIFY(write_bytes(broken, QByteArray("not a picture")));
        WorkingSet set;
        ImageView view;
        // The view starts with a picture, so finding it empty at the end shows that a failed load
        // clears it.
        view.set_image(colour_picture(5, 5));
        QCOMPARE(load_file_into_set(set, &view, broken, 0, 0), -1);
        QCOMPARE(load_file_into_set(set, &view, album->outside(QStringLiteral("missing.jpg")), 0, 0), -1);
        QVERIFY(set.empty());
        QVERIFY(view.is_empty());
    }

    // Reading an item again replaces its picture and leaves it unchanged.
    void reloadingAnItem()
    {
        WorkingSet set;
        ImageView view;
        QCOMPARE(load_file_into_set(set, &view, album->photo_path(0), 0, 0), 0);
        set.replace_picture(0, colour_picture(7, 7));
        // Set by hand, so that the check after reloading does not depend on what replace_picture()
        // does to the flag.
        set.items[0].changed = 1;
        QVERIFY(reload_set_item(set, &view, 0));
        QCOMPARE(set.items[0].changed, 0);
        QCOMPARE(set.items[0].picture.size(), view.image().size());
        QVERIFY(set.items[0].picture.size() != QSize(7, 7));
    }

    // The search by date: an undefined date finds the undefined photos only; a date inside the
    // condition's month matches; secret photos are left out while the code is not entered.
    void photosOfADate()
    {
        VIC2_BASE &archive = current_archive();
        set_exact_date(archive.lists[photo_list].rows[0].first_date, 10, 5, 1990);
        set_exact_date(archive.lists[photo_list].rows[1].first_date, 3, 7, 1991);
        // Rows 0 and 1 have exact days and row 2 only a month; row 3 is left undated, so it alone
        // answers the undefined date.
        archive.lists[photo_list].rows[2].first_date = month_date(5, 1990);
        // The parentheses keep the comma inside a braced list from splitting the macro's
        // arguments.
        QCOMPARE(photos_of_date(undefined()), (std::vector<int>{3}));
        QCOMPARE(photos_of_date(month_date(5, 1990)), (std::vector<int>{0, 2}));
        QCOMPARE(photos_of_date(month_date(1, 2001)), std::vector<int>{});
    }

    void secretPhotosAreNotOffered()
    {
        // The old album is released first; assigning straight away would build the new one while
        // the old still existed.
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        options.pictures = &pictures;
        options.access_code = QStringLiteral("1234");
        options.show_secret_files = 0;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        const int secret = album->add_photos(fixture::Photo::secret);
        QVERIFY(!row_visible_as_file(photo_list, secret));
        // The secret photo is added third, as row 2, and both searches must stop at rows 0 and 1.
        QCOMPARE(photos_outside_album_list(), (std::vector<int>{0, 1}));
        QCOMPARE(photos_of_date(undefined()), (std::vector<int>{0, 1}));
    }

    // "All photos" leaves out the photos that reference a row of list 16.
    void allPhotosLeaveOutAlbumListPhotos()
    {
        VIC2_BASE &archive = current_archive();
        VIC2_ELEMENT row;
        row.title = QStringLiteral("Выпускной альбом");
        archive.append_row(16, row);
        // Photo 1 is tied to row 0 of list 16, which takes it out of the four and leaves 0, 2, 3.
        QVERIFY(archive.set_mutual_reference(photo_list, 1, 16, 0, true));
        QCOMPARE(photos_outside_album_list(), (std::vector<int>{0, 2, 3}));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc file is included below, after the
// full definition.
QTEST_MAIN(TestWorkingSet)
#include "tst_workingset.moc"
