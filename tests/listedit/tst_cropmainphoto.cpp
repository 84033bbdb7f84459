#include <QtTest>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

#include "builtprogram.h"
#include "app/program.h"
#include "imagealbum.h"
#include "fakeuserinterface.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/pictureread.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowmainphoto.h"
#include "listedit/cropdialog/cropenlargement.h"
#include "listedit/cropdialog/cropmainphotoform.h"
#include "listedit/cropdialog/croppedmainphoto.h"
#include "listedit/listeditmodule.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "shell/heartbeat.h"
#include "shell/splashwindow.h"
#include "shell/windows/listeditwindows.h"
#include "storage/archivepaths.h"
#include "storage/userfolders.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Dialog = TFormCropMainPhoto;

const QString main_photo_name = QStringLiteral("IMG_0042.jpg");

// Picture pixels into the view's own pixels at its zoom.
QPoint view_point(const ImageView *view, QPoint picture_point)
{
    return view->picture_to_view(QPointF(picture_point)).toPoint();
}

// Drags a selection over the picture rectangle with the tool, at zoom 100 so that view pixels
// are picture pixels, the rectangle scrolled into the middle of the view.
void select_area(Dialog *w, QToolButton *tool, const QRect &rect)
{
    QTest::mouseClick(tool, Qt::LeftButton);
    QTest::mouseClick(w->SB_f100, Qt::LeftButton);
    ImageView *view = w->IEV_Auto;
    view->set_view_position(rect.center().x() - view->width() / 2, rect.center().y() - view->height() / 2);
    const QPoint from = view_point(view, rect.topLeft());
    const QPoint to = view_point(view, rect.topLeft() + QPoint(rect.width(), rect.height()));
    QVERIFY(view->rect().contains(from) && view->rect().contains(to - QPoint(1, 1)));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

QImage file_picture(const QString &path)
{
    return read_image_file(path, false, AccessKey()).image;
}

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The crop dialog for main photos (window 31) in the program as build_program makes it, over
// fixture Albums whose main photo "IMG_0042.jpg" is a drawn picture: opened through the window
// opener's entry on a view showing the row's main photo (or on the clipboard), driven with the
// mouse, and its results read from the archive and the disk.
class TestCropMainPhoto : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    std::unique_ptr<QWidget> holder; // the caller's window
    ImageView *source = nullptr; // the caller's view, showing the row's main photo
    QImage main_picture;
    int photo = -1;
    int person = -1;

    Dialog *dialog() const { return program->list_edit->crop_forms.form(); }

    void make_album(bool coded)
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        photo = album->add_photo(main_photo_name, main_picture, coded);
        person = album->add_person(QStringLiteral("Иванов"), photo);
        user_photo_folder.clear(); // decided again for each Album
        QVERIFY(show_row_main_photo(person_list, person, source));
        current_archive().change_count = 0;
    }

    // Opens the dialog for the row through the opener and runs act on it once it shows; what the
    // opening answered.
    bool crop(int row, bool from_clipboard, const std::function<void(Dialog *)> &act)
    {
        bool made = false;
        ModalDriver<Dialog> driver;
        driver.when_shown([&](Dialog *w) { act(w); });
        made = list_edit_windows().crop_main_photo_from(person_list, row, source, from_clipboard,
                                                    t_vyrezat_osnovnoe_foto);
        if (!driver.did_run())
            qWarning("the crop dialog never showed");
        return made;
    }

    // Cuts the rectangle and presses "Создать \"Основное фото\"".
    bool crop_and_create(int row, const QRect &rect, QToolButton *Dialog::*tool = &Dialog::SB_rect)
    {
        return crop(row, false, [&](Dialog *w) {
            select_area(w, w->*tool, rect);
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
    }

    QString new_folder() const { return album->album() + QStringLiteral("___/"); }

private slots:
    void initTestCase()
    {
        program.start();
        holder = std::make_unique<QWidget>();
        source = new ImageView(holder.get());
        source->resize(400, 300);
        main_picture = pattern_picture(800, 600);
    }

    void cleanupTestCase()
    {
        holder.reset();
        program.end();
    }

    void init()
    {
        make_album(false);
        messages = std::make_unique<fixture::MessageRecorder>();
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
        user_photo_folder.clear();
    }

    // The enlargement in whole numbers: a fifth more than the fitted zoom, nothing up to 120 %.
    void enlargedSize_data()
    {
        QTest::addColumn<QSize>("cut");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("enlarged");
        QTest::newRow("below") << QSize(100, 50) << 80 << QSize(100, 50);
        QTest::newRow("120 kept") << QSize(100, 50) << 120 << QSize(100, 50);
        QTest::newRow("121") << QSize(100, 50) << 121 << QSize(145, 72);
        QTest::newRow("200 by 2.4") << QSize(100, 50) << 200 << QSize(240, 120);
        QTest::newRow("400 by 4.8") << QSize(100, 50) << 400 << QSize(480, 240);
        QTest::newRow("truncated") << QSize(3, 1) << 999 << QSize(35, 11);
    }
    void enlargedSize()
    {
        QFETCH(QSize, cut);
        QFETCH(int, zoom);
        QFETCH(QSize, enlarged);
        QCOMPARE(enlarged_cut_size(cut, zoom), enlarged);
    }

    // The dialog is window 31, made on first use and kept.
    void theDialogIsWindow31()
    {
        QVERIFY(create_form_on_demand(Dialog::window_number) != 0);
        QVERIFY(dialog());
        QCOMPARE(window_table[Dialog::window_number].data(), static_cast<QWidget *>(dialog()));
        QVERIFY(program->list_edit->crop_forms.ensure_crop_main_photo_form() != 0);
        QCOMPARE(window_table[Dialog::window_number].data(), static_cast<QWidget *>(dialog()));
    }

    // The dialog opens on a copy of the caller's picture, fitted, with its tools and hints; Esc,
    // "Отмена" and the close button leave the archive and the folder of new photos as they were.
    void cancellingMakesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Отмена") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close button") << 2;
    }
    void cancellingMakesNothing()
    {
        QFETCH(int, how);
        const int photos = row_count(photo_list);
        const bool made = crop(person, false, [&](Dialog *w) {
            QCOMPARE(w->windowTitle(), program_title());
            QCOMPARE(w->SB_Ok->text(), QStringLiteral("Создать \"Основное фото\""));
            QCOMPARE(w->SB_cancel->text(), QStringLiteral("Отмена"));
            QCOMPARE(w->SB_ellips->toolTip(), QStringLiteral("Выбрать эллипс"));
            QCOMPARE(w->IEV_Auto->image().size(), main_picture.size());
            QVERIFY(w->IEV_Auto->zoom() < 100); // fitted into the view
            select_area(w, w->SB_rect, QRect(10, 10, 100, 80));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            if (how == 0)
                QTest::mouseClick(w->SB_cancel, Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::mouseClick(w->SB_exit, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        });
        QVERIFY(!made);
        QCOMPARE(row_count(photo_list), photos);
        QCOMPARE(row_main_photo(person_list, person), photo);
        QCOMPARE(current_archive().change_count, 0);
        QVERIFY(!QFileInfo::exists(new_folder() + QStringLiteral("_IMG_0042.JPG")));
        QCOMPARE(source->image().size(), main_picture.size()); // the caller's picture is its own
    }

    // A cut fitted at 120 % or less is kept as cut; above it grows by the zoom and a fifth: a cut
    // shown at 200 % by 2.4, at 400 % by 4.8, in both directions. Only a growing cut shows the
    // busy window.
    void enlargementFollowsTheFittedZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("factor");
        QTest::newRow("120 %") << 120 << 1.0;
        QTest::newRow("200 %") << 200 << 2.4;
        QTest::newRow("400 %") << 400 << 4.8;
    }
    void enlargementFollowsTheFittedZoom()
    {
        QFETCH(int, zoom);
        QFETCH(double, factor);
        QSize cut;
        QSize shown;
        FakeUserInterface screen; // sees the busy window
        crop(person, false, [&](Dialog *w) {
            // A square cut as high as the view shows at that zoom, truncated.
            const int view_height = w->IEV_Auto->height();
            const int side = view_height * 100 / zoom;
            QVERIFY(side <= w->IEV_Auto->width() * 100 / zoom);
            QCOMPARE(view_height * 100 / side, zoom);
            cut = QSize(side, side);
            select_area(w, w->SB_rect, QRect(QPoint(20, 30), cut));
            QCOMPARE(w->IEV_Auto->selection_rect().size(), cut);
            QVERIFY(w->SB_crop->isEnabled());
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            shown = w->IEV_Auto->image().size();
            QVERIFY(!w->IEV_Auto->has_selection());
            QVERIFY(w->SB_Ok->isEnabled());
        });
        const int side = int(cut.width() * factor);
        QCOMPARE(shown, QSize(side, side));
        const bool busy = screen.calls.contains(QStringLiteral("show:Масштабируется изображение..."));
        QCOMPARE(busy, factor > 1.0);
    }

    // Two crops of the same main photo, for two rows it stands for: "_IMG_0042.JPG", then
    // "_IMG_0042_1.JPG" in "___", the name upper-cased and the folder as it is. Each becomes a
    // new photo row that is only an illustration, its own main photo and the row's, the two
    // referencing each other; its small photo is made.
    void twoCropsWriteTwoFiles()
    {
        const int other = album->add_person(QStringLiteral("Петров"), photo);
        current_archive().change_count = 0;
        const QRect rect(100, 50, 420, 400);
        QVERIFY(crop_and_create(person, rect));
        QVERIFY(crop_and_create(other, rect));
        QCOMPARE(user_photo_folder, new_folder());
        const QStringList written = QDir(new_folder()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(written, (QStringList{QStringLiteral("_IMG_0042.JPG"), QStringLiteral("_IMG_0042_1.JPG")}));
        QVERIFY(messages->texts().isEmpty());

        const std::array<std::pair<int, QString>, 2> cases{{{person, QStringLiteral("_IMG_0042.JPG")},
                                                            {other, QStringLiteral("_IMG_0042_1.JPG")}}};
        for (const auto &[row, name] : cases) {
            const int cut = row_main_photo(person_list, row);
            QVERIFY(cut > photo);
            const VIC2_ELEMENT *element = archive_row(photo_list, cut);
            QCOMPARE(element->title, QStringLiteral("основное фото для ") + row_title(person_list, row));
            QCOMPARE(element->illustration_only, 1);
            QCOMPARE(element->secret, 0);
            QCOMPARE(element->coded, 0);
            QCOMPARE(element->row_kind, -1);
            QCOMPARE(row_file_location(photo_list, cut), 0);
            QCOMPARE(row_file_path(photo_list, cut), new_folder() + name);
            QCOMPARE(row_main_photo(photo_list, cut), cut);
            QVERIFY(current_archive().find_reference(person_list, row, photo_list, cut) >= 0);
            QVERIFY(current_archive().find_reference(photo_list, cut, person_list, row) >= 0);
            QCOMPARE(current_archive().find_reference(photo_list, cut, photo_list, cut), -1);
            QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, cut)));
            // The cut is the rectangle of the main photo, kept as it was (shown below 120 %).
            const QImage written_picture = file_picture(row_file_path(photo_list, cut));
            QCOMPARE(written_picture.size(), rect.size());
            QVERIFY(max_sample_difference(written_picture, source->image().copy(rect)) < 24);
        }
        QVERIFY(current_archive().change_count > 0);
    }

    // An ellipse cut keeps the picture inside the oval and is white around it.
    void ellipseCutIsWhiteAroundTheOval()
    {
        const QRect rect(200, 100, 400, 420);
        QVERIFY(crop(person, false, [&](Dialog *w) {
            select_area(w, w->SB_ellips, rect);
            QCOMPARE(w->IEV_Auto->selection_shape(), SelectionShape::ellipse);
            QVERIFY(w->SB_ellips->isChecked());
            QVERIFY(!w->SB_rect->isChecked());
            QTest::mouseClick(w->SB_ffit, Qt::LeftButton);
            save_shot(w, QStringLiteral("crop-dialog-ellipse"));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            save_shot(w, QStringLiteral("crop-dialog-ellipse-cut"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        const QImage written = file_picture(new_folder() + QStringLiteral("_IMG_0042.JPG"));
        QCOMPARE(written.size(), rect.size());
        for (const QPoint corner : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 417), QPoint(397, 417)}) {
            const QColor c = written.pixelColor(corner);
            QVERIFY2(c.red() > 245 && c.green() > 245 && c.blue() > 245, qPrintable(c.name()));
        }
        const QColor centre = written.pixelColor(200, 210);
        const QColor expected = source->image().pixelColor(rect.topLeft() + QPoint(200, 210));
        QVERIFY(qAbs(centre.red() - expected.red()) < 16 && qAbs(centre.green() - expected.green()) < 16);
    }

    // "Создать \"Основное фото\"" waits for a crop, and waits again after "Перезагрузить фото",
    // which brings the caller's picture back; the crop button waits for a selection, and
    // "Снять выделение" takes it away.
    void createWaitsForACrop()
    {
        crop(person, false, [&](Dialog *w) {
            QVERIFY(!w->SB_Ok->isEnabled());
            QVERIFY(!w->SB_crop->isEnabled());
            select_area(w, w->SB_rect, QRect(50, 50, 300, 200));
            QVERIFY(w->SB_crop->isEnabled());
            QVERIFY(!w->SB_Ok->isEnabled());
            QTest::mouseClick(w->SB_deselect, Qt::LeftButton);
            QVERIFY(!w->IEV_Auto->has_selection());
            QVERIFY(!w->SB_crop->isEnabled());
            select_area(w, w->SB_rect, QRect(50, 50, 300, 200));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QVERIFY(w->SB_Ok->isEnabled());
            QVERIFY(!w->SB_crop->isEnabled());
            QTest::mouseClick(w->SB_reload, Qt::LeftButton);
            QVERIFY(!w->SB_Ok->isEnabled());
            QVERIFY(!w->SB_crop->isEnabled());
            QCOMPARE(w->IEV_Auto->image().size(), main_picture.size());
        });
        QCOMPARE(row_main_photo(person_list, person), photo);
    }

    // Pressed while a selection made after the crop exists, "Создать \"Основное фото\"" cuts that
    // selection first and writes it.
    void createCutsANewSelectionFirst()
    {
        const QRect first(40, 40, 700, 460);
        const QRect second(30, 20, 600, 420); // within the first cut, kept as it is
        QVERIFY(crop(person, false, [&](Dialog *w) {
            select_area(w, w->SB_rect, first);
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QCOMPARE(w->IEV_Auto->image().size(), first.size());
            select_area(w, w->SB_rect, second);
            QVERIFY(w->SB_crop->isEnabled());
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        const QImage written = file_picture(row_file_path(photo_list, row_main_photo(person_list, person)));
        QCOMPARE(written.size(), second.size());
        QVERIFY(max_sample_difference(written, source->image().copy(second.translated(first.topLeft()))) < 24);
    }

    // A folder for new photos that cannot be made, and a picture that cannot be written: the
    // user is told, the dialog stays open, and nothing is added: no row, no file, the row keeps
    // its main photo. A later "Отмена" closes it.
    void failedWriteLeavesNoRow_data()
    {
        QTest::addColumn<bool>("folder_fails");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("folder cannot be made")
            << true
            << QStringList{QStringLiteral("Не удается записать файл"),
                           QStringLiteral("Проблемы с записью\n\"Основного Фото\"")};
        QTest::newRow("file cannot be written")
            << false << QStringList{QStringLiteral("Проблемы с записью\n\"Основного Фото\"")};
    }
    void failedWriteLeavesNoRow()
    {
        QFETCH(bool, folder_fails);
        QFETCH(QStringList, told);
        const ArchiveFolders folders = archive_folders();
        const QString blocker = album->base() + QStringLiteral("a file");
        if (folder_fails) {
            // The Album folder lies under a file: no folder can be made there.
            fixture::FixtureAlbum::make_file(blocker);
            ArchiveFolders moved = folders;
            moved.album_folder = blocker + QStringLiteral("/Album/");
            moved.library_folder = blocker + QStringLiteral("/Album/___Lib/");
            set_archive_folders(moved);
        } else {
            // "___" is there but takes no files.
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), album->album() + QStringLiteral("___")));
        }
        const int photos = row_count(photo_list);
        bool stayed_open = false;
        const bool made = crop(person, false, [&](Dialog *w) {
            select_area(w, w->SB_rect, QRect(10, 10, 500, 400));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            stayed_open = w->isVisible();
            QTest::mouseClick(w->SB_cancel, Qt::LeftButton);
        });
        set_archive_folders(folders);
        QFile::remove(album->album() + QStringLiteral("___"));
        QVERIFY(!made);
        QVERIFY(stayed_open);
        QCOMPARE(messages->texts(), told);
        QCOMPARE(row_count(photo_list), photos);
        QCOMPARE(row_main_photo(person_list, person), photo);
        QCOMPARE(row_reference_count(person_list, person, photo_list), 1);
        QVERIFY(!QFileInfo::exists(new_folder()));
    }

    // A picture from the clipboard: the dialog shows it, and the file is named after the row's
    // title; characters a file name may not have become "_", and a long title is cut so that the
    // name fits. Its photo row is neither secret nor coded, whatever the row's main photo is.
    void clipboardPictureIsNamedAfterTheRow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("Иванов") << QStringLiteral("_ОСНОВНОЕ ФОТО ДЛЯ ИВАНОВ.JPG");
        QTest::newRow("slashes and dots")
            << QStringLiteral("../7/Б: \"класс\"") << QStringLiteral("_ОСНОВНОЕ ФОТО ДЛЯ ___7_Б_ _КЛАСС_.JPG");
        QTest::newRow("long")
            << QString(300, QChar(0x0416)) // "Ж", two bytes each
            << (QStringLiteral("_ОСНОВНОЕ ФОТО ДЛЯ ") + QString(104, QChar(0x0416)) + QStringLiteral(".JPG"));
    }
    void clipboardPictureIsNamedAfterTheRow()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        album.reset();
        make_album(true); // a coded main photo
        archive_row(person_list, person)->title = title;
        const QImage pasted = solid_picture(300, 200, QColor(30, 120, 200));
        QGuiApplication::clipboard()->setImage(pasted);
        QVERIFY(crop(person, true, [&](Dialog *w) {
            QCOMPARE(w->IEV_Auto->image().size(), pasted.size());
            select_area(w, w->SB_rect, QRect(0, 0, 290, 190));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            // The picture comes again from the clipboard, and is to be cut again.
            QTest::mouseClick(w->SB_reload, Qt::LeftButton);
            QCOMPARE(w->IEV_Auto->image().size(), pasted.size());
            select_area(w, w->SB_rect, QRect(0, 0, 290, 190));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        QVERIFY(name.toUtf8().size() <= 255);
        const QString path = new_folder() + name;
        QVERIFY2(QFileInfo::exists(path), qPrintable(QDir(new_folder()).entryList(QDir::Files).join(u'|')));
        QCOMPARE(QDir(new_folder()).entryList(QDir::Files).size(), 1);
        const int cut = row_main_photo(person_list, person);
        QCOMPARE(row_file_path(photo_list, cut), path);
        QCOMPARE(archive_row(photo_list, cut)->secret, 0);
        QCOMPARE(archive_row(photo_list, cut)->coded, 0);
        QVERIFY(!is_coded_png(file_bytes(path)));
    }

    // A cut of a coded main photo is written coded, under "EIM", never as a plain JPEG; its
    // photo row is coded and secret, and the picture comes back with the run's code.
    void codedMainPhotoIsCutCoded()
    {
        album.reset();
        make_album(true);
        QVERIFY(crop_and_create(person, QRect(100, 100, 500, 400)));
        const QStringList written = QDir(new_folder()).entryList(QDir::Files);
        QCOMPARE(written, QStringList{QStringLiteral("_IMG_0042.EIM")});
        const QString path = new_folder() + written.first();
        QVERIFY(is_coded_png(file_bytes(path)));
        const int cut = row_main_photo(person_list, person);
        QCOMPARE(archive_row(photo_list, cut)->coded, 1);
        QCOMPARE(archive_row(photo_list, cut)->secret, 1);
        const PictureRead read = read_image_by_kind(path, access_code_key());
        QVERIFY(read.ok());
        QCOMPARE(read.image.size(), QSize(500, 400));
    }
};

int main(int argc, char *argv[])
{
    TestCropMainPhoto test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_cropmainphoto.moc"
