/*
 * Qt Test cases that drive the pages for coding and decoding photos through the real editor, with
 * fakes for mounts, message boxes and drawn pictures. The program starts once for the whole run,
 * while init() builds a new Album, message recorder and access code before each test or data row,
 * and cleanup() takes them down. A test puts its files on disk first, then opens the editor on a
 * row or a path, queues the answers to coming questions, clicks a button by its object name, and
 * finally compares the row, the file list, the messages and the files written. Archive, access
 * code and settings are global to the process, so a test has to leave them as it found them or
 * rely on init() to reset them.
 */
#include <QtTest>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codingwindow.h"
#include "connect/codingtab/codingpage.h"
#include "connect/connectmodule.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/multipage/multipagepage.h"
#include "connect/servicetab/othercodepage.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "forgottenaccesscode.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/holdablepaths.h"
#include "testpictures.h"
#include "windowshots.h"

namespace {

// The Album's code in these tests, and the one another Album's files were coded with.
const QString album_code = QStringLiteral("abc");
const QString other_code = QStringLiteral("xyz");

// A picture large enough that the connect tab's view shows it reduced.
QImage large_picture()
{
    // The tests compare this size, 1200 x 900, with the coded and decoded results; a reduced copy
    // taken from a view would show up as a smaller size.
    return pattern_picture(1200, 900);
}

// Codes a picture under any code and salt, independently of the Album's own key. With names_salt
// false an empty salt is passed to the encoder, so a reader has to get the salt from elsewhere, as
// the OLD.EIM case does with the Album's salt.
bool write_coded_file(const QString &path, const QImage &picture, const QString &code, const QByteArray &salt,
                      bool names_salt)
{
    const AccessKey key = AccessKey::derive(code, salt);
    const QByteArray bytes = encode_coded_picture(picture, key, 5, names_salt ? salt : QByteArray());
    QFile file(path);
    // The checks run left to right: when encoding gives no bytes the file is not even created, and
    // a short write counts as failure because the written count must equal the full size.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Searches the whole file for the marker text. A file that cannot be opened also gives false, so a
// caller that wants to prove "no Exif" must check first that the file exists.
bool has_exif(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("Exif");
}

} // namespace

// The connect tab's page "Кодирование" and the service tab's page "Другой код доступа" in the
// program as build_program makes it, over a fixture Album with plain photos, coded photos under
// the Album's code and files coded under another code: coding and decoding the current photo,
// handing the photos to the coding window, and reading a file of another code into a JPEG,
// answering the questions on the way.
class TestCodingPage : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    FakeMountTable mounts;
    // The Album's options hold a pointer to this object, so it is a member that outlives every
    // Album built by init().
    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    // Holds the answers queued by a test and records the texts asked. It is made anew for each run
    // of a test, so texts() starts empty there.
    std::unique_ptr<fixture::MessageRecorder> messages;
    // The three row numbers are set again by init(). They belong to the fixture Album and mean
    // nothing in sampleAlbumShots(), which loads another one.
    int plain_row = -1; // pic_1.jpg
    int second_row = -1; // pic_2.jpg
    int coded_row = -1; // IMG_3.EIM under the Album's code

