/*
 * Puts small files and photos on disk, has them connected to the current archive, and reads the
 * rows back through the accessors. Qt Test calls init before each test function and each data row,
 * so row numbers start over in a new album held by f. Most tests go through connect_file; the
 * batch tests go through FileBatchConnector, which answers with a list and a row, and the coded
 * photo through add_photo_row. The archive and the program settings are shared state reached by
 * free functions, so the order of making files, connecting and counting rows matters.
 */
#include <QtTest>

#include "connectingalbum.h"
#include "editing/connecting/batchconnection.h"
#include "editing/connecting/fileregistration.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedates.h"
#include "storage/userfolders.h"
#include "testpictures.h"

// Registering one file: the row of its kind, its path in its real case, the EXIF date, the sound
// its camera named, a video's camera preview as its main photo, the small photo and references
// both ways.
class TestFileRegistration : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectingAlbum> f;

    // Gives the row in the archive itself, not a copy, so a test reads what the connecting left
    // there. The row must exist: nothing is checked here.
    static VIC2_ELEMENT &row_of(int list, int row) { return current_archive().lists[list].rows[row]; }
    // Looks in one direction: from the first row to the second. A link both ways needs two calls
    // with the pairs swapped.
    static bool references(int list, int row, int list2, int row2)
    {
        return current_archive().find_reference(list, row, list2, row2) >= 0;
    }

