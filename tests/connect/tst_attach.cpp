#include <QLabel>
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/attach/listdroptarget.h"
#include "connect/connectmodule.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "exifpictures.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/servicepages/addallform.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "services/ondemandforms.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "storage/archivepaths.h"
#include "storage/archiveopening.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "windowshots.h"
#include "windowstandins.h"

namespace {

using Editor = TFormADD_EImage;

// The main photos asked of videos, recorded instead of made.
class MainPhotoRecorder : public StandInWindows
{
public:
    struct Call
    {
        int list = 0;
        int row = 0;
        int frame = 0;
    };
    QList<Call> calls;
    int make_main_photo_from_video(int list, int row, int frame, const QString &) override
    {
        calls.append({list, row, frame});
        return 10;
    }
};

bool write_photo(const QString &path, const QString &shot_at = QString(), const QString &camera = QString())
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ExifFields fields;
    if (!shot_at.isEmpty())
        fields.append({QStringLiteral("Exif.Photo.DateTimeOriginal"), shot_at});
    if (!camera.isEmpty())
        fields.append({QStringLiteral("Exif.Image.Model"), camera});
    return write_jpeg_with_exif(path, picture, fields);
}

int row_of(const QString &path)
{
    int list = 0;
    int row = 0;
    return find_attached_file(path, -1, list, row, false) ? row : -1;
}

} // namespace

// Connecting files from the connection editor's main file list, in the program as build_program
// makes it, over a fixture Album: one file at once, the marked files through the batch connect
// dialog, the questions on the way and the rows they make.
class TestAttach : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;

    Editor *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    FileAttacher *attacher() const { return &editor()->attacher(); }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    QString camera() const { return album->album() + QStringLiteral("camera/"); }

    // The editor on the folder's files, on its connect tab, the named files marked.
    void open_on(const QString &folder, const QStringList &marked = {})
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        list()->unmark_all();
        for (const QString &name : marked)
            list()->add_mark(list()->find_path(folder + name, 0));
        attacher()->UpdateAttachButtons();
    }

    int entry_list(const QString &path) const
    {
        int entry_list = -1;
        int row = 0;
        QString entry_path;
        list()->entry_at(list()->find_path(path, 0), entry_list, row, entry_path);
        return entry_list;
    }

    TFormAddAll *batch_dialog() const
    {
        return qobject_cast<TFormAddAll *>(window_table[add_all_window_number].data());
    }

    // A folder of the Album whose one photo is connected already.
    QString connected_folder()
    {
        const QString folder = album->album() + QStringLiteral("done/");
        int row = 0;
        int list_number = 0;
        if (!write_photo(folder + QStringLiteral("old.jpg"))
            || attacher()->AttachSourceFile(folder + QStringLiteral("old.jpg"), QString(), row, list_number) != 1)
            return QString();
        return folder;
    }

