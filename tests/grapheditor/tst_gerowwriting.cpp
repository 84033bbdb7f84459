#include <QtTest>

#include <QAction>
#include <QFileDialog>
#include <QToolButton>

#include "editoroveralbum.h"
#include "filesizelimit.h"
#include "grapheditor/editpage/editpage.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/writing/savedialogextension.h"
#include "grapheditor/writing/setitemwriter.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

const QString run_code = QStringLiteral("1234");

} // namespace

// The graphic editor writing a photo row's picture back: the file the row names is written under
// its real name, the row's small photo follows only the file the row names, and a coded row's
// picture is written enciphered over its own file, the old file whole until the new one is.
class TestGraphicEditorRowWriting : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    QStringList small_photos() const { return QDir(album->small_photos()).entryList(QDir::Files); }

    // The row's file read into the set, and the picture in the scan view changed to edited.
    void read_and_edit(const QString &path, const QImage &edited)
    {
        QVERIFY(editor()->set_panel().ge_read_file(path));
        QCOMPARE(state().set.current_item()->list, photo_list);
        editor()->scan_view().set_image(edited);
        state().set.current_item()->changed = 1;
    }

    // Presses «Записать выбранное изображение» on the save page; the save dialog takes chosen
    // (its own proposal when empty). The name the dialog proposed.
    QString press_save(const QString &chosen)
    {
        editor()->ge_select_page(ge_page_save, true);
        auto *button = editor()->findChild<QToolButton *>(QStringLiteral("SB_Save"));
        if (!button || !button->isEnabled())
            return QStringLiteral("(no button)");
        QString proposed;
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([&](QFileDialog *shown) {
            proposed = QFileInfo(shown->selectedFiles().value(0)).fileName();
            if (!chosen.isEmpty())
                shown->selectFile(chosen);
            static_cast<QDialog *>(shown)->accept();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog.did_run() ? proposed : QStringLiteral("(no dialog)");
    }

    // The editor opened from the main window on a photo row: the row's picture is the current
    // item, on the edit page.
    void open_on_row(int row)
    {
        graphic_editor_windows().ge_open(ge_opened_by_main_window, photo_list, row, ge_type_row,
                                         t_graficheskij_redaktor);
        QVERIFY(editor()->isVisible());
        QCOMPARE(state().set.count(), 1);
        QCOMPARE(state().set.current_item()->list, photo_list);
        QCOMPARE(state().set.current_item()->row, row);
        QCOMPARE(state().current_page, ge_page_edit);
    }

    // The picture written from the edit page's menu («Записать файл») or from the save page
    // («Записать выбранное изображение»); the save dialog takes its own proposal. The whole path
    // it proposed.
    QString write_proposal(bool from_save_page)
    {
        QString proposed;
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([&](QFileDialog *shown) {
            proposed = shown->selectedFiles().value(0);
            static_cast<QDialog *>(shown)->accept();
        });
        if (from_save_page) {
            editor()->ge_select_page(ge_page_save, true);
            auto *button = editor()->findChild<QToolButton *>(QStringLiteral("SB_Save"));
            if (!button || !button->isEnabled())
                return QStringLiteral("(no button)");
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            editor()->edit_page().show_view_menu(false);
            auto *write = editor()->findChild<QAction *>(QStringLiteral("N35"));
            if (!write || !write->isEnabled())
                return QStringLiteral("(no menu line)");
            write->trigger();
        }
        return dialog.did_run() ? proposed : QStringLiteral("(no dialog)");
    }

    // The names the save page's folder list shows, sorted.
    QStringList listed_names() const
    {
        LBIEMV &files = editor()->save_page().folder_files();
        QStringList names;
        for (int i = 0; i < files.count(); ++i)
            names << files.line_text(i).trimmed();
        names.sort();
        return names;
    }

    static QStringList names_on_disk(const QString &folder)
    {
        QStringList names = QDir(folder).entryList(QDir::Files);
        names.sort();
        return names;
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.access_code = run_code;
        QVERIFY(make_album(options));
        QVERIFY(open_empty_editor());
        state().delete_written_items = true;
    }

    void cleanup() { close_editor_and_album(); }

    // The save dialog proposes a name whose extension is of the type as it stands, and any other
    // name with the type's own extension as the editor spells it.
    void proposedNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a camera's JPG") << "/a/IMG_0001.JPG" << image_type_jpeg << "/a/IMG_0001.JPG";
        QTest::newRow("jpeg kept") << "/a/photo.Jpeg" << image_type_jpeg << "/a/photo.Jpeg";
        QTest::newRow("PNG kept") << "/a/scan.png" << image_type_png << "/a/scan.png";
        QTest::newRow("a BMP as JPEG") << "/a/old.BMP" << image_type_jpeg << "/a/old.jpg";
        QTest::newRow("TIFF") << "/a/pic.jpg" << image_type_tiff << "/a/pic.tif";
        QTest::newRow("GIF") << "/a/pic.jpg" << image_type_gif << "/a/pic.GIF";
        QTest::newRow("PCX") << "/a/pic.jpg" << image_type_pcx << "/a/pic.PCX";
        QTest::newRow("BMP") << "/a/pic.jpg" << image_type_bmp << "/a/pic.BMP";
        QTest::newRow("ICO") << "/a/pic.jpg" << image_type_ico << "/a/pic.ICO";
        QTest::newRow("PNG") << "/a/pic.jpg" << image_type_png << "/a/pic.PNG";
        QTest::newRow("TGA") << "/a/pic.jpg" << image_type_tga << "/a/pic.TGA";
        QTest::newRow("PXM") << "/a/pic.jpg" << image_type_pxm << "/a/pic.PXM";
        QTest::newRow("JPEG 2000") << "/a/pic.jpg" << image_type_jp2 << "/a/pic.JP2";
        QTest::newRow("J2K") << "/a/pic.jpg" << image_type_j2k << "/a/pic.J2K";
        QTest::newRow("JPEG") << "/a/page.tif" << image_type_jpeg << "/a/page.jpg";
        QTest::newRow("no extension") << "/a/page" << image_type_png << "/a/page.PNG";
        QTest::newRow("a coded picture's name") << "/a/1.EIM" << image_type_png << "/a/1.PNG";
    }

    void proposedNames()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        QFETCH(QString, proposed);
        QCOMPARE(save_dialog_proposal(path, type), proposed);
    }

    // A row's picture written with «Записать выбранное изображение»: the dialog proposes the
    // row's own file, case and all; a name that differs only in case is another file, so the row's
    // link is asked about, and the small photo is made only for the file the row then names.
    void theRowsOwnFile_data()
    {
        QTest::addColumn<QString>("chosen"); // empty: the proposal
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("questions"); // their beginnings
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("row_file");
        QTest::addColumn<bool>("small_photo");
        QTest::newRow("the proposal replaces the row's file")
            << QString() << QList<bool>{true} << QStringList{t_zamenit_suschestvuyuschij_fajl}
            << QStringList{"IMG_0001.JPG"} << "IMG_0001.JPG" << true;
        QTest::newRow("a name in another case, the link kept")
            << "IMG_0001.jpg" << QList<bool>{false} << QStringList{QStringLiteral("Изображение\n[")}
            << QStringList{"IMG_0001.JPG", "IMG_0001.jpg"} << "IMG_0001.JPG" << false;
        QTest::newRow("a name in another case, the link moved")
            << "IMG_0001.jpg" << QList<bool>{true} << QStringList{QStringLiteral("Изображение\n[")}
            << QStringList{"IMG_0001.JPG", "IMG_0001.jpg"} << "IMG_0001.jpg" << true;
    }

    void theRowsOwnFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, files);
        QFETCH(QString, row_file);
        QFETCH(bool, small_photo);
        const QImage original = rgb(solid_picture(64, 48, Qt::blue));
        const QImage edited = rgb(solid_picture(64, 48, Qt::red));
        const int row = album->add_photo(QStringLiteral("IMG_0001.JPG"), original);
        const QString own = photo_file_path(row);
        const QString folder = QFileInfo(own).absolutePath();
        const QByteArray before = file_bytes(own);
        QVERIFY(small_photos().isEmpty());
        read_and_edit(own, edited);
        messages->message_answers = answers;
        QCOMPARE(press_save(chosen), QStringLiteral("IMG_0001.JPG"));
        const QStringList asked = messages->message_texts();
        QCOMPARE(asked.size(), questions.size());
        for (int i = 0; i < asked.size(); ++i)
            QVERIFY2(asked[i].startsWith(questions[i]), qPrintable(asked[i]));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), files);
        QCOMPARE(QFileInfo(photo_file_path(row)).fileName(), row_file);
        // The file the row names shows the edit exactly when the small photo was made from it.
        const QImage shown = rgb(QImage(photo_file_path(row)));
        QVERIFY(max_sample_difference(shown, small_photo ? edited : original) < 16);
        QCOMPARE(!small_photos().isEmpty(), small_photo);
        if (!small_photo)
            QCOMPARE(file_bytes(own), before);
    }

    // A photo in a sub-folder of the Album, opened from the main window, edited and written with
    // «Записать выбранное изображение» or the edit page's «Записать файл»: the dialog proposes
    // the row's own file, folder, name and extension as they are, and accepting it replaces that
    // file after the dialog's question; no second file is made, in the Album folder or elsewhere,
    // and the row keeps its file, whose small photo is made anew. Also on a second opening, which
    // starts in the Album folder again.
    void aPhotoInASubFolderIsWrittenOverItsOwnFile_data()
    {
        QTest::addColumn<QString>("way"); // "edit page", "save page", "save page again"
        QTest::addColumn<QString>("name");
        QTest::newRow("from the edit page's menu") << "edit page" << "IMG_0001.JPG";
        QTest::newRow("from the save page") << "save page" << "IMG_0001.JPG";
        QTest::newRow("from the save page of a second opening") << "save page again" << "IMG_0001.JPG";
        QTest::newRow("a lower-case extension") << "edit page" << "IMG_0001.jpg";
    }

    void aPhotoInASubFolderIsWrittenOverItsOwnFile()
    {
        QFETCH(QString, way);
        QFETCH(QString, name);
        const int row = album->add_photo(QStringLiteral("Фото/2019/") + name, rgb(solid_picture(64, 48, Qt::blue)));
        const QString own = photo_file_path(row);
        const QString folder = QFileInfo(own).absolutePath();
        QVERIFY(QFileInfo(own).isFile());
        QVERIFY(small_photos().isEmpty());
        if (way == QLatin1String("save page again")) {
            open_on_row(row);
            editor()->ge_select_page(ge_page_save, true);
            QCOMPARE(editor()->save_page().current_folder(), folder);
            editor()->close();
        }
        open_on_row(row);
        editor()->findChild<QAction *>(QStringLiteral("N901"))->trigger(); // turned a quarter
        messages->clear();
        QCOMPARE(write_proposal(way != QLatin1String("edit page")), own);
        const QStringList asked = messages->message_texts();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0], t_primenit_izmeneiya_izobrazheniya);
        QVERIFY2(asked[1].startsWith(t_zamenit_suschestvuyuschij_fajl), qPrintable(asked[1]));
        QCOMPARE(names_on_disk(folder), QStringList{name});
        QVERIFY(!QFileInfo::exists(album->album() + name));
        QCOMPARE(photo_file_path(row), own);
        QCOMPARE(QImage(own).size(), QSize(48, 64));
        QVERIFY(!small_photos().isEmpty());
    }

    // After a write, and after «Обновить картинку», the save page's folder list names the
    // folder's files as they are on disk: the file written with its extension and in its case,
    // beside a name that differs only in case, which is another file.
    void theFolderListNamesTheWrittenFileAsOnDisk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("beside"); // another file in the folder, or none
        QTest::newRow("a lower-case extension") << "IMG_2002.jpg" << "";
        QTest::newRow("an upper-case extension") << "IMG_2002.JPG" << "";
        QTest::newRow("beside a name in another case") << "IMG_2002.JPG" << "img_2002.jpg";
    }

    void theFolderListNamesTheWrittenFileAsOnDisk()
    {
        QFETCH(QString, name);
        QFETCH(QString, beside);
        const int row = album->add_photo(QStringLiteral("2019/") + name, rgb(solid_picture(64, 48, Qt::blue)));
        const QString own = photo_file_path(row);
        const QString folder = QFileInfo(own).absolutePath();
        if (!beside.isEmpty())
            QVERIFY(QFile::copy(own, folder + QLatin1Char('/') + beside));
        open_on_row(row);
        editor()->findChild<QAction *>(QStringLiteral("N901"))->trigger();
        editor()->ge_select_page(ge_page_save, true);
        QCOMPARE(editor()->save_page().current_folder(), folder);
        QCOMPARE(listed_names(), names_on_disk(folder));
        QCOMPARE(write_proposal(true), own);
        QCOMPARE(QImage(own).size(), QSize(48, 64));
        QCOMPARE(editor()->save_page().current_folder(), folder);
        QCOMPARE(listed_names(), names_on_disk(folder));
        QCOMPARE(editor()->save_page().current_folder_file(), own);
        // «Обновить картинку» renews the file's entry: its name stays as on disk.
        auto *renew = editor()->findChild<QToolButton *>(QStringLiteral("SpeedButton36"));
        QVERIFY(renew && renew->isEnabled());
        QTest::mouseClick(renew, Qt::LeftButton);
        QCOMPARE(listed_names(), names_on_disk(folder));
    }

    // A coded row's picture goes back to its own file, enciphered: it opens with the run's code
    // and not without it, and a write cut short (killed, or failing as on a full disk) leaves the
    // old file as it was, still opening with the code.
    void aCodedRow_data()
    {
        QTest::addColumn<int>("cut"); // -1 not cut short, else a CutShort
        QTest::newRow("written whole") << -1;
        QTest::newRow("killed while writing") << int(CutShort::killed);
        QTest::newRow("failing as on a full disk") << int(CutShort::failed);
    }

    void aCodedRow()
    {
        QFETCH(int, cut);
        const QImage original = rgb(pattern_picture(160, 120));
        const QImage edited = rgb(solid_picture(160, 120, QColor(200, 40, 90)));
        const int row = album->add_photo(QStringLiteral("7.EIM"), original, true);
        QVERIFY(photo_is_secret(row));
        const QString own = photo_file_path(row);
        const QByteArray before = file_bytes(own);
        QVERIFY(is_coded_png(before));
        read_and_edit(own, edited);
        QVERIFY(max_sample_difference(rgb(state().set.current_item()->picture), original) == 0);
        messages->message_answers << true; // "Заменить файл"
        int result = 0;
        if (cut < 0) {
            result = editor()->writer().ge_save_item(false, true);
        } else {
            // Less room than the coded file takes: its pixels are enciphered, so they do not shrink.
            const rlim_t room = rlim_t(before.size() / 2);
            result = run_with_file_size_limit(CutShort(cut), room, [this] {
                return editor()->writer().ge_save_item(false, true) + 10;
            });
            QCOMPARE(result, cut == int(CutShort::killed) ? -SIGXFSZ : 10);
        }
        const QByteArray after = file_bytes(own);
        QVERIFY(is_coded_png(after));
        const QImage expected = cut < 0 ? edited : original;
        if (cut < 0) {
            QCOMPARE(result, 1);
            QCOMPARE(messages->message_texts(),
                     QStringList{t_fajl_7 + QStringLiteral("7.EIM") + t_suschestvuet + t_zamenit_fajl
                                 + QStringLiteral(" ?")});
            QVERIFY(after != before);
        } else {
            QCOMPARE(after, before);
        }
        QCOMPARE(QDir(QFileInfo(own).absolutePath()).entryList({QStringLiteral("*.EIM")}, QDir::Files),
                 QStringList{QStringLiteral("7.EIM")});
        // With the code.
        const PictureRead opened = read_coded_picture_file(own, access_code_key());
        QVERIFY(opened.ok());
        QCOMPARE(max_sample_difference(rgb(opened.image), expected), 0);
        // Without it: no key opens nothing, another code is a wrong code, and the plain PNG
        // holds no trace of the picture.
        QVERIFY(!read_coded_picture_file(own, AccessKey()).ok());
        const AccessKey other = AccessKey::derive(QStringLiteral("4321"), album->salt());
        QVERIFY(other.is_set());
        const PictureRead wrong = read_coded_picture_file(own, other);
        QVERIFY(!wrong.ok());
        QCOMPARE(wrong.error, PictureError::wrong_code);
        QVERIFY(max_sample_difference(rgb(QImage::fromData(after, "PNG")), expected) > 64);
    }
};

QTEST_MAIN(TestGraphicEditorRowWriting)
#include "tst_gerowwriting.moc"