    TFormADD_EImage *editor() const { return program.editor(); }
    CodingPage *coding() const { return editor()->coding_page(); }
    OtherCodePage *other() const { return editor()->other_code(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *files() const { return control<LBIEMV>("M1"); }
    // Ends with a slash, so a file name can be appended directly. It dereferences album and may be
    // called only while the fixture Album exists.
    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    // Opens the editor and fills its file list from the photos folder. When the editor is already
    // visible it returns at once without building the list again, so a test must write its extra
    // files before the first call.
    void open_editor()
    {
        if (editor()->isVisible())
            return;
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(photos());
        editor()->file_list_tab()->BuildFileList();
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
    }

    // Makes one entry both the only marked one and the selected one, then runs the list's click
    // handler directly so that the pages follow it. QVERIFY returns from this helper only: on a
    // negative index the test is recorded as failed, but the caller goes on.
    void mark_index(int index)
    {
        QVERIFY(index >= 0);
        files()->unmark_all();
        files()->mark_entry(index, true);
        files()->select_entry(index);
        editor()->PanelMainList_1Click();
    }

    // Opens on a photo of the Album by its row and brings the coding page to the front. Use
    // open_on_file() for a file that no row points at; it leaves the choice of page to the test.
    void open_on_row(int row)
    {
        open_editor();
        mark_index(files()->find_item(photo_list, row, 0));
        control<QTabWidget>("PageControl3")->setCurrentWidget(coding());
    }

    void open_on_file(const QString &name)
    {
        open_editor();
        mark_index(files()->find_path(photos() + name, 0));
    }

    // Sends a real mouse click instead of calling the handler, so a disabled button does nothing
    // and the test fails on the effect it expected.
    void click(const char *name) { QTest::mouseClick(control<QToolButton>(name), Qt::LeftButton); }

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    // Qt Test runs this before every data row, not just once per test function, so rows of one
    // table do not see each other's files or answers.
    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        // The code is set before the photos are added, because IMG_3.EIM has to be coded under it:
        // later checks decipher that file with access_code_key().
        QVERIFY(set_new_access_code_text(album_code));
        plain_row = album->add_photo(QStringLiteral("pic_1.jpg"), large_picture());
        second_row = album->add_photo(QStringLiteral("pic_2.jpg"), pattern_picture(64, 48));
        coded_row = album->add_photo(QStringLiteral("IMG_3.EIM"), large_picture(), true);
        // The row's flag is set by hand here, so that the row agrees with the coded file it points
        // at.
        archive_row(photo_list, coded_row)->coded = 1;
        // The editor lives as long as the program, so options changed by one test would otherwise
        // still hold in the next.
        editor()->state.options = ConnectionOptions();
        program->main->show();
        // Reset last, so that the setup above does not count as changes to the Album.
        current_archive().change_count = 0;
    }

    // Windows close first, while the Album they show and the recorder that answers their questions
    // still exist. The access code is forgotten last, so the next init() starts without one.
    void cleanup()
    {
        program.close_editor();
        // form() can give null, for instance when no test has opened the coding window yet, hence
        // the check before isVisible().
        if (TFormCPic *w = program->connect_part->coding_window.form(); w && w->isVisible())
            w->close();
        messages.reset();
        album.reset();
        forget_access_code();
    }

    // ---- The page

    void pageOffered_data()
    {
        QTest::addColumn<bool>("entered");
        QTest::newRow("code entered") << true;
        QTest::newRow("code not entered") << false;
    }
    void pageOffered()
    {
        QFETCH(bool, entered);
        // The flag matters while the editor opens, as that is when the tabs are shown or hidden.
        // It is put back to 1 before the comparisons, because a failing QCOMPARE would leave the
        // function and skip the reset.
        access_code_entered = entered ? 1 : 0;
        open_editor();
        access_code_entered = 1;
        auto *tabs = control<QTabWidget>("PageControl3");
        QCOMPARE(tabs->isTabVisible(tabs->indexOf(coding())), entered);
        QCOMPARE(tabs->tabText(tabs->indexOf(coding())), QStringLiteral("Кодирование"));
    }

    // Coding is offered for a plain photo of the Album, decoding for a coded one. A free file,
    // which has no row, gets neither button and an empty label.
    void buttons_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("decode");
        QTest::addColumn<QString>("label");
        QTest::newRow("a plain photo") << QStringLiteral("pic_1.jpg") << true << false
                                       << QStringLiteral("Файл   pic_1.jpg");
        QTest::newRow("a coded photo") << QStringLiteral("IMG_3.EIM") << false << true
                                       << QStringLiteral("Файл   IMG_3.EIM");
        QTest::newRow("a free file") << QStringLiteral("free.jpg") << false << false << QString();
    }
    void buttons()
    {
        QFETCH(QString, entry);
        QFETCH(bool, code);
        QFETCH(bool, decode);
        QFETCH(QString, label);
        // Written before the editor opens so that the list picks it up. No row is added for it,
        // which makes it the free file of the third case.
        QVERIFY(write_qt_jpeg(pattern_picture(30, 20), photos() + QStringLiteral("free.jpg")));
        open_on_file(entry);
        control<QTabWidget>("PageControl3")->setCurrentWidget(coding());
        QCOMPARE(control("SB_Code")->isEnabled(), code);
        QCOMPARE(control("SB_DEcode")->isEnabled(), decode);
        QVERIFY(!(control("SB_Code")->isEnabled() && control("SB_DEcode")->isEnabled()));
        QCOMPARE(control<QLabel>("LabelFN_code")->text(), label);
        // The way to the coding window stays open in all three cases, even on a free file, since
        // it does not depend on the current entry.
        QVERIFY(control("SpeedButton30")->isEnabled());
    }