private slots:
    void initTestCase()
    {
        program.start_on_root(mounts);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        editor()->state.options = ConnectionOptions();
        editor()->state.attach = AttachState();
        access_code_entered = 1;
        program->main->show();
    }

    void cleanup()
    {
        if (TFormAddAll *dialog = batch_dialog(); dialog && dialog->isVisible())
            dialog->close();
        program.close_editor();
        messages.reset();
        album.reset();
    }

    // One photo by its button: a row titled by its name, dated by its EXIF data, with its small
    // photo; the path keeps its case, the list shows the row and the index knows the file.
    void attachOnePhoto()
    {
        const QString path = camera() + QStringLiteral("Img_7.Jpg");
        QVERIFY(write_photo(path, QStringLiteral("2003:07:05 14:30:00")));
        QVERIFY(write_photo(camera() + QStringLiteral("other.jpg")));
        open_on(camera(), {QStringLiteral("Img_7.Jpg")});
        QVERIFY(control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()));
        QCOMPARE(control<QToolButton>("SB_ADD_FILE")->text(), QStringLiteral("Подключить фото"));
        save_shot(editor(), QStringLiteral("attach-one-before"));
        const int rows = row_count(photo_list);
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);

        QCOMPARE(row_count(photo_list), rows + 1);
        const int row = rows;
        const VIC2_ELEMENT &element = current_archive().lists[photo_list].rows[row];
        QCOMPARE(element.title, QStringLiteral("IMG_7"));
        QCOMPARE(date_numeric_text(element.first_date, 0), QStringLiteral("05.07.2003"));
        QVERIFY(row_file_path(photo_list, row).endsWith(QStringLiteral("camera/Img_7.Jpg")));
        QVERIFY(QFile::exists(row_small_photo_path(photo_list, row)));
        QCOMPARE(row_of(path), row);
        QCOMPARE(entry_list(path), photo_list);
        QVERIFY(messages->texts().isEmpty());
        save_shot(editor(), QStringLiteral("attach-one-after"));
    }

    // The buttons by the marks: one free file names its kind; several, or none, the whole set.
    void attachButtons_data()
    {
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QString>("one_file"); // the caption, or empty when the button is hidden
        QTest::addColumn<QString>("all_files");
        QTest::newRow("a photo") << QStringList{"a.jpg"} << "Подключить фото" << "Подключить все файлы";
        QTest::newRow("a video") << QStringList{"b.avi"} << "Подключить видео" << "Подключить все файлы";
        QTest::newRow("a sound") << QStringList{"c.mp3"} << "Подключить звукозапись" << "Подключить все файлы";
        QTest::newRow("another file") << QStringList{"d.pdf"} << "Подключить файл" << "Подключить все файлы";
        QTest::newRow("two files") << QStringList{"a.jpg", "c.mp3"} << "" << "Подключить все отмеченные";
        QTest::newRow("none") << QStringList{} << "" << "Подключить все файлы";
    }
    void attachButtons()
    {
        QFETCH(QStringList, marked);
        QFETCH(QString, one_file);
        QFETCH(QString, all_files);
        QVERIFY(write_photo(camera() + QStringLiteral("a.jpg")));
        for (const QString &name : {QStringLiteral("b.avi"), QStringLiteral("c.mp3"), QStringLiteral("d.pdf")})
            fixture::FixtureAlbum::make_file(camera() + name);
        open_on(camera(), marked);
        QCOMPARE(control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()), !one_file.isEmpty());
        if (!one_file.isEmpty())
            QCOMPARE(control<QToolButton>("SB_ADD_FILE")->text(), one_file);
        QVERIFY(control<QToolButton>("SB_ADD_ALL")->isVisibleTo(editor()));
        QCOMPARE(control<QToolButton>("SB_ADD_ALL")->text(), all_files);
        QCOMPARE(editor()->state.attach.unattached_marked_paths.size(), size_t(marked.size()));
    }

    // The buttons follow the list with no click: the list built anew for another folder, all
    // entries marked and unmarked from the list menu; the menu's attach items follow them.
    void attachButtonsFollowTheList()
    {
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})
            QVERIFY(write_photo(camera() + name));
        const QString done = connected_folder();
        QVERIFY(!done.isEmpty());
        open_on(done);
        QVERIFY(!control<QToolButton>("SB_ADD_ALL")->isVisibleTo(editor()));
        QVERIFY(!control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()));

        editor()->file_manager()->set_left_tree(camera());
        QCOMPARE(list()->count(), 2);
        QCOMPARE(control<QTabWidget>("PageControlTotalAdd")->currentWidget(), control("TabSheet2"));
        QVERIFY(control<QToolButton>("SB_ADD_ALL")->isVisibleTo(editor()));
        QCOMPARE(control<QToolButton>("SB_ADD_ALL")->text(), QStringLiteral("Подключить все файлы"));

        control<QAction>("N95_")->trigger(); // "Отметить все"
        QCOMPARE(control<QToolButton>("SB_ADD_ALL")->text(), QStringLiteral("Подключить все отмеченные"));
        QVERIFY(!control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()));
        QCOMPARE(editor()->state.attach.unattached_marked_paths.size(), size_t(2));
        editor()->connect_tab()->ShowConnectListMenu(false);
        QVERIFY(!control<QAction>("N81")->isEnabled());
        QVERIFY(control<QAction>("N82")->isEnabled());
        QVERIFY(control<QAction>("N83")->isEnabled());

        control<QAction>("N96_")->trigger(); // "Снять отметку"
        QCOMPARE(control<QToolButton>("SB_ADD_ALL")->text(), QStringLiteral("Подключить все файлы"));
        QVERIFY(editor()->state.attach.unattached_marked_paths.size() < 2);
        editor()->connect_tab()->ShowConnectListMenu(false);
        QVERIFY(!control<QAction>("N83")->isEnabled());
    }

    // One file by its button: once it is a row, the button for one file goes.
    void attachedFileLeavesTheButtons()
    {
        QVERIFY(write_photo(camera() + QStringLiteral("a.jpg")));
        QVERIFY(write_photo(camera() + QStringLiteral("b.jpg")));
        open_on(camera(), {QStringLiteral("a.jpg")});
        QVERIFY(control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()));
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
        QCOMPARE(entry_list(camera() + QStringLiteral("a.jpg")), photo_list);
        QVERIFY(!control<QToolButton>("SB_ADD_FILE")->isVisibleTo(editor()));
        QVERIFY(control<QToolButton>("SB_ADD_ALL")->isVisibleTo(editor())); // b.jpg is still free
    }

    // The comment memo shows the lines that became the row's comment: the EXIF information when
    // a choice asks for it, else nothing (whatever it showed before).
    void exifCommentThroughTheMemo_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("comment");
        QTest::newRow("none") << int(ExifComment::none) << QStringList{};
        QTest::newRow("camera") << int(ExifComment::without_them)
                                << QStringList{QStringLiteral("Модель камеры  Zorkiy 5")};
        QTest::newRow("date and camera")
            << int(ExifComment::with_date_and_time)
            << QStringList{QString(), QStringLiteral("Дата съемки  : * (2003:07:05 14:30:00)"), QString(),
                           QStringLiteral("Модель камеры  Zorkiy 5")};
    }
    void exifCommentThroughTheMemo()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, comment);
        const QString path = camera() + QStringLiteral("z.jpg");
        QVERIFY(write_photo(path, QStringLiteral("2003:07:05 14:30:00"), QStringLiteral("Zorkiy 5")));
        open_on(camera());
        editor()->state.options.exif_comment = ExifComment(choice);
        control<QPlainTextEdit>("MemoAddPhoto")
            ->setPlainText(QStringLiteral("lines of the entry shown before"));
        int row = 0;
        int list_number = 0;
        QCOMPARE(attacher()->AttachSourceFile(path, QString(), row, list_number), 1);
        const QStringList lines = current_archive().lists[photo_list].rows[row].comment.lines;
        QCOMPARE(lines.size(), comment.size());
        for (int i = 0; i < lines.size(); ++i) {
            // "*" stands for the day as the date texts write it.
            const QStringList parts = comment[i].split(QLatin1Char('*'));
            if (parts.size() == 1)
                QCOMPARE(lines[i], comment[i]);
            else
                QVERIFY2(lines[i].startsWith(parts.first()) && lines[i].endsWith(parts.last()), qPrintable(lines[i]));
        }
        QCOMPARE(control<QPlainTextEdit>("MemoAddPhoto")->toPlainText(), lines.join(QLatin1Char('\n')));
    }

    // After an attach the copy panel's list shows the row where it listed the free file.
    void copyPanelShowsTheNewRow()
    {
        const QString path = camera() + QStringLiteral("a.jpg");
        QVERIFY(write_photo(path));
        open_on(camera(), {QStringLiteral("a.jpg")});
        control<QAction>("N28")->trigger(); // the copy panel on the file's folder
        QTRY_VERIFY(!editor()->copy_panel()->copy_listing_running());
        const int index = control<LBIEMV>("K1")->find_path(path, 0);
        QVERIFY(index >= 0);
        int entry = -1;
        int row = -1;
        QString text;
        control<LBIEMV>("K1")->entry_at(index, entry, row, text);
        QCOMPARE(entry, 0);
        const int rows = row_count(photo_list);
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
        QCOMPARE(row_count(photo_list), rows + 1);
        control<LBIEMV>("K1")->entry_at(index, entry, row, text);
        QCOMPARE(entry, int(photo_list));
        QCOMPARE(row, rows);
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet3"));
    }

    // Lines dragged from the file lists onto the connect tab run the one file's button when it
    // shows, else the whole set's, else nothing. Only the editor's list boxes start such drags;
    // a drop that no list box started (another program's) changes nothing.
    void dropOnTheConnectTab_data()
    {
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<int>("rows_made");
        QTest::addColumn<int>("batch_files"); // handed to the batch connect dialog, -1 none
        QTest::newRow("one marked file") << QStringList{"a.jpg"} << 1 << -1;
        QTest::newRow("two marked files") << QStringList{"a.jpg", "b.jpg"} << 0 << 2;
        QTest::newRow("no free file") << QStringList{} << 0 << -1;
    }
    void dropOnTheConnectTab()
    {
        QFETCH(QStringList, marked);
        QFETCH(int, rows_made);
        QFETCH(int, batch_files);
        ListDropTarget *target = editor()->findChild<ListDropTarget *>();
        QVERIFY(target->takes(list()->list_box));
        QVERIFY(target->takes(control<LBIEMV>("K1")->list_box));
        QVERIFY(!target->takes(control("IEV_ADD")));
        QVERIFY(!target->takes(nullptr));
        QVERIFY(control("TS_name_ref")->acceptDrops());
        QVERIFY(control("PanelMainADD")->acceptDrops());

        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})
            QVERIFY(write_photo(camera() + name));
        if (marked.isEmpty())
            open_on(connected_folder());
        else
            open_on(camera(), marked);
        editor()->state.attach.ask_small_photos = false;
        const int rows = row_count(photo_list);

        // Dropped from no list box of the editor.
        QMimeData data;
        QDropEvent foreign(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control("IEV_ADD"), &foreign);
        QCoreApplication::sendEvent(control("PanelMainADD"), &foreign);
        QCOMPARE(row_count(photo_list), rows);
        QVERIFY(!batch_dialog() || !batch_dialog()->isVisible());

        // Dropped from the main file list.
        emit target->dropped();
        QCOMPARE(row_count(photo_list), rows + rows_made);
        if (batch_files < 0) {
            QVERIFY(!batch_dialog() || !batch_dialog()->isVisible());
        } else {
            QVERIFY(batch_dialog() && batch_dialog()->isVisible());
            QCOMPARE(batch_dialog()->files.size(), batch_files);
        }
        QVERIFY(messages->messages.isEmpty());
    }

    // A WMV plays with the standard program unasked; an AVI is asked about its player and its
    // main photo, made from frame 5; a cleared check box keeps the player answer for the next.
    void videos()
    {
        MainPhotoRecorder windows;
        const QString wmv = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("clip.WMV"));
        const QString avi = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("clip.avi"));
        const QString avi2 = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("clip2.AVI"));
        open_on(camera());
        int row = 0;
        int list = 0;
        QCOMPARE(attacher()->AttachSourceFile(wmv, QString(), row, list), 1);
        QCOMPARE(list, video_list);
        QCOMPARE(int(current_archive().lists[video_list].rows[row].external_player), 1);
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(windows.calls.isEmpty());

        messages->answer(true); // the standard program
        messages->check_answers = {0, 1}; // not asked again; the main photo question stays
        messages->answer(true); // make the main photo
        QCOMPARE(attacher()->AttachSourceFile(avi, QString(), row, list), 1);
        QCOMPARE(messages->messages.size(), 2);
        QCOMPARE(messages->messages[0].text,
                 QStringLiteral("Просмотр видео/прослушивание звукозаписей\nс помощью встроенного плэйера\n"
                                "или обычной программой?"));
        QVERIFY(messages->messages[1].text.startsWith(QStringLiteral("Создать \"Основное Фото\" для видеофайла?")));
        QCOMPARE(messages->messages[1].ok_text, QStringLiteral("Создать основное фото"));
        QCOMPARE(windows.calls.size(), 1);
        QCOMPARE(windows.calls[0].list, video_list);
        QCOMPARE(windows.calls[0].row, row);
        QCOMPARE(windows.calls[0].frame, 5);
        QCOMPARE(int(current_archive().lists[video_list].rows[row].external_player), 1);
        QVERIFY(!editor()->state.options.ask_player);

        messages->clear();
        messages->answer(false); // skip the main photo
        QCOMPARE(attacher()->AttachSourceFile(avi2, QString(), row, list), 1);
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].ok_text, QStringLiteral("Создать основное фото"));
        QCOMPARE(int(current_archive().lists[video_list].rows[row].external_player), 1);
        QCOMPARE(windows.calls.size(), 1);
    }

    // A phone's or a camcorder's video is connected to the video list as an AVI is: the button
    // names a video, the player is asked, and «Все видео» gets its row.
    void phoneVideos_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("phone mp4") << QStringLiteral("VID_20240512_101500.mp4");
        QTest::newRow("MP4") << QStringLiteral("CLIP0001.MP4");
        QTest::newRow("m4v") << QStringLiteral("clip.m4v");
        QTest::newRow("3gp") << QStringLiteral("clip.3gp");
        QTest::newRow("mkv") << QStringLiteral("clip.mkv");
        QTest::newRow("webm") << QStringLiteral("clip.webm");
        QTest::newRow("camcorder MTS") << QStringLiteral("00001.MTS");
    }
    void phoneVideos()
    {
        QFETCH(QString, name);
        const QString path = fixture::FixtureAlbum::make_file(camera() + name);
        open_on(camera(), {name});
        QCOMPARE(control<QToolButton>("SB_ADD_FILE")->text(), QStringLiteral("Подключить видео"));
        const int videos = row_count(video_list);
        const int others = row_count(other_file_list);
        messages->answer(false); // the built-in player
        messages->answer(false); // no main photo
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
        QCOMPARE(row_count(video_list), videos + 1);
        QCOMPARE(row_count(other_file_list), others);
        QCOMPARE(row_of(path), videos);
        QCOMPARE(entry_list(path), video_list);
        QCOMPARE(int(current_archive().lists[video_list].rows[videos].external_player), 0);
        QCOMPARE(messages->messages.size(), 2);
        QVERIFY(messages->messages[1].text.startsWith(QStringLiteral("Создать \"Основное Фото\" для видеофайла?")));
    }

    // An Album written before phones' videos were videos keeps their rows where they are: after
    // reading it the file is still connected as a plain file, and connecting it again finds that
    // row instead of making a second one.
    void olderRowsKeepTheirList()
    {
        const int row = album->add_file_row(other_file_list, QStringLiteral("VID_1"), QStringLiteral("camera/VID_1.mp4"));
        const QString path = camera() + QStringLiteral("VID_1.mp4");
        QVERIFY(QFile::exists(path));
        QCOMPARE(write_archive_file(current_archive(), album->info_file()), 1);
        QVERIFY(load_archive_keeping_folder(album->info_file()) != 0);
        const int videos = row_count(video_list);
        QCOMPARE(row_file_path(other_file_list, row), path);
        open_on(camera());
        QCOMPARE(row_of(path), row);
        QCOMPARE(entry_list(path), other_file_list);
        int list_number = 0;
        int found = -1;
        QVERIFY(attacher()->attach_source_file_for(path, QString(), list_number, found));
        QCOMPARE(list_number, int(other_file_list));
        QCOMPARE(found, row);
        QCOMPARE(row_count(video_list), videos);
        QCOMPARE(row_count(other_file_list), row + 1);
        QCOMPARE(entry_list(path), other_file_list);
    }

    // A coded photo needs the secret photos unlocked; then it is coded and secret.
    void codedPhoto()
    {
        const QString path = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("hidden.eim"));
        open_on(camera());
        const int rows = row_count(photo_list);
        int row = 0;
        int list = 0;
        access_code_entered = 0;
        QCOMPARE(attacher()->AttachSourceFile(path, QString(), row, list), 0);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Подключение к Альбому секретных фото не доступно")});
        QCOMPARE(row_count(photo_list), rows);
        access_code_entered = 1;
        editor()->state.options.attach_small_photos = false;
        QCOMPARE(attacher()->AttachSourceFile(path, QString(), row, list), 1);
        QCOMPARE(row_count(photo_list), rows + 1);
        QCOMPARE(int(current_archive().lists[photo_list].rows[row].coded), 1);
        QCOMPARE(int(current_archive().lists[photo_list].rows[row].secret), 1);
    }

    // What the commands say when there is nothing to connect.
    void nothingToAttach()
    {
        QVERIFY(write_photo(camera() + QStringLiteral("a.jpg")));
        open_on(camera());
        list()->select_none();
        attacher()->AttachFiles(0);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Непонятно, какой файл подключать")});
        messages->clear();
        int row = 0;
        int list_number = 0;
        QCOMPARE(attacher()->AttachSourceFile(camera() + QStringLiteral("a.jpg"), QString(), row, list_number), 1);
        editor()->state.attach.ask_small_photos = false;
        open_on(camera(), {QStringLiteral("a.jpg")});
        attacher()->AttachFiles(1);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствуют файлы для подключения")});
    }

    // A file outside the Album is asked about; clearing the check box silences it for the run.
    void outsideTheAlbum()
    {
        const QString folder = album->outside(QStringLiteral("card/"));
        QVERIFY(write_photo(folder + QStringLiteral("x.jpg")));
        QVERIFY(write_photo(folder + QStringLiteral("y.jpg")));
        open_on(folder, {QStringLiteral("x.jpg")});
        messages->answer(true);
        messages->check_answers = {0};
        attacher()->AttachFiles(0);
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].text, QStringLiteral("Файл\n\n") + folder + QStringLiteral("x.jpg")
                                                 + QStringLiteral("\nнаходится за пределами папки Альбома"));
        QCOMPARE(messages->messages[0].ok_text, QStringLiteral("Подключить файл"));
        QVERIFY(row_of(folder + QStringLiteral("x.jpg")) >= 0);
        QVERIFY(!editor()->state.options.warn_outside_album);
        messages->clear();
        open_on(folder, {QStringLiteral("y.jpg")});
        attacher()->AttachFiles(0);
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(row_of(folder + QStringLiteral("y.jpg")) >= 0);
    }

    // "Нет" after a small photo that could not be made keeps the row, which enters the index and
    // shows as connected: the file cannot be connected a second time.
    void failedSmallPhotoKeepsAnIndexedRow()
    {
        const QString path = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("broken.jpg"));
        open_on(camera(), {QStringLiteral("broken.jpg")});
        const int rows = row_count(photo_list);
        messages->answer(false);
        attacher()->AttachFiles(0);
        QVERIFY(messages->texts().contains(QStringLiteral("Проблемы подключения файла\n\n") + path
                                           + QStringLiteral("\n\nПродолжить подключение?")));
        QCOMPARE(row_count(photo_list), rows + 1);
        QCOMPARE(row_title(photo_list, rows), QStringLiteral(" "));
        QCOMPARE(row_of(path), rows);
        QCOMPARE(entry_list(path), photo_list);
        int list_number = 0;
        int row = 0;
        QVERIFY(attacher()->attach_source_file_for(path, QString(), list_number, row));
        QCOMPARE(row_count(photo_list), rows + 1);
    }

    // A batch gives each file one row: a file twice in the set, or a sound that a photo before it
    // named in its EXIF data and connected with it.
    void batchNeverAttachesTwice()
    {
        const QString photo = camera() + QStringLiteral("p.jpg");
        QVERIFY(write_photo(photo));
        QVERIFY(add_exif_fields(photo, {{QStringLiteral("Exif.Photo.RelatedSoundFile"), QStringLiteral("SND.WAV")}}));
        const QString sound = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("SND.WAV"));
        open_on(camera());
        editor()->state.options.ask_sound_companion = false;
        editor()->state.options.ask_player = false;
        const int photos = row_count(photo_list);
        const int sounds = row_count(sound_list);
        for (const QString &path : {photo, photo, sound}) {
            int list_number = 0;
            int row = 0;
            QVERIFY(attacher()->attach_source_file_for(path, QString(), list_number, row));
        }
        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(row_count(sound_list), sounds + 1);
    }

    // A link to a photo is the photo: «Подключить все файлы» gives the photo and a link to it one
    // row, whichever of them the list shows first, and none to a link to a photo connected before;
    // nor does «Подключить фото» on such a link.
    void aLinkToAPhotoGetsNoSecondRow_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("connected_before");
        QTest::addColumn<bool>("all"); // «Подключить все файлы», else the marked link alone
        QTest::newRow("the link after the photo, both free") << QStringLiteral("z.jpg") << false << true;
        QTest::newRow("the link before the photo, both free") << QStringLiteral("0.jpg") << false << true;
        QTest::newRow("the photo connected before") << QStringLiteral("z.jpg") << true << true;
        QTest::newRow("the photo connected before, the link alone")
            << QStringLiteral("z.jpg") << true << false;
    }
    void aLinkToAPhotoGetsNoSecondRow()
    {
        QFETCH(QString, link);
        QFETCH(bool, connected_before);
        QFETCH(bool, all);
        const QString photo = camera() + QStringLiteral("a.jpg");
        QVERIFY(write_photo(photo));
        QVERIFY(write_photo(camera() + QStringLiteral("b.jpg")));
        QVERIFY(QFile::link(photo, camera() + link));
        if (connected_before) {
            int row = 0;
            int list_number = 0;
            QCOMPARE(attacher()->AttachSourceFile(photo, QString(), row, list_number), 1);
        }
        open_on(camera(), all ? QStringList{} : QStringList{link});
        const int rows = row_count(photo_list);
        messages->clear();
        if (all) {
            messages->answer(true); // small photos
            QTest::mouseClick(control<QToolButton>("SB_ADD_ALL"), Qt::LeftButton);
            TFormAddAll *dialog = batch_dialog();
            QVERIFY(dialog && dialog->isVisible());
            dialog->RadioButton3->click();
            messages->answer(true); // connect without references
            QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        } else {
            QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
            QVERIFY2(messages->texts().size() == 1
                         && messages->texts().first().startsWith(QStringLiteral("Файл уже подключен")),
                     qPrintable(messages->texts().join(QLatin1Char('|'))));
        }
        QCOMPARE(row_count(photo_list), rows + (all ? (connected_before ? 1 : 2) : 0));
        const QString real = QFileInfo(photo).canonicalFilePath();
        int rows_of_photo = 0;
        for (int row = 0; row < row_count(photo_list); ++row)
            rows_of_photo += QFileInfo(row_file_path(photo_list, row)).canonicalFilePath() == real ? 1 : 0;
        QCOMPARE(rows_of_photo, 1);
    }

    // The small-photo question comes before the first batch of a run only, with the estimate;
    // the marked files go to the batch connect dialog, which connects them and tells the editor.
    void markedBatch()
    {
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")})
            QVERIFY(write_photo(camera() + name, QStringLiteral("2010:01:02 03:04:05")));
        open_on(camera(), {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        QCOMPARE(control<QToolButton>("SB_ADD_ALL")->text(), QStringLiteral("Подключить все отмеченные"));
        messages->answer(true);
        QTest::mouseClick(control<QToolButton>("SB_ADD_ALL"), Qt::LeftButton);
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].ok_text, QStringLiteral("Создавать \"малые фото\""));
        QCOMPARE(messages->messages[0].cancel_text, QStringLiteral("Не создавать"));
        QVERIFY(messages->messages[0].text.startsWith(QStringLiteral("При подключении изображений")));
        QVERIFY(!editor()->state.attach.ask_small_photos);
        TFormAddAll *dialog = batch_dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->files.size(), 2);
        QVERIFY(dialog->LabelTitle->text().contains(QStringLiteral("2")));
        save_shot(dialog, QStringLiteral("attach-batch-dialog"));

        const int rows = row_count(photo_list);
        dialog->RadioButton3->click();
        messages->clear();
        messages->answer(true); // connect without references
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), rows + 2);
        QCOMPARE(row_title(photo_list, rows), QStringLiteral("A"));
        QCOMPARE(row_title(photo_list, rows + 1), QStringLiteral("B"));
        QCOMPARE(entry_list(camera() + QStringLiteral("a.jpg")), photo_list);
        QCOMPARE(entry_list(camera() + QStringLiteral("b.jpg")), photo_list);
        QCOMPARE(list()->marked_count(), 0);
        QVERIFY(!dialog->isVisible());
        save_shot(editor(), QStringLiteral("attach-batch-after"));

        // The next batch is not asked about small photos.
        messages->clear();
        open_on(camera(), {QStringLiteral("c.jpg")});
        attacher()->AttachFiles(1);
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(batch_dialog()->isVisible());
    }

    // The file service's batch connect dialog attaches through the editor too, and its estimate
    // ends the editor's small-photo question.
    void batchFromTheFileService()
    {
        const QString path = camera() + QStringLiteral("s.jpg");
        QVERIFY(write_photo(path));
        editor()->state.options.title_with_number = true;
        file_service_windows().open_add_all({path}, QString(), nullptr, QString());
        TFormAddAll *dialog = batch_dialog();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(!editor()->state.attach.ask_small_photos);
        const int rows = row_count(photo_list);
        dialog->RadioButton3->click();
        messages->answer(true);
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QCOMPARE(row_title(photo_list, rows), QStringLiteral("[ %1 ]S").arg(rows));
        QVERIFY(QFile::exists(row_small_photo_path(photo_list, rows)));
    }

    // A coded photo refused in a batch is told once, by its own message; the batch goes on.
    void refusedFileToldOnce()
    {
        const QString coded = fixture::FixtureAlbum::make_file(camera() + QStringLiteral("hidden.EIM"));
        const QString photo = camera() + QStringLiteral("s.jpg");
        QVERIFY(write_photo(photo));
        access_code_entered = 0;
        file_service_windows().open_add_all({coded, photo}, QString(), nullptr, QString());
        TFormAddAll *dialog = batch_dialog();
        QVERIFY(dialog && dialog->isVisible());
        const int rows = row_count(photo_list);
        dialog->RadioButton3->click();
        messages->answer(true); // connect without references
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QCOMPARE(messages->texts().count(QStringLiteral("Подключение к Альбому секретных фото не доступно")), 1);
        for (const QString &text : messages->texts())
            QVERIFY2(!text.startsWith(QStringLiteral("Проблемы подключения файла")), qPrintable(text));
        QCOMPARE(row_count(photo_list), rows + 1);
        QVERIFY(row_of(photo) >= 0);
        QCOMPARE(row_of(coded), -1);
    }

    // The file service's search for missing small photos shows the estimate through the editor's
    // connector, so the editor's next batch does not ask about small photos.
    void missingSmallPhotosEstimateEndsTheQuestion()
    {
        album->add_photos(fixture::Photo::without_small_photo, 51);
        QVERIFY(editor()->state.attach.ask_small_photos);
        AlbumSettingsPage *settings = program->file_service->window->settings_page;
        settings->update_statistics(nullptr); // as the page shows
        QVERIFY(settings->SB_sph->isEnabled());
        messages->answer(false); // no small photos written now
        settings->SB_sph->click();
        QCOMPARE(messages->messages.size(), 1);
        QVERIFY(messages->messages[0].text.contains(QStringLiteral("Для 51 фото")));
        QVERIFY(!editor()->state.attach.ask_small_photos);

        messages->clear();
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})
            QVERIFY(write_photo(camera() + name));
        open_on(camera(), {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        QTest::mouseClick(control<QToolButton>("SB_ADD_ALL"), Qt::LeftButton);
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(batch_dialog() && batch_dialog()->isVisible());
    }

    // Under Xvfb, the sample Album with a folder of new photos: one attached by its button, then
    // two marked ones handed to the batch connect dialog with its estimate.
    void sampleAlbumShots()
    {
        album.reset();
        album = load_sample_album();
        QVERIFY(album);
        const QString folder = album->album() + QStringLiteral("Новые/");
        for (const QString &name : {QStringLiteral("IMG_0101.JPG"), QStringLiteral("IMG_0102.JPG"),
                                    QStringLiteral("IMG_0103.JPG")})
            QVERIFY(write_photo(folder + name, QStringLiteral("2024:09:01 08:30:00")));
        editor()->state.options.title_with_exif_date = true;
        open_on(folder, {QStringLiteral("IMG_0101.JPG")});
        const int rows = row_count(photo_list);
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
        QCOMPARE(row_title(photo_list, rows), QStringLiteral("01.09.2024IMG_0101"));
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("attach-sample-one"));

        open_on(folder, {QStringLiteral("IMG_0102.JPG"), QStringLiteral("IMG_0103.JPG")});
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("attach-sample-marked"));
        messages->answer(true);
        QTest::mouseClick(control<QToolButton>("SB_ADD_ALL"), Qt::LeftButton);
        QCOMPARE(messages->messages.first().ok_text, QStringLiteral("Создавать \"малые фото\""));
        TFormAddAll *dialog = batch_dialog();
        QVERIFY(dialog && dialog->isVisible());
        QTest::qWait(50);
        save_shot(dialog, QStringLiteral("attach-sample-batch-dialog"));
        dialog->RadioButton3->click();
        messages->answer(true);
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), rows + 3);
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("attach-sample-after-batch"));
        current_archive().clear(0);
    }
};

QTEST_MAIN(TestAttach)
#include "tst_attach.moc"
