#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "childprocess.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/photodecoding.h"
#include "connect/coding/photoencoding.h"
#include "connect/coding/writtenfilecheck.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/filedeletion.h"
#include "storage/infofile.h"
#include "exifpictures.h"
#include "testpictures.h"

namespace {

constexpr char right_code[] = "abc";

QString trash_file(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/") + name;
}

QByteArray file_head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

// Encoding a photo row into a coded file beside its source and writing coded photos back plain,
// over a fixture Album whose access code was set in this run.
class TestPhotoEncoding : public QObject
{
    Q_OBJECT

    AccessCodeKeyChecks checks;
    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    QImage picture;

    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    // img_1.jpg as a photo row, and the code "abc" set for the Album; the row's picture in view.
    int coded_ready_row(ImageView &view, const QString &name = QStringLiteral("img_1.jpg"))
    {
        const int row = album->add_photo(name, picture);
        if (current_archive().access_check_a == 0 && !set_new_access_code_text(QLatin1String(right_code)))
            return -1;
        current_archive().change_count = 0;
        if (!show_photo_row_image(row, &view, fit_none))
            return -1;
        return row;
    }

private slots:
    void initTestCase()
    {
        install_access_code_deriver(&checks);
        picture = pattern_picture(48, 32);
    }
    void cleanupTestCase() { install_access_code_deriver(nullptr); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program_settings().coding_compression_level = 5;
        QDir(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash")).removeRecursively();
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
        remove_access_code();
        access_code_entered = 1;
        update_secret_view_flags();
    }

    // ---- The access code

    // The check values come from the key the code gives under the Album's salt: the right code
    // matches, another does not, and an Album without a salt is given one.
    void checkValuesFromTheKey()
    {
        QVERIFY(current_archive().access_salt.isEmpty());
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QCOMPARE(current_archive().access_salt.size(), AccessKey::salt_bytes);
        QVERIFY(current_archive().access_check_a != 0);
        QCOMPARE(current_archive().secret_option, 0);
        QCOMPARE(access_code_entered, 1);
        QVERIFY(current_archive().access_code_matches(QStringLiteral("abc")));
        QVERIFY(!current_archive().access_code_matches(QStringLiteral("abd")));
        QVERIFY(!current_archive().access_code_matches(QString()));
    }

    // A wrong code holds no key: even a right key entered before is wiped, so that nothing coded
    // is read or written until the right code is entered again.
    void aWrongCodeHoldsNoKey()
    {
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));

        QVERIFY(!enter_access_code_text(QStringLiteral("abd")));
        QVERIFY(!access_code_is_set());
        QCOMPARE(access_code_entered, 0);
        ImageView coded_view;
        QVERIFY(!show_photo_row_image(row, &coded_view, fit_none));
        const int second = album->add_photo(QStringLiteral("img_2.jpg"), picture);
        QVERIFY(show_photo_row_image(second, &view, fit_none));
        QVERIFY(!encode_source_row(second, false, false, report, record));
        QVERIFY(QFile::exists(photos() + QStringLiteral("img_2.jpg")));

        QVERIFY(enter_access_code_text(QStringLiteral("abc")));
        QVERIFY(access_code_is_set());
        const bool shown = show_photo_row_image(row, &coded_view, fit_none);
        QVERIFY(shown);
        QCOMPARE(coded_view.image().convertToFormat(QImage::Format_RGB888), view.image().convertToFormat(QImage::Format_RGB888));
    }