    // ---- Coding

    // The coded file is the photo at its full size, never the view's reduced copy.
    void codingTheCurrentPhoto_data()
    {
        QTest::addColumn<bool>("copy_source");
        QTest::newRow("without a copy") << false;
        QTest::newRow("with a copy") << true;
    }
    void codingTheCurrentPhoto()
    {
        QFETCH(bool, copy_source);
        // Taken before the click: coding points the row at the new .EIM file, and the old path
        // could not be asked for afterwards.
        const QString source = photo_file_path(plain_row);
        open_on_row(plain_row);
        messages->answer(copy_source);
        // Without a copy, the one question of the run that the sources are replaced.
        if (!copy_source)
            messages->answer(true);
        click("SB_Code");
        // The first 40 characters end inside the question's first line, which has 41, so the text
        // after it is not compared.
        QCOMPARE(messages->texts().constFirst().left(40),
                 QStringLiteral("Копировать исходный незакодированный файл\nв специальную папку\n\n").left(40));
        const QString coded = photo_file_path(plain_row);
        QVERIFY(coded.endsWith(QLatin1String(".EIM")));
        QCOMPARE(int(archive_row(photo_list, plain_row)->coded), 1);
        const PictureRead right = read_coded_picture_file(coded, access_code_key());
        QVERIFY(right.ok());
        QVERIFY(right.deciphered);
        QCOMPARE(right.image.size(), QSize(1200, 900));
        // The wrong key is derived with the Album's own salt, so the code is the one thing that
        // differs and wrong_code cannot be blamed on the salt.
        const PictureRead wrong
            = read_coded_picture_file(coded, AccessKey::derive(other_code, current_archive().access_salt));
        QCOMPARE(wrong.error, PictureError::wrong_code);
        // The source leaves its place in both cases; the copy question decides only whether a copy
        // is kept elsewhere.
        QVERIFY(!QFile::exists(source));
        // The list's entry follows the row; the page offers decoding now.
        int list = 0;
        int row = -1;
        QString path;
        files()->entry_at(files()->find_item(photo_list, plain_row, 0), list, row, path);
        QCOMPARE(path, coded);
        QVERIFY(!control("SB_Code")->isEnabled());
        QVERIFY(control("SB_DEcode")->isEnabled());
        // The question is asked once; its check box stays on.
        QVERIFY(editor()->state.options.ask_copy_before_coding);
    }

    void noPhotosToCode()
    {
        album->add_photo(QStringLiteral("IMG_4.EIM"), pattern_picture(30, 20), true);
        // The two plain photos are merely flagged as coded while their .jpg files stay as they
        // are. That is enough for the button to find nothing to code, and the editor then stays
        // open.
        archive_row(photo_list, plain_row)->coded = 1;
        archive_row(photo_list, second_row)->coded = 1;
        open_on_row(coded_row);
        click("SpeedButton30");
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствуют файлы для кодирования")});
        QVERIFY(editor()->isVisible());
    }

