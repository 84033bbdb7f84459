/*
 * Runs the program once for the whole test run and works its list editor as a user would, through
 * menus, tabs and buttons, then checks the archive, the files on disk and the messages that were
 * asked. Before a test a new fixture album and a new message recorder are made; both are dropped
 * after it, while the program stays up. A test puts the archive into the wanted state, opens the
 * editor and queues its answers or dialog drivers before the click, because the questions and
 * dialogs run inside that click. Functions ending in _data supply the rows for the test of the
 * same name.
 */
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "blankbuttons.h"
#include "builtprogram.h"
#include "cutcaptions.h"
#include "connect/commenteditor/editcommentform.h"
#include "fakeuserinterface.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imagealbum.h"
#include "imageviews/coded/accesskey.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/albumservicepage.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/listeditor/listtextfiles.h"
#include "listedit/listeditor/newarchivepage.h"
#include "listedit/listeditor/servicepage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "storage/archivefiles.h"
#include "storage/backups.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;

// The recorded messages are compared whole, so the line breaks, including the one that ends this
// question, are part of the expected value.
const QString backup_question = QStringLiteral("Перед стиранием всей ранее введенной информации\n"
                                               "настоятельно рекомендуем записать резервную копию Альбома\n");
const QString erase_question = QStringLiteral("Удалить ВСЮ информацию\nиз Альбома?");
const QString backup_failed = QStringLiteral("Резервная копия Альбома не записана.\nИнформация Альбома не удалена.");
// Just the head of the question: leftoverSmallPhotos() adds the file names, the row of dots and
// the closing line.
const QString leftovers_first_line = QStringLiteral("В папке Альбома обнаружены лишние\nфайлы \"малых фото\"");

// A file that is missing or cannot be opened gives the same empty array as an empty one.
// erasingAsksFirst() relies on this when the empty archive has no saved information file to read.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds up the rows of lists 1 to list_slot_count - 1; slot 0 is left out. A result of 0 therefore
// means that each of the counted lists is empty.
int rows_in_lists()
{
    int rows = 0;
    for (int list = 1; list < list_slot_count; ++list)
        rows += row_count(list);
    return rows;
}

// The home trash of a freedesktop system, under the user's generic data folder. The path ends in a
// slash, so a file name can be appended directly.
QString trash_files_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/");
}

} // namespace

