#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <sys/stat.h>
#include <unistd.h>

#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "listedit/cropdialog/croppedmainphoto.h"
#include "listedit/mainphoto/mainphotofile.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "storage/archivefiles.h"
#include "storage/userfolders.h"
#include "testpictures.h"

namespace {

const QString refusal = QStringLiteral("Недопустимые символы: таких букв нет в кодировке Windows-1251");

} // namespace

// A main photo the list editor writes for a row becomes a photo row of its own: written where
// the information file cannot hold its path (a folder whose name is no text, a letter outside
// its code page), it is refused with the connection editor's message before any file is
// written, and no row is made; the Album is written as before.
class TestUnholdableMainPhotos : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<FakeUserInterface> ui;
    QByteArray odd_folder; // made by its bytes, removed after

    int refusals() const
    {
        int n = 0;
        for (const QString &text : ui->message_texts())
            n += text.startsWith(refusal) ? 1 : 0;
        return n;
    }
    static int picture_files(const QString &folder)
    {
        return int(
            QDir(folder).entryList({QStringLiteral("*.JPG"), QStringLiteral("*.jpg")}, QDir::Files).size());
    }

private slots:
    void init()
    {
        fixture::AlbumOptions options = fixture::image_album();
        options.persons = 1;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        ui = std::make_unique<FakeUserInterface>();
        ui->one_button_confirms = true;
        user_photo_folder.clear();
    }
    void cleanup()
    {
        if (!odd_folder.isEmpty()) {
            // What a write without the refusal left there goes too: the temporary folder's own
            // removal cannot see names that are no text.
            QDir(QFile::decodeName(odd_folder)).removeRecursively();
            ::rmdir(odd_folder.constData());
            odd_folder.clear();
        }
        user_photo_folder.clear();
        ui.reset();
        album.reset();
    }

    void mainPhotoNotWrittenWhereNoRowCanName_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("folder_not_text"); // else a folder named "Café"
        for (const char *way : {"main photo", "main photo under a chosen name", "cut main photo"}) {
            QTest::addRow("%s, folder that is no text", way) << way << true;
            QTest::addRow("%s, Café", way) << way << false;
        }
    }
    void mainPhotoNotWrittenWhereNoRowCanName()
    {
        QFETCH(QString, way);
        QFETCH(bool, folder_not_text);
        QString folder;
        if (folder_not_text) {
            odd_folder = QFile::encodeName(album->album()) + QByteArray("odd\xff");
            QCOMPARE(::mkdir(odd_folder.constData(), 0755), 0);
            folder = QFile::decodeName(odd_folder) + QLatin1Char('/');
        } else {
            folder = album->album() + QStringLiteral("Café/");
            QVERIFY(QDir().mkpath(folder));
        }
        const bool chosen_name = way == QLatin1String("main photo under a chosen name");
        // The chosen name is given in a plain folder of the Album, the others go to the user
        // photo folder.
        const QString plain = album->album() + QStringLiteral("photos/");
        QVERIFY(QDir().mkpath(plain));
        user_photo_folder = chosen_name ? plain : folder;
        ImageView view;
        view.set_image(solid_picture(64, 48, Qt::darkGreen));
        const int photos = row_count(photo_list);

        int photo = -1;
        if (way == QLatin1String("cut main photo")) {
            photo = write_cropped_main_photo(person_list, 0, &view, false) ? row_main_photo(person_list, 0)
                                                                           : -1;
        } else if (chosen_name) {
            ModalDriver<QFileDialog> dialog;
            const QString name
                = folder_not_text ? folder + QStringLiteral("main.jpg") : plain + QStringLiteral("Café.jpg");
            dialog.when_shown([name](QFileDialog *shown) {
                shown->selectFile(name);
                static_cast<QDialog *>(shown)->accept();
            });
            photo = write_main_photo_file(person_list, 0, &view, MainPhotoSource(), true);
            QVERIFY(dialog.did_run());
        } else {
            photo = write_main_photo_file(person_list, 0, &view, MainPhotoSource(), false);
        }

        QCOMPARE(photo, -1);
        QCOMPARE(row_count(photo_list), photos);
        QVERIFY(row_main_photo(person_list, 0) < 0);
        QCOMPARE(refusals(), 1);
        QCOMPARE(picture_files(folder), 0);
        QCOMPARE(picture_files(plain), photos); // the fixture's photos alone
        QCOMPARE(save_current_archive(), 1);

        // The same picture in the Album's plain folder is the row's main photo.
        user_photo_folder = plain;
        photo = write_main_photo_file(person_list, 0, &view, MainPhotoSource(), false);
        QVERIFY(photo >= 0);
        QCOMPARE(row_main_photo(person_list, 0), photo);
        QCOMPARE(save_current_archive(), 1);
    }
};

QTEST_MAIN(TestUnholdableMainPhotos)
#include "tst_unholdablemainphotos.moc"
