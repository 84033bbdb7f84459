/*
 * Drives the service window's pages (Album kind and settings, access code, start-up photo, rows,
 * small photos, main photos) and checks what they leave in the archive, on disk and in the
 * messages. A typical test builds a FixtureAlbum, changes the current archive, wraps a
 * FileServiceState in a ServicePagesState, creates a page, and then clicks controls or calls the
 * page's handlers. Questions and messages go through FakeUserInterface, which plays back prepared
 * answers, and calls to the window go to FakeServicePagesHost. The archive, program settings,
 * access code, backup names and possible references are reached through globals, so a test sets or
 * resets the ones it depends on before it acts.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "archive/autocopier.h"
#include "fakeuserinterface.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/customheader.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowcommands.h"
#include "fileservice/servicepages/rowspage.h"
#include "fileservice/servicepages/smallphotospage.h"
#include "fileservice/servicepages/startupphoto.h"
#include "fixturealbum.h"
#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/rowrecords.h"
#include "model/listnumbers.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "servicepagesfakes.h"
#include "storage/archivepaths.h"
#include "storage/backups.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

// In the tests the album is declared first, then the states, then the page. C++ destroys locals in
// reverse order, so a page goes before the state it was built on, and the state before the album.
// Keep that order when adding a test.
class TestServicePages : public QObject
{
    Q_OBJECT

private slots:
    // ---- Album kind and settings

    void kindTitles()
    {
        // The position in the list is the kind: kinds 1 and 2 share one title, and so do 3 and 5,
        // so a title alone does not tell the kind.
        const QStringList titles{"Зельво", "Выпускной Альбом", "Выпускной Альбом",
                                 "Альбом", "Мой класс",        "Альбом"};
        // The bound must equal the number of titles above, since titles[kind] is read for each
        // value; a seventh kind needs both changed.
        for (int kind = 0; kind < 6; ++kind)
            QCOMPARE(album_kind_title(kind), titles[kind]);
    }

    // The archive starts at kind 0, so the 3 and later the 4 can come only from the two clicks.
    // Button and picture are both indexed by kind, and the object name carries the same number.
    void kindThreeOnTheTitlePage()
    {
        FixtureAlbum album(image_album());
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        AutoCopier copier;
        AlbumSettingsPage page(state, host, copier);
        page.resize(700, 500);
        page.set_album_kind(0);
        page.PC_DOP->setCurrentWidget(page.TS_4);
        page.show();
        // A radio button reacts only on its indicator and label, so the click goes 8 pixels from
        // the left edge at half height; the centre of a wide button could miss both.
        QTest::mouseClick(page.kind_buttons[3], Qt::LeftButton, {},
                          QPoint(8, page.kind_buttons[3]->height() / 2));
        QCOMPARE(current_album_kind, 3);
        QCOMPARE(current_kind_title, QStringLiteral("Альбом"));
        QVERIFY(page.kind_buttons[3]->isChecked());
        QCOMPARE(page.kind_buttons[3]->objectName(), QStringLiteral("RB_II_3"));
        // A header picture checks its radio button too.
        QTest::mouseClick(page.header_pictures[4], Qt::LeftButton);
        QCOMPARE(current_album_kind, 4);
        QVERIFY(page.kind_buttons[4]->isChecked());
        save_shot(&page, QStringLiteral("title_page"));
    }

    // The custom header (kind 5) is taken only with the header file and the marker folder there
    // and no Backup folder beside the marker. A stored 5 that fails this falls to 0, while a
    // stored 2 without the marker stays 2, so failure resets only a kind that needed the header.
    void customHeader_data()
    {
        QTest::addColumn<int>("stored_kind");
        QTest::addColumn<bool>("header_file");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("result");
        QTest::newRow("kind 5 without the file") << 5 << false << true << false << 0 << 0;
        QTest::newRow("Backup beside the marker") << 5 << true << true << true << 0 << 0;
        QTest::newRow("file, marker, no Backup") << 2 << true << true << false << 5 << 1;
        QTest::newRow("no marker") << 2 << true << false << false << 2 << 0;
    }
    // The files and folders are laid out before the page exists, then load_custom_header_picture
    // is called directly. Its return value, the current kind and the backup prefix must agree:
    // result 1 goes with kind 5 and the marker folder's prefix, result 0 with the plain one.
    void customHeader()
    {
        QFETCH(int, stored_kind);
        QFETCH(bool, header_file);
        QFETCH(bool, marker);
        QFETCH(bool, backup);
        QFETCH(int, kind);
        QFETCH(int, result);
        FixtureAlbum album(image_album());
        // This photo is coded before the header is loaded, so that opening it at the end shows
        // that taking the custom header did not change the access key.
        const int photo = album.add_photo("secret.EIM", pattern_picture(80, 60), true, true);
        if (header_file)
            QVERIFY(write_custom_header_file(pattern_picture(300, 43),
                                             album.standard() + custom_header_file_name));
        if (marker)
            QVERIFY(QDir().mkpath(album.library() + custom_header_marker_folder));
        if (backup)
            QVERIFY(QDir().mkpath(album.library() + "Backup"));
        current_archive().album_kind = stored_kind;
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        AutoCopier copier;
        AlbumSettingsPage page(state, host, copier);
        QCOMPARE(page.load_custom_header_picture(), result);
        QCOMPARE(current_album_kind, kind);
        QCOMPARE(page.header_picture(5).size(), result ? QSize(300, 43) : page.header_picture(5).size());
        QCOMPARE(backup_prefix,
                 result ? custom_header_marker_folder + "/Backup_" : QStringLiteral("Backup/Backup_"));
        // The user's code still opens the user's coded photo.
        QVERIFY(read_coded_picture_file(photo_file_path(photo), access_code_key()).ok());
        // These two are globals that outlive the album. Left at the marker folder's values after
        // the successful row, they would carry over into the tests that run later.
        backup_prefix = QStringLiteral("Backup/Backup_");
        backup_folder_name = QStringLiteral("Backup/");
    }

    void editsCountOneChangeWhenTheValueDiffers()
    {
        FixtureAlbum album(image_album());
        current_archive().name = QStringLiteral("Класс");
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        AutoCopier copier;
        AlbumSettingsPage page(state, host, copier);
        // Filling the edits from the archive also sets their text, so a handler that counted
        // blindly would report a change the user never made; the count must still be 0 after this.
        page.TS_dopShow();
        QCOMPARE(page.EditBaseName1->text(), QStringLiteral("Класс"));
        QCOMPARE(current_archive().change_count, 0); // filled quietly
        page.EditBaseName1->setText(QStringLiteral("10 Б"));
        QCOMPARE(current_archive().name, QStringLiteral("10 Б"));
        QCOMPARE(current_kind_title, QStringLiteral("10 Б"));
        QCOMPARE(current_archive().change_count, 1);
        page.EditDOC_NAME->setText(page.EditDOC_NAME->text()); // the same value
        QCOMPARE(current_archive().change_count, 1);
        page.EditDOC_NAME->setText(QStringLiteral("Копия"));
        QCOMPARE(current_archive().document_copy_label, QStringLiteral("Копия"));
        QCOMPARE(current_archive().change_count, 2);
        // A typed Album name had replaced the title; choosing a kind puts that kind's title back,
        // so the last of the two actions decides what is shown.
        page.set_album_kind(1);
        QCOMPARE(current_kind_title, QStringLiteral("Выпускной Альбом"));
    }

    // Two photos and one video make the 3 connected files; the person has no file and is the 1
    // row. The two labels therefore count different things, and adding a file row here changes
    // only the first.
    void statistics()
    {
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 2);
        album.add_file_row(video_list, "v", "videos/v.avi");
        album.add_person("Иванов");
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        AutoCopier copier;
        AlbumSettingsPage page(state, host, copier);
        page.update_statistics();
        QCOMPARE(page.Label12->text(), QStringLiteral("К Альбому подключено 3 файла"));
        QCOMPARE(page.Label3->text(), QStringLiteral("В Альбоме 1 строка"));
        QVERIFY(page.SB_sph->isEnabled());
        QVERIFY(page.SB_auto_copy->isEnabled());
        QVERIFY(!page.LabelMessSPH->isEnabled());
        FakeUserInterface ui;
        QTest::mouseClick(page.SpeedButton7, Qt::LeftButton);
        // Exactly one message is required, but either outcome of the check is accepted, since this
        // test is about the page and not about what the check finds in the fixture.
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY(ui.message_texts()[0] == "Проверка закончена"
                || ui.message_texts()[0] == "Обнаружены и исправлены ошибки");
        page.PC_DOP->setCurrentWidget(page.TS_stat);
        page.resize(700, 400);
        save_shot(&page, QStringLiteral("statistics_page"));
    }

    // The Album check run while a card or a share is not mounted: the rows on it keep their paths
    // and find their files again once it is back; only a missing small photo loses its name.
    void albumCheckKeepsThePathsOfAnAbsentFolder_data()
    {
        QTest::addColumn<bool>("small_photo_there");
        QTest::addColumn<bool>("folder_absent");
        QTest::addColumn<QString>("message");
        QTest::newRow("absent, small photo there") << true << true << "Проверка закончена";
        QTest::newRow("absent, small photo gone") << false << true << "Обнаружены и исправлены ошибки";
        QTest::newRow("present") << true << false << "Проверка закончена";
    }
    // The folder is away only while the check runs and is back before the comparisons. The stored
    // relative path must come through unchanged, and it must lead to the real file again. Only a
    // small photo that is really gone costs the row its small photo name.
    void albumCheckKeepsThePathsOfAnAbsentFolder()
    {
        QFETCH(bool, small_photo_there);
        QFETCH(bool, folder_absent);
        QFETCH(QString, message);
        FixtureAlbum album(image_album());
        const int row = album.add_file_row(photo_list, "card photo", "card/P1.JPG");
        VIC2_ELEMENT &element = current_archive().lists[photo_list].rows[row];
        // The name is stored whether or not the file is made below; in the row without the file
        // this is the dangling name that the check has to clear.
        element.small_photo_name = QStringLiteral("1.SPH");
        if (small_photo_there)
            FixtureAlbum::make_file(album.small_photos() + "1.SPH");
        // No slash at the end: the name is extended to card_away for the rename, and "card/" would
        // give "card/_away", a place inside the folder being moved.
        const QString card = album.album() + "card";
        const QString file = card + "/P1.JPG";
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        AutoCopier copier;
        AlbumSettingsPage page(state, host, copier);
        FakeUserInterface ui;

        if (folder_absent)
            QVERIFY(QDir().rename(card, card + "_away"));
        QTest::mouseClick(page.SpeedButton7, Qt::LeftButton);
        if (folder_absent)
            QVERIFY(QDir().rename(card + "_away", card));

        QCOMPARE(ui.message_texts().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(ui.message_texts().first(), message);
        // The row is looked up again by its index, so the comparisons do not rest on the reference
        // taken before the check ran.
        const VIC2_ELEMENT &checked = current_archive().lists[photo_list].rows[row];
        QCOMPARE(checked.file_path, QStringLiteral("card/P1.JPG"));
        QCOMPARE(photo_file_path(row), file);
        QVERIFY(QFileInfo(photo_file_path(row)).isFile());
        QCOMPARE(checked.small_photo_name, small_photo_there ? QStringLiteral("1.SPH") : QString());
    }

    // ---- Access code page

    void codeButtonsNeedThreeCharacters()
    {
        // The limit is tested on both sides: with "ab" the two buttons are off, and the third
        // character turns them on. The display text, not the text, is compared, because only that
        // shows whether the code is masked.
        FixtureAlbum album(image_album());
        FileServiceState window;
        ServicePagesState state(window);
        AccessCodePage page(state);
        page.show();
        QTest::keyClicks(page.EditCode, "ab");
        QVERIFY(!page.SB_encode->isEnabled());
        QVERIFY(!page.SB_new_sph->isEnabled());
        QCOMPARE(page.EditCode->displayText(), QStringLiteral("**"));
        QTest::keyClicks(page.EditCode, "c");
        QVERIFY(page.SB_encode->isEnabled());
        QVERIFY(page.SB_new_sph->isEnabled());
        QTest::mouseClick(page.CB_view_code, Qt::LeftButton, {}, QPoint(8, page.CB_view_code->height() / 2));
        QCOMPARE(page.EditCode->displayText(), QStringLiteral("abc"));
        // The label works the same switch as the box, so this second click undoes the first: three
        // characters, three stars again.
        QTest::mouseClick(page.LL_view_code, Qt::LeftButton);
        QCOMPARE(page.EditCode->displayText(), QStringLiteral("***"));
    }

    void noCodedRows()
    {
        // Both photos are plain, so the page has nothing to check a code against. It then hides
        // the picture and both buttons instead of just disabling them.
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 2);
        FileServiceState window;
        ServicePagesState state(window);
        AccessCodePage page(state);
        page.show();
        page.TS_CodeShow();
        QCOMPARE(page.Label37->text(), QStringLiteral("Секретные файлы отсутствуют"));
        QVERIFY(!page.IEVCode->isVisible());
        QVERIFY(!page.SB_encode->isVisible());
        QVERIFY(!page.SB_new_sph->isVisible());
    }

    // The rows are 0 plain, 1 a.EIM and 2 b.EIM, and the page shows the last coded one. The 80x60
    // size proves it is b.EIM, as a.EIM is 40x30, and the 2 on the button counts the coded rows
    // only.
    void codedRowsUnderTheRightCode()
    {
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 1);
        album.add_photo("a.EIM", solid_picture(40, 30, Qt::red), true, true);
        album.add_photo("b.EIM", pattern_picture(80, 60), true, true);
        FileServiceState window;
        ServicePagesState state(window);
        AccessCodePage page(state);
        page.resize(500, 500);
        page.show();
        // Cleared first, so that the 1 checked below can come only from the page having opened the
        // coded photo.
        program_settings().show_secret_files = 0;
        page.TS_CodeShow();
        QCOMPARE(page.last_coded_row, 2);
        QCOMPARE(page.Label37->text(), QStringLiteral("Файл b.EIM"));
        QVERIFY(!page.IEVCode->is_empty());
        QCOMPARE(page.IEVCode->image().size(), QSize(80, 60));
        QCOMPARE(page.SB_new_sph->text(),
                 QStringLiteral("Перекодировать\nвсе малые фото ( 2 )\nс учетом введенного кода"));
        QCOMPARE(program_settings().show_secret_files, 1);
        save_shot(&page, QStringLiteral("code_page"));
    }

    // One page goes through three states: no code, a wrong code, the right code. Until the right
    // one is entered, the picture stays empty, the saved permission stays 0, no code is set, and
    // the small photo's bytes do not change.
    void wrongCodeIsToldNeverShown()
    {
        FixtureAlbum album(image_album());
        const int photo = album.add_photo("b.EIM", pattern_picture(80, 60), true, true);
        // The small photo has to be written while the fixture's code is still set, because the
        // helper codes it under the current key; after remove_access_code it would be coded under
        // something else.
        QVERIFY(write_small_photo_for_test(photo));
        const QByteArray small_before = read_all(album.small_photo_path(photo));
        FileServiceState window;
        ServicePagesState state(window);
        state.saved_show_secret_files = 0;
        AccessCodePage page(state);
        page.show();
        // The fixture leaves the right code set, and with it the page would open the photo at
        // once; it is removed before the page's show handler runs.
        remove_access_code();
        page.TS_CodeShow();
        QVERIFY(page.IEVCode->is_empty()); // no code: nothing shown, nothing allowed
        FakeUserInterface ui;
        page.EditCode->setText(QStringLiteral("не тот"));
        QVERIFY(!page.SB_encodeClick());
        QCOMPARE(ui.message_texts(), QStringList{t_kod_ne_podhodit_foto_ne_rasshifrovano});
        QVERIFY(page.IEVCode->is_empty());
        QCOMPARE(state.saved_show_secret_files, 0);
        QVERIFY(!access_code_is_set());
        // Re-coding with the wrong code writes nothing.
        ui.clear();
        QCOMPARE(page.SB_new_sphClick(), 0);
        QCOMPARE(read_all(album.small_photo_path(photo)), small_before);
        // The right code opens it, and the permission outlives the window.
        page.EditCode->setText(image_album_code());
        QVERIFY(page.SB_encodeClick());
        QCOMPARE(page.IEVCode->image().size(), QSize(80, 60));
        QCOMPARE(state.saved_show_secret_files, 1);
        QVERIFY(access_code_is_set());
        ui.message_answers = {false}; // do not write the Album
        QCOMPARE(page.SB_new_sphClick(), 1);
        // The bytes must differ because the helper's small photo was a 20x20 blue square, while
        // the new one is made from the 80x60 pattern. The next check shows that the new file is
        // coded under the code just accepted.
        QVERIFY(read_all(album.small_photo_path(photo)) != small_before);
        QVERIFY(read_coded_picture_file(album.small_photo_path(photo), access_code_key()).ok());
    }

    // A plain PNG under a coded photo's name opens under any code: it proves none. Nothing is
    // shown or allowed with it and no small photo is coded under the typed code; a coded photo
    // before it is the one the page checks the code against.
    void plainPictureUnderACodedNameProvesNoCode_data()
    {
        QTest::addColumn<bool>("coded_before");
        QTest::addColumn<QString>("code"); // empty: the Album's code
        QTest::addColumn<bool>("opens");
        QTest::newRow("alone, the Album's code") << false << QString() << false;
        QTest::newRow("alone, another code") << false << QStringLiteral("другой") << false;
        QTest::newRow("a coded photo before, the Album's code") << true << QString() << true;
        QTest::newRow("a coded photo before, another code") << true << QStringLiteral("другой") << false;
    }
    // The test has two halves: first the page is shown under the fixture's key, then the code is
    // removed and typed in. In both, success depends on a really coded photo being there; the
    // plain one never counts as proof, even with the Album's own code.
    void plainPictureUnderACodedNameProvesNoCode()
    {
        QFETCH(bool, coded_before);
        QFETCH(QString, code);
        QFETCH(bool, opens);
        FixtureAlbum album(image_album());
        // The coded photo is added first and so gets the lower row. That makes the plain one the
        // last row marked coded, which the page must pass over when it picks a photo to check.
        const int coded = coded_before ? album.add_photo("a.EIM", pattern_picture(80, 60), true, true) : -1;
        const int plain = album.add_photo("b.EIM", solid_picture(40, 30, Qt::red), false, true);
        QVERIFY(solid_picture(40, 30, Qt::red).save(photo_file_path(plain), "PNG"));
        // The row is marked coded by hand while its file is an ordinary PNG; this mismatch is the
        // case under test.
        archive_row(photo_list, plain)->coded = 1;
        QVERIFY(write_small_photo_for_test(plain));
        const QByteArray small_before = read_all(album.small_photo_path(plain));
        FileServiceState window;
        ServicePagesState state(window);
        state.saved_show_secret_files = 0;
        AccessCodePage page(state);
        page.show();
        program_settings().show_secret_files = 0;
        // Shown under the run's key, which is the Album's.
        page.TS_CodeShow();
        // With both photos the page settles on the coded row, though the plain one comes later;
        // alone, the plain row is still reported but its picture stays empty. The count goes by
        // the rows' mark, so it is 2 and 1.
        QCOMPARE(page.last_coded_row, coded_before ? coded : plain);
        QCOMPARE(page.coded_count, coded_before ? 2 : 1);
        QCOMPARE(page.IEVCode->is_empty(), !coded_before);
        QCOMPARE(program_settings().show_secret_files, coded_before ? 1 : 0);

        // The first half may have set the permission, and the key was there from the start. Both
        // settings and the key are reset so that the results below come from the typed code alone.
        remove_access_code();
        program_settings().show_secret_files = 0;
        state.saved_show_secret_files = 0;
        FakeUserInterface ui;
        ui.message_answers = {false}; // do not write the Album
        page.EditCode->setText(code.isEmpty() ? image_album_code() : code);
        QCOMPARE(page.SB_encodeClick(), opens);
        QCOMPARE(page.IEVCode->is_empty(), !opens);
        QCOMPARE(state.saved_show_secret_files, opens ? 1 : 0);
        QCOMPARE(access_code_is_set(), opens);
        if (!coded_before && code.isEmpty())
            save_shot(&page, QStringLiteral("code_page_plain_picture"));
        const int written = page.SB_new_sphClick();
        QCOMPARE(written > 0, opens);
        // When the code is proved by the coded photo, the plain one's small photo is rewritten
        // too; when it is not, its bytes stay as they were.
        QCOMPARE(read_all(album.small_photo_path(plain)) != small_before, opens);
        // Two messages, one from each button: checking the code and re-coding both refuse with the
        // same text.
        if (!opens)
            QCOMPARE(ui.message_texts(), QStringList(2, t_kod_ne_podhodit_foto_ne_rasshifrovano));
    }

    // ---- Start-up photo

    void startupPhotoSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("written");
        QTest::newRow("3000x2000") << QSize(3000, 2000) << QSize(900, 600);
        QTest::newRow("3000x500") << QSize(3000, 500) << QSize(600, 100);
        QTest::newRow("1000x2000") << QSize(1000, 2000) << QSize(300, 600);
        QTest::newRow("500x2000") << QSize(500, 2000) << QSize(500, 2000);
    }
    // With the limit 600, a picture over it both ways is fitted by height: 3000x2000 gives
    // 3000*600/2000 = 900 by 600. One over it only in width is fitted by width: 3000x500 gives 600
    // by 500*600/3000 = 100. A width within the limit leaves the picture as it is, even at
    // 500x2000.
    void startupPhotoSize()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, written);
        QCOMPARE(startup_photo_size(picture.width(), picture.height(), 600), written);
    }

    void startupPhotoWrittenOnlyWhenChanged()
    {
        FixtureAlbum album(image_album());
        current_archive().add_row(title_list, "Класс", title_list, 0);
        const int photo = album.add_photo("title.jpg", pattern_picture(1500, 1000));
        set_row_main_photo(title_list, 0, photo);
        FileServiceState window;
        ServicePagesState state(window);
        const QString file = startup_photo_file(state.startup_photo_path);
        QCOMPARE(file, album.library() + "Zelvo.jpg");
        // The main photo is ready, but the changed flag is not set, so nothing is written and the
        // file does not appear.
        QVERIFY(!save_startup_photo(state));
        QVERIFY(!QFile::exists(file));
        state.startup_photo_changed = true;
        QVERIFY(save_startup_photo(state));
        // The 1500x1000 photo comes down to the 600 height limit, and 1500*600/1000 gives the
        // width 900.
        QCOMPARE(QImage(file).size(), QSize(900, 600));
        QVERIFY(!state.startup_photo_changed);
        // An unloadable main photo leaves the file and the flag.
        const QByteArray before = read_all(file);
        write_bytes(photo_file_path(photo), "broken");
        state.startup_photo_changed = true;
        QVERIFY(!save_startup_photo(state));
        // The flag survives a failed save, so a later save tries again, and the old start-up photo
        // stays usable meanwhile.
        QVERIFY(state.startup_photo_changed);
        QCOMPARE(read_all(file), before);
    }

    // ---- Rows

    void addRowsFromLines()
    {
        FixtureAlbum album(image_album());
        FakeUserInterface ui;
        FileServiceState window;
        ServicePagesState state(window);
        window.lists_page_list = person_list;
        FakeServicePagesHost host;
        // Of the three lines only the empty one is skipped. A single space is not trimmed and
        // becomes a row title, hence 2 rows and a message that ends in a space.
        work_comment.lines = {QStringLiteral("Иванов"), QString(), QStringLiteral(" ")};
        QCOMPARE(add_rows_from_lines(state, host), 2);
        QCOMPARE(row_count(person_list), 2);
        QCOMPARE(row_title(person_list, 1), QStringLiteral(" "));
        QCOMPARE(ui.message_texts(), QStringList{QStringLiteral("Добавлено:\n\nИванов\n ")});
        QCOMPARE(host.calls, QStringList{"mode 0"});
        QVERIFY(current_archive().change_count > 0);
    }

    void destinationsLeaveOutSourceAndAlbums_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QList<int>>("destinations");
        QTest::newRow("persons") << person_list << QList<int>{8, 10, 11, 12};
        QTest::newRow("events") << event_list << QList<int>{7, 8, 10, 11};
    }
    void destinationsLeaveOutSourceAndAlbums()
    {
        QFETCH(int, source);
        QFETCH(QList<int>, destinations);
        FixtureAlbum album(image_album());
        current_archive().add_row(person_list, "Иванов", 0, 0);
        current_archive().add_row(event_list, "Выпуск", event_list, 0);
        current_archive().add_row(event_list, "Поход", event_list, 0);
        FileServiceState window;
        ServicePagesState state(window);
        RowsPage page(state);
        page.TS_sortShow();
        // The box's entries run parallel to move_lists, so the list's position there is the entry
        // to choose.
        const int entry = int(std::find(page.move_lists.begin(), page.move_lists.end(), source)
                              - page.move_lists.begin());
        page.ComboBoxToMove->setCurrentIndex(entry);
        // A combo box signals no change when the index set is the current one, so the handler is
        // called directly to make sure the destinations are filled for this source.
        page.ComboBoxToMoveChange();
        QCOMPARE(QList<int>(page.destination_lists.begin(), page.destination_lists.end()), destinations);
        QVERIFY(!page.SpeedButton13->isEnabled());
        page.ListBoxToMove->setCurrentRow(0);
        page.ListBoxToMoveClick();
        page.ListBoxToMoveDest->setCurrentRow(0);
        page.ListBoxToMoveDestClick();
        // The move button needs a choice on both sides; it was still off when only the source list
        // had been picked.
        QVERIFY(page.SpeedButton13->isEnabled());
        FakeUserInterface ui;
        ui.message_answers = {true};
        // Entry 0 of the destination box was chosen, so destinations[0] is the list that must gain
        // exactly one row.
        const int before = row_count(destinations[0]);
        QVERIFY(page.SpeedButton13Click());
        QVERIFY(ui.message_texts()[0].startsWith("Переместить стороку\n"));
        QVERIFY(ui.message_texts()[0].endsWith("\n\n???"));
        QCOMPARE(row_count(destinations[0]), before + 1);
    }

    // A moved row changes the row indexes the possible-references set holds: the set is emptied,
    // as in the list editor. A refused move leaves it.
    void movingEmptiesThePossibleReferences_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("left");
        QTest::newRow("moved") << true << 0;
        QTest::newRow("refused") << false << 1;
    }
    void movingEmptiesThePossibleReferences()
    {
        QFETCH(bool, confirmed);
        QFETCH(int, left);
        FixtureAlbum album(image_album());
        current_archive().add_row(person_list, "Иванов", 0, 0);
        current_archive().add_row(person_list, "Петров", 0, 0);
        possible_references.clear();
        // The reference is to row 1. Once row 0 moves away, Петров becomes row 0 and a kept
        // reference to row 1 would point past the end of the list, which is why a move must empty
        // the set.
        possible_references.add(person_list, 1);
        FileServiceState window;
        ServicePagesState state(window);
        RowsPage page(state);
        page.TS_sortShow();
        page.ComboBoxToMove->setCurrentIndex(0);
        page.ComboBoxToMoveChange();
        page.ListBoxToMove->setCurrentRow(0);
        page.ListBoxToMoveClick();
        page.ListBoxToMoveDest->setCurrentRow(0);
        page.ListBoxToMoveDestClick();
        FakeUserInterface ui;
        ui.message_answers = {confirmed};
        QCOMPARE(page.SpeedButton13Click(), confirmed);
        QCOMPARE(possible_references.count(), left);
        // The set is a global, so the reference left by the refused case is taken out before the
        // next test.
        possible_references.clear();
    }

    // One person and two events sit on either side of the limit. The page opens on the window's
    // current list, persons, where sorting is off; picking the events turns it on.
    void sortNeedsTwoRows()
    {
        FixtureAlbum album(image_album());
        current_archive().add_row(person_list, "Иванов", 0, 0);
        current_archive().add_row(event_list, "Выпуск", event_list, 0);
        current_archive().add_row(event_list, "Поход", event_list, 0);
        FileServiceState window;
        ServicePagesState state(window);
        window.lists_page_list = person_list;
        RowsPage page(state);
        page.TS_sortShow();
        QCOMPARE(page.sort_list(), person_list);
        QVERIFY(!page.SB_sort->isEnabled());
        page.LB_to_SORT->setCurrentRow(1);
        page.LB_to_SORTClick();
        QVERIFY(page.SB_sort->isEnabled());
        QCOMPARE(page.Label55->text(), "В списке [" + list_name(event_list) + "] имеются строки");
        QVERIFY(!page.SB_SORT_REF->isEnabled());
    }

    void rebuildStoppedByEsc()
    {
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 3);
        SmallPhotosPage page;
        FakeUserInterface ui;
        // One answer is used per photo: 0 lets the first through and 2 stops at the second, so
        // exactly one small photo is written.
        ui.update_answers = {0, 2}; // Esc at the second photo
        QCOMPARE(page.SB_all_small_photoClick(), 1);
        QCOMPARE(ui.message_texts(),
                 (QStringList{"Создание \"малых фото\" прерванo ( ESC )",
                              "Были ошибки\nпри записи \"малых фото\""}));
        QVERIFY(!page.SB_interrupt_SPH->isVisible());
        QVERIFY(QFile::exists(album.small_photo_path(0)));
        // Photo 2 had a small photo before the run and was never reached, yet its file is gone: a
        // stopped rebuild does not leave the old small photos in place for the rows still to come.
        QVERIFY(!QFile::exists(album.small_photo_path(2)));
    }

    void rebuildNeverSharesNames()
    {
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 3);
        // The nameless row lies between two named ones, so its new name has to avoid both the name
        // before it and the one after it.
        archive_row(photo_list, 1)->small_photo_name.clear(); // gets a new name on the rebuild
        SmallPhotosPage page;
        FakeUserInterface ui;
        page.stop_requested = false;
        QCOMPARE(page.SB_all_small_photoClick(), 3);
        QStringList names;
        for (int row = 0; row < 3; ++row)
            names << archive_row(photo_list, row)->small_photo_name;
        // If two rows shared a name, removing duplicates would leave fewer than 3.
        names.removeDuplicates();
        QCOMPARE(names.size(), 3);
        QVERIFY(ui.message_texts().isEmpty());
    }

    // A row on another removable volume keeps its small photo: while the volume is away its
    // picture cannot be read again; while it is there the small photo is written under its name.
    void rebuildKeepsSmallPhotosOfOtherVolumes_data()
    {
        QTest::addColumn<bool>("volume_there");
        QTest::addColumn<int>("written");
        QTest::newRow("volume away") << false << 2;
        QTest::newRow("volume there") << true << 3;
    }
    void rebuildKeepsSmallPhotosOfOtherVolumes()
    {
        QFETCH(bool, volume_there);
        QFETCH(int, written);
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 3);
        VIC2_ELEMENT &away = *archive_row(photo_list, 2);
        away.path_kind = path_kind_other_removable;
        // Rows of this path kind are given a full path here: either the album's own photo, which
        // can be read, or a place where no file exists.
        away.file_path = volume_there ? album.photo_path(2) : album.outside(QStringLiteral("gone/p2.jpg"));
        const QString name = away.small_photo_name;
        // With the volume there, the old file is removed so that its presence afterwards proves a
        // fresh write. With the volume away it is left, and its presence proves that the rebuild
        // did not delete it.
        if (volume_there) // then it is written again
            QVERIFY(QFile::remove(album.small_photo_path(2)));
        SmallPhotosPage page;
        FakeUserInterface ui;
        QCOMPARE(page.SB_all_small_photoClick(), written);
        QCOMPARE(archive_row(photo_list, 2)->small_photo_name, name);
        QVERIFY(QFile::exists(album.small_photo_path(2)));
        QVERIFY(ui.message_texts().isEmpty());
    }

    void stopAskedAndDeclinedGoesOn()
    {
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 2);
        SmallPhotosPage page;
        FakeUserInterface ui;
        // The flag only asks for a stop; the answer decides. Declining returns 0 and clears the
        // flag, so the user is not asked again at the next photo, and confirming returns 1.
        page.stop_requested = true;
        ui.message_answers = {false}; // "Продолжить"
        QCOMPARE(page.small_photo_stop_requested(), 0);
        QVERIFY(!page.stop_requested);
        page.stop_requested = true;
        ui.message_answers = {true};
        QCOMPARE(page.small_photo_stop_requested(), 1);
    }

    // ---- Main photos of non-image files

    void emptyPageDisablesEverything()
    {
        // The Album has files, but only photos, and this page lists files of other kinds, so the
        // list is empty and the controls must not offer to work on nothing.
        FixtureAlbum album(image_album());
        album.add_photos(Photo::with_small_photo, 2);
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        MainPhotoPage page(state, host);
        page.show();
        page.show_main_photo_page();
        QCOMPARE(page.page_list->count(), 0);
        for (QWidget *control : std::initializer_list<QWidget *>{page.CheckBox1, page.SpeedButton4,
                                                                 page.SB_crop_mph, page.SB_crop_from_buffer,
                                                                 page.SB_from_video, page.SB_edit_main_photo})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    }

    void cuttingForADocument()
    {
        FixtureAlbum album(image_album());
        album.add_photo("p.jpg", pattern_picture(120, 90));
        album.add_file_row(video_list, "фильм", "videos/film.avi");
        const int document = album.add_file_row(other_file_list, "доклад", "docs/report.pdf");
        FileServiceState window;
        ServicePagesState state(window);
        FakeServicePagesHost host;
        MainPhotoPage page(state, host);
        page.resize(800, 500);
        page.show();
        page.show_main_photo_page();
        // The photo is left out, so entry 0 is the video and entry 1 the document.
        QCOMPARE(page.page_list->count(), 2);
        QVERIFY(!page.SB_from_video->isEnabled()); // a video, and no frames
        QVERIFY(page.SpeedButton4->isEnabled());
        QVERIFY(!page.SB_crop_mph->isEnabled());
        // The document gets a main photo cut from the clipboard's picture.
        page.page_list->select_entry(1);
        // The selection is made in code, so the panel's click handler is called to bring the page
        // to the chosen entry; the list number checked next shows that it did.
        page.Panel_LBIEMV_main_photoClick();
        QCOMPARE(page.page_list_number, other_file_list);
        QGuiApplication::clipboard()->setImage(solid_picture(50, 40, Qt::green));
        // New rows go to the end, so the count taken before the cut is also the index of the photo
        // it adds.
        const int photos = row_count(photo_list);
        QVERIFY(page.SB_crop_from_bufferClick());
        QCOMPARE(row_count(photo_list), photos + 1);
        QCOMPARE(archive_row(photo_list, photos)->row_kind, -1);
        QCOMPARE(archive_row(photo_list, photos)->illustration_only, 1);
        QCOMPARE(row_main_photo(other_file_list, document), photos);
        QVERIFY(page.SB_crop_mph->isEnabled());
        QVERIFY(page.CheckBox1->isChecked());
        // Unticking counts one change.
        const int changes = current_archive().change_count;
        QTest::mouseClick(page.CheckBox1, Qt::LeftButton, {}, QPoint(8, page.CheckBox1->height() / 2));
        QCOMPARE(archive_row(photo_list, photos)->illustration_only, 0);
        QCOMPARE(current_archive().change_count, changes + 1);
        save_shot(&page, QStringLiteral("main_photo_page"));
    }

    // The window's current list and row say what the cut is for, and the picture comes from the
    // host's view. On the title row the cut also writes the start-up photo straight away, which is
    // why the changed flag is already clear, with 1200x800 scaled to 1200*600/800 = 900 wide.
    void cutOnTheTitleRowRewritesTheStartupPhoto()
    {
        FixtureAlbum album(image_album());
        current_archive().add_row(title_list, "Класс", title_list, 0);
        FileServiceState window;
        ServicePagesState state(window);
        window.lists_page_list = title_list;
        window.lists_page_row = 0;
        FakeServicePagesHost host;
        host.lists_view.set_image(pattern_picture(1200, 800));
        QVERIFY(SBL_cut_main_photoClick(state, host));
        QCOMPARE(QImage(startup_photo_file(state.startup_photo_path)).size(), QSize(900, 600)); // its height is the limit
        QVERIFY(!state.startup_photo_changed);
        QCOMPARE(host.calls.last(), QStringLiteral("picture panel 0"));
        QCOMPARE(archive_row(photo_list, row_count(photo_list) - 1)->row_kind, -1);
    }

private:
    // A file that cannot be opened reads as empty bytes, the same as an empty file, so a
    // before-and-after comparison means something only if the file was there at the start.
    static QByteArray read_all(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The name is the row plus one, so row 0 gets 1.SPH. The file is coded under the key set at
    // the time of the call, and the plain blue picture makes a later rewrite from the real photo
    // show up as different bytes.
    static bool write_small_photo_for_test(int photo)
    {
        const QString path = current_archive().small_photo_dir + QStringLiteral("%1.SPH").arg(photo + 1);
        archive_row(photo_list, photo)->small_photo_name = QStringLiteral("%1.SPH").arg(photo + 1);
        return write_coded_picture_file(solid_picture(20, 20, Qt::blue), path, access_code_key(), 9);
    }
};

// The macro makes the application object that the widgets and the clipboard need, then runs the
// private slots, with a slot's _data partner supplying its rows. The moc file is included because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestServicePages)
#include "tst_servicepages.moc"