// The list editor's service pages as the program opens them over a fixture Album: erasing the
// archive for a new Album, the statistics, the Album check, the title and the comment, the list's
// text files, writing the Album, the start settings and the font size.
class TestListEditorService : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    // Members are destroyed in reverse order of declaration, so the recorder goes first, then the
    // album, then the program. make_album() and cleanup() keep the same order by hand.
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    // Looked up anew at each call and borrowed from the program, so it may be used only between
    // initTestCase() and cleanupTestCase(). The window object exists even when it is not shown:
    // cleanup() asks it for its visibility after tests that never opened it.
    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorServicePage *service() const { return editor()->service_page; }
    ListEditorAlbumPage *album_page() const { return service()->album_page; }
    ListEditorNewArchivePage *new_archive_page() const { return service()->new_archive_page; }

    // Replaces the current fixture. The old recorder and album are released before the new album
    // is constructed; assigning the new one straight over the old would let two albums exist at
    // once. A failed check leaves this helper, not the calling test, and the recorder is then
    // still null.
    void make_album(int photos, int persons)
    {
        messages.reset();
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = photos;
        options.persons = persons;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        // Changes are counted from zero, so a higher count later comes from what the test itself
        // did.
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    // Opens the window through the program's own entry point. Tests that check what the pages show
    // on opening, such as the title or the statistics, fill the archive before this call.
    void open_editor(int list = person_list)
    {
        list_edit_windows().open_list_editor(list, 0, QString());
        QVERIFY(editor()->isVisible());
    }

    // Selects the tab directly, without the menu. The comparison catches a switch that did not
    // take place, before a test reads from a page that is not in front.
    void open_service_page()
    {
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetService);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetService);
    }

    // "Сервис" / "Формирование нового Альбома", the box ticked.
    void open_new_album_page(bool allow = true)
    {
        // The action is taken by its position, so this index has to follow any change in the order
        // of the menu. The next check fails if another page came up instead.
        editor()->MenuService->actions().at(0)->trigger();
        QVERIFY(service()->sub_page_shown(ServiceSubPage::new_album));
        // A click toggles the box, so this depends on the page opening with it unticked, which
        // theEraseButtonFollowsTheCheckBox() verifies. With allow false the erase button stays
        // disabled.
        if (allow)
            new_archive_page()->CheckBox1->click();
    }

    // Reads the statistics from top to bottom and keeps the empty rows, because the expected lists
    // include the blank separators.
    QStringList stat_lines() const
    {
        QStringList lines;
        for (int i = 0; i < album_page()->ListBoxStat->count(); ++i)
            lines << album_page()->ListBoxStat->item(i)->text();
        return lines;
    }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase() { program.end(); }

    // Tests count on these numbers: photo rows are 0 to 2, and the first person added gets row 2.
    // make_album() may be called again in a test that needs other counts.
    void init()
    {
        make_album(3, 2);
        program->main->show();
    }

    // Qt Test calls this after a failed test as well, so the editor may still be open. It is
    // closed while its album exists, before the recorder and the album are released.
    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
        // The program goes on running between tests, so these values are put back to what the next
        // test expects to start from.
        access_code_entered = 1;
        program_settings().backups_enabled = 1;
    }

    // ---- Erasing the archive

    // "СОЗДАТЬ НОВЫЙ АЛЬБОМ" is offered only while "Разрешить удаление всей информации" is ticked.
    void theEraseButtonFollowsTheCheckBox()
    {
        // The page is opened without ticking the box, so the first checks see its starting state.
        // Two clicks then show that the button follows the box in both directions.
        open_editor();
        open_new_album_page(false);
        QCOMPARE(new_archive_page()->Label9->text(),
                 QStringLiteral("Уничтожение всей информации в Альбоме,\nудаление всех \"малых фото\" с диска"));
        QCOMPARE(new_archive_page()->CheckBox1->text(), QStringLiteral("Разрешить удаление всей информации"));
        QCOMPARE(new_archive_page()->SpeedButton37->text(), QStringLiteral("СОЗДАТЬ НОВЫЙ АЛЬБОМ"));
        QVERIFY(!new_archive_page()->CheckBox1->isChecked());
        QVERIFY(!new_archive_page()->SpeedButton37->isEnabled());
        new_archive_page()->CheckBox1->click();
        QVERIFY(new_archive_page()->SpeedButton37->isEnabled());
        new_archive_page()->CheckBox1->click();
        QVERIFY(!new_archive_page()->SpeedButton37->isEnabled());
        // A click on the disabled button erases nothing.
        new_archive_page()->SpeedButton37->click();
        // QAbstractButton::click() does nothing on a disabled button, so the three photo rows from
        // init() remain and not even the first question is asked.
        QCOMPARE(row_count(photo_list), 3);
        QVERIFY(messages->texts().isEmpty());
    }

    // The questions before the erase and what each answer does. A backup the user asked for that
    // cannot be written stops the erase with nothing changed.
    void erasingAsksFirst_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("backup_fails");
        QTest::addColumn<bool>("erase");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("erased");
        // No text is expected here, so the two answers of this row are never called for.
        QTest::newRow("an empty archive is erased unasked")
            << true << false << false << false << QStringList() << true;
        QTest::newRow("backup written, Да") << false << true << false << true
                                            << QStringList{backup_question, erase_question} << true;
        // False as the answer to the first question declines the backup but lets the erase go on.
        // False to the second question, as in the next row, is what stops it.
        QTest::newRow("Отмена skips the backup, Да")
            << false << false << false << true << QStringList{backup_question, erase_question} << true;
        QTest::newRow("Нет changes nothing")
            << false << false << false << false << QStringList{backup_question, erase_question} << false;
        // Answering yes to the erase makes this row strict: the archive must survive although the
        // user would have agreed. The texts give just the first and last messages, as the writer's
        // own message comes between them.
        QTest::newRow("a failed backup stops the erase")
            << false << true << true << true << QStringList{backup_question, backup_failed} << false;
    }
    void erasingAsksFirst()
    {
        QFETCH(bool, empty);
        QFETCH(bool, backup);
        QFETCH(bool, backup_fails);
        QFETCH(bool, erase);
        QFETCH(QStringList, texts);
        QFETCH(bool, erased);
        // init() has already made an album with three photos; the empty case swaps it for one
        // without photos or persons.
        if (empty)
            make_album(0, 0);
        QCOMPARE(archive_is_empty(), empty);
        // The helper returns whether a folder exists at the path. False means that the plain file
        // now holds the place where the backup folder would have to be made.
        if (backup_fails)
            QVERIFY(!FixtureAlbum_make_blocker(album->library() + QStringLiteral("Backup")));
        const QString backups = album->library() + QStringLiteral("Backup");
        const QStringList backup_files{QStringLiteral("*.klv")};
        // QDir lists nothing for a path that is missing or is a plain file, so this holds in the
        // failing row too, and a backup found later was written by the erase.
        QVERIFY(QDir(backups).entryList(backup_files, QDir::Files).isEmpty());
        // Saving first gives the information file some content, so the later comparison can show
        // that the erase left it alone. For the empty archive nothing is saved and the bytes stay
        // empty.
        if (!empty)
            QVERIFY(save_current_archive());
        const QByteArray info_file = file_bytes(album->info_file());
        QCOMPARE(info_file.isEmpty(), empty);
        const int rows = rows_in_lists();
        open_editor();
        open_new_album_page();
        // Answers are used in the order of the questions: the backup first, then the erase. They
        // must be queued before the click, which does not return until the questions are over.
        messages->answer(backup);
        messages->answer(erase);
        new_archive_page()->SpeedButton37->click();

        if (backup_fails) {
            // The writer names the file it could not write; then the erase is called off.
            QCOMPARE(messages->texts().size(), 3);
            QCOMPARE(messages->texts().first(), texts.first());
            QCOMPARE(messages->texts().last(), texts.last());
        } else {
            QCOMPARE(messages->texts(), texts);
        }
        // The button captions arrive joined by a bar. They confirm that the first question offers
        // writing a backup or declining it, which is what the true and false answers stand for.
        if (!texts.isEmpty())
            QCOMPARE(messages->captions().first(), QStringLiteral("Записать резервную копию|Отмена"));
        // One backup file is expected when it was asked for and could be written; declined or
        // failed backups leave none.
        QCOMPARE(QDir(backups).entryList(backup_files, QDir::Files).size(), backup && !backup_fails ? 1 : 0);
        QCOMPARE(rows_in_lists(), erased ? 0 : rows);
        // The three photos of init() are checked one by one. The small photos go with the erased
        // rows, while the photo files themselves have to remain in either case.
        for (int row = 0; row < (empty ? 0 : 3); ++row) {
            QCOMPARE(QFile::exists(album->small_photo_path(row)), !erased);
            QVERIFY(QFile::exists(album->photo_path(row)));
        }
        // The information file on disk stays until the archive is written.
        QCOMPARE(file_bytes(album->info_file()), info_file);
        // A stopped erase leaves the user on the same page, and the checks that follow apply to an
        // erased archive only.
        if (!erased) {
            QVERIFY(service()->sub_page_shown(ServiceSubPage::new_album));
            return;
        }
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
        QVERIFY(!editor()->new_archive_mode);
        QVERIFY(archive_is_empty());
        // The erase itself counts as a change. Without that, leaving the program would have no
        // reason to ask about saving.
        QVERIFY(current_archive().change_count > 0);
        // Leaving the program asks whether to write the new, empty Album.
        messages->answer(false);
        messages->answer(false);
        QCOMPARE(ask_save_and_exit(), 0);
        // The recorder keeps the earlier messages, so the index skips those of the erase: after
        // two questions the exit question is at 2, and for the empty archive it is at 0.
        QVERIFY(messages->texts().at(texts.size()).startsWith(QStringLiteral("Данные были изменены и не записаны!\n")));
    }

    // Small-photo files no row names are listed by name (four at most, then a row of dots) and go
    // to the trash on "Да"; the archive is erased either way.
    void leftoverSmallPhotos_data()
    {
        // The rows sit around the limit of four names. Three files are listed without dots, four
        // are all listed and already bring the dots, and with five the last name is left out.
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("yes");
        QTest::newRow("three, Да") << 3 << true;
        QTest::newRow("four, Да") << 4 << true;
        QTest::newRow("five, Нет") << 5 << false;
    }
    void leftoverSmallPhotos()
    {
        QFETCH(int, files);
        QFETCH(bool, yes);
        // The trash lies outside the album and may keep files from an earlier row, so each row
        // uses names of its own. Three files with yes give left3_1_0.SPH, left3_1_1.SPH and
        // left3_1_2.SPH.
        const QString stem = QStringLiteral("left%1_%2_").arg(files).arg(yes);
        QStringList names;
        for (int i = 0; i < files; ++i) {
            names << stem + QString::number(i) + QStringLiteral(".SPH");
            fixture::FixtureAlbum::make_file(album->small_photos() + names.last());
        }
        open_editor();
        open_new_album_page();
        messages->answer(false); // no backup
        messages->answer(true); // erase
        messages->answer(yes); // the leftovers
        new_archive_page()->SpeedButton37->click();

        // Builds the expected question as the program words it: the head, up to four names on
        // their own lines, the dots from four files on, then the closing line.
        QString question = leftovers_first_line;
        for (int i = 0; i < files && i < 4; ++i)
            question += QLatin1Char('\n') + names[i];
        if (files >= 4)
            question += QStringLiteral("\n...   ...   ...");
        question += QStringLiteral("\nУничтожить ?");
        QCOMPARE(messages->texts(), (QStringList{backup_question, erase_question, question}));
        // Each file must be in exactly one of the two places, so yes means moved to the trash
        // rather than deleted outright. With five files this also covers the one the question did
        // not name.
        for (const QString &name : names) {
            QCOMPARE(QFile::exists(album->small_photos() + name), !yes);
            QCOMPARE(QFile::exists(trash_files_folder() + name), yes);
        }
        QCOMPARE(rows_in_lists(), 0);
    }

    // An erased archive has no access code: the run's key is wiped and the secret rows' limits
    // are recomputed, so the new Album is not locked by the old code.
    void erasingLeavesNoAccessCode()
    {
        // The fixture is put together by hand because make_album() cannot pass on the options of
        // image_album(). The order of release and creation is the same as there.
        messages.reset();
        album.reset();
        fixture::AlbumOptions options = fixture::image_album();
        options.photos = 2;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        QVERIFY(access_code_is_set());
        // Both values start away from zero, so finding zero in the first one afterwards proves
        // that the erase cleared it.
        current_archive().access_check_a = 11;
        current_archive().access_check_b = 12;
        editing_allowed = 1;
        open_editor(photo_list);
        open_new_album_page();
        messages->answer(false);
        messages->answer(true);
        new_archive_page()->SpeedButton37->click();
        QCOMPARE(rows_in_lists(), 0);
        QVERIFY(!access_code_is_set());
        QCOMPARE(current_archive().access_check_a, 0);
        // With no code left, the code counts as entered and editing stays allowed, so the new
        // archive can be filled at once.
        QCOMPARE(access_code_entered, 1);
        QCOMPARE(editing_allowed, 1);
    }

    // After the erase the editor shows the lists of the new Album: no button there is an empty
    // box, none of those whose captions came from the rows that went, and at the size the editor
    // opens in no caption is cut, before the erase or after it.
    void noBlankButtonsAfterTheErase()
    {
        open_editor();
        // The names found are joined into one string and compared with an empty one, so a failure
        // prints the captions concerned instead of a bare count.
        QCOMPARE(cut_captions(editor()).join(QLatin1Char('\n')), QString());
        open_new_album_page();
        QCOMPARE(cut_captions(editor()).join(QLatin1Char('\n')), QString());
        messages->answer(false);
        messages->answer(true);
        new_archive_page()->SpeedButton37->click();
        QCOMPARE(rows_in_lists(), 0);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
        // The picture is taken before the last two checks, so it is there to look at when one of
        // them fails.
        save_shot(editor(), QStringLiteral("list-editor-after-erase"));
        QCOMPARE(blank_buttons(editor()).join(QStringLiteral(", ")), QString());
        QCOMPARE(cut_captions(editor()).join(QLatin1Char('\n')), QString());
    }

    // ---- Statistics

    // Ten photos, two videos (one on another removable volume) and three persons.
    void statistics()
    {
        // The expected total is 10 photos plus 2 videos, which makes 12 sources; the three persons
        // are not sources and get a line of their own.
        make_album(10, 3);
        album->add_file_row(video_list, QStringLiteral("v1"), QStringLiteral("videos/v1.avi"));
        const int away = album->add_file_row(video_list, QStringLiteral("v2"), QStringLiteral("videos/v2.avi"));
        // This one value moves the second video into both the count of files outside the Album
        // folder and the count on external media. The first video keeps its kind and is in
        // neither.
        archive_row(video_list, away)->path_kind = 2;
        open_editor();
        open_service_page();
        QCOMPARE(stat_lines(), (QStringList{QStringLiteral("  фото   10"), QStringLiteral("  видео   2"),
                                            QStringLiteral("  Общее количество подключенных источников: - 12"),
                                            QString(),
                                            QStringLiteral("  Файлы \"за пределами папки Альбома\" - 1"),
                                            QStringLiteral("  В том числе - на внешних носителях: - 1"),
                                            QString(), QStringLiteral("  Личности   3")}));
        QCOMPARE(album_page()->Label10->text(), QStringLiteral("   Число строк в списках:"));
        QCOMPARE(album_page()->SB_archive_test->text(), QStringLiteral("Проверка Альбома\nПоиск/исправление\nошибок"));
    }

    // Without files no total; the empty line before the persons stays. Albums are counted last.
    void statisticsWithoutFiles()
    {
        make_album(0, 2);
        // Albums are appended straight to their own container, without add_row(), and before the
        // editor opens, so the page can count them.
        current_archive().albums.append(ALBUM_3());
        current_archive().albums.append(ALBUM_3());
        open_editor();
        open_service_page();
        QCOMPARE(stat_lines(), (QStringList{QString(), QStringLiteral("  Личности   2"), QString(),
                                            QStringLiteral("  ") + list_name(album_list) + QStringLiteral("   2")}));
    }

    // ---- The Album check

    // From the list editor and from the file service: a photo whose small photo is gone loses
    // its name; a photo whose own file is gone keeps its path.
    void theAlbumCheck_data()
    {
        QTest::addColumn<bool>("from_file_service");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // Three kinds of damage for each of two windows give six rows. The window's name goes into
        // the row's tag to keep the tags distinct.
        for (const bool file_service : {false, true}) {
            const char *window = file_service ? "file service: " : "list editor: ";
            QTest::newRow(qPrintable(QString::fromLatin1(window) + "in order"))
                << file_service << QStringLiteral("none") << QStringLiteral("Проверка закончена");
            QTest::newRow(qPrintable(QString::fromLatin1(window) + "small photo gone"))
                << file_service << QStringLiteral("small photo") << QStringLiteral("Обнаружены и исправлены ошибки");
            // A missing photo file ends with the same message as an album in order: the check does
            // not report it as an error it has corrected.
            QTest::newRow(qPrintable(QString::fromLatin1(window) + "photo gone"))
                << file_service << QStringLiteral("photo") << QStringLiteral("Проверка закончена");
        }
    }
    void theAlbumCheck()
    {
        QFETCH(bool, from_file_service);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        // Copies of the path and the name are taken before the damage, since the row may be
        // changed by the check. Row 1 is the one damaged.
        const QString path = archive_row(photo_list, 1)->file_path;
        const QString small_photo = archive_row(photo_list, 1)->small_photo_name;
        if (damage == QLatin1String("small photo"))
            QVERIFY(QFile::remove(album->small_photo_path(1)));
        if (damage == QLatin1String("photo"))
            QVERIFY(QFile::remove(album->photo_path(1)));
        if (from_file_service) {
            // This branch does not open the list editor; the button's click() works without its
            // window being brought up first.
            program->file_service->window->settings_page->SpeedButton7->click();
        } else {
            open_editor();
            open_service_page();
            album_page()->SB_archive_test->click();
        }
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(archive_row(photo_list, 1)->file_path, path);
        QCOMPARE(archive_row(photo_list, 1)->small_photo_name,
                 damage == QLatin1String("small photo") ? QString() : small_photo);
        // Row 0 was not damaged, so it must keep its small photo. The file names count from 1
        // while the rows count from 0.
        QCOMPARE(archive_row(photo_list, 0)->small_photo_name, QStringLiteral("1.SPH"));
    }

    // ---- Title and comment

    // Every change of the title the user makes, typed or pasted, in either field, is the title
    // and one change, and shows in the other field.
    void theTitleFields_data()
    {
        QTest::addColumn<bool>("lists_page");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("counter");
        QTest::newRow("typed on the service page, counter 0") << false << false << 0;
        QTest::newRow("typed on the service page, counter 5") << false << false << 5;
        QTest::newRow("typed on the lists page") << true << false << 5;
        QTest::newRow("pasted on the service page") << false << true << 5;
        QTest::newRow("pasted on the lists page") << true << true << 0;
    }
    void theTitleFields()
    {
        QFETCH(bool, lists_page);
        QFETCH(bool, paste);
        QFETCH(int, counter);
        current_archive().name = QStringLiteral("Класс");
        open_editor();
        open_service_page();
        QLineEdit *service_field = album_page()->EditBaseName1;
        QLineEdit *lists_field = editor()->lists_page->EditArchiveName;
        QCOMPARE(service_field->text(), QStringLiteral("Класс"));
        QCOMPARE(lists_field->text(), QStringLiteral("Класс"));
        // Set after the pages are open and filled, so that just the edits below add to it.
        current_archive().change_count = counter;
        QLineEdit *field = lists_page ? lists_field : service_field;
        QLineEdit *other = lists_page ? service_field : lists_field;
        // A field on a hidden tab page does not get the focus, so its page is brought to the front
        // before the typing.
        if (lists_page)
            editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        field->setFocus();
        // Moves the cursor to the end without selecting, so the new text is added to the title
        // instead of replacing it.
        field->end(false);
        int edits = 0;
        if (paste) {
            QApplication::clipboard()->setText(QStringLiteral(" 10 Б"));
            field->paste();
            edits = 1;
        } else {
            // Each key is a change of its own: the space and the 9 take a counter of 5 to 7.
            // Pasting five characters is a single change and takes it to 6.
            QTest::keyClicks(field, QStringLiteral(" 9"));
            edits = 2;
        }
        const QString title = paste ? QStringLiteral("Класс 10 Б") : QStringLiteral("Класс 9");
        QCOMPARE(current_archive().name, title);
        QCOMPARE(other->text(), title);
        QCOMPARE(current_archive().change_count, counter + edits);
    }

    // A key typed into the comment, or a double click on it or on its label, opens the comment
    // editor on the Album's comment; its OK writes the comment, counts a change and shows it again.
    void typingIntoTheCommentOpensTheCommentEditor_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a key typed") << QStringLiteral("key");
        QTest::newRow("a double click on the comment") << QStringLiteral("comment");
        QTest::newRow("a double click on its label") << QStringLiteral("label");
    }
    void typingIntoTheCommentOpensTheCommentEditor()
    {
        QFETCH(QString, how);
        // Entry 0 of the comments is the one that the service page shows as the comment of the
        // Album.
        current_archive().comments[0].lines = {QStringLiteral("был")};
        open_editor();
        open_service_page();
        QCOMPARE(album_page()->MemoComment->toPlainText(), QStringLiteral("был"));
        QCOMPARE(album_page()->Label11->text(), QStringLiteral("   Комментарий к Альбому"));
        const int changes = current_archive().change_count;
        // The comment editor is modal, so the call that opens it returns only after it has closed.
        // The driver is set up beforehand and does its work while the window is shown.
        ModalDriver<TFormEditComment> comment_editor;
        QString caption;
        comment_editor.when_shown([&](TFormEditComment *w) {
            caption = w->LabelCaption->text();
            w->Memo1->setPlainText(QStringLiteral("стал"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        album_page()->MemoComment->setFocus();
        // Mouse events over the text of a QPlainTextEdit go to its viewport, so the double click
        // is sent there; the key goes to the widget itself. The label takes its double click
        // directly.
        if (how == QLatin1String("key"))
            QTest::keyClick(album_page()->MemoComment, Qt::Key_A);
        else if (how == QLatin1String("comment"))
            QTest::mouseDClick(album_page()->MemoComment->viewport(), Qt::LeftButton);
        else
            QTest::mouseDClick(album_page()->Label11, Qt::LeftButton);
        QVERIFY(comment_editor.did_run());
        // The caption is compared without its surrounding spaces, which are there for layout, as
        // in the page's own label.
        QCOMPARE(caption.trimmed(), QStringLiteral("Комментарий к Альбому"));
        QCOMPARE(current_archive().comments[0].lines, QStringList{QStringLiteral("стал")});
        QCOMPARE(album_page()->MemoComment->toPlainText(), QStringLiteral("стал"));
        QVERIFY(current_archive().change_count > changes);
    }

    // ---- The list's text files

    // "Чтение списка": the lines of a text file, the empty one left out, become rows of the
    // edited list, and the user is told which.
    void readingAListFromAFile()
    {
        // The folder and its contents are removed when this object goes out of scope, so it has to
        // outlive the reading.
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("names.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte stands for one letter: the three bytes of the first line must become Аня and
        // the five of the last Борис, while the blank line between them adds no row.
        file.write("\xC0\xED\xFF\n\n\xC1\xEE\xF0\xE8\xF1\n");
        file.close();
        open_editor(person_list);
        FakeUserInterface screen;
        // Takes the place of the user's choice in the file dialog, so it is queued before the menu
        // item is triggered.
        screen.open_answers << path;
        ModalDriver<TFormEditComment> lines_editor;
        lines_editor.when_shown([](TFormEditComment *w) {
            QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QCOMPARE(editor()->list_files->NLIST_1->text(), QStringLiteral("Чтение списка"));
        editor()->list_files->NLIST_1->trigger();
        QVERIFY(lines_editor.did_run());
        // Two persons from init() and two lines read make four, with the new rows at 2 and 3 in
        // the order of the file.
        QCOMPARE(row_count(person_list), 4);
        QCOMPARE(row_title(person_list, 2), QStringLiteral("Аня"));
        QCOMPARE(row_title(person_list, 3), QStringLiteral("Борис"));
        QCOMPARE(screen.message_texts(), QStringList{QStringLiteral("Добавлено:\n\nАня\nБорис")});
    }

    // "Добавить строки из буфера обмена": the lines of the clipboard, after the question.
    void addingRowsFromTheClipboard()
    {
        QApplication::clipboard()->setText(QStringLiteral("Вера\nГлеб"));
        open_editor(person_list);
        FakeUserInterface screen;
        // The yes to the question whether to add the rows; it must be waiting before the menu item
        // is triggered.
        screen.message_answers << true;
        ModalDriver<TFormEditComment> lines_editor;
        QString caption;
        lines_editor.when_shown([&](TFormEditComment *w) {
            caption = w->LabelCaption->text();
            // The edit button is pressed only when it is on view; the OK button is pressed in
            // either case.
            if (w->SB_edit->isVisible())
                QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        editor()->list_files->NLIST_2->trigger();
        QVERIFY(lines_editor.did_run());
        QCOMPARE(caption.trimmed(), QStringLiteral("Добавление строк в список"));
        QCOMPARE(row_count(person_list), 4);
        QCOMPARE(row_title(person_list, 3), QStringLiteral("Глеб"));
        QCOMPARE(screen.message_texts(), (QStringList{QStringLiteral("Добавить строки из буфера обмена?"),
                                                      QStringLiteral("Добавлено:\n\nВера\nГлеб")}));
    }

    // "Записать список в текстовый файл": the titles of the list's rows in a single-byte file.
    void writingAListToAFile()
    {
        // This is the list's one row, so the file written below is expected to hold a single line.
        current_archive().add_row(group_list, QStringLiteral("Аня"), group_list, 0);
        QTemporaryDir files;
        open_editor(group_list);
        FakeUserInterface screen;
        // The name is given without an extension. The test therefore looks up the one file in the
        // folder afterwards instead of assuming what it was called.
        screen.save_answers << files.filePath(QStringLiteral("list"));
        ModalDriver<TFormEditComment> lines_editor;
        QString caption;
        lines_editor.when_shown([&](TFormEditComment *w) {
            caption = w->LabelCaption->text();
            QTest::mouseClick(w->SB_Save_TXT, Qt::LeftButton);
        });
        QCOMPARE(editor()->list_files->NLIST_3->text(), QStringLiteral("Записать список в текстовый файл"));
        editor()->list_files->NLIST_3->trigger();
        QVERIFY(lines_editor.did_run());
        QCOMPARE(caption.trimmed(), QStringLiteral("Запись списка в текстовый файл"));
        const QStringList written = QDir(files.path()).entryList(QDir::Files);
        QCOMPARE(written.size(), 1);
        // Three bytes for the three letters, then one line feed: no carriage return, and no mark
        // at the start of the file.
        QCOMPARE(file_bytes(files.filePath(written.first())), QByteArray("\xC0\xED\xFF\x0A"));
    }

    // The lists page's "Чтение/запись списка" opens the menu of the three items.
    void theListButtonOpensItsMenu()
    {
        open_editor(group_list);
        // The button is found by its object name and its exact type; changing either makes the
        // lookup return null and the next check fail.
        auto *button = editor()->findChild<QToolButton *>(QStringLiteral("SpeedButton14"));
        QVERIFY(button);
        // Set up before the click, because the menu is read while it is open. The texts are
        // collected in menu order, so the comparison also fixes the order of the items.
        PopupDriver<QMenu> menu;
        QStringList items;
        menu.when_shown([&](QMenu *m) {
            for (const QAction *item : m->actions())
                items << item->text();
        });
        button->click();
        QVERIFY(menu.did_run());
        QCOMPARE(items, (QStringList{QStringLiteral("Чтение списка"), QStringLiteral("Добавить строки из буфера обмена"),
                                     QStringLiteral("Записать список в текстовый файл")}));
    }

    // ---- Writing

    // "Запись Альбома" sets the change counter to 0 only when the file was written.
    void writingTheAlbum_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("written") << false;
        QTest::newRow("not written") << true;
    }
    void writingTheAlbum()
    {
        QFETCH(bool, fails);
        open_editor();
        // Set once the editor is open, so opening it cannot disturb the value. Starting from 3
        // makes a reset distinguishable from a counter left alone.
        current_archive().change_count = 3;
        if (fails) {
            // The target is placed beneath a plain file, as if that were a folder, so the path
            // cannot be created and the write has to fail.
            const QString blocker = album->library() + QStringLiteral("blocker");
            fixture::FixtureAlbum::make_file(blocker);
            current_archive().info_file_path = blocker + QStringLiteral("/Zelvo.klv");
        }
        editor()->MenuWriteAlbum->trigger();
        QCOMPARE(current_archive().change_count, fails ? 3 : 0);
    }

private:
    // Returns true when a folder is found at the path after the file was made, so callers expect
    // false.
    static bool FixtureAlbum_make_blocker(const QString &path)
    {
        // A file where the backup folder would be: no backup can be written.
        fixture::FixtureAlbum::make_file(path);
        return QDir(path).exists();
    }
};

// Creates the application object and runs the private slots above. The class is declared in a
// source file, so its generated moc code has to be included after the declaration.
QTEST_MAIN(TestListEditorService)

#include "tst_listeditorservice.moc"