    // "Переход к редактору кодирования": the editor closes and the coding window opens on the
    // list's uncoded photos.
    void toTheCodingWindow()
    {
        // Opened on the coded photo on purpose: the window must receive the uncoded rows of the
        // list, not the current entry.
        open_on_row(coded_row);
        click("SpeedButton30");
        QVERIFY(!editor()->isVisible());
        TFormCPic *w = program->connect_part->coding_window.form();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->encode_rows(), (QList<int>{plain_row, second_row}));
    }

    // ---- Decoding

    void decodingTheCurrentPhoto_data()
    {
        QTest::addColumn<bool>("other_folder");
        QTest::addColumn<bool>("replace");
        QTest::newRow("another folder, replaced") << true << true;
        QTest::newRow("the same folder, kept") << false << false;
        QTest::newRow("the same folder, replaced") << false << true;
    }
    void decodingTheCurrentPhoto()
    {
        QFETCH(bool, other_folder);
        QFETCH(bool, replace);
        const QString coded = photo_file_path(coded_row);
        const QString folder = other_folder ? album->album() + QStringLiteral("plain/") : photos();
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("IMG_3.png");
        open_on_row(coded_row);
        // Counted after the editor has built its list and before decoding, so the later comparison
        // shows just what decoding added.
        const int entries = files()->count();
        ModalDriver<QFileDialog> dialog;
        // The handler has to be in place before the click, because the click does not return until
        // the modal dialog is closed.
        dialog.when_shown([&](QFileDialog *d) {
            d->setDirectory(folder);
            d->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog. The cast makes the call
            // legal, and as the function is virtual the file dialog's own version still runs.
            static_cast<QDialog *>(d)->accept();
        });
        messages->answer(replace);
        click("SB_DEcode");
        QVERIFY(dialog.did_run());
        QVERIFY(QFile::exists(target));
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("Заменить в Альбоме кодированный файл\n\nIMG_3.EIM\n\nна раскодированный\n\nIMG_3.png"));
        QCOMPARE(photo_file_path(coded_row), replace ? target : coded);
        QCOMPARE(int(archive_row(photo_list, coded_row)->coded), replace ? 0 : 1);
        // The file no row points at joins the list as a free file when it lies in the folder.
        QCOMPARE(files()->count(), entries + (other_folder ? 0 : 1));
        if (!other_folder) {
            // After a replacement the row points at the PNG and the coded file is the free one;
            // without it the roles are swapped.
            const QString free_file = replace ? coded : target;
            const int index = files()->find_path(free_file, 0);
            QVERIFY(index >= 0);
            // List number 0 marks an entry that belongs to no list of the Album, that is, a free
            // file.
            QCOMPARE(files()->lists[size_t(index)], 0);
        }
        QImage written(target);
        QCOMPARE(written.size(), QSize(1200, 900));
    }

    // A plain file written under a name the information file cannot hold stays a free file: the
    // row keeps its coded file without being asked, and the Album can still be written.
    void decodingUnderANameTheAlbumCannotHold()
    {
        const QString coded = photo_file_path(coded_row);
        const QString target = photos() + QStringLiteral("Café.png");
        open_on_row(coded_row);
        const int entries = files()->count();
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([&](QFileDialog *d) {
            d->setDirectory(photos());
            d->selectFile(target);
            static_cast<QDialog *>(d)->accept();
        });
        const QStringList before = messages->texts();
        // A yes is held ready although no question is expected: if the replacement were offered
        // after all, the row would move to the new file and the checks below would fail.
        messages->answer(true);
        click("SB_DEcode");
        QVERIFY(dialog.did_run());
        QVERIFY(QFile::exists(target));
        // Cutting off the texts recorded earlier leaves just those of this click, and the list
        // must hold exactly the one notice about the name.
        QCOMPARE(messages->texts().mid(before.size()), QStringList{unholdable_files_text({target})});
        QCOMPARE(photo_file_path(coded_row), coded);
        QCOMPARE(int(archive_row(photo_list, coded_row)->coded), 1);
        QVERIFY(QFile::exists(coded));
        const int index = files()->find_path(target, 0);
        QVERIFY(index >= 0);
        QCOMPARE(files()->count(), entries + 1);
        QCOMPARE(save_current_archive(), 1);
    }

    // ---- Another code

    void readingWithAnotherCode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the file's own code, its salt named") << QStringLiteral("OTHER.EIM") << other_code << true;
        QTest::newRow("a wrong code") << QStringLiteral("OTHER.EIM") << QStringLiteral("xyy") << false;
        QTest::newRow("the Album's code") << QStringLiteral("OTHER.EIM") << album_code << false;
        QTest::newRow("an older file under the Album's salt") << QStringLiteral("OLD.EIM") << other_code << true;
        QTest::newRow("a plain picture under a coded name") << QStringLiteral("FAKE.EIM") << other_code << false;
    }
    void readingWithAnotherCode()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(bool, shown);
        const QImage picture = pattern_picture(80, 60);
        // All three files are written for every case, before the editor builds its list. OTHER.EIM
        // gets a fresh salt and names it; OLD.EIM uses the Album's salt and does not; FAKE.EIM is
        // an ordinary PNG.
        QVERIFY(write_coded_file(photos() + QStringLiteral("OTHER.EIM"), picture, other_code, make_access_salt(), true));
        QVERIFY(write_coded_file(photos() + QStringLiteral("OLD.EIM"), picture, other_code,
                                 current_archive().access_salt, false));
        QVERIFY(write_png(picture, photos() + QStringLiteral("FAKE.EIM")));
        open_on_file(file);
        QCOMPARE(control<QLabel>("Label_FN_new_code")->text(), file);
        auto *tabs = control<QTabWidget>("PageControlService");
        QVERIFY(tabs->isTabVisible(tabs->indexOf(other())));
        editor()->ShowPage(2);
        tabs->setCurrentWidget(other());
        auto *field = control<QLineEdit>("Edit_Code_1");
        field->clear();
        // Typed key by key rather than set, so the field reacts as it does to a user.
        QTest::keyClicks(field, code);
        click("SB_SET_NEW_CODE");
        auto *view = control<ImageView>("IEV_next_password");
        QCOMPARE(control("SB_decode_new")->isVisible(), shown);
        QCOMPARE(view->is_empty(), !shown);
        if (shown) {
            QVERIFY(messages->texts().isEmpty());
            QCOMPARE(view->image().size(), picture.size());
            // Typing in the field hides the button again.
            QTest::keyClicks(field, QStringLiteral("1"));
            QVERIFY(!control("SB_decode_new")->isVisible());
            // Calling the handler directly shows that hiding the button is not the whole effect:
            // after the edit it writes nothing and returns an empty name, though a picture was
            // read before.
            QVERIFY(other()->SB_decode_newClick().isEmpty());
        } else {
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("Ошибка чтения файла\n\n") + file});
            QVERIFY(other()->SB_decode_newClick().isEmpty());
        }
        // The run's key is the Album's still.
        QVERIFY(read_coded_picture_file(photo_file_path(coded_row), access_code_key()).deciphered);
    }

    // Saving twice keeps the first file: the second gets a name of its own.
    void savingAsJpegTwice()
    {
        const QImage picture = pattern_picture(80, 60);
        QVERIFY(write_coded_file(photos() + QStringLiteral("IMG_1.EIM"), picture, other_code, make_access_salt(), true));
        open_on_file(QStringLiteral("IMG_1.EIM"));
        editor()->ShowPage(2);
        control<QTabWidget>("PageControlService")->setCurrentWidget(other());
        control<QLineEdit>("Edit_Code_1")->clear();
        QTest::keyClicks(control<QLineEdit>("Edit_Code_1"), other_code);
        click("SB_SET_NEW_CODE");
        QVERIFY(control("SB_decode_new")->isVisible());
        // Taken after the picture is read and before saving, so the final count must be exactly 2
        // higher, one entry for each JPEG.
        const int entries = files()->count();
        click("SB_decode_new");
        click("SB_decode_new");
        for (const QString &name : {QStringLiteral("IMG_1.jpg"), QStringLiteral("IMG_1_1.jpg")}) {
            const QString path = photos() + name;
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QVERIFY(!has_exif(path));
            QImage written(path);
            QCOMPARE(written.size(), picture.size());
            // JPEG is lossy, so the samples are compared with a tolerance, not for equality. Both
            // images are brought to the same 24-bit format first, so that differences in pixel
            // layout do not count.
            QVERIFY(max_sample_difference(written.convertToFormat(QImage::Format_RGB888),
                                          picture.convertToFormat(QImage::Format_RGB888))
                    < 12);
            const int index = files()->find_path(path, 0);
            QVERIFY(index >= 0);
            QCOMPARE(files()->lists[size_t(index)], 0);
        }
        QCOMPARE(files()->count(), entries + 2);
    }

    // The whole road on a copy of the sample Album, shot at each step when KELVARA_SHOTS names a
    // folder: a multipage photo of three pages built and reordered, one photo coded and decoded.
    void sampleAlbumShots()
    {
        if (qEnvironmentVariableIsEmpty("KELVARA_SHOTS"))
            QSKIP("KELVARA_SHOTS not set");
        // The fixture Album and its code go first, because the sample Album takes over the same
        // global archive. From here on photos() and the stored row numbers must not be used.
        album.reset();
        forget_access_code();
        std::unique_ptr<fixture::FixtureAlbum> sample = load_sample_album();
        QVERIFY(sample);
        QVERIFY(set_new_access_code_text(album_code));
        program->main->show();
        connect_windows().open_connection_editor_at(photo_list, 0, QString());
        QVERIFY(editor()->isVisible());
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        std::vector<int> rows;
        // Collects the first five photo rows that are not illustrations: rows[0] becomes the
        // multipage photo, rows[1] to rows[3] its pages, and rows[4] is coded and decoded.
        for (int i = 0; i < files()->count() && rows.size() < 5; ++i) {
            int list = 0;
            int row = -1;
            files()->entry_item_at(i, list, row);
            if (list == photo_list && archive_row(photo_list, row)->illustration_only == 0)
                rows.push_back(row);
        }
        // Checked before any indexing, since a sample with fewer suitable photos would make
        // rows[4] read past the end.
        QVERIFY(rows.size() == 5);

        mark_index(files()->find_item(photo_list, rows[0], 0));
        auto *tabs = control<QTabWidget>("PageControl3");
        tabs->setCurrentWidget(control("TS_multipage"));
        MultipagePage *multipage = editor()->multipage_page();
        QCOMPARE(multipage->main_row(), rows[0]);
        save_shot(editor(), QStringLiteral("67-multipage-empty"));
        for (int i = 1; i <= 3; ++i) {
            // The list is asked for and searched anew on each turn, because adding a page can
            // change which candidates are left and where they stand.
            LBIEMV *candidates = multipage->candidates_list();
            candidates->select_entry(candidates->find_item(photo_list, rows[size_t(i)], 0));
            multipage->PanelFilesNotUsedClick();
            click("SB_ADD_to_multi");
        }
        QCOMPARE(multipage->pages_list()->count(), 3);
        save_shot(editor(), QStringLiteral("67-multipage-three-pages"));
        multipage->pages_list()->select_entry(2);
        multipage->PanelDOC_pagesClick();
        click("SB_multi_first");
        QCOMPARE(archive_row(photo_list, rows[0])->references[photo_list].ids,
                 (std::vector<int>{rows[3], rows[2], rows[1]}));
        save_shot(editor(), QStringLiteral("67-multipage-reordered"));

        mark_index(files()->find_item(photo_list, rows[4], 0));
        tabs->setCurrentWidget(coding());
        save_shot(editor(), QStringLiteral("67-coding-page"));
        messages->answer(false);
        click("SB_Code");
        QCOMPARE(int(archive_row(photo_list, rows[4])->coded), 1);
        tabs->setCurrentWidget(coding());
        save_shot(editor(), QStringLiteral("67-coded"));
        ModalDriver<QFileDialog> dialog;
        // Accepts the folder and name the dialog proposes, unlike the decoding tests above, which
        // choose their own target.
        dialog.when_shown([](QFileDialog *d) { static_cast<QDialog *>(d)->accept(); });
        messages->answer(true);
        click("SB_DEcode");
        QCOMPARE(int(archive_row(photo_list, rows[4])->coded), 0);
        tabs->setCurrentWidget(coding());
        save_shot(editor(), QStringLiteral("67-decoded"));
        // The editor closes here because sample is a local: it is destroyed when the function
        // ends, before cleanup() gets to run.
        program.close_editor();
        program->main->hide();
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCodingPage)
#include "tst_codingpage.moc"