private slots:
    void init()
    {
        // The references test relies on person rows 0 and 1 being there from the start.
        f = std::make_unique<ConnectingAlbum>(2);
        QVERIFY(f->album.is_valid());
    }
    // Drops the album at the end of its own test. Otherwise init would build the next one while
    // the old one still existed, and destroy the old one only afterwards.
    void cleanup() { f.reset(); }

    // The preview's extension is found in either case, and the photo made from it ends in .JPG.
    // When MVI_0001.JPG is already in the user's photo folder, the number goes before the
    // extension: MVI_0001_1.JPG.
    void videoWithCameraPreview_data()
    {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("name_taken");
        QTest::addColumn<QString>("photo_file");
        QTest::newRow("free name") << "MVI_0001.THM" << false << "MVI_0001.JPG";
        QTest::newRow("name taken") << "MVI_0001.THM" << true << "MVI_0001_1.JPG";
        QTest::newRow("preview in lower case") << "MVI_0001.thm" << false << "MVI_0001.JPG";
    }
    void videoWithCameraPreview()
    {
        QFETCH(QString, preview);
        QFETCH(bool, name_taken);
        QFETCH(QString, photo_file);
        const QString video = ConnectingAlbum::make_file(f->camera() + QStringLiteral("MVI_0001.AVI"));
        QVERIFY(ConnectingAlbum::make_photo(f->camera() + preview, {}, Qt::red));
        // The folder has to be there before the next step can put a photo into it.
        QVERIFY(ensure_user_photo_folder());
        if (name_taken)
            QVERIFY(ConnectingAlbum::make_photo(user_photo_folder + QStringLiteral("MVI_0001.JPG")));
        // Counted after all files are made and just before connecting. The new photo row goes to
        // the end of the list, so this count is also its row number.
        const int photos_before = row_count(photo_list);

        const int row = connect_file(video, video_list, small_photo_none, LIST_BOX());

        QCOMPARE(row, 0);
        QCOMPARE(row_title(video_list, row), QStringLiteral("MVI_0001"));
        QCOMPARE(row_file_path(video_list, row), video);
        QCOMPARE(row_count(photo_list), photos_before + 1);
        const int photo = photos_before;
        QCOMPARE(row_title(photo_list, photo), QStringLiteral("MVI_0001"));
        QCOMPARE(row_file_path(photo_list, photo), user_photo_folder + photo_file);
        QVERIFY(QFileInfo::exists(user_photo_folder + photo_file));
        // The photo made from a preview is marked as an illustration, unlike a photo the user
        // connects himself.
        QCOMPARE(row_of(photo_list, photo).illustration_only, 1);
        QCOMPARE(row_main_photo(video_list, row), photo);
        // A photo row is its own main photo, so the video and its preview both lead to the same
        // row.
        QCOMPARE(row_main_photo(photo_list, photo), photo);
        QVERIFY(references(video_list, row, photo_list, photo));
        QVERIFY(references(photo_list, photo, video_list, row));
        // The call asked for small_photo_none, yet the preview's photo has its small photo on
        // disk.
        QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, photo)));
        // Both rows are known as connected at once.
        int list = 0;
        int found = -1;
        QVERIFY(find_attached_file(video, video_list, list, found, false));
        QCOMPARE(found, row);
        QVERIFY(find_attached_file(user_photo_folder + photo_file, photo_list, list, found, false));
        QCOMPARE(found, photo);
    }

    // With no .THM beside the video no photo row is made, and the row's main photo stays negative.
    // The title is the upper-case base name: clip.mp4 gives CLIP.
    void videoWithoutPreviewHasNoMainPhoto()
    {
        const QString video = ConnectingAlbum::make_file(f->camera() + QStringLiteral("clip.mp4"));
        const int row = connect_file(video, video_list, small_photo_none, LIST_BOX());
        QCOMPARE(row_title(video_list, row), QStringLiteral("CLIP"));
        QCOMPARE(row_count(photo_list), 0);
        QVERIFY(row_main_photo(video_list, row) < 0);
    }

    // A date of zeros counts as no date, just like a file without EXIF. Day 0 can mark both
    // because no real date has it.
    void photoRowTitleDateAndPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("exif_date");
        QTest::addColumn<int>("day"); // 0: an empty first date
        QTest::newRow("dated") << "img_0012.jpg"
                               << "2004:05:17 10:30:00" << 17;
        QTest::newRow("no EXIF") << "Img_0013.JPG" << QString() << 0;
        QTest::newRow("not a date") << "img_0014.jpg"
                                    << "0000:00:00 00:00:00" << 0;
    }
    void photoRowTitleDateAndPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, exif_date);
        QFETCH(int, day);
        const QString path = f->camera() + name;
        QVERIFY(ConnectingAlbum::make_photo(
            path, exif_date.isEmpty() ? ExifFields{} : ConnectingAlbum::shot_at(exif_date)));
        const int row = connect_file(path, photo_list, small_photo_now, LIST_BOX());
        // The title loses the last extension and goes to upper case: img_0012.jpg gives IMG_0012.
        QCOMPARE(row_title(photo_list, row), QFileInfo(name).completeBaseName().toUpper());
        QCOMPARE(row_file_path(photo_list, row), path); // the file's real case
        QCOMPARE(row_main_photo(photo_list, row), row);
        // small_photo_now makes the small photo within the call, so its file can be looked for at
        // once.
        QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, row)));
        const VIC2_DATE date = row_first_date(photo_list, row);
        if (day == 0) {
            QVERIFY(date_is_undefined(date)); // never the file's date
        } else {
            QCOMPARE(date.from.day, day);
            // Month and year are constants because a single data row has a date; another dated row
            // would need columns for them.
            QCOMPARE(date.from.month, 5);
            QCOMPARE(date.from.year, 2004);
            // The time is kept in seconds since midnight: 10:30 is 10 * 3600 + 30 * 60 = 37800.
            QCOMPARE(date.time_seconds, 10 * 3600 + 30 * 60);
        }
    }

    // The label depends on the EXIF date and the Software field together: a date without Software
    // is a shot, a date with "Kelvara" is a scan, and without a date the file's own date is told.
    void describeFileDate_data()
    {
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("exif_date");
        QTest::addColumn<QString>("label");
        // The two spaces at the end of this label belong to the expected text; the checks below
        // compare it to the letter.
        QTest::newRow("camera") << QString() << "2004:05:17 10:30:00"
                                << "Дата съемки  ";
        QTest::newRow("own scan") << "Kelvara"
                                  << "2011:02:03 08:00:00"
                                  << "Дата сканирования/записи";
        QTest::newRow("another program") << "Paint" << QString() << "Дата записи файла";
        QTest::newRow("no EXIF") << QString() << QString() << "Дата записи файла";
    }
    void describeFileDate()
    {
        QFETCH(QString, software);
        QFETCH(QString, exif_date);
        QFETCH(QString, label);
        ExifFields fields;
        if (!exif_date.isEmpty())
            fields = ConnectingAlbum::shot_at(exif_date);
        // Added after the date, since shot_at replaces the whole field list.
        if (!software.isEmpty())
            fields.append({QStringLiteral("Exif.Image.Software"), software});
        const QString path = f->camera() + QStringLiteral("scan.jpg");
        QVERIFY(ConnectingAlbum::make_photo(path, fields));
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, path));
        // Read from the file just written, because its date is the moment of the run and can't be
        // a constant.
        const QString file_day = date_short_text(file_date(path));

        const QString text = describe_file_date(path, &params, true);

        // The line break in the prefix shows that the label ends there; on failure the whole text
        // is printed.
        QVERIFY2(text.startsWith(label + QLatin1Char('\n')), qPrintable(text));
        if (label == QStringLiteral("Дата съемки  ")) {
            VIC2_DATE shot;
            set_exact_date(shot, 17, 5, 2004);
            // Built with the same date_short_text as the expected file day, so this compares the
            // date and time found, not how they are formatted.
            shot.time_seconds = 10 * 3600 + 30 * 60;
            QCOMPARE(text, label + QLatin1Char('\n') + date_short_text(shot));
        } else if (software == QStringLiteral("Kelvara")) {
            // A scan gives three lines: the label, the EXIF date exactly as the field holds it,
            // and the file's day.
            QCOMPARE(text, label + QLatin1Char('\n') + exif_date + QLatin1Char('\n') + file_day);
        } else {
            QCOMPARE(text, label + QLatin1Char('\n') + file_day);
        }
        // Without a view only the file's date is known; without the break the two run on.
        QCOMPARE(describe_file_date(path, nullptr, false), QStringLiteral("Дата записи файла") + file_day);
    }

    // The field must be a bare file name. "../camera/SND_0001.WAV" does lead to the existing sound
    // and is still refused, as is "..", which names a folder. Letter case may differ from the name
    // on disk.
    void soundNamedByTheCamera_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("linked");
        QTest::newRow("plain name") << "SND_0001.WAV" << true;
        QTest::newRow("other case") << "snd_0001.wav" << true;
        QTest::newRow("with a folder") << "../camera/SND_0001.WAV" << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("missing file") << "SND_0002.WAV" << false;
    }
    void soundNamedByTheCamera()
    {
        QFETCH(QString, field);
        QFETCH(bool, linked);
        // Made for every data row, so a refused name is refused for what it says and not because
        // the folder has no sound.
        const QString sound = ConnectingAlbum::make_file(f->camera() + QStringLiteral("SND_0001.WAV"));
        ExifFields fields = ConnectingAlbum::shot_at(QStringLiteral("2004:05:17 10:30:00"));
        fields.append({QStringLiteral("Exif.Photo.RelatedSoundFile"), field});
        const QString first = f->camera() + QStringLiteral("a.jpg");
        const QString second = f->camera() + QStringLiteral("b.jpg");
        QVERIFY(ConnectingAlbum::make_photo(first, fields));
        QVERIFY(ConnectingAlbum::make_photo(second, fields));

        // Connecting the first photo makes the sound row; the second must come later to show that
        // the row is used again.
        const int a = connect_file(first, photo_list, small_photo_none, LIST_BOX());
        const int b = connect_file(second, photo_list, small_photo_none, LIST_BOX());

        if (!linked) {
            QCOMPARE(row_count(sound_list), 0);
            return;
        }
        // One sound row for both photos: the second finds it in the index.
        QCOMPARE(row_count(sound_list), 1);
        // A sound found this way keeps its extension in the title, while photos and videos lose
        // theirs.
        QCOMPARE(row_title(sound_list, 0), QStringLiteral("SND_0001.WAV"));
        // The path has the case on disk even when the field said snd_0001.wav.
        QCOMPARE(row_file_path(sound_list, 0), sound);
        QCOMPARE(row_of(sound_list, 0).illustration_only, 1);
        QVERIFY(references(photo_list, a, sound_list, 0));
        QVERIFY(references(photo_list, b, sound_list, 0));
        // These references go one way, from photo to sound; the sound row has none back.
        QCOMPARE(row_reference_count(sound_list, 0, photo_list), 0);
    }

    void codedPhotoIsSecret()
    {
        const QString path = ConnectingAlbum::make_file(f->camera() + QStringLiteral("1.EIM"));
        // Set to 0 first, so that the 1 checked below can only come from adding the coded photo.
        program_settings().show_secret_files = 0;
        const int row = add_photo_row(path);
        QCOMPARE(row_of(photo_list, row).coded, 1);
        QCOMPARE(row_of(photo_list, row).secret, 1);
        QCOMPARE(program_settings().show_secret_files, 1);
        // A coded photo gets a name for its small photo but no file under that name, so code must
        // not take the name as proof of the file.
        QVERIFY(!row_of(photo_list, row).small_photo_name.isEmpty());
        QVERIFY(!QFileInfo::exists(row_small_photo_path(photo_list, row)));
    }

    void referencesBothWaysAndMainPhotos()
    {
        const QString path = f->camera() + QStringLiteral("class.jpg");
        QVERIFY(ConnectingAlbum::make_photo(path));
        // The rows to connect the photo with: each person in the box gets a reference in both
        // directions, and the new photo as main photo.
        LIST_BOX set;
        set.add(person_list, 0);
        set.add(person_list, 1);
        const int row = connect_file(path, photo_list, small_photo_none, set);
        for (int person = 0; person < 2; ++person) {
            QVERIFY(references(photo_list, row, person_list, person));
            QVERIFY(references(person_list, person, photo_list, row));
            QCOMPARE(row_main_photo(person_list, person), row);
        }
    }

    void batchConnectorConnectsOnce()
    {
        const QString path = f->camera() + QStringLiteral("batch.jpg");
        QVERIFY(ConnectingAlbum::make_photo(path,
                                            ConnectingAlbum::shot_at(QStringLiteral("2001:09:01 09:00:00"))));
        // The connector works on this very string, as the clear_current_file check below shows, so
        // it is declared first and outlives the connector.
        QString current_file;
        FileBatchConnector connector(current_file);
        connector.set_attach_small_photos(true);
        int list = 0;
        int row = -1;
        // No begin_files was called: attaching a single file works without it.
        QVERIFY(connector.attach_source_file_for(path, QString(), list, row));
        QCOMPARE(list, photo_list);
        QCOMPARE(row_title(list, row), QStringLiteral("BATCH"));
        QVERIFY(QFileInfo::exists(row_small_photo_path(list, row)));
        // Fresh variables, so the second answer can't be a value left from the first call.
        int again_list = 0;
        int again = -1;
        QVERIFY(connector.attach_source_file_for(path, QString(), again_list, again));
        QCOMPARE(again, row);
        QCOMPARE(row_count(photo_list), 1);
        // Given a value from outside the connector, so that the clearing can be seen in the
        // caller's string.
        current_file = path;
        connector.clear_current_file();
        QVERIFY(current_file.isEmpty());
    }

    // A link to a photo is the photo: a run of the batch connector gives the photo and a link to
    // it one row, whichever comes first, and a link to a photo connected before none.
    void batchConnectorTakesALinkForItsPhoto_data()
    {
        QTest::addColumn<bool>("link_first");
        QTest::addColumn<bool>("connected_before");
        QTest::newRow("the photo, then the link") << false << false;
        QTest::newRow("the link, then the photo") << true << false;
        QTest::newRow("the photo connected before") << true << true;
    }
    void batchConnectorTakesALinkForItsPhoto()
    {
        QFETCH(bool, link_first);
        QFETCH(bool, connected_before);
        const QString photo = f->camera() + QStringLiteral("a.jpg");
        const QString link = f->camera() + QStringLiteral("z.jpg");
        QVERIFY(ConnectingAlbum::make_photo(photo));
        QVERIFY(QFile::link(photo, link));
        const int connected
            = connected_before ? connect_file(photo, photo_list, small_photo_none, LIST_BOX()) : -1;
        // Counted after any earlier connecting, so the run itself must add one row, or none if the
        // photo was there: 1 stays 1.
        const int rows = row_count(photo_list);
        QString current_file;
        FileBatchConnector connector(current_file);
        connector.set_attach_small_photos(false);
        const QStringList files = link_first ? QStringList{link, photo} : QStringList{photo, link};
        // The run is told all its files before the first is attached, in the order they will come,
        // and is closed with end_files after the last.
        connector.begin_files(files);
        QList<int> made;
        for (const QString &path : files) {
            int list = 0;
            int row = -1;
            QVERIFY(connector.attach_source_file_for(path, QString(), list, row));
            QCOMPARE(list, photo_list);
            made << row;
        }
        connector.end_files();
        QCOMPARE(made[0], made[1]);
        QCOMPARE(row_count(photo_list), rows + (connected_before ? 0 : 1));
        // Without the earlier connecting there is no row to compare with, and connected is -1.
        if (connected_before)
            QCOMPARE(made[0], connected);
    }

    // A file of the Album reached through a link to its folder is stored as the Album names it,
    // relative to the Album, so that its row does not hang on the link; a link to the file itself
    // is a file of its own place.
    void aFileReachedThroughALinkIsStoredInTheAlbum_data()
    {
        QTest::addColumn<QString>("way"); // how the photo "camera/a.jpg" is reached
        QTest::addColumn<QString>("stored");
        QTest::newRow("its own path") << "own" << "camera/a.jpg";
        QTest::newRow("a link elsewhere to the Album") << "album link" << "camera/a.jpg";
        QTest::newRow("a link inside the Album to its folder") << "folder link" << "camera/a.jpg";
        QTest::newRow("a link to the photo itself") << "photo link" << "camera/z.jpg";
    }
    // Links in the folder part of a path are resolved, while a link that is the file itself keeps
    // its own name. So connect_file stores camera/z.jpg here, though a batch run gives such a link
    // the photo's row.
    void aFileReachedThroughALinkIsStoredInTheAlbum()
    {
        QFETCH(QString, way);
        QFETCH(QString, stored);
        // Lies outside the Album and is removed with its content when the test function ends.
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString photo = f->camera() + QStringLiteral("a.jpg");
        QVERIFY(ConnectingAlbum::make_photo(photo));
        QString path = photo;
        if (way == QLatin1String("album link")) {
            QVERIFY(QFile::link(f->album.album(), elsewhere.filePath(QStringLiteral("albumlink"))));
            path = elsewhere.filePath(QStringLiteral("albumlink/camera/a.jpg"));
        } else if (way == QLatin1String("folder link")) {
            // album() ends with a separator, so names are appended to it directly.
            QVERIFY(QFile::link(f->camera(), f->album.album() + QStringLiteral("links")));
            path = f->album.album() + QStringLiteral("links/a.jpg");
        } else if (way == QLatin1String("photo link")) {
            path = f->camera() + QStringLiteral("z.jpg");
            QVERIFY(QFile::link(photo, path));
        }
        const int row = connect_file(path, photo_list, small_photo_none, LIST_BOX());
        QVERIFY(row >= 0);
        QCOMPARE(row_of(photo_list, row).file_path, stored);
        QCOMPARE(row_of(photo_list, row).path_kind, int(path_kind_in_album));
        // The full path is put together from the Album's folder and the stored part, so the way
        // the file was reached no longer shows.
        QCOMPARE(row_file_path(photo_list, row), f->album.album() + stored);
        QCOMPARE(save_current_archive(), 1);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestFileRegistration)
#include "tst_fileregistration.moc"
