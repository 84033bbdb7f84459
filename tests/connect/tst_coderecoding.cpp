/*
 * Drives the change and the removal of an Album's access code, both through the coding window by
 * keys and clicks and through direct calls of the staging and journal functions, which reproduce a
 * run cut short. The tests mostly build a small Album coded under "abc", note the bytes of its
 * files, act, and compare files, stored check values and the archive in memory. Answers are queued
 * before the action that asks for them, in the order of the questions. The program is started
 * once; the Album, the message recorder and the access code are renewed around each test.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <utility>

#include <unistd.h>

#include "app/program.h"
#include "childprocess.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/accesscoderemoval.h"
#include "connect/coding/accesscoderecoding.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "connect/coding/photoencoding.h"
#include "connect/connectmodule.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "editing/coded/recodejournal.h"
#include "editing/coded/stagedcodedfiles.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "forgottenaccesscode.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/smallphototargets.h"
#include "shell/mainwindow.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "windowshots.h"

namespace {

// Every file under the folder with its bytes.
QMap<QString, QByteArray> files_under(const QString &folder)
{
    // The whole path is the key, so two maps compare equal only if names and bytes both agree. A
    // file that cannot be read stays in the map with empty bytes, and hidden files are listed so
    // that leftovers with a leading dot are noticed.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

bool opens_under(const QString &path, const QString &code)
{
    // The key depends on the code and a salt. A file that carries its own salt is tried with that
    // one, any other with the salt of the current archive, so the archive in memory must be the
    // one the file belongs to.
    const QByteArray salt = coded_picture_file_salt(path);
    return read_coded_picture_file(
               path, AccessKey::derive(code, salt.isEmpty() ? current_archive().access_salt : salt))
        .deciphered;
}

} // namespace

// Changing the Album's access code in the coding window, as the program opens it from the
// editors menu: accepting the new code, re-enciphering every coded photo and small photo all or
// nothing, and settling what a change that stopped half way left behind.
class TestCodeRecoding : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    FakeMountTable mounts;
    // The Album is given a pointer to this, so it is declared first and destroyed after the Album.
    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    // The photo rows that make_coded_album added, in the order of their file names; refilled by
    // each call.
    QList<int> rows;

    // Can be null, which cleanup allows for before it asks whether the window is visible.
    TFormCPic *window() const { return program->connect_part->coding_window.form(); }
    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    // An Album of photos coded under "abc", its information file written.
    void make_coded_album(int photos_count)
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        rows.clear();
        // Names and pictures count from 1, and each picture is drawn from a different first
        // argument: 41, 42, 43 and so on.
        for (int i = 1; i <= photos_count; ++i)
            rows.append(album->add_photo(QStringLiteral("img_%1.jpg").arg(i), pattern_picture(40 + i, 30)));
        // The code has to be set before the loop, because encode_source_row is not given one and
        // takes what the program holds.
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        for (const int row : std::as_const(rows)) {
            ImageView view;
            int report = 1;
            EncodingRecord record;
            QVERIFY(show_photo_row_image(row, &view, fit_none));
            QVERIFY(encode_source_row(row, false, false, report, record));
        }
        // Written after the rows are coded, so that the file on disk holds both the coded rows and
        // the check values of "abc". Tests that read the file again start from this state.
        QCOMPARE(write_archive_file(current_archive(), album->info_file()), 1);
        // Everything has just been written, so the Album starts the test with no changes counted.
        current_archive().change_count = 0;
    }

    // The window open on its page that changes the code.
    TFormCPic *open_recode_page()
    {
        // The result is null if the window did not open or the click did not lead to the page, so
        // callers check it before they use it.
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        if (!w)
            return nullptr;
        w->copy_proposal_shown = 1; // the proposal to copy sources has its own test
        QTest::mouseClick(w->SpeedButton22, Qt::LeftButton);
        return w->PageControl3->currentWidget() == w->TS_Recode ? w : nullptr;
    }

    static void type_new_code(TFormCPic *w, const QString &first, const QString &second)
    {
        // The order matters: the second field stays disabled until the first holds three
        // characters, and a disabled field takes no keys. The first is cleared so that text left
        // there does not become part of the new code.
        w->Edit1->clear();
        QTest::keyClicks(w->Edit1, first);
        QTest::keyClicks(w->Edit2, second);
    }

    // The check values the information file holds.
    QPair<int, int> stored_check_values() const
    {
        // Reads into an archive of its own, so the one in memory is not disturbed. The pair -1, -1
        // means that the file could not be read, unlike 0, 0, which is what a removed code leaves.
        VIC2_BASE stored;
        if (read_archive_file(stored, album->info_file()) != 1)
            return {-1, -1};
        return {stored.access_check_a, stored.access_check_b};
    }

    QStringList staged_files_left() const
    {
        // A staged file has the name of the file it is to replace with .recode added. The search
        // goes through subfolders because photos and small photos lie in different ones.
        QStringList left;
        QDirIterator it(album->album(), {QStringLiteral("*.recode")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            left.append(it.next());
        return left;
    }

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        // The tests that call stage_recoded_row themselves pass the same level, 5.
        program_settings().coding_compression_level = 5;
    }

    void cleanup()
    {
        // The window is closed while the recorder and the Album still exist. The access code is
        // kept outside the Album, so it is forgotten separately; otherwise it would carry over
        // into the next test.
        if (window() && window()->isVisible())
            window()->close();
        messages.reset();
        album.reset();
        forget_access_code();
    }

    // ---- Accepting the new code

    void acceptingANewCode_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("accepted");
        // The complete list of messages, not a selection: one message too many fails the row as
        // well.
        QTest::addColumn<QStringList>("told");
        QTest::newRow("typed again wrongly") << QStringLiteral("xyz") << QStringLiteral("xyw") << false
                                             << QStringList{QStringLiteral("Ошибка повторного ввода кода")};
        QTest::newRow("the current code") << QStringLiteral("abc") << QStringLiteral("abc") << false
                                          << QStringList{QStringLiteral("Код совпадает с уже установленным")};
        QTest::newRow("a new code")
            << QStringLiteral("xyz") << QStringLiteral("xyz") << true
            << QStringList{QStringLiteral(
                   "Пожалуйста, сохраните свой код доступа и не забудьте записать файл Альбома")};
    }
    void acceptingANewCode()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, accepted);
        QFETCH(QStringList, told);
        make_coded_album(1);
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        QCOMPARE(w->Label52->text(), QStringLiteral("В Альбоме 1 закодированных изображений"));
        // The code is typed in two pieces to find the limit: "xy" leaves the second field
        // disabled, and the third character enables it.
        QTest::keyClicks(w->Edit1, first.left(2));
        QVERIFY(!w->Edit2->isEnabled());
        QTest::keyClicks(w->Edit1, first.mid(2));
        QVERIFY(w->Edit2->isEnabled());
        QVERIFY(!w->SB_CHANGE_CODE->isEnabled());
        QTest::keyClicks(w->Edit2, second);
        // The button is enabled even when the two entries differ, as "xyz" and "xyw" do. The
        // difference is reported by the click, not prevented beforehand.
        QVERIFY(w->SB_CHANGE_CODE->isEnabled());
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        QCOMPARE(messages->texts(), told);
        // Accepting a code changes no file yet. It only sets the pending key and enables the
        // button that starts the run; a refused code leaves both as they were.
        QCOMPARE(w->SB_RecodeBase->isEnabled(), accepted);
        QCOMPARE(w->pending_key.is_set(), accepted);
        // This flag works the other way round: 0 once a new code is accepted, 1 while the old one
        // stands.
        QCOMPARE(w->code_unchanged, accepted ? 0 : 1);
        QVERIFY(w->Edit2->text().isEmpty());
        // Typing again withdraws the run.
        if (accepted) {
            QTest::keyClicks(w->Edit1, QStringLiteral("q"));
            QVERIFY(!w->SB_RecodeBase->isEnabled());
        }
    }

    // ---- The change without coded photos

    void changeWithoutCodedPhotos()
    {
        // The Album has an access code here but not one photo, so the run only has to exchange the
        // code itself.
        make_coded_album(0);
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        QCOMPARE(w->Label52->text(), QStringLiteral("В Альбоме НЕТ закодированных изображений"));
        // Without coded photos there are no old files to keep, so the box that asks for copies of
        // them is not shown.
        QVERIFY(!w->CheckBox5->isVisible());
        type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        // Both answers are queued before the click because the questions come up while the click
        // is still being handled.
        messages->answer(true); // "Вы действительно желаете изменить код доступа?"
        messages->answer(false); // not written now
        QTest::mouseClick(w->SB_RecodeBase, Qt::LeftButton);
        // The first message belongs to accepting the code, which acceptingANewCode checks, so it
        // is left out here.
        QCOMPARE(messages->texts().mid(1),
                 (QStringList{QStringLiteral("Вы действительно желаете изменить код доступа?"),
                              QStringLiteral("Код доступа изменен\n\nЗаписать Альбом?")}));
        QVERIFY(!w->isVisible());
        // The Album was not written, so these checks concern the archive in memory and the code
        // the program holds. Both must have moved to "xyz" together.
        QVERIFY(current_archive().access_code_matches(QStringLiteral("xyz")));
        QVERIFY(!current_archive().access_code_matches(QStringLiteral("abc")));
        QVERIFY(key_is_album_code(access_code_key()));
    }

    // ---- The change over coded photos

    void changeOverCodedPhotos()
    {
        make_coded_album(3);
        QStringList coded;
        QStringList small;
        for (const int row : std::as_const(rows)) {
            coded.append(photo_file_path(row));
            small.append(small_photo_target(row));
            // Without this check at the start, the later proof that "abc" no longer opens the
            // files would mean nothing.
            QVERIFY(opens_under(coded.last(), QStringLiteral("abc")));
            QVERIFY(opens_under(small.last(), QStringLiteral("abc")));
        }
        // The bytes under the old code, kept to be compared with the copies in the sources folder.
        const QMap<QString, QByteArray> before = files_under(photos());
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        QVERIFY(w->CheckBox5->isVisible());
        // Asks for the old coded files to be kept, which both the closing message and the contents
        // of the sources folder must show.
        w->CheckBox5->setChecked(true);
        type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        // The first yes goes to the question whether to change the code, the second to the one
        // that gives the number of coded pictures.
        messages->answer(true);
        messages->answer(true);
        QTest::mouseClick(w->SB_RecodeBase, Qt::LeftButton);

        const QStringList told = messages->texts();
        QVERIFY(told.contains(QStringLiteral("Вы действительно желаете изменить код доступа?")));
        QVERIFY(told.contains(QStringLiteral("В Альбоме \n\n3\n\nзакодированных изображения")));
        QVERIFY(messages->captions().contains(QStringLiteral("Перекодировать|Отмена")));
        QVERIFY(told.contains(QStringLiteral("Код доступа изменен\nизображения перекодированы\n")));
        QVERIFY(!told.contains(QStringLiteral("Код доступа не изменен")));
        // The closing message names what the folder received: the former coded files, not sources.
        const QString received = QStringLiteral("Прежние закодированные файлы скопированы в папку\n")
            + secret_sources_folder() + QStringLiteral("\nрекомендуем скопировать их или удалить");
        QVERIFY2(told.contains(received), qPrintable(told.join(QLatin1Char('|'))));
        for (const QString &text : told)
            QVERIFY(!text.startsWith(QStringLiteral("Исходные файлы в незакодированном виде")));
        QVERIFY(!w->isVisible());
        for (int i = 0; i < coded.size(); ++i) {
            // Each file is tried with both codes: the new one must open it and the old one must
            // not. The small photos are checked apart, since they are separate files with their
            // own cipher text.
            QVERIFY(opens_under(coded.at(i), QStringLiteral("xyz")));
            QVERIFY(!opens_under(coded.at(i), QStringLiteral("abc")));
            QVERIFY(opens_under(small.at(i), QStringLiteral("xyz")));
            QVERIFY(!opens_under(small.at(i), QStringLiteral("abc")));
        }
        // The information file holds the new code already: no question leaves the disk behind.
        VIC2_BASE stored;
        QCOMPARE(read_archive_file(stored, album->info_file()), 1);
        // Zero stands for no code. Without this check the two comparisons below would also hold if
        // both sides had lost the code.
        QVERIFY(stored.access_check_a != 0);
        QCOMPARE(stored.access_check_a, current_archive().access_check_a);
        QCOMPARE(stored.access_check_b, current_archive().access_check_b);
        QVERIFY(current_archive().access_code_matches(QStringLiteral("xyz")));
        QVERIFY(staged_files_left().isEmpty());
        // The former coded files wait in the sources folder, under the old code.
        const QString sources = secret_sources_folder();
        const QStringList kept = QDir(sources).entryList(QDir::Files);
        QCOMPARE(kept.size(), 3);
        for (const QString &name : kept) {
            // The folder's path ends in a slash, so the name is simply appended. A kept file has
            // the same name and the same bytes as the photo had before the run.
            QCOMPARE(files_under(sources).value(sources + name), before.value(photos() + name));
            QVERIFY(opens_under(sources + name, QStringLiteral("abc")));
            QVERIFY(!opens_under(sources + name, QStringLiteral("xyz")));
        }
        QVERIFY(key_is_album_code(access_code_key()));
    }

    // A photo that does not open stops the change whatever the user answers: the files stay as
    // they were, none is left under the new code, and the old code still opens them all.
    void aFailedPhotoChangesNothing_data()
    {
        QTest::addColumn<bool>("go_on");
        QTest::newRow("stopped") << false;
        QTest::newRow("gone on to the end") << true;
    }
    void aFailedPhotoChangesNothing()
    {
        QFETCH(bool, go_on);
        make_coded_album(3);
        // The middle one of three photos is broken, so there is a good photo before it, whose
        // staged files have to be taken back, and a good one after it for the case that the user
        // goes on.
        const QString broken = photo_file_path(rows.at(1));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }
        // Noted after the damage was done, so the broken file too must keep exactly the bytes it
        // has now.
        const QMap<QString, QByteArray> photos_before = files_under(photos());
        const QMap<QString, QByteArray> small_before = files_under(album->small_photos());
        const QPair<int, int> values_before = stored_check_values();
        const int a = current_archive().access_check_a;
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        messages->answer(true);
        messages->answer(true);
        // The third answer is used when the broken photo is reached. With yes the run goes through
        // the remaining photos, but the outcome must be the same.
        messages->answer(go_on); // "Проблемы чтения файла ... Продолжим раскодирование?"
        QTest::mouseClick(w->SB_RecodeBase, Qt::LeftButton);

        const QStringList told = messages->texts();
        QVERIFY(told.contains(QStringLiteral("Проблемы чтения файла\n") + broken
                              + QStringLiteral("\nПродолжим раскодирование?")));
        QVERIFY(told.contains(QStringLiteral("Были ошибки, код доступа не изменен")));
        // The refusal has to be the last thing the user is told, after all that was said about
        // single files.
        QCOMPARE(told.last(), QStringLiteral("Код доступа не изменен"));
        QVERIFY(!w->isVisible());
        QCOMPARE(files_under(photos()), photos_before);
        QCOMPARE(files_under(album->small_photos()), small_before);
        QVERIFY(staged_files_left().isEmpty());
        // Both places are checked: the values on disk here, those in memory in the next line.
        QCOMPARE(stored_check_values(), values_before);
        QCOMPARE(current_archive().access_check_a, a);
        QVERIFY(current_archive().access_code_matches(QStringLiteral("abc")));
        // The middle row is left out because its file holds no picture that a code could open.
        for (const int row : {rows.at(0), rows.at(2)}) {
            QVERIFY(opens_under(photo_file_path(row), QStringLiteral("abc")));
            QVERIFY(opens_under(small_photo_target(row), QStringLiteral("abc")));
        }
    }

    // The information file cannot take the new code: the staged files go, the old code stays.
    void anUnwritableInformationFileChangesNothing()
    {
        make_coded_album(2);
        const QMap<QString, QByteArray> photos_before = files_under(photos());
        const QMap<QString, QByteArray> small_before = files_under(album->small_photos());
        const int a = current_archive().access_check_a;
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        // The path leads through an ordinary file as if that were a folder, so no file can be
        // created there whatever the user's rights. It is set after the Album was written, so only
        // the run meets it.
        current_archive().info_file_path = album->info_file() + QStringLiteral("/under-a-file.klv");
        type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        messages->answer(true);
        messages->answer(true);
        QTest::mouseClick(w->SB_RecodeBase, Qt::LeftButton);
        // The photos themselves are in order, so the failure comes from writing the information
        // file. The files already staged by then must disappear again.
        QVERIFY(messages->texts().contains(QStringLiteral("Были ошибки, код доступа не изменен")));
        QCOMPARE(files_under(photos()), photos_before);
        QCOMPARE(files_under(album->small_photos()), small_before);
        QVERIFY(staged_files_left().isEmpty());
        QCOMPARE(current_archive().access_check_a, a);
        QVERIFY(current_archive().access_code_matches(QStringLiteral("abc")));
        // The code held by the program must still be that of the Album, or its photos could no
        // longer be shown.
        QVERIFY(key_is_album_code(access_code_key()));
    }

    // ---- Removing the code

    void removingTheCode_data()
    {
        QTest::addColumn<bool>("name_taken"); // IMG_1.png exists already
        QTest::addColumn<QString>("plain_name");
        QTest::newRow("free name") << false << QStringLiteral("IMG_1.png");
        QTest::newRow("name taken") << true << QStringLiteral("IMG_1_1.png");
    }
    void removingTheCode()
    {
        QFETCH(bool, name_taken);
        QFETCH(QString, plain_name);
        const QString trash = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash");
        // The trash is emptied first, so the files found there at the end must come from this run.
        QDir(trash).removeRecursively();
        make_coded_album(2);
        const QString coded = photo_file_path(rows.at(0));
        QCOMPARE(name_part_of(coded), QStringLiteral("IMG_1.EIM"));
        // Read while the code is still known; it serves later as the source of the expected PNG.
        const QImage picture = read_coded_picture_file(coded, access_code_key()).image;
        // With IMG_1.png present the removal must not overwrite it, so the plain photo takes the
        // next free name, IMG_1_1.png.
        if (name_taken)
            fixture::FixtureAlbum::make_file(photos() + QStringLiteral("IMG_1.png"));
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        w->PageControlRecode->setCurrentWidget(w->TabSheet7);
        QTest::mouseClick(w->RadioButton7, Qt::LeftButton);
        // After the click on the radio button the slider has the range 0 to 9, the compression
        // levels of PNG.
        QCOMPARE(w->TrackBarCompressPNG_JPG->minimum(), 0);
        QCOMPARE(w->TrackBarCompressPNG_JPG->maximum(), 9);
        w->TrackBarCompressPNG_JPG->setValue(9);
        QVERIFY(w->CheckBox1->isChecked());
        // One yes for removing the code and one for the number of coded pictures.
        messages->answer(true);
        messages->answer(true);
        QTest::mouseClick(w->SB_DeleteCode, Qt::LeftButton);

        const QStringList told = messages->texts();
        QVERIFY(told.contains(QStringLiteral("Вы действительно желаете удалить код доступа?")));
        QVERIFY(told.contains(QStringLiteral("В Альбоме \n\n2\n\nзакодированных изображения")));
        QVERIFY(messages->captions().contains(QStringLiteral("Раскодировать|Отмена")));
        QVERIFY(told.contains(QStringLiteral("Код доступа удален\nизображения перекодированы\n")));
        QVERIFY(!w->isVisible());
        const QString plain = photos() + plain_name;
        // The row itself must point to the new plain file; it is not enough that the file exists.
        QCOMPARE(photo_file_path(rows.at(0)), plain);
        // Written at compression 9, as the PNG writer writes that picture at 9.
        QByteArray expected;
        {
            // The inner block ends the writer and the buffer before the bytes are used for the
            // comparison.
            QBuffer buffer(&expected);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(9);
            const QImage rgb = to_24bit(picture);
            // The image is built again from its bare pixels, so that resolution and text entries,
            // which a PNG can also hold, do not get into the expected bytes. The copy makes it
            // independent of the memory of rgb.
            QVERIFY(writer.write(
                QImage(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(), rgb.format()).copy()));
        }
        QFile written(plain);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
        for (const int row : std::as_const(rows)) {
            const VIC2_ELEMENT *element = archive_row(photo_list, row);
            // A row without code must lose both marks, or the program would treat a plain file as
            // coded or hidden.
            QCOMPARE(element->coded, 0);
            QCOMPARE(element->secret, 0);
            QVERIFY(!is_coded_picture_file(photo_file_path(row)));
            QVERIFY(!is_coded_picture_file(small_photo_target(row)));
            // Not being coded is not enough: the small photo must also load as an ordinary
            // picture.
            QVERIFY(!QImage(small_photo_target(row)).isNull());
        }
        // The coded file has left the photo folder but is not lost, since both coded photos are
        // looked up in the trash under their old names.
        QVERIFY(!QFileInfo::exists(coded));
        QVERIFY(QFileInfo::exists(trash + QStringLiteral("/files/IMG_1.EIM")));
        QVERIFY(QFileInfo::exists(trash + QStringLiteral("/files/IMG_2.EIM")));
        QCOMPARE(current_archive().access_check_a, 0);
        QCOMPARE(current_archive().access_check_b, 0);
        QCOMPARE(current_archive().secret_option, 1);
        // Zero in both values means no code, and it must have reached the information file too.
        // Otherwise the next start would ask for a code that opens nothing.
        QCOMPARE(stored_check_values(), qMakePair(0, 0));
        QVERIFY(!access_code_is_set());
        QVERIFY(staged_files_left().isEmpty());
    }

    // A coded photo that does not open keeps the code and every file, whatever the answer.
    void aFailedRemovalChangesNothing_data()
    {
        QTest::addColumn<bool>("go_on");
        QTest::newRow("stopped") << false;
        QTest::newRow("gone on to the end") << true;
    }
    void aFailedRemovalChangesNothing()
    {
        QFETCH(bool, go_on);
        make_coded_album(3);
        // Again the middle photo, so that plain files made before the failure have to be removed
        // and the rows after it are reached only if the user goes on.
        const QString broken = photo_file_path(rows.at(1));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a picture");
        }
        const QMap<QString, QByteArray> photos_before = files_under(photos());
        const QMap<QString, QByteArray> small_before = files_under(album->small_photos());
        const QPair<int, int> values_before = stored_check_values();
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        messages->answer(true);
        messages->answer(true);
        // Answers the question about the broken photo; the two before it start the removal.
        messages->answer(go_on);
        QTest::mouseClick(w->SB_DeleteCode, Qt::LeftButton);
        QVERIFY(messages->texts().contains(QStringLiteral("Были ошибки, код доступа не уничтожен")));
        // A plain file left among the photos would show up here as an additional key of the map.
        QCOMPARE(files_under(photos()), photos_before);
        QCOMPARE(files_under(album->small_photos()), small_before);
        QCOMPARE(stored_check_values(), values_before);
        QVERIFY(current_archive().access_code_matches(QStringLiteral("abc")));
        QVERIFY(access_code_is_set());
        // All three rows stay marked as coded, the broken one included, since the run must not
        // change a row before the whole of it has succeeded.
        for (const int row : std::as_const(rows))
            QCOMPARE(archive_row(photo_list, row)->coded, 1);
    }

    // ---- What a change that stopped half way leaves, settled when a code is entered

    void stagedFilesAreSettled_data()
    {
        QTest::addColumn<bool>("committed"); // the information file took the new code
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("opens"); // the code that opens the photo afterwards
        QTest::addColumn<bool>("staged_left");
        // Before the information file takes the new code, the old one counts: the staged files are
        // thrown away and "abc" opens the photos.
        QTest::newRow("stopped before the information file")
            << false << QStringLiteral("abc") << QStringLiteral("abc") << false;
        // Once the file holds the new code, the staged files are the valid ones and take the place
        // of the old.
        QTest::newRow("stopped after the information file")
            << true << QStringLiteral("xyz") << QStringLiteral("xyz") << false;
        // Neither side can be chosen with a wrong code. The photos still open under "abc" because
        // they were not replaced, and the staged files must remain for the right code.
        QTest::newRow("a wrong code settles nothing")
            << true << QStringLiteral("qqq") << QStringLiteral("abc") << true;
    }
    void stagedFilesAreSettled()
    {
        QFETCH(bool, committed);
        QFETCH(QString, entered);
        QFETCH(QString, opens);
        QFETCH(bool, staged_left);
        make_coded_album(2);
        const AccessKey new_key = AccessKey::derive(QStringLiteral("xyz"), current_archive().access_salt);
        QStringList staged;
        for (const int row : std::as_const(rows))
            QCOMPARE(stage_recoded_row(row, access_code_key(), new_key, 5, staged), RecodeStage::staged);
        // Each photo stages two files, itself and its small photo, so two rows give four.
        QCOMPARE(staged.size(), 4);
        if (committed) {
            int a = 0;
            int b = 0;
            // The check values are worked out from the new key. Once they are committed, an
            // entered code is tested against them, so "xyz" is accepted and "abc" no longer is.
            QVERIFY(new_key.check_values(access_code_check_version, a, b));
            QVERIFY(commit_access_check_values(a, b));
        }
        // The next run reads the information file and the user types a code.
        remove_access_code();
        QVERIFY(enter_access_code_text(entered) == (entered != QStringLiteral("qqq")));
        // The file service settles under whatever code is typed there: only the Album's counts.
        settle_staged_coded_files(AccessKey::derive(entered, current_archive().access_salt));
        for (const int row : std::as_const(rows)) {
            QVERIFY(opens_under(photo_file_path(row), opens));
            QVERIFY(opens_under(small_photo_target(row), opens));
        }
        // Only the wrong code may leave staged files; in the other rows they were either put in
        // place or removed.
        QCOMPARE(!staged_files_left().isEmpty(), staged_left);
    }

    // A removal of the code cut short before the information file lost the code waits for the
    // code; when the file service's code page settles under the Album's code first, the removal
    // is taken back before its journal goes: no plain file is left beside the coded photos.
    void aWaitingRemovalIsTakenBackBySettling()
    {
        make_coded_album(2);
        const QString coded = photo_file_path(rows[0]);
        // The plain file lies beside the coded one, as a removal leaves it before the information
        // file is written.
        const QString plain = QFileInfo(coded).path() + QStringLiteral("/img_1.jpg");
        QFile written(plain);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write("a plain picture") > 0);
        written.close();
        // The journal is begun before the entry is noted in it; settling learns from that entry
        // which plain file to delete.
        QVERIFY(begin_recode_journal(QString()));
        QVERIFY(note_plain_staged(coded, plain, QString()));
        // The next run reads the information file; the code is typed on the code page only.
        remove_access_code();
        settle_staged_coded_files(AccessKey::derive(QStringLiteral("abc"), current_archive().access_salt));
        QVERIFY(!QFileInfo::exists(plain));
        QVERIFY(!QFileInfo::exists(recode_journal_path()));
        // Taking back must delete only the plain file; the coded photo has to be there still and
        // open under the old code.
        QVERIFY(opens_under(coded, QStringLiteral("abc")));
    }

    // A removal of the code cut short, the Album folder then copied (a backup, a new disk) and
    // the copy started: once the copy may be changed, its journal finishes the copy's own files
    // (taken back before the information file lost the code, finished after), and the original is
    // left byte for byte.
    void aCopiedAlbumFinishesItsOwnRemoval_data()
    {
        QTest::addColumn<bool>("committed"); // the information file lost the code
        QTest::newRow("cut short before the information file") << false;
        QTest::newRow("cut short after the information file") << true;
    }
    void aCopiedAlbumFinishesItsOwnRemoval()
    {
        QFETCH(bool, committed);
        make_coded_album(2);
        // Begun before the rows are staged, because their entries go into this journal. It also
        // names the folder that is to receive the old coded files.
        QVERIFY(begin_recode_journal(secret_sources_folder()));
        QList<PlainStaged> staged;
        {
            ImageView view;
            for (const int row : std::as_const(rows))
                QCOMPARE(stage_plain_row(row, access_code_key(), false, 90, &view, staged), PlainStage::staged);
        }
        // Here one entry stands for one photo and holds its coded, plain and small photo paths,
        // unlike the staging of a new code, which lists each file.
        QCOMPARE(staged.size(), 2);
        if (committed)
            QVERIFY(commit_plain_rows(staged, false));
        // The program ended here. The Album is copied elsewhere and the copy is started.
        const QString original = album->album();
        const QString copy = album->outside(QStringLiteral("copy/Album/"));
        QVERIFY(fixture::copy_folder_tree(original, copy));
        // Noted after the staging, so it includes the journal and the unfinished files. The
        // original must keep even these.
        const QMap<QString, QByteArray> original_before = files_under(original);
        // Makes sure that there is a journal to be copied; without it the test would pass without
        // finishing anything.
        QVERIFY(original_before.contains(original + QStringLiteral("___Lib/Zelvo.klv.coderun")));
        // The expected places in the copy are the same entries with the front part of each path
        // exchanged. The check inside the loop is needed since cutting off original.size()
        // characters is right only for paths that begin with it.
        QList<PlainStaged> in_copy = staged;
        for (PlainStaged &entry : in_copy)
            for (QString *path : {&entry.coded, &entry.plain, &entry.small_photo}) {
                QVERIFY(path->startsWith(original));
                *path = copy + path->mid(original.size());
            }
        // The folders are turned to the copy before its information file is read, because
        // finishing can begin with that reading and must then find the files of the copy.
        ArchiveFolders folders = archive_folders();
        folders.album_folder = copy;
        folders.library_folder = copy + QStringLiteral("___Lib/");
        set_archive_folders(folders);
        setup_file_lib_folders();
        remove_access_code();
        QCOMPARE(read_archive_file(current_archive(), copy + QStringLiteral("___Lib/Zelvo.klv")), 1);
        // The test confirms which side of the commit the copy is on: without check values the
        // removal is to be finished, with them it is to be taken back.
        QCOMPARE(current_archive().access_check_a == 0, committed);
        // Read without a code, the copy may be changed at once; with its code, once that is typed.
        if (!committed)
            QVERIFY(enter_access_code_text(QStringLiteral("abc")));

        QCOMPARE(files_under(original), original_before);
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral("___Lib/Zelvo.klv.coderun")));
        // The helper staged_files_left looks through the original Album, so the copy is searched
        // here.
        QStringList staged_left;
        QDirIterator it(copy, {QStringLiteral("*.recode")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            staged_left.append(it.next());
        QVERIFY2(staged_left.isEmpty(), qPrintable(staged_left.join(QLatin1Char(' '))));
        for (const PlainStaged &entry : std::as_const(in_copy)) {
            // Exactly one of the two files may remain: the plain one after the commit, the coded
            // one before it.
            QCOMPARE(QFileInfo::exists(entry.plain), committed);
            QCOMPARE(QFileInfo::exists(entry.coded), !committed);
            QVERIFY(QFileInfo(entry.small_photo).isFile());
            // The small photo keeps its path in both cases, so only its content tells whether the
            // new one was put in place.
            QCOMPARE(is_coded_picture_file(entry.small_photo), !committed);
            if (committed) {
                // The row, as read from the copy's information file, must lead into the copy and
                // not back to the original.
                QCOMPARE(photo_file_path(entry.row), entry.plain);
                // The old coded photo must have gone to the sources folder of the copy, although
                // the journal was begun with that of the original.
                QVERIFY(QFileInfo::exists(copy + QString::fromLatin1(secret_sources_folder_name) + QLatin1Char('/')
                                          + name_part_of(entry.coded)));
            } else {
                QVERIFY(opens_under(entry.coded, QStringLiteral("abc")));
            }
        }
    }

    // An entry of a journal that names a place outside the Album (a whole path elsewhere, as
    // journals that named whole paths could, or a path stepping up out of the Album) is left
    // alone; a whole path in the Album and a path below it are finished.
    void journalEntriesOutsideTheAlbumAreLeftAlone_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("committed");
        // Each of the five forms is tried on both sides of the commit, because finishing and
        // taking back touch different files.
        for (const bool committed : {false, true}) {
            const QString end = committed ? QStringLiteral(", finished") : QStringLiteral(", taken back");
            QTest::newRow(qPrintable(QStringLiteral("a whole path in the Album") + end))
                << QStringLiteral("whole") << true << committed;
            QTest::newRow(qPrintable(QStringLiteral("a path below the Album") + end))
                << QStringLiteral("below") << true << committed;
            QTest::newRow(qPrintable(QStringLiteral("a whole path elsewhere") + end))
                << QStringLiteral("whole") << false << committed;
            QTest::newRow(qPrintable(QStringLiteral("a path stepping up") + end))
                << QStringLiteral("up") << false << committed;
            QTest::newRow(qPrintable(QStringLiteral("a path stepping up from a folder") + end))
                << QStringLiteral("up from a folder") << false << committed;
        }
    }
    void journalEntriesOutsideTheAlbumAreLeftAlone()
    {
        QFETCH(QString, form);
        QFETCH(bool, inside);
        QFETCH(bool, committed);
        make_coded_album(1);
        // The files are laid out under this folder, either the Album or a place beside it, so that
        // an entry of the journal always names files that exist and could be changed.
        const QString base = inside ? album->album() : album->outside();
        const auto text_of = [&](const QString &rest) {
            if (form == QStringLiteral("whole"))
                return base + rest;
            if (form == QStringLiteral("below"))
                return rest;
            // This relies on album->outside() being a folder called elsewhere next to the Album;
            // only then do these paths reach the files made below.
            if (form == QStringLiteral("up"))
                return QStringLiteral("../elsewhere/") + rest;
            // The path begins inside the Album. Its first step up undoes photos and the second
            // leaves the Album, so looking at the beginning of the path would not be enough.
            return QStringLiteral("photos/../../elsewhere/") + rest;
        };
        const QString coded = QStringLiteral("photos/x.EIM");
        const QString plain = QStringLiteral("photos/x.jpg");
        const QString small = QStringLiteral("___Lib/_SPH_/9.SPH");
        const QString kept = QStringLiteral("kept");
        // The four files of a removal cut short: the coded photo, its plain version, the old small
        // photo and the staged new one. Each has its own text, so a file moved or replaced can be
        // recognised.
        for (const auto &[rest, bytes] : {std::pair{coded, "coded"}, std::pair{plain, "plain"},
                                          std::pair{small, "old small"}, std::pair{small + QStringLiteral(".recode"),
                                                                                   "new small"}}) {
            QVERIFY(QDir().mkpath(QFileInfo(base + rest).path()));
            QFile file(base + rest);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) > 0);
        }
        // Both are noted before the journal is written. The later comparison of the Album
        // therefore also shows that the journal has gone and that nothing else has changed.
        const QMap<QString, QByteArray> album_before = files_under(album->album());
        const QMap<QString, QByteArray> outside_before = files_under(album->outside());
        {
            // Whole paths as the journals that named them wrote them; the others as now.
            const bool whole = form == QStringLiteral("whole");
            QFile journal(recode_journal_path());
            QVERIFY(journal.open(QIODevice::WriteOnly));
            // A journal of two lines with tabs between the fields: first the folder for the old
            // coded files, then the coded, plain and small photo paths of one entry. The words
            // beginning with album- go with paths counted from the Album folder, the others with
            // whole paths.
            const QString text = (whole ? QStringLiteral("sources\t") : QStringLiteral("album-sources\t"))
                                 + text_of(kept) + QLatin1Char('\n')
                                 + (whole ? QStringLiteral("plain\t") : QStringLiteral("album-plain\t"))
                                 + QStringList{text_of(coded), text_of(plain), text_of(small)}.join(QLatin1Char('\t'))
                                 + QLatin1Char('\n');
            QVERIFY(journal.write(text.toUtf8()) > 0);
        }
        // Zero check values tell that the information file has already lost the code, so the entry
        // is to be finished; otherwise it is taken back.
        if (committed) {
            current_archive().access_check_a = 0;
            current_archive().access_check_b = 0;
        }
        // An entry outside the Album is passed over and does not count as a failure: the call
        // still succeeds and the journal is still removed.
        QVERIFY(finish_plain_journal());
        QVERIFY(!QFileInfo::exists(recode_journal_path()));
        if (!inside) {
            QCOMPARE(files_under(album->outside()), outside_before);
            QCOMPARE(files_under(album->album()), album_before);
            return;
        }
        const auto bytes_of = [](const QString &path) {
            QFile file(path);
            // The text "(none)" keeps a missing file apart from an empty one.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        QVERIFY(!QFileInfo::exists(base + small + QStringLiteral(".recode")));
        // Finished, the staged small photo replaces the old one; taken back, the old one stays. In
        // both cases no staged file is left.
        QCOMPARE(bytes_of(base + small), committed ? QByteArray("new small") : QByteArray("old small"));
        QCOMPARE(QFileInfo::exists(base + plain), committed);
        QCOMPARE(QFileInfo::exists(base + coded), !committed);
        // Finishing moves the coded photo into the folder of the first journal line under its own
        // file name; taking back leaves that folder without it.
        QCOMPARE(bytes_of(base + kept + QStringLiteral("/x.EIM")), committed ? QByteArray("coded") : QByteArray("(none)"));
        QCOMPARE(files_under(album->outside()), outside_before);
    }

    // A change cut short after the information file took the new code, with «copy the old coded
    // files» on, is finished by the next entry of the code as the whole run ends: the old coded
    // photos wait in the sources folder, and what a copy cut short left there goes with the
    // journal of the run.
    void aFinishedChangeKeepsTheOldFiles()
    {
        make_coded_album(3);
        const QMap<QString, QByteArray> before = files_under(photos());
        const AccessKey new_key = AccessKey::derive(QStringLiteral("xyz"), current_archive().access_salt);
        const QString sources = secret_sources_folder();
        // The folder is made here because the file of a broken copy is put into it below, before
        // any run has filled it.
        QVERIFY(QDir().mkpath(sources));
        QStringList staged;
        for (const int row : std::as_const(rows))
            QCOMPARE(stage_recoded_row(row, access_code_key(), new_key, 5, staged), RecodeStage::staged);
        int a = 0;
        int b = 0;
        QVERIFY(new_key.check_values(access_code_check_version, a, b));
        // The journal must be there before the commit: it is what tells the next run that the old
        // coded files are to be kept, and where.
        QVERIFY(begin_recode_journal(sources));
        QVERIFY(commit_access_check_values(a, b));
        // Stands for a copy that was cut short. Its name begins with a dot, and files_under lists
        // hidden files, so the count of three below fails if it is still there.
        fixture::FixtureAlbum::make_file(sources + QStringLiteral(".~kelvara-00000000000000aa.part"));

        // The program ended here; the next run reads the information file and the code is typed.
        remove_access_code();
        // Entering the code is all the user does; the rest of the change has to follow from it.
        QVERIFY(enter_access_code_text(QStringLiteral("xyz")));
        for (const int row : std::as_const(rows))
            QVERIFY(opens_under(photo_file_path(row), QStringLiteral("xyz")));
        const QMap<QString, QByteArray> kept = files_under(sources);
        QCOMPARE(kept.size(), 3);
        // The kept files are compared by their bytes, whatever names they have in the sources
        // folder.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(kept.values().contains(it.value()), qPrintable(it.key()));
        QVERIFY(staged_files_left().isEmpty());
        QVERIFY(!QFileInfo::exists(recode_journal_path()));
    }

    // A change or a removal of the code ended by a kill at a random moment: once the next run has
    // read the information file and the code it holds was typed, every photo opens under that
    // code (or is plain after a removal), no staged file, half copy or journal is left, and a
    // change that reached the information file kept every old coded photo in the sources folder.
    void aKilledRunIsFinished_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<int>("delay_ms");
        // The fixed seed gives the same delays, and so the same row names, in each run of the
        // tests.
        QRandomGenerator random(83);
        for (const bool removal : {false, true})
            for (int i = 0; i < 3; ++i) {
                // The bound grows with i, so the delays lie below 60, 120 and 180 ms and can hit
                // different stages of the run.
                const int delay = int(random.bounded(60 * (i + 1)));
                QTest::newRow(qPrintable(QStringLiteral("%1 killed after %2 ms")
                                             .arg(removal ? QStringLiteral("removal") : QStringLiteral("change"))
                                             .arg(delay)))
                    << removal << delay;
            }
    }
    void aKilledRunIsFinished()
    {
        QFETCH(bool, removal);
        QFETCH(int, delay_ms);
        make_coded_album(3);
        const QMap<QString, QByteArray> before = files_under(photos());
        const QString info_file = album->info_file();
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        if (removal) {
            w->PageControlRecode->setCurrentWidget(w->TabSheet7);
            // A removal keeps its old coded files in the sources folder only on request, and the
            // last check of this test looks for them there.
            w->CheckBox4->setChecked(true);
        } else {
            w->CheckBox5->setChecked(true);
            type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
            QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
            QVERIFY(w->SB_RecodeBase->isEnabled());
        }
        // The run takes place in a child process, so the kill ends only that one and the test can
        // go on with the files it left on the disk.
        const int ended = run_in_child(
            [&] {
                messages->answer(true);
                messages->answer(true);
                // The timer is started inside the child, beside the work it is to interrupt. It is
                // detached because the kill leaves nobody to join it.
                std::thread([delay_ms] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
                    ::kill(::getpid(), SIGKILL);
                }).detach();
                // The window's methods are called directly, so the delay is counted against the
                // run itself and not against the handling of a click.
                if (removal)
                    w->remove_access_code();
                else
                    w->recode_archive();
                ::kill(::getpid(), SIGKILL);
                return 0;
            },
            60);
        // A run that ends before the delay is over kills itself too, so the result is the same in
        // either case. Any other value means that the child ended in a way not intended.
        QCOMPARE(ended, -SIGKILL);
        w->close();

        // The next run: the information file read afresh, and the code it holds typed.
        remove_access_code();
        QCOMPARE(read_archive_file(current_archive(), info_file), 1);
        // The moment of the kill decides the outcome, so the test reads it from the information
        // file: no check values mean that the code is gone, otherwise either "xyz" or still "abc"
        // fits. All further checks follow from this.
        const bool coded = current_archive().access_check_a != 0;
        const bool changed = coded && current_archive().access_code_matches(QStringLiteral("xyz"));
        const QString code = changed ? QStringLiteral("xyz") : QStringLiteral("abc");
        if (coded)
            QVERIFY(enter_access_code_text(code));
        for (const int row : std::as_const(rows)) {
            const QString path = photo_file_path(row);
            // The path comes from the row, so this also shows that the information file and the
            // files on the disk agree.
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QCOMPARE(archive_row(photo_list, row)->coded, coded ? 1 : 0);
            if (coded) {
                QVERIFY(opens_under(path, code));
                // A photo and its small photo must be on the same side of the change; a mixture
                // would leave one of them unreadable.
                QVERIFY(opens_under(small_photo_target(row), code));
            } else {
                QVERIFY(!is_coded_picture_file(path));
                QVERIFY(!is_coded_picture_file(small_photo_target(row)));
            }
        }
        QVERIFY(staged_files_left().isEmpty());
        QVERIFY(!QFileInfo::exists(recode_journal_path()));
        const QString sources = secret_sources_folder();
        // Hidden files have to be asked for, as the name of a half copy can begin with a dot.
        QVERIFY(QDir(sources).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).isEmpty());
        // Only the rows' own files are left among the photos: no plain file of a removal taken
        // back, no coded file of a removal finished.
        QStringList row_files;
        for (const int row : std::as_const(rows))
            row_files.append(name_part_of(photo_file_path(row)));
        // Both lists are sorted in the same way, because rows and folder entries need not come in
        // the same order.
        row_files.sort();
        QStringList in_folder = QDir(photos()).entryList({QStringLiteral("*.EIM"), QStringLiteral("*.png"),
                                                          QStringLiteral("*.jpg")},
                                                         QDir::Files);
        in_folder.sort();
        QCOMPARE(in_folder, row_files);
        // If the information file still holds the old code, the change was taken back and no
        // copies are required.
        if (changed || !coded) {
            const QMap<QString, QByteArray> kept = files_under(sources);
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY2(kept.values().contains(it.value()), qPrintable(it.key()));
        }
    }

    // On a copy of the sample Album with two coded photos, shot at each step when KELVARA_SHOTS
    // names a folder: the code changed, then removed.
    void sampleAlbumShots()
    {
        // The test is for making pictures on demand, so without the variable it is skipped rather
        // than failed.
        if (qEnvironmentVariableIsEmpty("KELVARA_SHOTS"))
            QSKIP("KELVARA_SHOTS not set");
        std::unique_ptr<fixture::FixtureAlbum> sample = load_sample_album();
        QVERIFY(sample);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        int coded = 0;
        // Goes through the list until two photos are coded. A row that cannot be shown or encoded
        // is passed over, and the comparison after the loop demands that two were found.
        for (int row = 0; row < row_count(photo_list) && coded < 2; ++row) {
            ImageView view;
            int report = 1;
            EncodingRecord record;
            if (show_photo_row_image(row, &view, fit_none)
                && encode_source_row(row, false, false, report, record))
                ++coded;
        }
        QCOMPARE(coded, 2);
        program->main->show();
        TFormCPic *w = open_recode_page();
        QVERIFY(w);
        w->CheckBox5->setChecked(true);
        type_new_code(w, QStringLiteral("xyz"), QStringLiteral("xyz"));
        QTest::mouseClick(w->SB_CHANGE_CODE, Qt::LeftButton);
        save_shot(w, QStringLiteral("70-new-code-accepted"));
        messages->answer(true);
        messages->answer(true);
        // Called directly, since the shots need only the result; it returns true when the change
        // was carried out.
        QVERIFY(w->recode_archive());

        // The former coded files wait in the sources folder.
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        // The page of the sources folder has its tab only when there is something to show, which
        // the box checked above has provided.
        QVERIFY(w->PageControl3->isTabVisible(w->PageControl3->indexOf(w->TS_To_DELETE)));
        w->PageControl3->setCurrentWidget(w->TS_To_DELETE);
        QVERIFY(w->source_list->select_first());
        save_shot(w, QStringLiteral("70-sources-page"));
        w->close();

        w = open_recode_page();
        QVERIFY(w);
        w->PageControlRecode->setCurrentWidget(w->TabSheet7);
        QTest::mouseClick(w->RadioButton7, Qt::LeftButton);
        save_shot(w, QStringLiteral("70-remove-page"));
        messages->answer(true);
        messages->answer(true);
        // This removal starts from the code "xyz" set by the first half of the test, so the two
        // halves cannot change places.
        QVERIFY(w->remove_access_code());
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        save_shot(w, QStringLiteral("70-after-removal"));
        w->close();
        // The main window was shown only for the shots, while the program goes on until the end of
        // the class.
        program->main->hide();
    }
};

// Creates the application and runs the slots. The include below it brings in the meta-object code
// that Q_OBJECT needs for a class declared in a source file.
QTEST_MAIN(TestCodeRecoding)
#include "tst_coderecoding.moc"
