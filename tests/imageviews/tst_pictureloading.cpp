/*
 * Takes pictures from disk into an ImageView or a bare QImage through the different loaders, and
 * saves a view back as a coded PNG. initTestCase writes one set of coded and plain files into a
 * shared temporary folder; the tests read them by name and compare size, pixels and error with the
 * picture they were made from. The access key is state of the whole program: a test that needs one
 * sets it, and cleanup removes it afterwards, so the others start with no code.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewfit.h"
#include "testpictures.h"

class TestPictureLoading : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // The same salt goes into each key derived in this class. The tests derive the key of "Секрет"
    // again instead of copying the member, and that opens the files only because both the text and
    // the salt are the same.
    QByteArray salt;
    AccessKey key; // "Секрет"
    AccessKey other_key; // "Другой"
    QImage picture;

    // QTemporaryDir::filePath only joins the names and does not look whether the file exists, so
    // the tests also use this for files that must be missing, such as none.sph.
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    // QtTest runs this once before the test functions, and a failed check here keeps them from
    // running at all. The files are shared, so a test that needs other content writes under a name
    // of its own.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        salt = make_access_salt();
        key = AccessKey::derive(QStringLiteral("Секрет"), salt);
        other_key = AccessKey::derive(QStringLiteral("Другой"), salt);
        picture = pattern_picture(48, 32);
        // Two files with the .sph extension in different letter case get different content, a
        // coded PNG here and a JPEG in the next line. Telling them apart takes a look into the
        // file, not only at its name.
        QVERIFY(write_coded_picture_file(picture, path(QStringLiteral("coded.sph")), key, 9));
        QVERIFY(write_qt_jpeg(picture, path(QStringLiteral("plain.SPH"))));
        QVERIFY(write_coded_picture_file(picture, path(QStringLiteral("photo.EiM")), key, 5));
        QVERIFY(write_qt_jpeg(picture, path(QStringLiteral("IMG_1.thm"))));
        // A PNG under the camera companion's extension, for companionNeedsJpeg, where one loader
        // must refuse it and the other must take it.
        QVERIFY(write_png(picture, path(QStringLiteral("png.thm"))));
        QVERIFY(write_png(picture, path(QStringLiteral("picture.png"))));
        QVERIFY(write_png(picture, path(QStringLiteral("plainpng.sph"))));
        QVERIFY(write_qt_jpeg(picture, path(QStringLiteral("photo.JPG"))));
    }

    // QtTest calls this after each test function and after each row of its data, also when a check
    // failed. A key left behind would break noCode, which expects none to be set.
    void cleanup() { remove_access_code(); }

    void loadKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("sph with png content") << QStringLiteral("coded.sph") << load_kind_coded_small_photo;
        QTest::newRow("SPH with jpeg content") << QStringLiteral("plain.SPH") << load_kind_plain_small_photo;
        QTest::newRow("EiM") << QStringLiteral("photo.EiM") << load_kind_coded;
        QTest::newRow("thm") << QStringLiteral("IMG_1.thm") << load_kind_companion;
        QTest::newRow("png") << QStringLiteral("picture.png") << load_kind_plain;
        QTest::newRow("JPG") << QStringLiteral("photo.JPG") << load_kind_plain;
        // With no file to look into, .sph counts as plain, while .eim in the next row is coded by
        // its name alone.
        QTest::newRow("missing sph") << QStringLiteral("none.sph") << load_kind_plain_small_photo;
        QTest::newRow("missing eim") << QStringLiteral("none.eim") << load_kind_coded;
        QTest::newRow("no extension") << QStringLiteral("README") << load_kind_plain;
    }
    void loadKind()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(image_file_load_kind(path(name)), kind);
    }

    // Every way into a view, with the right code set for the run.
    void loadIntoView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exact"); // lossless: the very pixels come back
        QTest::newRow("coded small photo") << QStringLiteral("coded.sph") << true;
        QTest::newRow("plain small photo") << QStringLiteral("plain.SPH") << false;
        QTest::newRow("coded picture") << QStringLiteral("photo.EiM") << true;
        QTest::newRow("companion") << QStringLiteral("IMG_1.thm") << false;
        QTest::newRow("png") << QStringLiteral("picture.png") << true;
        QTest::newRow("jpeg") << QStringLiteral("photo.JPG") << false;
    }
    void loadIntoView()
    {
        QFETCH(QString, name);
        QFETCH(bool, exact);
        // Set for the plain rows as well: a known code must not disturb the reading of files that
        // are not coded. It is set anew in each row because cleanup has removed it after the row
        // before.
        set_access_key(AccessKey::derive(QStringLiteral("Секрет"), salt));
        ImageView view;
        QVERIFY(load_image_into_view(path(name), &view));
        QCOMPARE(view.image().size(), picture.size());
        QCOMPARE(view.load_error(), PictureError::none);
        // PNG, coded or not, gives back each sample unchanged, so the largest difference must be
        // 0. JPEG loses detail, and only a coarse bound can be asked of it.
        if (exact)
            QCOMPARE(max_sample_difference(view.image(), picture), 0);
        else
            QVERIFY(max_sample_difference(view.image(), picture) < 128);
        QCOMPARE(view.zoom(), 100.0); // no fitting

        // A second, empty view, so that the size compared below cannot be left over from the first
        // loader.
        ImageView by_kind;
        QVERIFY(load_image_by_kind(path(name), &by_kind, fit_none));
        QCOMPARE(by_kind.image().size(), picture.size());
    }

    // The camera companion is read as JPEG whatever it holds; the other readers take it as plain.
    void companionNeedsJpeg()
    {
        ImageView view;
        QVERIFY(!load_image_into_view(path(QStringLiteral("png.thm")), &view));
        QVERIFY(view.is_empty());
        QVERIFY(load_image_by_kind(path(QStringLiteral("png.thm")), &view, fit_none));
        // The view still holds the PNG from the successful load above, so this also checks that a
        // later failure puts its own error into a view that was in use.
        QVERIFY(!load_image_into_view(path(QStringLiteral("none.thm")), &view));
        QCOMPARE(view.load_error(), PictureError::missing);
    }

    void wrongCode()
    {
        set_access_key(AccessKey::derive(QStringLiteral("Другой"), salt));
        // The window is declared before the view, so the view is destroyed first and leaves its
        // parent. In the other order the window would delete a view that lives on the stack.
        QWidget window;
        ImageView view(&window);
        // The view starts with a red picture, so finding it empty below proves that the failed
        // load cleared it and did not just leave it alone.
        view.set_image(solid_picture(3, 3, Qt::red));
        QVERIFY(!load_image_file_into_view(path(QStringLiteral("photo.EiM")), &view, true, fit_whole));
        QCOMPARE(view.load_error(), PictureError::wrong_code);
        QVERIFY(view.is_empty()); // never a noise picture
        QVERIFY(!view.is_shown());
        QVERIFY(!load_image_into_view(path(QStringLiteral("coded.sph")), &view));
        QCOMPARE(view.load_error(), PictureError::wrong_code);
    }

    void noCode()
    {
        ImageView view;
        QVERIFY(!access_code_is_set());
        QVERIFY(!load_image_into_view(path(QStringLiteral("photo.EiM")), &view));
        QCOMPARE(view.load_error(), PictureError::no_code);
        QVERIFY(view.is_empty());
    }

    void missingFile()
    {
        QWidget window;
        ImageView view(&window);
        view.set_image(solid_picture(3, 3, Qt::red));
        QVERIFY(!load_image_file_into_view(path(QStringLiteral("none.jpg")), &view, false, fit_none));
        QVERIFY(view.is_empty());
        QCOMPARE(view.load_error(), PictureError::missing);
        QVERIFY(!load_image_file_into_view(QString(), &view, false, fit_none));
        // The file exists here, so the refusal can only come from the null view.
        QVERIFY(!load_image_file_into_view(path(QStringLiteral("photo.JPG")), nullptr, false, fit_none));
    }

    void fitModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("zoom");
        QTest::newRow("none") << fit_none << 100.0;
        QTest::newRow("fit") << fit_whole << 1000.0; // 48x32 into 480x400: ten times
        QTest::newRow("capped") << fit_capped << 200.0; // but the capped fit stops at twice
    }
    void fitModes()
    {
        QFETCH(int, mode);
        QFETCH(double, zoom);
        QWidget window;
        ImageView view(&window);
        // The narrower ratio decides: 480 / 48 is 10 and 400 / 32 is 12.5, so the whole picture
        // fits at ten times, a zoom of 1000 percent.
        view.resize(480, 400);
        QVERIFY(load_image_file_into_view(path(QStringLiteral("picture.png")), &view, false, mode));
        QCOMPARE(view.zoom(), zoom);
        QVERIFY(view.is_shown());
    }

    // Another code for one load: the run's key stays as it was.
    void withCode()
    {
        // The run's key is the wrong one throughout, so a load that succeeds here can only have
        // used the code or key handed to it.
        set_access_key(AccessKey::derive(QStringLiteral("Другой"), salt));
        ImageView view;
        QVERIFY(
            load_image_with_code(path(QStringLiteral("photo.EiM")), QStringLiteral("Секрет"), salt, &view));
        QCOMPARE(max_sample_difference(view.image(), picture), 0);
        QVERIFY(
            !load_image_with_code(path(QStringLiteral("photo.EiM")), QStringLiteral("Третий"), salt, &view));
        QCOMPARE(view.load_error(), PictureError::wrong_code);
        QVERIFY(!load_image_with_code(path(QStringLiteral("photo.EiM")), QString(), salt, &view));
        // The run's key still opens nothing that "Секрет" coded.
        QVERIFY(!load_image_into_view(path(QStringLiteral("photo.EiM")), &view));
        QVERIFY(load_image_with_key(path(QStringLiteral("photo.EiM")), key, &view));
    }

    // With a new name the first free number in the folder is taken, in any case of letters.
    void saveProtectedNewName()
    {
        QTemporaryDir folder;
        // 1, 2 and 4 are taken, which leaves 3 as the first gap; counting on from the highest
        // number would give 5.
        QVERIFY(write_bytes(folder.filePath(QStringLiteral("1.EIM")), "x"));
        QVERIFY(write_bytes(folder.filePath(QStringLiteral("2.EIM")), "x"));
        QVERIFY(write_bytes(folder.filePath(QStringLiteral("4.EIM")), "x"));
        set_access_key(AccessKey::derive(QStringLiteral("Секрет"), salt));
        ImageView view;
        view.set_image(picture);
        // The path is both input and output: with a new name asked for, only its folder counts,
        // and the name chosen is written back into it.
        QString target = folder.filePath(QStringLiteral("whatever.eim"));
        QVERIFY(save_protected_png(target, &view, 5, true));
        QCOMPARE(target, folder.filePath(QStringLiteral("3.EIM")));
        QCOMPARE(view.image(), picture); // the view keeps its plain picture
        QCOMPARE(max_sample_difference(read_coded_picture_file(target, key).image, picture), 0);

        // 3.EIM was written above and 5 is now taken in small letters, so 1 to 5 are all in use. A
        // search that minded the case of letters would answer 5.
        QVERIFY(write_bytes(folder.filePath(QStringLiteral("5.eim")), "x"));
        QVERIFY(save_protected_png(target, &view, 5, true));
        QCOMPARE(target, folder.filePath(QStringLiteral("6.EIM")));
    }

    void saveProtectedRefused()
    {
        ImageView view;
        view.set_image(picture);
        // The name is free at the start and none of the refused calls may create it. The last
        // call, with the same target and a good view, shows that each refusal had its own cause.
        QString target = path(QStringLiteral("refused.EIM"));
        QVERIFY(!save_protected_png(target, &view, 9, false)); // no code entered
        QVERIFY(!QFile::exists(target));
        set_access_key(AccessKey::derive(QStringLiteral("Секрет"), salt));
        QString empty;
        QVERIFY(!save_protected_png(empty, &view, 9, false));
        QVERIFY(!save_protected_png(target, nullptr, 9, false));
        ImageView blank;
        QVERIFY(!save_protected_png(target, &blank, 9, false));
        QVERIFY(save_protected_png(target, &view, 9, false));
        QCOMPARE(target, path(QStringLiteral("refused.EIM")));
        QVERIFY(is_coded_png([&] {
            QFile f(target);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()));
    }

    // Readers for the small-photo maker: a large JPEG is decoded at a reduced scale.
    void decodeBox()
    {
        QVERIFY(write_qt_jpeg(solid_picture(2000, 1600, Qt::gray), path(QStringLiteral("large.jpg"))));
        // A box of 140 gives a quarter of 2000x1600, which is 500x400, and not an eighth, which
        // would be 250x200. The last check reads without a box and gets the full size.
        QCOMPARE(read_image(path(QStringLiteral("large.jpg")), AccessKey(), 140).image.size(),
                 QSize(500, 400));
        QCOMPARE(read_image_by_kind(path(QStringLiteral("large.jpg")), AccessKey(), 140).image.size(),
                 QSize(500, 400));
        QCOMPARE(read_image(path(QStringLiteral("large.jpg")), AccessKey()).image.size(), QSize(2000, 1600));
    }
};

QTEST_MAIN(TestPictureLoading)
#include "tst_pictureloading.moc"
