#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturemessages.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "imagealbum.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturefiles/pictureread.h"
#include "imageviews/pictureloading.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/mainphotopage.h"
#include "listedit/listeditor/videoframepage.h"
#include "listedit/mainphoto/mainphotofile.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "services/modaldriver.h"
#include "shell/windows/listeditwindows.h"
#include "storage/archivepaths.h"
#include "storage/userfolders.h"
#include "testpictures.h"
#include "testvideos.h"
#include "sourcefolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;
using Page = ListEditorMainPhotoPage;

QImage picture_of(const QString &path)
{
    return read_image_file(path, false, AccessKey()).image;
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool references(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

// The grey of the picture's middle pixel.
int middle_grey(const QImage &picture)
{
    return qGray(picture.pixel(picture.width() / 2, picture.height() / 2));
}


} // namespace

// The list editor's main-photo page and its video-frame sub-page in the program as
// build_program makes it, over fixture Albums of drawn pictures: the candidates offered, the
// cut and its enlargement, the numbered file written as the row's new main photo (and what a
// failed write leaves), and a video's frame taken as main photo through the window opener.
class TestMainPhotoPage : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    QImage main_picture;
    int photo = -1;
    int person = -1;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    Page *page() const { return editor()->main_photo_page; }
    QString new_folder() const { return album->album() + QStringLiteral("___/"); }

    void make_album(bool coded, bool secret)
    {
        album.reset();
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        photo = album->add_photo(QStringLiteral("IMG_0042.jpg"), main_picture, coded, secret);
        person = album->add_person(QStringLiteral("Иванов"), photo);
        user_photo_folder.clear();
        current_archive().last_small_photo_number = 41;
        current_archive().change_count = 0;
    }

    // A 10-frame video whose frame k is grey 20·k, as the file of a new row of list 2.
    int add_video(const QString &name, bool secret = false)
    {
        const int row = album->add_file_row(video_list, name, QStringLiteral("video/") + name);
        QList<QColor> greys;
        for (int k = 0; k < 10; ++k)
            greys << QColor(20 * k, 20 * k, 20 * k);
        if (!write_test_video(album->album() + QStringLiteral("video/") + name, greys, 64, 48, "mjpeg"))
            qWarning("the test video was not written");
        archive_row(video_list, row)->secret = secret ? 1 : 0;
        return row;
    }

    // The editor shown on the main-photo page of (list, row).
    void open_main_photo_page(int list, int row)
    {
        list_edit_windows().open_list_editor(list, row, QString());
        editor()->go_to_editor_row(list, row, false);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetMainPhoto);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetMainPhoto);
    }

    // The crop sub-page with the chosen candidate loaded.
    void open_crop_page()
    {
        page()->PageControlSetMainPhoto->setCurrentWidget(page()->TabSheetCreateMainPhoto);
        QCOMPARE(page()->PageControlCreateMainPhoto->currentWidget(), page()->TabSheetCrop);
        QVERIFY(!page()->ImageEnViewCreateMainPhoto->is_empty());
    }

    // Selects a rectangle of the crop view's picture and cuts it.
    void cut(const QRect &rect)
    {
        page()->ImageEnViewCreateMainPhoto->set_selection(SelectionShape::rectangle, rect);
        QTest::mouseClick(page()->SB_Crop, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        program.start();
        main_picture = pattern_picture(1000, 1000);
    }

    void cleanupTestCase()
    {
        album.reset();
        program.end();
    }

    void init()
    {
        make_album(false, false);
        messages = std::make_unique<fixture::MessageRecorder>();
    }

    void cleanup()
    {
        editor()->close_list_editor();
        messages.reset();
        album.reset();
        user_photo_folder.clear();
    }

    // The file name: the number after the running number, the next free one when taken; JPG,
    // or EIM for a coded source; the folder keeps its case.
    void fileName_data()
    {
        QTest::addColumn<int>("running");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<bool>("coded");
        QTest::addColumn<QString>("name");
        QTest::newRow("free") << 41 << QStringList() << false << QStringLiteral("42.JPG");
        QTest::newRow("42 and 43 taken") << 41 << QStringList{"42.JPG", "43.JPG"} << false
                                         << QStringLiteral("44.JPG");
        QTest::newRow("coded") << 41 << QStringList() << true << QStringLiteral("42.EIM");
        QTest::newRow("coded after a taken EIM") << 0 << QStringList{"1.EIM"} << true << QStringLiteral("2.EIM");
    }
    void fileName()
    {
        QFETCH(int, running);
        QFETCH(QStringList, taken);
        QFETCH(bool, coded);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/Mixed_Case/");
        QVERIFY(QDir().mkpath(folder));
        for (const QString &file : taken)
            fixture::FixtureAlbum::make_file(folder + file);
        QCOMPARE(main_photo_file_path(folder, running, coded), folder + name);
    }

    // A cut that kept less than 80 % of a side grows back with its aspect, never past its source.
    void cutSize_data()
    {
        QTest::addColumn<QSize>("cut");
        QTest::addColumn<QSize>("grown");
        QTest::newRow("875x700") << QSize(875, 700) << QSize(1000, 800);
        QTest::newRow("700x875") << QSize(700, 875) << QSize(800, 1000);
        QTest::newRow("900x900 kept") << QSize(900, 900) << QSize(900, 900);
        QTest::newRow("700x900") << QSize(700, 900) << QSize(778, 1000);
        QTest::newRow("800x800 kept") << QSize(800, 800) << QSize(800, 800);
    }
    void cutSize()
    {
        QFETCH(QSize, cut);
        QFETCH(QSize, grown);
        QCOMPARE(main_photo_cut_size(QSize(1000, 1000), cut), grown);
    }

    // The candidates are the row's photos in reference order without document copies, the main
    // photo chosen; the video sub-page is offered only with a video.
    void candidates_data()
    {
        QTest::addColumn<bool>("with_video");
        QTest::newRow("photos only") << false;
        QTest::newRow("with a video") << true;
    }
    void candidates()
    {
        QFETCH(bool, with_video);
        const int copy = album->add_photo(QStringLiteral("copy.jpg"), main_picture);
        archive_row(photo_list, copy)->document_copy = 1;
        const int other = album->add_photo(QStringLiteral("other.jpg"), pattern_picture(300, 200));
        for (const int p : {copy, other}) {
            current_archive().set_mutual_reference(person_list, person, photo_list, p, true);
        }
        if (with_video) {
            const int video = add_video(QStringLiteral("clip.avi"));
            current_archive().set_mutual_reference(person_list, person, video_list, video, true);
        }
        open_main_photo_page(person_list, person);
        QCOMPARE(page()->main_photo_candidates, (std::vector<int>{photo, other}));
        QCOMPARE(page()->main_photo_view->current_index(), 0);
        QCOMPARE(page()->LabellNameSMP->text(), QStringLiteral("Иванов"));
        QCOMPARE(page()->LabelPhotoName->text(), QStringLiteral("IMG_0042.jpg"));
        QCOMPARE(page()->LabelPhotoDate->text(), QStringLiteral("Дата не определена"));
        QVERIFY(!page()->IE_main_photo_new_SMP->is_empty());
        QVERIFY(page()->SB_set_main_photo->isVisibleTo(page()));
        QCOMPARE(page()->PageControlCreateMainPhoto->isTabVisible(1), with_video);
        QCOMPARE(page()->TS_main_photo_from_video->ListBoxVideoRef->count(), with_video ? 1 : 0);
        QCOMPARE(page()->PageControlSetMainPhoto->tabText(1), QStringLiteral("Создать \"Основное фото\""));

        // "Установить \"Основное фото\"" with the other photo chosen.
        page()->main_photo_view->select_entry(1);
        page()->show_main_photo_candidate();
        QCOMPARE(page()->LabelPhotoName->text(), QStringLiteral("other.jpg"));
        QTest::mouseClick(page()->SB_set_main_photo, Qt::LeftButton);
        QCOMPARE(row_main_photo(person_list, person), other);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
    }

    // Cut, grown, written as 44.JPG (42 and 43 taken) and made the row's main photo: a new
    // illustration-only photo row, its own main photo, referenced both ways. A coded source gives
    // 42.EIM, coded; a secret one the secret mark.
    void writesTheMainPhoto_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << false << false << QStringLiteral("44.JPG");
        QTest::newRow("coded") << true << false << QStringLiteral("42.EIM");
        QTest::newRow("secret") << false << true << QStringLiteral("44.JPG");
    }
    void writesTheMainPhoto()
    {
        QFETCH(bool, coded);
        QFETCH(bool, secret);
        QFETCH(QString, name);
        make_album(coded, secret);
        QVERIFY(QDir().mkpath(new_folder()));
        fixture::FixtureAlbum::make_file(new_folder() + QStringLiteral("42.JPG"));
        fixture::FixtureAlbum::make_file(new_folder() + QStringLiteral("43.JPG"));
        open_main_photo_page(person_list, person);
        open_crop_page();
        cut(QRect(0, 0, 875, 700));
        QCOMPARE(page()->ImageEnViewCreateMainPhoto->image().size(), QSize(1000, 800));
        QVERIFY(page()->SB_save_main_photo->isVisibleTo(page()));
        const int photos = row_count(photo_list);
        QTest::mouseClick(page()->SB_save_main_photo, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(row_count(photo_list), photos + 1);
        const int made = photos;
        const VIC2_ELEMENT *row = archive_row(photo_list, made);
        QCOMPARE(row->title, QStringLiteral("основное фото для Иванов"));
        QCOMPARE(row->illustration_only, 1);
        QCOMPARE(row->main_photo, made);
        QCOMPARE(row->coded, coded ? 1 : 0);
        QCOMPARE(row->secret, coded || secret ? 1 : 0);
        QCOMPARE(row->path_kind, path_kind_in_album);
        QCOMPARE(row_file_path(photo_list, made), new_folder() + name);
        QVERIFY(references(person_list, person, photo_list, made));
        QVERIFY(references(photo_list, made, person_list, person));
        QVERIFY(!references(photo_list, made, photo_list, made));
        QCOMPARE(row_main_photo(person_list, person), made);
        QCOMPARE(is_coded_png(bytes_of(new_folder() + name)), coded);
        if (!coded)
            QCOMPARE(picture_of(new_folder() + name).size(), QSize(1000, 800));
        QCOMPARE(current_archive().last_small_photo_number >= 41, true);
    }

    // Through the page's correction menu the real correction preview changes the cut, and the
    // corrected picture is what is written; "Отмена" in the preview leaves the cut as it was.
    void correctionThenWrite_data()
    {
        QTest::addColumn<bool>("applied");
        QTest::newRow("applied") << true;
        QTest::newRow("cancelled") << false;
    }
    void correctionThenWrite()
    {
        QFETCH(bool, applied);
        open_main_photo_page(person_list, person);
        open_crop_page();
        cut(QRect(100, 100, 600, 600));
        const QImage before = page()->ImageEnViewCreateMainPhoto->image();
        QAction *contrast = nullptr;
        for (QAction *item : page()->PopupMenuGE->actions())
            if (item->data().toInt() == 3)
                contrast = item;
        QVERIFY(contrast);
        QCOMPARE(contrast->text(), QStringLiteral("Изменение контрастности"));
        ModalDriver<TFormGEAuto> driver;
        driver.when_shown([&](TFormGEAuto *window) {
            QTest::qWait(5);
            // A stronger contrast than the preview starts with.
            window->TB1->setValue(window->TB1->value() == window->TB1->maximum() ? window->TB1->minimum()
                                                                                 : window->TB1->maximum());
            QTest::mouseClick(applied ? window->SB_Ok : window->SB_Cancel, Qt::LeftButton);
        });
        contrast->trigger();
        QVERIFY(driver.did_run());
        const QImage after = page()->ImageEnViewCreateMainPhoto->image();
        QCOMPARE(after != before, applied);
        QTest::mouseClick(page()->SB_save_main_photo, Qt::LeftButton);
        const int made = row_main_photo(person_list, person);
        QVERIFY(made != photo);
        const QImage written = picture_of(row_file_path(photo_list, made));
        QCOMPARE(written.size(), after.size());
    }

    // The crop view's edits undo two steps back: a cut and two turns undone as far as the cut.
    void undoTwoSteps_data()
    {
        QTest::addColumn<int>("undos");
        QTest::addColumn<QSize>("size");
        QTest::newRow("none") << 0 << QSize(1000, 800);
        QTest::newRow("one") << 1 << QSize(800, 1000);
        QTest::newRow("two") << 2 << QSize(1000, 800);
        QTest::newRow("three: no further") << 3 << QSize(1000, 800);
    }
    void undoTwoSteps()
    {
        QFETCH(int, undos);
        QFETCH(QSize, size);
        open_main_photo_page(person_list, person);
        open_crop_page();
        QCOMPARE(page()->crop_edits->count(), 0);
        cut(QRect(0, 0, 875, 700));
        QTest::mouseClick(page()->SB_Rotate, Qt::LeftButton);
        QTest::mouseClick(page()->SB_Rotate, Qt::LeftButton);
        for (int i = 0; i < undos; ++i)
            page()->crop_edits->undo();
        QCOMPARE(page()->ImageEnViewCreateMainPhoto->image().size(), size);
        // "Отмена преобразований" loads the source again and forgets the edits.
        QTest::mouseClick(page()->SB_Undo, Qt::LeftButton);
        QCOMPARE(page()->ImageEnViewCreateMainPhoto->image().size(), QSize(1000, 1000));
        QCOMPARE(page()->crop_edits->count(), 0);
    }

    // A failed write (no folder, a writer error, a cancelled name dialog) leaves no photo row
    // behind and the old main photo in place.
    void failedWriteLeavesNoRow_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("folder cannot be made") << 0 << QStringList{QStringLiteral("Не удается записать файл")};
        QTest::newRow("writer error") << 1 << QStringList();
        QTest::newRow("name dialog cancelled") << 2 << QStringList();
    }
    void failedWriteLeavesNoRow()
    {
        QFETCH(int, how);
        QFETCH(QStringList, told);
        open_main_photo_page(person_list, person);
        open_crop_page();
        cut(QRect(0, 0, 500, 500));
        const ArchiveFolders folders = archive_folders();
        if (how == 0) {
            const QString blocker = album->base() + QStringLiteral("a file");
            fixture::FixtureAlbum::make_file(blocker);
            ArchiveFolders moved = folders;
            moved.album_folder = blocker + QStringLiteral("/Album/");
            moved.library_folder = blocker + QStringLiteral("/Album/___Lib/");
            set_archive_folders(moved);
        } else if (how == 1) {
            QVERIFY(QFile::link(QStringLiteral("/proc/self"), album->album() + QStringLiteral("___")));
        }
        const int photos = row_count(photo_list);
        page()->CheckBox8->setChecked(how == 2);
        ModalDriver<QFileDialog> driver;
        driver.when_shown([](QFileDialog *dialog) { dialog->reject(); });
        QVERIFY(!page()->write_row_main_photo(page()->CheckBox8->isChecked(), false));
        set_archive_folders(folders);
        QFile::remove(album->album() + QStringLiteral("___"));
        if (how == 1)
            QCOMPARE(messages->texts().size(), 1); // the writer's own message
        else
            QCOMPARE(messages->texts(), told);
        QCOMPARE(row_count(photo_list), photos);
        QCOMPARE(row_main_photo(person_list, person), photo);
        QCOMPARE(row_reference_count(person_list, person, photo_list), 1);
        page()->CheckBox8->setChecked(false);
    }

    // A name chosen outside the Album is stored by its real place, found again whole.
    void fileOutsideTheAlbum()
    {
        open_main_photo_page(person_list, person);
        open_crop_page();
        const QString outside = album->outside(QStringLiteral("chosen.jpg"));
        QVERIFY(QDir().mkpath(album->outside()));
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&](QFileDialog *dialog) {
            dialog->selectFile(outside);
            static_cast<QDialog *>(dialog)->accept();
        });
        QVERIFY(page()->write_row_main_photo(true, false));
        const int made = row_main_photo(person_list, person);
        QVERIFY(made != photo);
        QCOMPARE(row_file_path(photo_list, made), outside);
        QVERIFY(QFileInfo::exists(outside));
        QVERIFY(archive_row(photo_list, made)->path_kind != path_kind_in_album);
    }

    // A name chosen in the save dialog may be a file the Album knows already. A photo row's file
    // (also one gone from the disk) is written over and that row becomes the main photo: no
    // second row names the file, and the page offers it once. A file of a row of another list is
    // refused unwritten. Any other file is written over as a new photo row's. When the new row
    // cannot be added after the write (here a photo list that drops the row it was given), only
    // a file the write made itself goes; a file the user chose to write over stays.
    void chosenNameOfAKnownFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("connecting_fails");
        for (const bool fails : {false, true}) {
            const char *when = fails ? "row refused" : "row taken";
            for (const char *chosen : {"another photo", "the cut photo", "a gone photo",
                                       "another list's file", "a free file", "a new name"})
                QTest::addRow("%s, %s", chosen, when) << QString::fromLatin1(chosen) << fails;
        }
    }
    void chosenNameOfAKnownFile()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, connecting_fails);
        const int other = album->add_photo(QStringLiteral("OTHER.JPG"), pattern_picture(300, 200));
        const int gone = album->add_photo(QStringLiteral("GONE.JPG"), pattern_picture(300, 200));
        QVERIFY(QFile::remove(album->album() + QStringLiteral("photos/GONE.JPG")));
        const int scan
            = album->add_file_row(other_file_list, QStringLiteral("scan"), QStringLiteral("files/SCAN.JPG"));
        const QString free_file
            = fixture::FixtureAlbum::make_file(album->album() + QStringLiteral("photos/FREE.JPG"));
        QString path = album->album() + QStringLiteral("photos/NEW.JPG");
        int named_by = -1; // the photo row that names the chosen file
        if (chosen == QLatin1String("another photo"))
            named_by = other;
        else if (chosen == QLatin1String("the cut photo"))
            named_by = photo;
        else if (chosen == QLatin1String("a gone photo"))
            named_by = gone;
        else if (chosen == QLatin1String("another list's file"))
            path = row_file_path(other_file_list, scan);
        else if (chosen == QLatin1String("a free file"))
            path = free_file;
        if (named_by >= 0)
            path = photo_file_path(named_by);
        const bool existed = QFileInfo::exists(path);
        const QByteArray bytes_before = bytes_of(path);
        const int photos = row_count(photo_list);

        open_main_photo_page(person_list, person);
        open_crop_page();
        cut(QRect(0, 0, 875, 700));
        QCOMPARE(page()->ImageEnViewCreateMainPhoto->image().size(), QSize(1000, 800));
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&](QFileDialog *dialog) {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
        QMetaObject::Connection refusal;
        if (connecting_fails) {
            refusal = connect(&archive_events(), &ArchiveEvents::index_attached_file,
                              [](const VIC2_BASE *archive, int list, int) {
                                  if (archive != &current_archive() || list != photo_list)
                                      return;
                                  current_archive().lists[photo_list].rows.removeLast();
                                  drop_attached_file_index();
                              });
        }
        const bool written = page()->write_row_main_photo(true, false);
        disconnect(refusal);
        QVERIFY(driver.did_run());

        const auto rows_naming = [&path] {
            int n = 0;
            for (int row = 0; row < row_count(photo_list); ++row)
                n += row_file_path(photo_list, row).compare(path, Qt::CaseInsensitive) == 0 ? 1 : 0;
            return n;
        };
        const auto holds_the_cut = [&path] { return picture_of(path).size() == QSize(1000, 800); };
        if (named_by >= 0) {
            // The photo row is the main photo whether or not a row could be added.
            QVERIFY2(written, qPrintable(messages->texts().join('\n')));
            QCOMPARE(row_count(photo_list), photos);
            QCOMPARE(rows_naming(), 1);
            QVERIFY(holds_the_cut());
            QCOMPARE(row_main_photo(person_list, person), named_by);
            QVERIFY(references(person_list, person, photo_list, named_by));
            QVERIFY(references(photo_list, named_by, person_list, person));
            const std::vector<int> &offered = page()->main_photo_candidates;
            QCOMPARE(std::count(offered.begin(), offered.end(), named_by), 1);
            QCOMPARE(page()->main_photo_view->count(), int(page()->main_photo_candidates.size()));
        } else if (chosen == QLatin1String("another list's file")) {
            QVERIFY(!written);
            QCOMPARE(messages->texts().last(), t_fajl_uzhe_podklyuchen + QStringLiteral("scan"));
            QCOMPARE(row_count(photo_list), photos);
            QCOMPARE(bytes_of(path), bytes_before);
            QCOMPARE(row_main_photo(person_list, person), photo);
        } else if (connecting_fails) {
            QVERIFY(!written);
            QCOMPARE(messages->texts().last(), t_ne_mogu_dobavit_foto);
            QCOMPARE(row_count(photo_list), photos);
            QCOMPARE(row_main_photo(person_list, person), photo);
            // A file the user chose to write over stays; one the write made goes.
            QCOMPARE(QFileInfo::exists(path), existed);
        } else {
            QVERIFY(written);
            QCOMPARE(row_count(photo_list), photos + 1);
            QCOMPARE(rows_naming(), 1);
            QVERIFY(holds_the_cut());
            QCOMPARE(row_main_photo(person_list, person), photos);
        }
    }

    // A coded cut is written with the coded extension whatever name was chosen: a file of that
    // name is written over only when the user agrees to it.
    void codedNameOfAnotherFile_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("agreed") << true;
        QTest::newRow("refused") << false;
    }
    void codedNameOfAnotherFile()
    {
        QFETCH(bool, agreed);
        make_album(true, false);
        const QString coded_file
            = fixture::FixtureAlbum::make_file(album->album() + QStringLiteral("photos/CHOSEN.EIM"));
        const QByteArray bytes_before = bytes_of(coded_file);
        const int photos = row_count(photo_list);
        open_main_photo_page(person_list, person);
        open_crop_page();
        ModalDriver<QFileDialog> driver;
        driver.when_shown([this](QFileDialog *dialog) {
            dialog->selectFile(album->album() + QStringLiteral("photos/CHOSEN.JPG"));
            static_cast<QDialog *>(dialog)->accept();
        });
        messages->answer(agreed);
        QCOMPARE(page()->write_row_main_photo(true, false), agreed);
        QVERIFY(driver.did_run());
        QCOMPARE(messages->texts(),
                 QStringList{t_zamenit_suschestvuyuschij_fajl + QLatin1Char('\n') + coded_file});
        QCOMPARE(row_count(photo_list), photos + (agreed ? 1 : 0));
        QCOMPARE(bytes_of(coded_file) == bytes_before, !agreed);
        QCOMPARE(is_coded_png(bytes_of(coded_file)), agreed);
        QVERIFY(!QFileInfo::exists(album->album() + QStringLiteral("photos/CHOSEN.JPG")));
    }

    // A numbered name that a photo row names, its file gone from the disk, is not free: the new
    // main photo takes the next number and a row of its own.
    void numberOfAGoneFileIsTaken()
    {
        const int gone
            = album->add_file_row(photo_list, QStringLiteral("old main photo"), QStringLiteral("___/42.JPG"));
        QVERIFY(QFile::remove(new_folder() + QStringLiteral("42.JPG")));
        const int photos = row_count(photo_list);
        open_main_photo_page(person_list, person);
        open_crop_page();
        QVERIFY(page()->write_row_main_photo(false, false));
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(row_file_path(photo_list, photos), new_folder() + QStringLiteral("43.JPG"));
        QCOMPARE(row_main_photo(person_list, person), photos);
        QVERIFY(!QFileInfo::exists(new_folder() + QStringLiteral("42.JPG")));
        QVERIFY(!references(person_list, person, photo_list, gone));
    }

    // The connection editor's entry: frame min(frame, count - 1) of a 10-frame video written as
    // a JPG main photo (grey 20·k); a file that is not a video writes nothing. A secret video's
    // main photo is marked secret, its file plain.
    void mainPhotoFromVideo_data()
    {
        QTest::addColumn<bool>("is_video");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<int>("grey");
        QTest::newRow("frame 5") << true << 5 << false << 100;
        QTest::newRow("past the end") << true << 50 << false << 180;
        QTest::newRow("secret video") << true << 5 << true << 100;
        QTest::newRow("not a video") << false << 5 << false << -1;
    }
    void mainPhotoFromVideo()
    {
        QFETCH(bool, is_video);
        QFETCH(int, frame);
        QFETCH(bool, secret);
        QFETCH(int, grey);
        const int video = is_video ? add_video(QStringLiteral("clip.avi"), secret)
                                   : album->add_file_row(video_list, QStringLiteral("noise.avi"),
                                                         QStringLiteral("video/noise.avi"));
        const int before = row_main_photo(video_list, video);
        const int photos = row_count(photo_list);
        const int count = list_edit_windows().make_main_photo_from_video(video_list, video, frame, QString());
        QVERIFY(!editor()->isVisible());
        if (!is_video) {
            QCOMPARE(count, 0);
            QCOMPARE(row_count(photo_list), photos);
            QCOMPARE(row_main_photo(video_list, video), before);
            return;
        }
        QCOMPARE(count, 10);
        QCOMPARE(row_count(photo_list), photos + 1);
        const int made = row_main_photo(video_list, video);
        QCOMPARE(made, photos);
        const QString path = row_file_path(photo_list, made);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("42.JPG"));
        QVERIFY(!is_coded_png(bytes_of(path)));
        QCOMPARE(archive_row(photo_list, made)->secret, secret ? 1 : 0);
        QCOMPARE(archive_row(photo_list, made)->coded, 0);
        QVERIFY(qAbs(middle_grey(picture_of(path)) - grey) <= 6);
        QVERIFY(references(video_list, video, photo_list, made));
        QVERIFY(page()->TS_main_photo_from_video->frame_view()->media_file() == nullptr);
    }

    // A video that gives no frames: the question, "Да" takes its line (and only that) off the
    // page, the other answer goes back to the candidates.
    void videoWithoutFrames_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::newRow("Да") << true;
        QTest::newRow("Выход из режима \"видео\"") << false;
    }
    void videoWithoutFrames()
    {
        QFETCH(bool, remove);
        const int noise = album->add_file_row(video_list, QStringLiteral("noise.avi"), QStringLiteral("video/noise.avi"));
        current_archive().set_mutual_reference(person_list, person, video_list, noise, true);
        open_main_photo_page(person_list, person);
        page()->PageControlSetMainPhoto->setCurrentWidget(page()->TabSheetCreateMainPhoto);
        page()->PageControlCreateMainPhoto->setCurrentWidget(page()->TS_main_photo_from_video);
        ListEditorVideoFramePage *sub = page()->TS_main_photo_from_video;
        QCOMPARE(sub->ListBoxVideoRef->count(), 1);
        messages->answer(remove);
        sub->ListBoxVideoRef->setCurrentRow(0);
        sub->ListBoxVideoRefClick();
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts()[0].startsWith(QStringLiteral("Проблемы чтения кадров видеофайла. Файл\nnoise.avi")));
        QVERIFY(!sub->SB_copy_frame->isEnabled());
        QCOMPARE(sub->ListBoxVideoRef->count(), remove ? 0 : 1);
        QCOMPARE(sub->video_sources.count(), remove ? 0 : 1);
        QVERIFY(row_exists(video_list, noise));
        if (!remove)
            QCOMPARE(page()->PageControlSetMainPhoto->currentWidget(), page()->TS_list_of_ref_to_photo);
    }

    // The video sub-page: choosing a video shows its first frame ("Кадр 1"), the track bar ends
    // at the last frame; ">" steps, never past the end; the frame goes into the crop view and is
    // written as a JPG main photo.
    void videoSubPage()
    {
        const int video = add_video(QStringLiteral("clip.avi"));
        current_archive().set_mutual_reference(person_list, person, video_list, video, true);
        open_main_photo_page(person_list, person);
        ListEditorVideoFramePage *sub = page()->TS_main_photo_from_video;
        QCOMPARE(sub->ListBoxVideoRef->count(), 1);
        sub->ListBoxVideoRef->setCurrentRow(0);
        sub->ListBoxVideoRefClick();
        QCOMPARE(sub->TrackBarVideoFrames->maximum(), 9);
        QCOMPARE(sub->LabelFrameNo->text(), QStringLiteral("Кадр 1"));
        QVERIFY(sub->SB_copy_frame->isEnabled());
        for (int i = 0; i < 12; ++i)
            sub->SB_TB_plus->click();
        QCOMPARE(sub->TrackBarVideoFrames->value(), 9);
        QCOMPARE(sub->LabelFrameNo->text(), QStringLiteral("Кадр 10"));
        sub->SB_TB_minus->click();
        QCOMPARE(sub->LabelFrameNo->text(), QStringLiteral("Кадр 9"));
        QTest::mouseClick(sub->SB_copy_frame, Qt::LeftButton);
        QCOMPARE(page()->PageControlCreateMainPhoto->currentWidget(), page()->TabSheetCrop);
        QVERIFY(page()->no_candidate);
        QVERIFY(qAbs(middle_grey(page()->ImageEnViewCreateMainPhoto->image()) - 160) <= 6);
        QVERIFY(page()->write_row_main_photo(false, false));
        const int made = row_main_photo(person_list, person);
        QCOMPARE(QFileInfo(row_file_path(photo_list, made)).fileName(), QStringLiteral("42.JPG"));
    }

    // On a copy of the sample Album: a person's main photo cut from one of its photos, then one
    // taken from a frame of a video added to the person (the screen is saved as pictures when
    // KELVARA_ROOT_SHOTS is set under an X server).
    void onTheSampleAlbum()
    {
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        user_photo_folder.clear();
        int row = 0;
        while (row < row_count(person_list) && row_reference_count(person_list, row, photo_list) < 2)
            ++row;
        QVERIFY(row < row_count(person_list));

        open_main_photo_page(person_list, row);
        editor()->setGeometry(20, 40, 1560, 940);
        QVERIFY(!page()->main_photo_candidates.empty());
        if (page()->main_photo_view->current_index() < 0)
            page()->main_photo_view->select_entry(0);
        page()->show_main_photo_candidate();
        save_screen(QStringLiteral("62-candidates"));
        open_crop_page();
        const QSize size = page()->ImageEnViewCreateMainPhoto->image().size();
        page()->ImageEnViewCreateMainPhoto->set_selection(
            SelectionShape::rectangle, QRect(size.width() / 4, size.height() / 8, size.width() / 2, size.height() / 2));
        save_screen(QStringLiteral("62-selection"));
        QTest::mouseClick(page()->SB_Crop, Qt::LeftButton);
        save_screen(QStringLiteral("62-cut"));
        const int photos = row_count(photo_list);
        QTest::mouseClick(page()->SB_save_main_photo, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(row_main_photo(person_list, row), photos);
        save_screen(QStringLiteral("62-written"));

        QList<QColor> colours;
        for (int k = 0; k < 10; ++k)
            colours << QColor::fromHsv(k * 36, 160, 220);
        const int video = album->add_file_row(video_list, QStringLiteral("Выпускной.avi"), QStringLiteral("Видео/vypusk.avi"));
        QVERIFY(write_test_video(album->album() + QStringLiteral("Видео/vypusk.avi"), colours, 640, 480, "mjpeg"));
        current_archive().set_mutual_reference(person_list, row, video_list, video, true);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetMainPhoto);
        page()->PageControlSetMainPhoto->setCurrentWidget(page()->TabSheetCreateMainPhoto);
        page()->PageControlCreateMainPhoto->setCurrentWidget(page()->TS_main_photo_from_video);
        ListEditorVideoFramePage *sub = page()->TS_main_photo_from_video;
        QCOMPARE(sub->ListBoxVideoRef->count(), 1);
        sub->ListBoxVideoRef->setCurrentRow(0);
        sub->ListBoxVideoRefClick();
        for (int i = 0; i < 5; ++i)
            sub->SB_TB_plus->click();
        QCOMPARE(sub->LabelFrameNo->text(), QStringLiteral("Кадр 6"));
        save_screen(QStringLiteral("62-video-frame"));
        QTest::mouseClick(sub->SB_copy_frame, Qt::LeftButton);
        save_screen(QStringLiteral("62-video-crop"));
        QVERIFY(page()->write_row_main_photo(false, false));
        QCOMPARE(QFileInfo(row_file_path(photo_list, row_main_photo(person_list, row))).suffix(), QStringLiteral("JPG"));
    }
};

QTEST_MAIN(TestMainPhotoPage)
#include "tst_mainphotopage.moc"
