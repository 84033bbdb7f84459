#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <QVector>

#include "albumlinkways.h"
#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/startuppicturefile.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "grapheditor/rotate/rotateform.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "exifpictures.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/dateeditor/setdateform.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/startupphoto.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;

// A photo with the camera's EXIF block, or (no camera) a plain JPEG without any.
bool write_camera_photo(const QString &path, const QString &camera, const QColor &colour = Qt::darkCyan)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    if (camera.isEmpty())
        return picture.save(path, "JPG");
    return write_jpeg_with_exif(path, picture,
                                {{QStringLiteral("Exif.Photo.DateTimeOriginal"), QStringLiteral("2004:05:06 07:08:09")},
                                 {QStringLiteral("Exif.Image.Model"), camera}});
}

VIC2_ELEMENT &row_of(int list, int row)
{
    return current_archive().lists[list].rows[row];
}

} // namespace

// The connect page of the connection editor, in the program as build_program makes it, over a
// fixture Album with photos with and without EXIF data, a secret photo, a video, a sound and
// persons: the current file (its title, date, comment, EXIF, replacement, main photo, steps),
// the file properties of the marked rows, the group operations and the Album's start-up
// picture, answering the questions on the way.
class TestConnectFiles : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;
    int exif_row = -1; // a.jpg, with EXIF, titled "Выпуск"
    int plain_row = -1; // b.jpg, without EXIF, titled ""
    int secret_row = -1; // c.jpg, secret
    int video_row = -1; // v.avi
    int sound_row = -1; // s.mp3

    Editor *editor() const { return program.editor(); }
    ConnectTab *page() const { return editor()->connect_tab(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    QString camera() const { return album->album() + QStringLiteral("camera/"); }
    int index_of(const QString &name) const { return list()->find_path(camera() + name, 0); }

    int attach(const QString &name)
    {
        int row = -1;
        int list_number = 0;
        return editor()->attacher().AttachSourceFile(camera() + name, QString(), row, list_number) == 1 ? row : -1;
    }

    // The editor on the camera folder's files, on its connect tab, the named files marked.
    void open_on(const QStringList &marked = {})
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(camera());
        editor()->file_list_tab()->BuildFileList();
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        list()->unmark_all();
        for (const QString &name : marked)
            list()->add_mark(index_of(name));
        editor()->PanelMainList_1Click();
    }

    // The property page of "Дополнительно" shown, its groups filled from the marks.
    void show_property_page()
    {
        control<QTabWidget>("PageControl3")->setCurrentWidget(control("TS_dop"));
        control<QTabWidget>("PageControl1")->setCurrentWidget(control("TS_status"));
        page()->ShowProperties(false);
    }

    QRadioButton *radio(const char *name) const { return control<QRadioButton>(name); }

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
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        editor()->state.options = ConnectionOptions();
        editor()->state.options.ask_player = false;
        editor()->state.options.ask_video_main_photo = false;
        editor()->state.attach = AttachState();
        editor()->state.attach.ask_small_photos = false;
        access_code_entered = 1;
        program->main->show();

        QVERIFY(write_camera_photo(camera() + QStringLiteral("a.jpg"), QStringLiteral("Zorkiy 5")));
        QVERIFY(write_camera_photo(camera() + QStringLiteral("b.jpg"), QString(), Qt::darkRed));
        QVERIFY(write_camera_photo(camera() + QStringLiteral("c.jpg"), QString(), Qt::darkGreen));
        QVERIFY(write_camera_photo(camera() + QStringLiteral("new.jpg"), QString(), Qt::yellow));
        fixture::FixtureAlbum::make_file(camera() + QStringLiteral("v.avi"));
        fixture::FixtureAlbum::make_file(camera() + QStringLiteral("s.mp3"));
        open_on();
        exif_row = attach(QStringLiteral("a.jpg"));
        plain_row = attach(QStringLiteral("b.jpg"));
        secret_row = attach(QStringLiteral("c.jpg"));
        video_row = attach(QStringLiteral("v.avi"));
        sound_row = attach(QStringLiteral("s.mp3"));
        QVERIFY(exif_row >= 0 && plain_row >= 0 && secret_row >= 0 && video_row >= 0 && sound_row >= 0);
        row_of(photo_list, exif_row).title = QStringLiteral("Выпуск");
        row_of(photo_list, plain_row).title.clear();
        row_of(photo_list, secret_row).secret = 1;
        messages->clear();
        open_on();
    }

    void cleanup()
    {
        program.close_editor();
        messages.reset();
        album.reset();
    }

    // ---- The current file

    // Every keystroke in the title field is the row's title at once, and the list's line
    // follows it.
    void titleAsTyped()
    {
        open_on({QStringLiteral("a.jpg")});
        auto *name = control<QLineEdit>("EditName");
        QVERIFY(name->isVisibleTo(editor()));
        QCOMPARE(name->text(), QStringLiteral("Выпуск"));
        const int index = index_of(QStringLiteral("a.jpg"));
        name->setFocus();
        name->selectAll();
        QString typed;
        for (const QChar letter : QStringLiteral("Лес")) {
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            typed += letter;
            QCOMPARE(name->text(), typed);
            QCOMPARE(row_title(photo_list, exif_row), typed);
            QVERIFY2(list()->line_text(index).contains(typed), qPrintable(list()->line_text(index)));
        }
        QVERIFY(current_archive().change_count > 0);
    }

    // The date button opens the program's date editor on the row's first date; confirmed, the
    // row has the date and the button shows it.
    void firstDateInTheDateEditor()
    {
        open_on({QStringLiteral("b.jpg")});
        ModalDriver<TFormSetDate_3> date_editor;
        date_editor.when_shown([](TFormSetDate_3 *w) {
            w->SBn_Year->click();
            w->EditYear->setText(QStringLiteral("1999"));
            w->EditYearChange();
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(control<QToolButton>("SB_DATE"), Qt::LeftButton);
        QVERIFY(date_editor.did_run());
        QCOMPARE(row_of(photo_list, plain_row).first_date.from.year, 1999);
        QVERIFY2(control<QToolButton>("SB_DATE")->text().contains(QStringLiteral("1999")),
                 qPrintable(control<QToolButton>("SB_DATE")->text()));
    }

    // The photo's EXIF information goes after the old lines of its comment; a photo without EXIF
    // data is told so and keeps its comment.
    void exifToComment_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("has_exif");
        QTest::newRow("with EXIF") << "a.jpg" << true;
        QTest::newRow("without EXIF") << "b.jpg" << false;
    }
    void exifToComment()
    {
        QFETCH(QString, file);
        QFETCH(bool, has_exif);
        const int row = file == QLatin1String("a.jpg") ? exif_row : plain_row;
        row_of(photo_list, row).comment.lines = {QStringLiteral("старая строка")};
        open_on({file});
        show_property_page();
        page()->RefreshCurrentEntry();
        QCOMPARE(control<QToolButton>("SB_ADD_FROM_EXIF")->isEnabled(), has_exif);
        messages->clear();
        QCOMPARE(page()->AddExifToComment(), has_exif);
        const QStringList lines = row_of(photo_list, row).comment.lines;
        QCOMPARE(lines.first(), QStringLiteral("старая строка"));
        if (has_exif) {
            QVERIFY(lines.size() > 1);
            QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Zorkiy 5")));
            QVERIFY(messages->texts().isEmpty());
            QCOMPARE(control<QPlainTextEdit>("MemoAddPhoto")->toPlainText(), lines.join(QLatin1Char('\n')));
        } else {
            QCOMPARE(lines.size(), 1);
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("EXIF - информация отсутствует")});
        }
    }

    // "Перейти к файлу \"Основного Фото\"": a row without a main photo stays where it is; with
    // one, the file manager shows the photo's file.
    void mainPhotoFile_data()
    {
        QTest::addColumn<bool>("with_main_photo");
        QTest::newRow("without a main photo") << false;
        QTest::newRow("with a main photo") << true;
    }
    void mainPhotoFile()
    {
        QFETCH(bool, with_main_photo);
        if (with_main_photo)
            set_row_main_photo(video_list, video_row, exif_row);
        else
            row_of(video_list, video_row).main_photo = -video_list;
        open_on({QStringLiteral("v.avi")});
        page()->ShowConnectListMenu(false);
        QCOMPARE(control<QAction>("N18")->text(), QStringLiteral("Перейти к файлу \"Основного Фото\""));
        QCOMPARE(control<QAction>("N18")->isEnabled(), with_main_photo);
        page()->N18Click();
        QVERIFY(messages->texts().isEmpty());
        QCOMPARE(editor()->state.editor_page, with_main_photo ? 0 : 1);
        if (with_main_photo) {
            int entry_list = 0;
            int entry_row = 0;
            QString text;
            QCOMPARE(list()->current_entry(entry_list, entry_row, text), 1);
            QCOMPARE(entry_list, photo_list);
            QCOMPARE(entry_row, exif_row);
        }
    }

    // The step buttons go through the list; the property page follows the current entry.
    void stepButtons()
    {
        open_on({QStringLiteral("a.jpg")});
        const int first = list()->current;
        page()->NavigateList(2);
        QCOMPARE(list()->current, first + 1);
        QCOMPARE(list()->marked_count(), 1);
        page()->NavigateList(3);
        QCOMPARE(list()->current, list()->count() - 1);
        QVERIFY(!control<QToolButton>("SpeedButton60")->isEnabled());
        page()->NavigateList(0);
        QCOMPARE(list()->current, 0);
        QVERIFY(!control<QToolButton>("SpeedButton49")->isEnabled());
        QVERIFY(control<QToolButton>("SpeedButton59")->isEnabled());
    }

    // The rotate button opens the rotate window on the current file, a photo row's or a free
    // one; a quarter turn written there turns the file and the row keeps it.
    void rotateCurrentFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("row");
        QTest::newRow("a photo row") << "a.jpg" << true;
        QTest::newRow("a free file") << "new.jpg" << false;
    }
    void rotateCurrentFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, row);
        open_on({file});
        const QString path = editor()->state.current_entry.path;
        QCOMPARE(editor()->state.current_entry.list > 0, row);
        const QSize before = QImageReader(path).size();
        QVERIFY(before.width() != before.height());
        ModalDriver<TFormRotatePic> rotate;
        rotate.when_shown([](TFormRotatePic *w) {
            w->SB_7->click();
            w->SB_1->click();
        });
        messages->clear();
        control<QToolButton>("SB1_rotate_ADD")->click();
        QVERIFY(rotate.did_run());
        QVERIFY2(messages->texts().isEmpty(), qPrintable(messages->texts().join(QLatin1Char('|'))));
        QCOMPARE(QImageReader(path).size(), before.transposed());
        QCOMPARE(editor()->state.current_entry.path, path);
    }

    // Replacing a row's file: the row keeps its title, dates, references and comment; the old
    // file stays in the list as a free file at the same place. A file another row has is
    // replaced only after the question. The small photo is written from the new file every
    // time, also when another row had the file, and the coded mark follows the new file while
    // every other mark stays.
    void replaceFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("answer"); // to the question, when it comes
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        // The other row stores its path through a link inside the Album to the camera folder,
        // as an earlier build stored rows: it has the file all the same.
        QTest::addColumn<bool>("linked");
        QTest::newRow("a free file") << "new.jpg" << true << false << true << false;
        QTest::newRow("another row's file, refused") << "b.jpg" << false << true << false << false;
        QTest::newRow("another row's file, accepted") << "b.jpg" << true << true << true << false;
        QTest::newRow("the dialog cancelled") << "" << true << false << false << false;
        QTest::newRow("another row's file by a link, refused") << "b.jpg" << false << true << false << true;
        QTest::newRow("another row's file by a link, accepted") << "b.jpg" << true << true << true << true;
    }
    void replaceFile()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        QFETCH(bool, linked);
        if (linked) {
            QVERIFY(fixture::make_link(camera().chopped(1), album->album() + QStringLiteral("links/cam")));
            VIC2_ELEMENT &other = row_of(photo_list, plain_row);
            other.file_path = QStringLiteral("links/cam/b.jpg");
            other.path_kind = path_kind_in_album;
            drop_attached_file_index();
        }
        VIC2_ELEMENT &row = row_of(photo_list, exif_row);
        row.comment.lines = {QStringLiteral("комментарий")};
        row.first_date.from.year = 1987;
        row.status = row_status_special;
        row.secret = 1;
        row.coded = 1; // marked coded although its file is plain: the new file decides
        current_archive().set_mutual_reference(photo_list, exif_row, person_list, 1, true);
        const QString old_path = row_file_path(photo_list, exif_row);
        const QString small_photo = row_small_photo_path(photo_list, exif_row);
        QVERIFY(QFile::remove(small_photo));
        open_on({QStringLiteral("a.jpg")});
        const int index = index_of(QStringLiteral("a.jpg"));

        FakeUserInterface screen;
        screen.open_answers = {chosen.isEmpty() ? QString() : camera() + chosen};
        screen.message_answers = {answer};
        show_property_page();
        QVERIFY(control<QToolButton>("SB_change_file")->isVisibleTo(editor()));
        QTest::mouseClick(control<QToolButton>("SB_change_file"), Qt::LeftButton);

        QCOMPARE(screen.open_dialogs.size(), 1);
        QVERIFY2(screen.open_dialogs[0].folder.startsWith(camera().chopped(1)), qPrintable(screen.open_dialogs[0].folder));
        QCOMPARE(screen.messages.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(screen.messages[0].text,
                     QStringLiteral("Файл уже подключен к базе\nВсе равно заменять?\n") + list_name(photo_list)
                         + QStringLiteral("\n"));
        const VIC2_ELEMENT &after = row_of(photo_list, exif_row);
        QCOMPARE(row_file_path(photo_list, exif_row), replaced ? camera() + chosen : old_path);
        QCOMPARE(after.title, QStringLiteral("Выпуск"));
        QCOMPARE(after.comment.lines, QStringList{QStringLiteral("комментарий")});
        QCOMPARE(after.first_date.from.year, 1987);
        QVERIFY(current_archive().find_reference(person_list, 1, photo_list, exif_row) >= 0);
        QCOMPARE(after.status, row_status_special);
        QCOMPARE(after.secret, 1);
        QCOMPARE(after.coded, replaced ? 0 : 1);
        QCOMPARE(QFile::exists(small_photo), replaced);
        int entry_list = -1;
        int entry_row = 0;
        QString entry_path;
        list()->entry_at(index, entry_list, entry_row, entry_path);
        QCOMPARE(entry_list, replaced ? 0 : photo_list);
        if (replaced)
            QCOMPARE(entry_path, old_path);
    }

    // "Заменить файл" on a video row offers the picture dialog, which lists AVI videos.
    void videoReplacementOffersAvi()
    {
        open_on({QStringLiteral("v.avi")});
        FakeUserInterface screen;
        screen.open_answers = {QString()};
        QVERIFY(!editor()->file_list_tab()->replace_row_file(video_list, video_row, false));
        QCOMPARE(screen.open_dialogs.size(), 1);
        QVERIFY2(screen.open_dialogs[0].filter.contains(QStringLiteral("*.avi")), qPrintable(screen.open_dialogs[0].filter));
        // A sound row gets the editor's open dialog with the sound filter.
        screen.open_answers = {QString()};
        QVERIFY(!editor()->file_list_tab()->replace_row_file(sound_list, sound_row, false));
        QCOMPARE(screen.open_dialogs.size(), 2);
        QCOMPARE(screen.open_dialogs[1].filter, QStringLiteral("Файлы MP3, MID, WAV|*.mp3;*.mid;*.wav;"));
    }

    // ---- File properties

    // Two photos, one secret: neither secrecy choice is checked. A choice after the question
    // sets both; "Отмена" changes neither, and the groups show the rows' values again.
    void secrecyOfTwoPhotos_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void secrecyOfTwoPhotos()
    {
        QFETCH(bool, confirmed);
        open_on({QStringLiteral("a.jpg"), QStringLiteral("c.jpg")});
        show_property_page();
        QVERIFY(radio("RB_32_not_secret")->isVisibleTo(editor()));
        QVERIFY(!radio("RB_32_not_secret")->isChecked());
        QVERIFY(!radio("RB_32_is_secret")->isChecked());
        QVERIFY(radio("RB_BUF3")->isChecked());
        QVERIFY(radio("RB_32_status_STD")->isChecked()); // both ordinary
        messages->clear();
        messages->answer(confirmed);
        radio("RB_32_not_secret")->click();
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Установить для всех отмеченных\n[  2  ] источников\nновые свойства файла ?")});
        QCOMPARE(row_of(photo_list, exif_row).secret, 0);
        QCOMPARE(row_of(photo_list, secret_row).secret, confirmed ? 0 : 1);
        QCOMPARE(radio("RB_32_not_secret")->isChecked(), confirmed);
        QCOMPARE(radio("RB_BUF3")->isChecked(), !confirmed);
        QVERIFY(radio("RB_32_status_STD")->isChecked());
    }

    // The groups a mix of kinds allows: the document mark only for photos, the illustration role
    // not for videos and texts; the player for videos.
    void groupsByKinds_data()
    {
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("illustration");
        QTest::addColumn<bool>("player");
        QTest::newRow("two photos") << QStringList{"a.jpg", "b.jpg"} << true << true << false;
        QTest::newRow("a photo and a video") << QStringList{"a.jpg", "v.avi"} << false << false << true;
        QTest::newRow("a photo and a sound") << QStringList{"a.jpg", "s.mp3"} << false << true << false;
    }
    void groupsByKinds()
    {
        QFETCH(QStringList, marked);
        QFETCH(bool, document);
        QFETCH(bool, illustration);
        QFETCH(bool, player);
        open_on(marked);
        show_property_page();
        QCOMPARE(control<QGroupBox>("GB_doc")->isVisibleTo(editor()), document);
        QCOMPARE(control<QGroupBox>("GB_illustration")->isVisibleTo(editor()), illustration);
        QCOMPARE(control("PanelViewVideoRegime")->isVisibleTo(editor()), player);
        QVERIFY(control<QGroupBox>("GB_status")->isVisibleTo(editor()));
        QVERIFY(control<QGroupBox>("GB_secret")->isVisibleTo(editor()));
    }

    // The player of the marked videos: one choice when they agree; a VOB, MOV or WMV among them
    // disables both choices, neither checked.
    void playerOfVideos_data()
    {
        QTest::addColumn<QString>("second"); // a second video, or none
        QTest::addColumn<int>("external"); // the first video's player
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("checked"); // the radio checked
        QTest::newRow("built-in player") << "" << 0 << true << "RB_internal_player";
        QTest::newRow("its program") << "" << 1 << true << "RB_use_external";
        QTest::newRow("with a MOV") << "w.mov" << 0 << false << "RB_BUF5";
        QTest::newRow("with a VOB") << "w.vob" << 0 << false << "RB_BUF5";
        QTest::newRow("with a WMV") << "w.wmv" << 1 << false << "RB_BUF5";
    }
    void playerOfVideos()
    {
        QFETCH(QString, second);
        QFETCH(int, external);
        QFETCH(bool, enabled);
        QFETCH(QString, checked);
        QStringList marked{QStringLiteral("v.avi")};
        if (!second.isEmpty()) {
            fixture::FixtureAlbum::make_file(camera() + second);
            QVERIFY(attach(second) >= 0);
            marked << second;
        }
        row_of(video_list, video_row).external_player = external;
        open_on(marked);
        show_property_page();
        QVERIFY(control("PanelViewVideoRegime")->isVisibleTo(editor()));
        QCOMPARE(radio("RB_use_external")->isEnabled(), enabled);
        QCOMPARE(radio("RB_internal_player")->isEnabled(), enabled);
        QVERIFY(radio(qPrintable(checked))->isChecked());
    }

    // ---- Group operations

    // A text added to the titles of the marked rows, or cut out of them (its first occurrence,
    // in any letter case, the blanks around it kept), after the question that counts the rows
    // among the marked entries; the list's lines follow.
    void titleTexts_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first_title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("first_after");
        QTest::addColumn<QString>("second_after"); // of the row titled ""
        QTest::newRow("add")
            << 5 << "2005" << "Выпуск"
            << "Для всех подключенных к Альбому\nфайлов [2 (из 3 отмеченных)]\nдобавить текст в названии\n\n2005"
            << "2005 Выпуск" << "2005 ";
        QTest::newRow("cut, capitals first")
            << 6 << "лес" << "Зимний ЛЕС и лес"
            << "Для всех подключенных к Альбому\nфайлов [2 (из 3 отмеченных)]\nудалить текст из названия\n\nлес"
            << "Зимний  и лес" << "";
        QTest::newRow("cut, absent") << 6 << "море" << "Выпуск"
                                     << "Для всех подключенных к Альбому\nфайлов [2 (из 3 отмеченных)]\nудалить "
                                        "текст из названия\n\nморе"
                                     << "Выпуск" << "";
    }
    void titleTexts()
    {
        QFETCH(int, operation);
        QFETCH(QString, text);
        QFETCH(QString, first_title);
        QFETCH(QString, question);
        QFETCH(QString, first_after);
        QFETCH(QString, second_after);
        row_of(photo_list, exif_row).title = first_title;
        open_on({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("new.jpg")});
        control<QLineEdit>("Edit1")->setText(text);
        messages->clear();
        messages->answer(true);
        page()->GroupEditMarkedRows(operation);
        QCOMPARE(messages->texts(), QStringList{question});
        QCOMPARE(row_title(photo_list, exif_row), first_after);
        QCOMPARE(row_title(photo_list, plain_row), second_after);
        QVERIFY2(list()->line_text(index_of(QStringLiteral("a.jpg"))).contains(first_after),
                 qPrintable(list()->line_text(index_of(QStringLiteral("a.jpg")))));
        QCOMPARE(list()->marked_count(), 0);
        QCOMPARE(control<QLabel>("Label_N_selected")->text(), QStringLiteral("Отмечено 0"));
    }

    // Free files alone are no rows to work on: told, nothing asked.
    void onlyFreeFilesMarked()
    {
        open_on({QStringLiteral("new.jpg")});
        list()->add_mark(index_of(QStringLiteral("new.jpg"))); // and no other
        editor()->state.options.offer_mark_all = false;
        control<QLineEdit>("Edit1")->setText(QStringLiteral("2005"));
        page()->GroupEditMarkedRows(5);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Среди отмеченных файлов\nнет подключенных к Альбому")});
    }

    // One mark among several entries: the user is offered to mark them all first.
    void offerToMarkAll()
    {
        open_on({QStringLiteral("a.jpg")});
        messages->answer(true); // "Отметить все"
        messages->answer(false); // the operation's question
        control<QLineEdit>("Edit1")->setText(QStringLiteral("2005"));
        page()->GroupEditMarkedRows(5);
        QCOMPARE(messages->messages.size(), 2);
        QCOMPARE(messages->messages[0].text, QStringLiteral("Отметить все строки?"));
        QCOMPARE(messages->messages[0].ok_text, QStringLiteral("Отметить все"));
        QVERIFY(messages->messages[1].text.startsWith(QStringLiteral("Для всех подключенных к Альбому\nфайлов [5 (из ")));
        QCOMPARE(row_title(photo_list, exif_row), QStringLiteral("Выпуск"));
    }

    // One date for every marked row, the name included.
    void oneDate()
    {
        page()->group_date = VIC2_DATE();
        page()->group_date.from.year = 2001;
        open_on({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        messages->answer(true);
        page()->GroupEditMarkedRows(0);
        QVERIFY(messages->texts().first().endsWith(QStringLiteral("установить одинаковую дату\n")
                                                   + date_display_text(page()->group_date)));
        QCOMPARE(row_of(photo_list, exif_row).first_date.from.year, 2001);
        QCOMPARE(row_of(photo_list, plain_row).first_date.from.year, 2001);
    }

    // The reference set: added to every marked row both ways, removed both ways, or made the
    // rows' only subject references. Links among the file lists (a photo's sound) are no
    // subject references and stay.
    void referenceSet_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("person0");
        QTest::addColumn<bool>("person1");
        QTest::addColumn<bool>("person2");
        QTest::newRow("same set") << 1 << "установить одинаковые ссылки на\nperson 0, ..." << true << true << false;
        QTest::newRow("add") << 2 << "добавить одинаковые ссылки на\nperson 0, ..." << true << true << true;
        QTest::newRow("remove") << 3 << "удалить ссылки на\nperson 0, ..." << false << false << true;
    }
    void referenceSet()
    {
        QFETCH(int, operation);
        QFETCH(QString, text);
        QFETCH(bool, person0);
        QFETCH(bool, person1);
        QFETCH(bool, person2);
        VIC2_BASE &archive = current_archive();
        for (const int row : {exif_row, plain_row}) {
            archive.set_mutual_reference(photo_list, row, person_list, 2, true);
            archive.set_mutual_reference(photo_list, row, sound_list, sound_row, true);
        }
        page()->group_reference_set.clear();
        page()->group_reference_set.add(person_list, 0);
        page()->group_reference_set.add(person_list, 1);
        open_on({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        messages->answer(true);
        page()->GroupEditMarkedRows(operation);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Для всех подключенных к Альбому\nфайлов [2]\n") + text});
        for (const int row : {exif_row, plain_row}) {
            const bool wanted[] = {person0, person1, person2};
            for (int person = 0; person < 3; ++person) {
                QCOMPARE(archive.find_reference(photo_list, row, person_list, person) >= 0, wanted[person]);
                QCOMPARE(archive.find_reference(person_list, person, photo_list, row) >= 0, wanted[person]);
            }
            QVERIFY(archive.find_reference(photo_list, row, sound_list, sound_row) >= 0);
            QVERIFY(archive.find_reference(sound_list, sound_row, photo_list, row) >= 0);
        }
        // A person left without photos shows the placeholder; one with photos shows one of them.
        const int main_photo = row_of(person_list, 2).main_photo;
        QVERIFY2(person2 ? main_photo == exif_row || main_photo == plain_row : main_photo == -person_list,
                 qPrintable(QString::number(main_photo)));
    }

    // "Набор ссылок" opens the row picker over the subject rows; the rows chosen are the set
    // the page lists.
    void referenceSetChooser()
    {
        page()->group_reference_set.clear();
        open_on({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        control<QTabWidget>("PageControl3")->setCurrentWidget(control("TS_dop"));
        control<QTabWidget>("PageControl1")->setCurrentWidget(control("TabSheet22"));
        QVERIFY(!control<QToolButton>("SpeedButton38")->isEnabled());
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([](TFormSelectFromLB *w) { QTest::mouseClick(w->SB_Ok, Qt::LeftButton); });
        QTest::mouseClick(control<QToolButton>("SpeedButton28"), Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(page()->group_reference_set.count(), 1);
        QCOMPARE(control<QListWidget>("ListBox1")->count(), 1);
        QVERIFY(control<QToolButton>("SpeedButton38")->isEnabled());
        QVERIFY(control<QToolButton>("SpeedButton41")->isEnabled());
    }

    // EXIF comments for every marked photo; those without EXIF data are told once at the end.
    void exifCommentsOfMarkedPhotos()
    {
        open_on({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        messages->answer(true);
        page()->GroupEditMarkedRows(7);
        QVERIFY(row_of(photo_list, exif_row).comment.lines.join(QLatin1Char('\n')).contains(QStringLiteral("Zorkiy 5")));
        QVERIFY(row_of(photo_list, plain_row).comment.lines.isEmpty());
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("При добавлении комментария из EXIF\nдля 1 файлов\nвозникли проблемы"));
    }

    // ---- Marks

    // Every mark command ends with "Отмечено " and the count; a kind that is not there is told.
    void markCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("message");
        QTest::newRow("all") << "N95_" << 7 << "";
        QTest::newRow("photos") << "N97_" << 4 << "";
        QTest::newRow("other files") << "N98_" << 3 << "";
        QTest::newRow("connected") << "N99_" << 5 << "";
        QTest::newRow("not connected") << "N106_" << 2 << "";
    }
    void markCommands()
    {
        QFETCH(QString, item);
        QFETCH(int, marked);
        QFETCH(QString, message);
        fixture::FixtureAlbum::make_file(camera() + QStringLiteral("notes.pdf"));
        open_on();
        control<QLabel>("Label_N_selected")->clear();
        control<QAction>(qPrintable(item))->trigger();
        QCOMPARE(list()->marked_count(), marked);
        QCOMPARE(control<QLabel>("Label_N_selected")->text(), QStringLiteral("Отмечено ") + QString::number(marked));
        QCOMPARE(messages->texts().isEmpty(), message.isEmpty());
    }

    // A kind that is not in the list is told, and nothing stays marked.
    void markAbsentKind_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("other files") << "N98_" << "Такие файлы не обнаружены";
        QTest::newRow("not connected") << "N106_" << "Такие файлы не найдены";
    }
    void markAbsentKind()
    {
        QFETCH(QString, item);
        QFETCH(QString, message);
        for (const QString &name : {QStringLiteral("v.avi"), QStringLiteral("s.mp3"), QStringLiteral("new.jpg")})
            QVERIFY(QFile::remove(camera() + name));
        open_on();
        control<QAction>(qPrintable(item))->trigger();
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(control<QLabel>("Label_N_selected")->text(), QStringLiteral("Отмечено 0"));
    }

    // "Отключить от Альбома" shows while a marked entry is a row, also right after attaching.
    void removeButton()
    {
        open_on({QStringLiteral("new.jpg")});
        QVERIFY(!control<QToolButton>("SB_Remove")->isVisibleTo(editor()));
        QTest::mouseClick(control<QToolButton>("SB_ADD_FILE"), Qt::LeftButton);
        QVERIFY(control<QToolButton>("SB_Remove")->isVisibleTo(editor()));
        open_on({QStringLiteral("a.jpg")});
        QVERIFY(control<QToolButton>("SB_Remove")->isVisibleTo(editor()));
    }

    // ---- The start-up picture

    // Offered for one ordinary photo, never for a secret or a coded one: it shows at every start
    // before any code is entered. Written no wider than the splash window shows it.
    void startupPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<bool>("coded");
        QTest::addColumn<bool>("offered");
        QTest::newRow("an ordinary photo") << "a.jpg" << false << false << true;
        QTest::newRow("a secret photo") << "c.jpg" << true << false << false;
        QTest::newRow("a coded photo") << "b.jpg" << false << true << false;
    }
    void startupPicture()
    {
        QFETCH(QString, file);
        QFETCH(bool, secret);
        QFETCH(bool, coded);
        QFETCH(bool, offered);
        const int row = file == QLatin1String("a.jpg") ? exif_row : file == QLatin1String("b.jpg") ? plain_row : secret_row;
        row_of(photo_list, row).secret = secret ? 1 : 0;
        open_on({file});
        show_property_page();
        page()->RefreshCurrentEntry();
        // Coded only now: the picture view holds the plain picture read before.
        row_of(photo_list, row).coded = coded ? 1 : 0;
        page()->ShowProperties(false);
        QCOMPARE(control("Panel_arch_main_photo")->isVisibleTo(editor()), offered);
        page()->SB_set_arch_main_photoClick();
        QCOMPARE(QFileInfo(startup_photo_file()).isFile(), offered);
        if (offered) {
            QCOMPARE(control<QToolButton>("SB_set_arch_main_photo")->text(),
                     QStringLiteral("Установить основное фото Альбома"));
            QVERIFY(control<QToolButton>("SB_del_arch_main_photo")->isEnabled());
            messages->answer(true);
            page()->SB_del_arch_main_photoClick();
            QVERIFY(!QFileInfo::exists(startup_photo_file()));
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("Удалить файл\nосновного фото Альбома?\n\nZelvo.jpg")});
        }
    }

    // The written picture: resampled to the splash window's width, a JPEG of quality 100.
    void startupPictureFile_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("written");
        QTest::newRow("wide") << QSize(1008, 504) << QSize(504, 252);
        QTest::newRow("tall") << QSize(600, 1200) << QSize(252, 504);
        QTest::newRow("narrow") << QSize(300, 200) << QSize(300, 200);
    }
    void startupPictureFile()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, written);
        const QString path = album->library() + QStringLiteral("start.jpg");
        QVERIFY(write_startup_picture(pattern_picture(picture.width(), picture.height()), path,
                                      startup_photo_width_limit));
        QCOMPARE(QImage(path).size(), written);
        QCOMPARE(QImageReader(path).format(), QByteArray("jpeg"));
    }

    // ---- What the graphic editor reports

    // A file the graphic editor wrote into the folder the list shows joins the list; one it
    // wrote elsewhere is offered to go to.
    void fileWrittenByTheGraphicEditor()
    {
        open_on({QStringLiteral("a.jpg")});
        const int entries = list()->count();
        QVERIFY(write_camera_photo(camera() + QStringLiteral("scan_1.JPG"), QString()));
        connect_windows().on_file_written_by_editor(photo_list, -1, camera() + QStringLiteral("scan_1.JPG"));
        QCOMPARE(list()->count(), entries + 1);
        QVERIFY(index_of(QStringLiteral("scan_1.JPG")) >= 0);
        QCOMPARE(editor()->state.entry_count, entries + 1);
        // Written again: the entry is there already.
        connect_windows().on_file_written_by_editor(photo_list, -1, camera() + QStringLiteral("SCAN_1.jpg"));
        QCOMPARE(list()->count(), entries + 1);

        connect_windows().ask_go_to_written_file(camera() + QStringLiteral("scan_1.JPG"));
        QVERIFY(messages->texts().isEmpty());
        const QString elsewhere = album->album() + QStringLiteral("prints/page.jpg");
        QVERIFY(write_camera_photo(elsewhere, QString()));
        messages->answer(false);
        connect_windows().ask_go_to_written_file(elsewhere);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Перейти к записанному файлу ?")});
    }

    // ---- The sample Album, for the screenshots

    // On a copy of the sample Album: a photo renamed, its file replaced, three photos made
    // "Особое" and a text added to their titles.
    void sampleAlbumShots()
    {
        album.reset();
        album = load_sample_album();
        QVERIFY(album);
        const QString folder = folder_part_of(row_file_path(photo_list, 0));
        QVERIFY(!folder.isEmpty());
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        editor()->resize(1500, 950);
        QVector<int> photos;
        const auto find_photos = [&] {
            photos.clear();
            for (int i = 0; i < list()->count() && photos.size() < 3; ++i)
                if (list()->lists[size_t(i)] == photo_list)
                    photos.append(i);
        };
        find_photos();
        QCOMPARE(photos.size(), 3);

        list()->unmark_all();
        list()->select_entry(photos[0]);
        editor()->PanelMainList_1Click();
        auto *name = control<QLineEdit>("EditName");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Vypusk 2005"));
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("66-rename"));

        const QString replacement = folder + QStringLiteral("replacement.jpg");
        QVERIFY(write_camera_photo(replacement, QString(), QColor(200, 120, 40)));
        {
            FakeUserInterface screen;
            screen.open_answers = {replacement};
            show_property_page();
            QTest::mouseClick(control<QToolButton>("SB_change_file"), Qt::LeftButton);
            QCOMPARE(screen.open_dialogs.size(), 1);
        }
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("66-replaced"));

        // The old file is a free entry now; the photos are counted again.
        find_photos();
        QCOMPARE(photos.size(), 3);
        list()->unmark_all();
        for (const int index : photos)
            list()->add_mark(index);
        editor()->PanelMainList_1Click();
        show_property_page();
        messages->answer(true);
        radio("RB_32_status_SPEC")->click();
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("66-special"));

        control<QTabWidget>("PageControl1")->setCurrentWidget(control("TabSheet22"));
        control<QLineEdit>("Edit1")->setText(QStringLiteral("Особое:"));
        messages->answer(true);
        page()->GroupEditMarkedRows(5);
        for (const int index : photos) {
            const int row = list()->rows[size_t(index)];
            QVERIFY(row_title(photo_list, row).startsWith(QStringLiteral("Особое: ")));
            QCOMPARE(row_of(photo_list, row).status, row_status_special);
        }
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("66-titles"));
        current_archive().clear(0);
    }
};

QTEST_MAIN(TestConnectFiles)
#include "tst_connectfiles.moc"
