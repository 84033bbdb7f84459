#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QToolButton>

#include "connect/coding/photodecoding.h"
#include "editoroveralbum.h"
#include "grapheditor/rotate/rotateform.h"
#include "imageviews/imageview.h"
#include "imageviews/picturewriters/itemexport.h"
#include "listedit/cropdialog/croppedmainphoto.h"
#include "listedit/listeditor/videoframepage.h"
#include "listedit/mainphoto/mainphotofile.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/archivepaths.h"

namespace {

// The save dialog, whenever it shows next, chooses path.
void choose_in_save_dialog(ModalDriver<QFileDialog> &dialog, const QString &path)
{
    dialog.when_shown([path](QFileDialog *shown) {
        shown->selectFile(path);
        static_cast<QDialog *>(shown)->accept();
    });
}

} // namespace

// Every way the program writes a picture to a file the user chooses can land on a photo row's own
// file: whichever window wrote it, that file holds the row's picture from then on, and the row's
// small photo is made anew from it, so that the lists show the picture the file holds. Each way
// here writes a picture of one colour over a photo whose small photo shows another.
class TestPhotoFileOverwrites : public QObject, private EditorOverAlbum
{
    Q_OBJECT

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.access_code = QStringLiteral("1234");
        QVERIFY(make_album(options));
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
    }

    void aWriteOverAPhotosFileRenewsItsSmallPhoto_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("the export of a coded photo as a plain picture") << "export coded";
        QTest::newRow("the export of a photo's file") << "export copy";
        QTest::newRow("the coding window's plain copy of a coded photo") << "decoded copy";
        QTest::newRow("the rotate window's write through its dialog") << "rotate";
        QTest::newRow("the list editor's main photo under a chosen name") << "main photo";
        QTest::newRow("the list editor's video frame written to a file") << "video frame";
    }
    void aWriteOverAPhotosFileRenewsItsSmallPhoto()
    {
        QFETCH(QString, way);
        const QImage written = rgb(solid_picture(160, 120, QColor(200, 40, 90)));
        const QImage photo = rgb(solid_picture(160, 120, Qt::blue));
        const int row = album->add_photo(QStringLiteral("IMG_0007.JPG"), photo);
        const QString own = photo_file_path(row);
        // The small photo an earlier run made, of another colour than either picture.
        const QString small_photo = row_small_photo_path(photo_list, row);
        QVERIFY(QDir().mkpath(QFileInfo(small_photo).absolutePath()));
        QVERIFY(rgb(solid_picture(40, 30, Qt::green)).save(small_photo, "JPG"));
        ImageView view;
        view.set_image(written);

        ModalDriver<QFileDialog> dialog;
        choose_in_save_dialog(dialog, own);
        // Every question is answered yes: decode the coded photo, replace the file chosen.
        messages->message_answer = true;
        bool done = false;
        if (way == QLatin1String("export coded")) {
            const int coded = album->add_photo(QStringLiteral("5.EIM"), written, true);
            done = export_item_image_file(photo_list, coded, &view);
        } else if (way == QLatin1String("export copy")) {
            const int other = album->add_photo(QStringLiteral("IMG_0008.JPG"), written);
            messages->save_answers = {own};
            done = export_item_image_file(photo_list, other, &view);
        } else if (way == QLatin1String("decoded copy")) {
            const int coded = album->add_photo(QStringLiteral("5.EIM"), written, true);
            QString path;
            done = write_decoded_copy(coded, path, true, false, &view, 90);
            QCOMPARE(path, own);
        } else if (way == QLatin1String("rotate")) {
            // A free file turned a quarter and written over the photo's file.
            const QString free = album->album() + QStringLiteral("free/SCAN_1.JPG");
            QVERIFY(QDir().mkpath(QFileInfo(free).absolutePath()));
            QVERIFY(written.save(free, "JPG"));
            ModalDriver<TFormRotatePic> rotate;
            rotate.when_shown([](TFormRotatePic *window) {
                window->CheckBox1->setChecked(true);
                window->findChild<QToolButton *>(QStringLiteral("SB_7"))->click();
                window->SB_1->click();
            });
            QString path;
            done = graphic_editor_windows().rotate_file(free, path, t_povorot_izobrazheniya);
            QVERIFY(rotate.did_run());
            QCOMPARE(path, own);
        } else if (way == QLatin1String("main photo")) {
            const int person = album->add_person(QStringLiteral("Иванов"));
            done = write_main_photo_file(person_list, person, &view, MainPhotoSource{}, true) >= 0;
        } else {
            ListEditorVideoFramePage page;
            page.IEV_photo_from_video->set_image(written);
            page.SB_save_print_picClick();
            done = true;
        }
        QVERIFY(done);
        QCOMPARE(dialog.did_run(), way != QLatin1String("export copy"));
        QVERIFY2(messages->message_texts().join('\n').contains(t_zamenit_suschestvuyuschij_fajl)
                     || way == QLatin1String("export copy"),
                 qPrintable(messages->message_texts().join('\n')));

        // The photo's file holds the picture written, and the row still names it.
        QCOMPARE(photo_file_path(row), own);
        const QImage in_file = rgb(QImage(own));
        QVERIFY2(!in_file.isNull(), qPrintable(own));
        QVERIFY(max_sample_difference(in_file, written.scaled(in_file.size())) < 16);
        // Its small photo shows that picture, not the one it showed before.
        const QImage small(small_photo);
        QVERIFY2(!small.isNull(), qPrintable(small_photo));
        const QString seen = small.pixelColor(0, 0).name();
        QVERIFY2(max_sample_difference(rgb(small), rgb(written.scaled(small.size()))) < 16, qPrintable(seen));
    }
};

QTEST_MAIN(TestPhotoFileOverwrites)
#include "tst_photofileoverwrites.moc"