    // A coded file names its salt: it opens with its code even when the Album's salt was never
    // stored (the information file not written after it), and a new code set with the same text
    // takes that salt again.
    void codedFilesNameTheirSalt()
    {
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));
        const QString coded = photo_file_path(row);
        const QByteArray salt = current_archive().access_salt;
        QCOMPARE(coded_picture_file_salt(coded), salt);

        // The information file was never written: the Album knows no code, no salt.
        current_archive().access_salt.clear();
        current_archive().access_check_a = 0;
        current_archive().access_check_b = 0;
        remove_access_code();
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QCOMPARE(current_archive().access_salt, salt);
        QVERIFY(read_coded_picture_file(coded, access_code_key()).deciphered);
    }

    // ---- Encoding

    void encodingARow_data()
    {
        QTest::addColumn<bool>("replace_name");
        QTest::addColumn<QStringList>("present"); // files in the photos folder before
        QTest::addColumn<bool>("automatic_secret");
        QTest::addColumn<bool>("copy_source");
        QTest::addColumn<QString>("sources_folder"); // made before, in its own case
        QTest::addColumn<QString>("coded_name");

        QTest::newRow("name kept, upper-cased") << false << QStringList() << true << false << QString()
                                                 << QStringLiteral("IMG_1.EIM");
        QTest::newRow("numbered name") << true << QStringList{QStringLiteral("1.EIM")} << true << false << QString()
                                       << QStringLiteral("2.EIM");
        QTest::newRow("numbered name, taken in another case")
            << true << QStringList{QStringLiteral("1.eim"), QStringLiteral("2.EIM")} << true << false << QString()
            << QStringLiteral("3.EIM");
        // A coded file never writes over another (img_1.jpg beside img_1.tif, coded before).
        QTest::newRow("never over another coded file") << false << QStringList{QStringLiteral("IMG_1.EIM")} << true
                                                       << false << QString() << QStringLiteral("IMG_1_1.EIM");
        QTest::newRow("never over another, other case") << false << QStringList{QStringLiteral("img_1.eim")} << true
                                                        << false << QString() << QStringLiteral("IMG_1_1.EIM");
        QTest::newRow("secret flag left as it was") << false << QStringList() << false << false << QString()
                                                    << QStringLiteral("IMG_1.EIM");
        QTest::newRow("source copied") << false << QStringList() << true << true << QString()
                                       << QStringLiteral("IMG_1.EIM");
        QTest::newRow("source copied into the folder in its case")
            << false << QStringList() << true << true << QStringLiteral("_____secret src") << QStringLiteral("IMG_1.EIM");
    }
    void encodingARow()
    {
        QFETCH(bool, replace_name);
        QFETCH(QStringList, present);
        QFETCH(bool, automatic_secret);
        QFETCH(bool, copy_source);
        QFETCH(QString, sources_folder);
        QFETCH(QString, coded_name);

        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        fixture::FixtureAlbum::make_file(photos() + QStringLiteral("img_1.THM"));
        for (const QString &name : present)
            QVERIFY(write_bytes(photos() + name, "another coded file"));
        if (!sources_folder.isEmpty())
            QVERIFY(QDir().mkpath(album->album() + sources_folder));

        int report = 1;
        EncodingRecord record;
        record.automatic_secret = automatic_secret;
        QVERIFY(encode_source_row(row, replace_name, copy_source, report, record));

        const QString coded = photos() + coded_name;
        QCOMPARE(photo_file_path(row), coded);
        QCOMPARE(file_head(coded, 4), QByteArray::fromHex("89504E47"));
        const PictureRead read = read_coded_picture_file(coded, access_code_key());
        QVERIFY(read.deciphered);
        QCOMPARE(read.image.size(), picture.size());
        QCOMPARE(read.image.convertToFormat(QImage::Format_RGB888), view.image().convertToFormat(QImage::Format_RGB888));
        const AccessKey other = AccessKey::derive(QStringLiteral("abd"), current_archive().access_salt);
        QCOMPARE(read_coded_picture_file(coded, other).error, PictureError::wrong_code);
        for (const QString &name : present)
            QCOMPARE(file_head(photos() + name, 100), QByteArray("another coded file"));

        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        QCOMPARE(int(element->coded), 1);
        // The information file is written after each photo, and writing it marks every row of a
        // coded file secret (as reading it always did): the row is secret with the option off too.
        Q_UNUSED(automatic_secret);
        QCOMPARE(int(element->secret), 1);
        QCOMPARE(image_file_load_kind(row_small_photo_path(photo_list, row)), load_kind_coded_small_photo);
        // The change is in the information file at once (before the source went to the trash).
        VIC2_BASE stored;
        QCOMPARE(read_archive_file(stored, current_archive().info_file_path), 1);
        QCOMPARE(full_file_path(stored, photo_list, row), coded);
        QCOMPARE(int(stored.lists[photo_list].rows[row].coded), 1);
        QCOMPARE(record.coded_rows, QList<int>{row});

        QVERIFY(!QFile::exists(photos() + QStringLiteral("img_1.jpg")));
        QVERIFY(!QFile::exists(photos() + QStringLiteral("img_1.THM")));
        QVERIFY(QFile::exists(trash_file(QStringLiteral("img_1.jpg"))));
        QVERIFY(QFile::exists(trash_file(QStringLiteral("img_1.THM"))));
        const QString copy = album->album() + (sources_folder.isEmpty() ? QString::fromLatin1(secret_sources_folder_name) : sources_folder)
            + QStringLiteral("/img_1.JPG"); // the copy's extension upper-cased, as every copy's
        QCOMPARE(QFile::exists(copy), copy_source);
        QCOMPARE(record.copied_sources, copy_source ? QStringList{copy} : QStringList());
        QVERIFY(messages->texts().isEmpty());
    }

    // A coded file that cannot be written (no file may grow past a few hundred bytes while the
    // photo is encoded) leaves the row and its source as they were.
    void aFailedWriteKeepsTheSource()
    {
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        const QString source = photo_file_path(row);
        int report = 1;
        EncodingRecord record;
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit was = limit;
        const auto signal_was = ::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = 500;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const bool encoded = encode_source_row(row, false, false, report, record);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &was), 0);
        ::signal(SIGXFSZ, signal_was);
        QVERIFY(!encoded);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Проблемы с записью файла\n\n") + photos()
                                                + QStringLiteral("IMG_1.EIM")});
        QCOMPARE(photo_file_path(row), source);
        QCOMPARE(int(archive_row(photo_list, row)->coded), 0);
        QVERIFY(QFile::exists(source));
        QVERIFY(!QFile::exists(photos() + QStringLiteral("IMG_1.EIM")));
        QCOMPARE(current_archive().change_count, 0);
        QVERIFY(record.coded_rows.isEmpty());
    }

    // After a coded file is written it is read back and must hold every byte that was encoded: a
    // write damaged on its way (a byte changed in any piece read back, the file cut short or
    // grown, emptied or gone) is caught, and its file removed.
    void damagedWritesAreCaught_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<qint64>("where");
        QTest::addColumn<bool>("kept");
        constexpr qint64 size = (qint64(5) << 20) + 7; // more than one piece read back
        QTest::newRow("whole") << 0 << qint64(0) << true;
        QTest::newRow("first byte changed") << 1 << qint64(0) << false;
        QTest::newRow("a byte changed in the first piece") << 1 << qint64(123457) << false;
        QTest::newRow("a byte changed in the second piece") << 1 << (qint64(4) << 20) + 11 << false;
        QTest::newRow("last byte changed") << 1 << size - 1 << false;
        QTest::newRow("cut short by a byte") << 2 << size - 1 << false;
        QTest::newRow("cut short to one piece") << 2 << (qint64(4) << 20) << false;
        QTest::newRow("a byte more") << 3 << size << false;
        QTest::newRow("emptied") << 2 << qint64(0) << false;
        QTest::newRow("gone") << 4 << qint64(0) << false;
    }
    void damagedWritesAreCaught()
    {
        QFETCH(int, damage);
        QFETCH(qint64, where);
        QFETCH(bool, kept);
        QByteArray encoded((qint64(5) << 20) + 7, Qt::Uninitialized);
        QRandomGenerator random(67);
        for (char &byte : encoded)
            byte = char(random.bounded(256));
        const QString path = photos() + QStringLiteral("IMG_1.EIM");
        QVERIFY(write_bytes(path, encoded));
        QFile file(path);
        if (damage == 1) {
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(where));
            const char changed = char(encoded.at(where) ^ 0x10);
            QCOMPARE(file.write(&changed, 1), qint64(1));
        } else if (damage == 2) {
            QVERIFY(file.resize(where));
        } else if (damage == 3) {
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write("x", 1), qint64(1));
        } else if (damage == 4) {
            QVERIFY(QFile::remove(path));
        }
        file.close();

        QCOMPARE(file_holds_bytes(path, encoded), kept);
        QCOMPARE(keep_file_if_it_holds(path, encoded), kept);
        QCOMPARE(QFile::exists(path), kept);
    }

    // An encoding run, or a run writing coded photos back plain in place of their coded files,
    // ended by a kill at a random moment (SIGKILL, before any save of the run's own): the
    // information file read afresh names, for every photo row, a file that exists, the plain file
    // for a photo not coded (not yet encoded, or decoded) and the coded file for one coded.
    void aKilledRunLeavesEveryRowAtAFile_data()
    {
        QTest::addColumn<bool>("decoding");
        QTest::addColumn<int>("delay_us");
        QRandomGenerator random(83);
        for (const bool decoding : {false, true}) {
            for (int i = 0; i < 8; ++i) {
                // Writing twelve photos back plain, each with its information file, takes longer.
                const int delay = int(random.bounded(decoding ? 100000 + 180000 * i : 2000 + 25000 * i));
                QTest::newRow(qPrintable(QStringLiteral("%1 killed after %2 us")
                                             .arg(decoding ? QStringLiteral("decoding") : QStringLiteral("encoding"))
                                             .arg(delay)))
                    << decoding << delay;
            }
        }
    }
    void aKilledRunLeavesEveryRowAtAFile()
    {
        QFETCH(bool, decoding);
        QFETCH(int, delay_us);
        ImageView view;
        QList<int> rows{coded_ready_row(view)};
        for (int i = 2; i <= 12; ++i)
            rows.append(album->add_photo(QStringLiteral("img_%1.jpg").arg(i), picture));
        QVERIFY(rows.first() >= 0);
        if (decoding) {
            // Each photo encoded is written to the information file at once.
            int report = 1;
            EncodingRecord record;
            for (const int row : std::as_const(rows))
                QVERIFY(encode_source_row(row, false, false, report, record));
            ImageView decoded;
            QVERIFY(show_photo_row_image(rows.last(), &decoded, fit_none));
        } else {
            QCOMPARE(save_current_archive(), 1);
        }
        const QString info_file = current_archive().info_file_path;

        const int ended = run_in_child(
            [&] {
                std::thread([delay_us] {
                    std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
                    ::kill(::getpid(), SIGKILL);
                }).detach();
                int report = 1;
                EncodingRecord record;
                for (const int row : std::as_const(rows)) {
                    if (!decoding) {
                        encode_source_row(row, false, false, report, record);
                        continue;
                    }
                    // As «Записать файл Альбома в обычном формате» writes it, the coded file then
                    // destroyed.
                    ImageView decoded;
                    QString path;
                    const QString coded = photo_file_path(row);
                    if (show_photo_row_image(row, &decoded, fit_none)
                        && write_decoded_copy(row, path, false, false, &decoded, 90)
                        && put_decoded_file_in_row(row, path, true, &decoded))
                        delete_file_with_companion(coded);
                }
                ::kill(::getpid(), SIGKILL); // the end of the program before anything else
                return 0;
            },
            60);
        QCOMPARE(ended, -SIGKILL);

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, info_file), 1);
        for (const int row : std::as_const(rows)) {
            const QString path = full_file_path(read, photo_list, row);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            const bool coded = read.lists[photo_list].rows[row].coded != 0;
            QCOMPARE(path.endsWith(QStringLiteral(".EIM")), coded);
        }
    }

    // The source's EXIF data goes into the coded file, enciphered in a part of its own that only
    // the code opens, and comes back in a JPEG written from it: the camera and the dates stay
    // with the photo. A coded file written without that part (as older ones were) still opens.
    void exifGoesThroughEncodingAndDecoding()
    {
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        const ExifFields fields{{QStringLiteral("Exif.Image.Make"), QStringLiteral("Canon")},
                                {QStringLiteral("Exif.Image.Model"), QStringLiteral("Canon PowerShot A95")},
                                {QStringLiteral("Exif.Photo.DateTimeOriginal"), QStringLiteral("2009:07:14 10:21:33")}};
        QVERIFY(write_jpeg_with_exif(photo_file_path(row), picture, fields));
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));
        const QString coded = photo_file_path(row);
        QVERIFY(!coded_picture_file_exif(coded, access_code_key()).isEmpty());
        const AccessKey other = AccessKey::derive(QStringLiteral("abd"), current_archive().access_salt);
        QVERIFY(coded_picture_file_exif(coded, other).isEmpty());
        QFile file(coded);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("Canon")); // enciphered

        ImageView decoded;
        decoded.set_image(read_coded_picture_file(coded, access_code_key()).image);
        QString path;
        QVERIFY(write_decoded_copy(row, path, false, false, &decoded, 90));
        for (const auto &[key, value] : fields)
            QCOMPARE(exif_field_of(path, key), value);

        // Without the part: it opens, and carries nothing.
        const QByteArray plain_coded = encode_coded_picture(picture, access_code_key(), 5, access_code_key().salt());
        QVERIFY(decode_coded_picture(plain_coded, access_code_key()).deciphered);
        QVERIFY(coded_picture_exif(plain_coded, access_code_key()).isEmpty());
    }

    // With the replace-names option off the name stays: IMG_0009.JPG is coded as IMG_0009.EIM and
    // written back as IMG_0009.jpg.
    void theNameStaysWithoutReplacing()
    {
        ImageView view;
        const int row = coded_ready_row(view, QStringLiteral("IMG_0009.JPG"));
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));
        QCOMPARE(photo_file_path(row), photos() + QStringLiteral("IMG_0009.EIM"));
        ImageView decoded;
        decoded.set_image(read_coded_picture_file(photo_file_path(row), access_code_key()).image);
        QString path;
        QVERIFY(write_decoded_copy(row, path, false, false, &decoded, 90));
        QCOMPARE(path, photos() + QStringLiteral("IMG_0009.jpg"));
    }

    // A coded row or a file that holds no picture: nothing is written.
    void refusedRows()
    {
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        const int broken = album->add_photo(QStringLiteral("broken.jpg"), picture);
        {
            QFile file(photo_file_path(broken));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }
        QVERIFY(!encode_source_row(broken, false, false, report, record));
        QVERIFY(encode_source_row(row, false, false, report, record));
        QVERIFY(!encode_source_row(row, false, false, report, record));
        QCOMPARE(QDir(photos()).entryList({QStringLiteral("*.EIM")}, QDir::Files),
                 QStringList{QStringLiteral("IMG_1.EIM")});
    }

    // ---- Decoding

    void decodedCopies_data()
    {
        QTest::addColumn<bool>("png");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("written");
        QTest::newRow("jpg") << false << QStringList() << QStringLiteral("IMG_1.jpg");
        QTest::newRow("jpg beside one that exists") << false << QStringList{QStringLiteral("IMG_1.jpg")}
                                                    << QStringLiteral("IMG_1_1.jpg");
        QTest::newRow("png") << true << QStringList() << QStringLiteral("IMG_1.png");
    }
    void decodedCopies()
    {
        QFETCH(bool, png);
        QFETCH(QStringList, present);
        QFETCH(QString, written);
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));
        for (const QString &name : present)
            QVERIFY(write_bytes(photos() + name, "a file"));
        ImageView decoded;
        QVERIFY(show_photo_row_image(row, &decoded, fit_none));

        QString path;
        QVERIFY(write_decoded_copy(row, path, false, png, &decoded, png ? 5 : 90));
        QCOMPARE(path, photos() + written);
        const PictureRead read = read_image_file(path, false, AccessKey());
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), picture.size());
        if (png)
            QCOMPARE(read.image.convertToFormat(QImage::Format_RGB888), decoded.image().convertToFormat(QImage::Format_RGB888));
        QCOMPARE(photo_file_path(row), photos() + QStringLiteral("IMG_1.EIM")); // the row is not changed

        set_decoded_file_of_row(row, path, true, &decoded);
        QCOMPARE(photo_file_path(row), path);
        QCOMPARE(int(archive_row(photo_list, row)->coded), 0);
        QCOMPARE(int(archive_row(photo_list, row)->secret), 0);
        QVERIFY(image_file_load_kind(row_small_photo_path(photo_list, row)) != load_kind_coded_small_photo);
    }

    // A plain copy takes none of the coded file's text along: it is no coded picture.
    void decodedCopiesCarryNoCipherText_data()
    {
        QTest::addColumn<bool>("png");
        QTest::newRow("jpg") << false;
        QTest::newRow("png") << true;
    }
    void decodedCopiesCarryNoCipherText()
    {
        QFETCH(bool, png);
        ImageView view;
        const int row = coded_ready_row(view);
        QVERIFY(row >= 0);
        int report = 1;
        EncodingRecord record;
        QVERIFY(encode_source_row(row, false, false, report, record));
        ImageView decoded;
        QVERIFY(show_photo_row_image(row, &decoded, fit_none));
        QString path;
        QVERIFY(write_decoded_copy(row, path, false, png, &decoded, png ? 5 : 90));
        QVERIFY(!is_coded_picture_file(path));
        QVERIFY(QImageReader(path).text(QString::fromLatin1(coded_picture_text_key)).isEmpty());
        const PictureRead read = read_image_file(path, false, AccessKey());
        QVERIFY(read.ok());
        QVERIFY(!read.deciphered);
    }
};

QTEST_MAIN(TestPhotoEncoding)
#include "tst_photoencoding.moc"
