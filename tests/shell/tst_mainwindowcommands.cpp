#include <QtTest>

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <optional>

#include "archive/archivefolders.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/helpfile.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "services/screenarea.h"
#include "services/sharedservicewindows.h"
#include "services/shellopen.h"
#include "shell/commandwindows.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/startarchive.h"
#include "storage/albumfolders.h"
#include "storage/backups.h"
#include "storage/infofile.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"
#include "windowqueue.h"
#include "windowstandins.h"

// The main window's commands driven through the program's own menu windows and one-line input;
// messages go to a recording backend, and the windows of other parts are stand-in entries that
// record how they were called.

namespace {

// The message window: it answers in turn, an unexpected question false; the model's choices go to
// the drop-down menu window itself.
std::optional<FakeUserInterface> ui;

QStringList calls; // what the stand-in windows and the main window's links were asked
LIST_BOX given_set;
bool window_answer = true;
RowReference picked{9, 1};
const MainCommands *main_commands = nullptr; // the commands under test: they take the answers
// Addresses the program asked to have opened; record_open collects them here and nothing reaches
// the desktop.
QList<QUrl> opened;

// The arguments go into the entry in call order with one space between them, as in "go_to_row 11
// 2". The expected strings of the tests rely on exactly this form.
void record_go_to_row(int list, int row)
{
    calls << QStringLiteral("go_to_row %1 %2").arg(list).arg(row);
}
void record_show_list(int list)
{
    calls << QStringLiteral("show_list %1").arg(list);
}
void record_captions()
{
    calls << QStringLiteral("captions");
}
void record_refresh()
{
    calls << QStringLiteral("refresh");
}
void record_title()
{
    calls << QStringLiteral("title");
}
// Writes down the flag as it stands while the signal is being handled. A test can thus see a
// mosaic that was halted during the rebuild even if it runs again once the command is over.
void record_mosaic()
{
    calls << QStringLiteral("mosaic %1").arg(heartbeat().mosaic_enabled);
}
void record_hint(const QString &hint)
{
    calls << QStringLiteral("hint ") + hint;
}

void record_file_service(int list, int row, int mode, int sub_mode, int flag)
{
    calls
        << QStringLiteral("file_service %1 %2 %3 %4 %5").arg(list).arg(row).arg(mode).arg(sub_mode).arg(flag);
}
void record_file_service_at(int list, int row, int page)
{
    calls << QStringLiteral("file_service_at %1 %2 %3").arg(list).arg(row).arg(page);
}
// The receiver is compared by address with the commands under test, which shows that results would
// come back to them. The search text stands last, so an empty one leaves a space at the end: "find
// 0 200 0 1 callback ".
void record_find(int owner, int scope, int mode, int flag, LIST_BOX &, SearchResultReceiver *receiver,
                 const QString &text, const QString &)
{
    calls << QStringLiteral("find %1 %2 %3 %4 %5 %6")
                 .arg(owner)
                 .arg(scope)
                 .arg(mode)
                 .arg(flag)
                 .arg(receiver == main_commands ? QStringLiteral("callback") : QStringLiteral("other"))
                 .arg(text);
}
bool record_dates(int mode)
{
    calls << QStringLiteral("dates %1").arg(mode);
    // The chosen row is set even when the answer is false. The closed case therefore passes only
    // if the command goes by the return value and not by this reference.
    goto_reference = {11, 2};
    return window_answer;
}
void record_view_at(const LIST_BOX &set, int list, int row, const QString &title, GoToReferenceReceiver *go_to)
{
    given_set = set;
    calls << QStringLiteral("view %1 %2 %3 %4")
                 .arg(list)
                 .arg(row)
                 .arg(title)
                 .arg(go_to == main_commands ? QStringLiteral("go_to") : QStringLiteral("other"));
}
// The entry holds just the number of rows; which rows they were is read from given_set.
void record_view_set(const LIST_BOX &set)
{
    given_set = set;
    calls << QStringLiteral("viewer %1").arg(set.count());
}
// Fills list and row whatever it returns; the caller pick_rows drops them when the answer is
// false.
bool record_pick(const QString &title, const LIST_BOX &set, int start, int &list, int &row)
{
    given_set = set;
    calls << QStringLiteral("pick %1 %2").arg(title).arg(start);
    list = picked.list;
    row = picked.row;
    return window_answer;
}
bool record_lines(VIC2_COMMENT &lines, const QString &title, int mode)
{
    calls << QStringLiteral("lines %1 %2").arg(title).arg(mode);
    // The lines are replaced even when the window is then reported as closed. The closed case can
    // pass only if such an edit does not stay in the Album's comment.
    lines.lines = {QStringLiteral("Новый комментарий")};
    return window_answer;
}
void record_ge(int window_mode, int a, int photo, int b)
{
    calls << QStringLiteral("ge %1 %2 %3 %4").arg(window_mode).arg(a).arg(photo).arg(b);
}
void record_album_editor(int list, int row)
{
    calls << QStringLiteral("album_editor %1 %2").arg(list).arg(row);
}
int record_media(const QString &path)
{
    // Only the file name is recorded, because the folder belongs to the fixture Album and is not a
    // fixed text the test data could hold.
    calls << QStringLiteral("media ") + name_part_of(path);
    return 1;
}
bool record_open(const QUrl &url)
{
    opened << url;
    return true;
}

// The main window, as the commands reach it through the windows of its part; the windows of the
// other parts are not built.
class MainWindowStandIn : public AllWindowsNotBuilt
{
public:
    void go_to_row(int list, int row) override { record_go_to_row(list, row); }
    void show_list(int list) override { record_show_list(list); }
};

// The windows of the other parts as stand-ins that record how they were called.
class StandInWindowsOfParts : public MainWindowStandIn
{
public:
    void open_file_service(int list, int row, int mode, int sub_mode, int flag, const QString &) override
    {
        record_file_service(list, row, mode, sub_mode, flag);
    }
    void open_file_service_at(int list, int row, int page, const QString &) override
    {
        record_file_service_at(list, row, page);
    }
    void find_open(int owner, int scope, int mode, int flag, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &caption) override
    {
        record_find(owner, scope, mode, flag, set, receiver, text, caption);
    }
    bool show_memorable_dates(int mode, const QString &) override { return record_dates(mode); }
    void view_all_files(const LIST_BOX &set, const QString &) override { record_view_set(set); }
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override
    {
        record_view_at(set, list, row, title, go_to);
    }
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool, int, bool, int start, LIST_BOX &chosen) override
    {
        int list = 0;
        int row = 0;
        // Cleared first, so that a closed picker leaves an empty set and an accepted one exactly
        // one row.
        chosen.clear();
        if (!record_pick(title, rows, start, list, row))
            return false;
        chosen.add(list, row);
        return true;
    }
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override
    {
        return record_lines(lines, title, mode);
    }
    void ge_open(int window_mode, int a, int photo, int b, const QString &) override
    {
        record_ge(window_mode, a, photo, b);
    }
    void open_album_editor_for_row(int list, int row, const QString &) override
    {
        record_album_editor(list, row);
    }
    int play_media_file(const QString &path) override { return record_media(path); }
};

// One menu line reduced to what the tests compare, the same for the drop-down and the popup menu.
struct Line
{
    QString caption;
    int id = 0;
    bool enabled = true;
    // The lists of lines are compared with QCOMPARE, which needs equality of the elements; the
    // defaulted operator covers caption, id and enabled state.
    bool operator==(const Line &) const = default;
};

// The lines of the drop-down menu last shown, separators left out.
QList<Line> menu1_shown()
{
    QList<Line> lines;
    // Reads the lines the drop-down menu was given, not its widgets. A caption that begins with a
    // hyphen counts as a separator.
    for (const MENU1 &line : menu1_lines)
        if (!line.caption.startsWith(QLatin1Char('-')))
            lines.append({line.caption, line.id, line.enabled != 0});
    return lines;
}

// The popup menu is read from its buttons instead. Buttons with id 0 or the separator id carry no
// command and are skipped, and the text is trimmed because only the words matter to the
// comparison.
QList<Line> menu2_shown()
{
    QList<Line> lines;
    for (MenuLineButton *button : installed_popup_menu()->line_buttons)
        if (button->id != 0 && button->id != menu2_separator_id)
            lines.append({button->text().trimmed(), button->id, button->isEnabled()});
    return lines;
}

// The message expected for a command whose window is not built: the caption in quotes, then the
// common text. simplified() turns line breaks and runs of spaces in the caption into single
// spaces.
QString not_ready(const QString &caption)
{
    return QLatin1Char('"') + caption.simplified() + QLatin1Char('"') + t_eta_chast_programmy_esche_ne_gotova;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print a line as "caption (id, enabled)". Qt Test frees the returned text
// itself, so it has to be allocated with qstrdup, and the specialisation has to stand before its
// first use in the tests below.
template<> char *toString(const Line &line)
{
    return qstrdup(
        qPrintable(QStringLiteral("%1 (%2, %3)").arg(line.caption).arg(line.id).arg(line.enabled)));
}
} // namespace QTest

// Each test function with a twin ending in _data runs once per row of that twin, and init runs
// again before every row. Tests may therefore change the Album, the settings and the flags freely
// without putting them back.
class TestMainWindowCommands : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    // Owns the Album folders on disk that root and archive_folders() refer to, so it has to live
    // until the test that uses them is over.
    std::unique_ptr<fixture::FixtureAlbum> album_folders;
    // Holds the actions for the windows to come, one for each window in the order they open, and
    // counts in shown how many were shown.
    std::unique_ptr<WindowQueue> windows;
    QString root;
    std::unique_ptr<MainCommands> commands;
    // Stands for what the program remembers of its start. The path in it is the file that the
    // write command is expected to write, whichever file was read later.
    StartArchive start_archive;
    // Installed by init for every test. The two window sets are members because they are installed
    // by address and have to outlive the commands that call them.
    MainWindowStandIn main_window;
    StandInWindowsOfParts windows_of_parts;

    // An Album in memory: a title row, persons, photos that reference them.
    void make_archive(int persons, int photos)
    {
        // Starts from an empty Album, so a test can call this again with other counts and get rid
        // of what init built.
        clear_current_archive();
        VIC2_BASE &archive = current_archive();
        archive.root_dir = root;
        archive.info_file_path = root + QStringLiteral("Zelvo.klv");
        archive.name = QStringLiteral("Выпуск 2008");
        archive.add_row(19, archive.name, 19, 1);
        for (int i = 0; i < persons; ++i)
            archive.add_row(7, QStringLiteral("Ученик %1").arg(i + 1), 1, 1);
        for (int i = 0; i < photos; ++i) {
            archive.add_row(1, QStringLiteral("ФОТО %1").arg(i + 1), 1, 1);
            // Person i gets photo i as long as there are both. With 3 persons and 4 photos, photos
            // 0 to 2 belong to persons 0 to 2 and photo 3 belongs to nobody.
            if (i < persons)
                archive.set_mutual_reference(7, i, 1, i, true);
        }
        // Set last, so that the building of the Album does not count and a test sees only the
        // changes its command made.
        archive.change_count = 0;
    }

    // Called by a test itself, not by init, so that the same test can first see how the command
    // behaves while the windows are not built.
    void install_stand_ins() { install_all_windows(&windows_of_parts); }

private slots:
    void initTestCase()
    {
        // A fixed screen makes the run independent of the machine's display. It has to be set
        // before the screen is examined and before the windows are made.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        shared_windows.make_dropdown_menu();
        shared_windows.make_popup_menu();
        shared_windows.make_edit_string_window();
        // Comes after the three make calls, since it installs the windows that exist by then; the
        // commands reach them through the installed ones.
        shared_windows.install();
        install_url_opener(record_open);
        windows = std::make_unique<WindowQueue>();
    }

    void init()
    {
        album_folders.reset(); // gives back the folders before the next Album takes them
        album_folders = std::make_unique<fixture::FixtureAlbum>();
        QVERIFY(album_folders->is_valid());
        root = album_folders->album();
        remembered_work_folder = archive_folders().library_folder;
        start_archive.path_read_at_start = root + QStringLiteral("Zelvo.klv");
        // The commands keep some state outside their object, such as the work sets and the virtual
        // list, so a new MainCommands alone would not give a clean beginning.
        reset_main_window_commands_for_tests();
        // The main window's part of the commands, as the window connects them.
        commands = std::make_unique<MainCommands>();
        // Has to follow each new object. With the old address record_find and record_view_at would
        // write "other" for the right receiver.
        main_commands = commands.get();
        commands->start = &start_archive;
        // The recorders are plain functions, so the links need no receiver and end when the next
        // init replaces the commands object. Each signal leaves its own entry, which also makes
        // the order of signals and window calls testable.
        connect(commands.get(), &MainCommands::set_list_button_captions, record_captions);
        connect(commands.get(), &MainCommands::refresh_main_window, record_refresh);
        connect(commands.get(), &MainCommands::show_title, record_title);
        connect(commands.get(), &MainCommands::rebuild_mosaic_sources, record_mosaic);
        connect(commands.get(), &MainCommands::set_comment_hint, record_hint);
        install_all_windows(&main_window);
        ui.reset();
        ui.emplace();
        ui->message_answer = false;
        // Menus go through the real drop-down window, which takes its choice from the window
        // queue; only messages and file choices are answered by the fake.
        ui->answer_menu = choose_from_dropdown_menu;
        calls.clear();
        opened.clear();
        given_set.clear();
        window_answer = true;
        windows->actions.clear();
        windows->shown = 0;
        // The current row is the Album's title row, list 19, row 0. This is where the "19 0" in
        // the expected file service entries comes from.
        main_current_list = 19;
        main_current_row = 0;
        // Both filters start switched on, because the settings are global and secretRowsViewable
        // switches them off in some of its rows.
        program_settings().secret_filter_files = 1;
        program_settings().secret_filter_subjects = 1;
        QCursor::setPos(600, 400);
        // The standard Album: a title, 3 persons and 4 photos. It relies on root, which is set
        // further up.
        make_archive(3, 4);
    }

    // The limit lies between 9 and 10 persons. The title row and one photo are present in both
    // cases, so the Album holds 11 and 12 rows in all, and the test would fail if those two were
    // counted as well.
    void editorsMenuOffersTheStandardRowsOnlyToASmallArchive_data()
    {
        QTest::addColumn<int>("persons");
        QTest::addColumn<bool>("offered");
        QTest::newRow("9 rows") << 9 << true;
        QTest::newRow("10 rows") << 10 << false;
    }
    void editorsMenuOffersTheStandardRowsOnlyToASmallArchive()
    {
        QFETCH(int, persons);
        QFETCH(bool, offered);
        make_archive(persons, 1);
        // A foreign name is put on list 16 to show that calling the menu gives the list its
        // standard name back, which the last line of the test checks.
        current_archive().lists[16].name = QStringLiteral("Другое");
        // No action is queued, so nothing is chosen; the test is only about the lines on offer.
        commands->editors_menu_command();
        QCOMPARE(windows->shown, 1);
        QList<Line> expected;
        if (offered)
            expected << Line{QStringLiteral("Создать стандартный набор строк для\nЗельва"), 99, true};
        expected << Line{QStringLiteral("Составление списков"), 2, true}
                 << Line{QStringLiteral("Копирование файлов"), 3, true}
                 << Line{QStringLiteral("Подключение файлов, установка ссылок"), 4, true}
                 << Line{QStringLiteral("Установка ссылок"), 5, true}
                 << Line{QStringLiteral("Основной редактор"), 1, true}
                 << Line{QStringLiteral("Записать файл Альбома"), 9, true}
                 << Line{QStringLiteral("Дополнительно"), 10, true};
        QCOMPARE(menu1_shown(), expected);
        QCOMPARE(installed_dropdown_menu()->LabelTitle->text(), QStringLiteral("Вызов редактора"));
        QCOMPARE(list_name(16), QStringLiteral("Шаблоны страниц"));
    }

    // The numbers after "19 0" are mode, sub-mode and flag. Copying, for example, is mode 1 with
    // sub-mode -100. The main editor goes through the other entry point, which takes only a page,
    // here 0.
    void editorsMenuOpensTheFileService_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("call");
        QTest::newRow("main editor") << 1 << QStringLiteral("file_service_at 19 0 0");
        QTest::newRow("lists") << 2 << QStringLiteral("file_service 19 0 0 1 0");
        QTest::newRow("copying") << 3 << QStringLiteral("file_service 19 0 1 -100 0");
        QTest::newRow("connecting") << 4 << QStringLiteral("file_service 19 0 2 3 0");
        QTest::newRow("references") << 5 << QStringLiteral("file_service 19 0 3 4 0");
    }
    void editorsMenuOpensTheFileService()
    {
        QFETCH(int, id);
        QFETCH(QString, call);
        // Before the file service exists the line says so.
        windows->actions << choose(id);
        commands->editors_menu_command();
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->messages[0].text.endsWith(t_eta_chast_programmy_esche_ne_gotova));
        QVERIFY(ui->messages[0].text.startsWith(QLatin1Char('"')));
        QVERIFY(calls.isEmpty());

        install_stand_ins();
        windows->actions << choose(id);
        commands->editors_menu_command();
        QCOMPARE(calls, QStringList{call});
        // Still the one message of the first run: once the window exists the command opens it
        // without a word.
        QCOMPARE(ui->messages.size(), 1);
    }

    // The columns given and questions belong together: each question uses up one answer. Outside
    // the Album a refusal ends the matter after one question, while agreement leads to a second
    // one about replacing the file.
    void writingTheInformationFile_data()
    {
        QTest::addColumn<bool>("read_with_dialog");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("info_path");
        QTest::addColumn<QList<bool>>("given");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("written");
        const QString inside = QStringLiteral("Zelvo.klv");
        QTest::newRow("read at start: no question") << false << 1 << inside << QList<bool>{} << 0 << true;
        QTest::newRow("read with the dialog: replace")
            << true << 1 << inside << QList<bool>{true} << 1 << true;
        QTest::newRow("read with the dialog: cancel")
            << true << 1 << inside << QList<bool>{false} << 1 << false;
        QTest::newRow("another kind") << true << 2 << inside << QList<bool>{true} << 1 << true;
        QTest::newRow("outside the Album: cancel")
            << true << 1 << QStringLiteral("/elsewhere/x.klv") << QList<bool>{false} << 1 << false;
        QTest::newRow("outside the Album: go on, replace")
            << true << 1 << QStringLiteral("/elsewhere/x.klv") << QList<bool>{true, true} << 2 << true;
    }
    void writingTheInformationFile()
    {
        QFETCH(bool, read_with_dialog);
        QFETCH(int, kind);
        QFETCH(QString, info_path);
        QFETCH(QList<bool>, given);
        QFETCH(int, questions);
        QFETCH(bool, written);
        VIC2_BASE &archive = current_archive();
        archive.archive_program_kind = kind;
        // A path with a leading slash is taken as it stands and lies outside the Album; any other
        // is put under the Album's folder.
        archive.info_file_path = info_path.startsWith(QLatin1Char('/')) ? info_path : root + info_path;
        archive.add_row(8, QStringLiteral("10 А"), 1, 1);
        commands->archive_read_with_dialog = read_with_dialog ? 1 : 0;
        ui->message_answers = given;
        windows->actions << choose(9);
        commands->editors_menu_command();
        QCOMPARE(ui->messages.size(), questions);
        if (questions > 0) {
            const bool outside = info_path.startsWith(QLatin1Char('/'));
            if (outside) {
                QCOMPARE(ui->messages[0].text,
                         QStringLiteral("Прочитан файл не из папки Архива.\nКорректная запись невозможна"));
                QCOMPARE(ui->messages[0].ok_text, QStringLiteral("Продолжить"));
            }
            // The question about replacing is the last one asked. It is missing only when the
            // warning about the foreign folder was refused, and then the single message is that
            // warning.
            if (!outside || questions == 2) {
                QCOMPARE(ui->messages.last().ok_text, QStringLiteral("Записать файл"));
                QVERIFY(ui->messages.last().text.endsWith(QStringLiteral("Заменить существующий файл ?\n")
                                                          + start_archive.path_read_at_start));
                // The remark about another kind of file is expected exactly when the kind is not
                // 1, so this checks both its presence and its absence.
                QCOMPARE(
                    ui->messages.last().text.startsWith(QStringLiteral("Был прочитан файл другого типа (")),
                    kind != 1);
            }
        }
        // The fixture has no such file beforehand, as the cancelled rows show, so its existence
        // tells whether the command wrote it.
        QCOMPARE(QFileInfo::exists(start_archive.path_read_at_start), written);
        // A successful write clears the flag, after which the next write need not ask. A cancelled
        // write leaves it at 1, so the question will come again.
        QCOMPARE(commands->archive_read_with_dialog, read_with_dialog && !written ? 1 : 0);
        if (written) {
            QCOMPARE(archive.info_file_path, start_archive.path_read_at_start);
            // A write makes the file at the start path the Album's own file and brings the count
            // of unsaved changes to zero.
            QCOMPARE(archive.change_count, 0);
        }
    }

    void standardRowsAreAddedOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create") << true;
        QTest::newRow("cancel") << false;
    }
    void standardRowsAreAddedOnlyWhenAsked()
    {
        QFETCH(bool, create);
        make_archive(0, 0);
        // Set to a value other than 7, so that the move to list 7 after creation can be seen.
        main_current_list = 0;
        ui->message_answers = {create};
        windows->actions << choose(99);
        commands->editors_menu_command();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text,
                 QStringLiteral("Создать стандартный набор строк?\n\nШкола,Спортзал,Классные комнаты...\n"
                                "Одноклассники, Преподаватели...\n[1] класс ... [11] класс..."));
        QCOMPARE(ui->messages[0].ok_text, QStringLiteral("Создать стандартный набор"));
        if (create) {
            QVERIFY(windows->shown > 1); // the title and the set are offered
            QCOMPARE(main_current_list, 7);
            // The captions have to be renewed before the window goes to the first row of list 7;
            // the comparison fixes this order.
            QCOMPARE(calls, (QStringList{QStringLiteral("captions"), QStringLiteral("go_to_row 7 0")}));
        } else {
            QCOMPARE(windows->shown, 1);
            QVERIFY(calls.isEmpty());
        }
    }

    void additionalEditorsMenuLines_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("secret");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("photos");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("graphic_editor");
        QTest::newRow("plain") << false << false << 19 << 4 << QList<int>{8, 88, 14} << true;
        QTest::newRow("secret photos") << false << true << 19 << 4 << QList<int>{90, 8, 88, 14} << true;
        QTest::newRow("full editors")
            << true << false << 7 << 0 << QList<int>{8, 88, 81, 82, 83, 84, 14} << true;
        QTest::newRow("no photo, no row list") << false << false << 19 << 0 << QList<int>{8, 88, 14} << false;
    }
    void additionalEditorsMenuLines()
    {
        QFETCH(bool, full);
        QFETCH(bool, secret);
        QFETCH(int, list);
        QFETCH(int, photos);
        QFETCH(QList<int>, ids);
        QFETCH(bool, graphic_editor);
        make_archive(3, photos);
        current_archive().secret_file_rows = secret ? 1 : 0;
        commands->show_full_editors = full ? 1 : 0;
        main_current_list = list;
        windows->actions << choose(10);
        commands->editors_menu_command();
        QCOMPARE(windows->shown, 2);
        QCOMPARE(installed_dropdown_menu()->LabelTitle->text(), QStringLiteral("Дополнительные редакторы"));
        QList<int> shown_ids;
        for (const Line &line : menu1_shown()) {
            shown_ids << line.id;
            if (line.id == 88)
                QCOMPARE(line.enabled, graphic_editor);
        }
        QCOMPARE(shown_ids, ids);
    }

    // Person 1 has photo 1 from make_archive, and the title row gets photo 0 in the test itself.
    // As the two differ, the result shows whose photo was taken.
    void graphicEditorOpensOnOnePhoto_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("photo");
        QTest::newRow("the current row's main photo") << 7 << 1 << 1;
        QTest::newRow("else the Album's main photo") << 19 << 0 << 0;
    }
    void graphicEditorOpensOnOnePhoto()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, photo);
        install_stand_ins();
        current_archive().set_mutual_reference(19, 0, 1, 0, true);
        main_current_list = list;
        main_current_row = row;
        windows->actions << choose(10) << choose(88);
        commands->editors_menu_command();
        // Only the third number varies, so person 1 gives "ge 1 1 1 1" and the title row "ge 1 1 0
        // 1".
        QCOMPARE(calls, QStringList{QStringLiteral("ge 1 1 %1 1").arg(photo)});
        // The editor is not handed the photo's set as an argument; it is left in the shared work
        // set, which must hold this one photo and nothing from earlier.
        QCOMPARE(work_row_set.count(), 1);
        QCOMPARE(work_row_set.list_at(0), 1);
        QCOMPARE(work_row_set.item_at(0), photo);
    }

    void erasingTheBackupsAsksFirst_data()
    {
        QTest::addColumn<bool>("erase");
        QTest::newRow("erase") << true;
        QTest::newRow("keep") << false;
    }
    void erasingTheBackupsAsksFirst()
    {
        QFETCH(bool, erase);
        program_settings().backups_enabled = 1;
        // Emptied so that the command has to work out the folder anew from the library folder of
        // this test's Album.
        backup_folder.clear();
        commands->show_full_editors = 1;
        heartbeat().mosaic_enabled = 1;
        ui->message_answers = {erase};
        windows->actions << choose(10) << choose(84);
        commands->editors_menu_command();
        const QString folder = archive_folders().library_folder + QStringLiteral("Backup/");
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, QStringLiteral("Удалить BACKUP?\n\n") + folder);
        // The mosaic stands still while the backup is written and its sources rebuilt.
        QCOMPARE(calls, QStringList{QStringLiteral("mosaic 0")});
        QCOMPARE(heartbeat().mosaic_enabled, 1);
        // The test makes no backup itself, yet after a refusal Backup__00.klv is there: the
        // command writes it before it asks. After consent the whole folder is gone.
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("Backup__00.klv")), !erase);
        QCOMPARE(QFileInfo::exists(folder), !erase);
    }

    void readingAnotherInformationFile()
    {
        // Built as a separate object, so the current Album keeps its own rows until the command
        // reads the file.
        VIC2_BASE other;
        reset_to_folder(other, root);
        other.name = QStringLiteral("Другой альбом");
        other.add_row(19, other.name, 19, 1);
        other.add_row(7, QStringLiteral("Сидоров"), 1, 1);
        const QString path = archive_folders().library_folder + QStringLiteral("Backup/Backup__07.klv");
        QVERIFY(QDir().mkpath(archive_folders().library_folder + QStringLiteral("Backup")));
        QCOMPARE(write_archive_file(other, path), 1);
        ui->open_answers = {path};
        windows->actions << choose(10) << choose(14);
        commands->editors_menu_command();
        QCOMPARE(calls, (QStringList{QStringLiteral("title"), QStringLiteral("refresh")}));
        // Marks that the Album in memory came from a file the user chose. This is what makes the
        // write further down ask before it replaces anything.
        QCOMPARE(commands->archive_read_with_dialog, 1);
        QCOMPARE(row_title(7, 0), QStringLiteral("Сидоров"));
        program_settings().backups_enabled = 1;

        // The next write asks before it replaces the file the start read.
        ui->message_answers = {false};
        windows->actions << choose(9);
        commands->editors_menu_command();
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->messages[0].text.endsWith(QStringLiteral("Заменить существующий файл ?\n")
                                              + start_archive.path_read_at_start));
        QVERIFY(!QFileInfo::exists(start_archive.path_read_at_start));
    }

    // The find entries end in a space because no search text is passed. For the dates, the row 11
    // 2 comes from record_dates, and only the accepted case goes on to it.
    void searchAndDatesMenu_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("dates_answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("photos") << 1 << true << QStringList{QStringLiteral("find 0 200 0 1 callback ")};
        QTest::newRow("rows") << 2 << true << QStringList{QStringLiteral("find 0 300 1 1 callback ")};
        QTest::newRow("dates, a row chosen")
            << 4 << true << QStringList{QStringLiteral("dates 0"), QStringLiteral("go_to_row 11 2")};
        QTest::newRow("dates, closed") << 4 << false << QStringList{QStringLiteral("dates 0")};
    }
    void searchAndDatesMenu()
    {
        QFETCH(int, id);
        QFETCH(bool, dates_answer);
        QFETCH(QStringList, expected);
        // Something left from an earlier search, to show that the command empties the set before
        // it offers the menu.
        work_photo_set.add(1, 0);
        windows->actions << choose(id);
        commands->search_and_dates_menu_command();
        QCOMPARE(menu1_shown(),
                 (QList<Line>{{QStringLiteral("Знаменательные даты"), 4, true},
                              {QStringLiteral("Поиск фото/видео"), 1, true},
                              {QStringLiteral("Поиск строки в списках"), 2, true}}));
        QCOMPARE(installed_dropdown_menu()->LabelTitle->text(), QStringLiteral("Поиск, Подбор, Даты"));
        QCOMPARE(work_photo_set.count(), 0);
        QCOMPARE(ui->messages.size(), 1); // not ready yet
        QVERIFY(calls.isEmpty());

        install_stand_ins();
        window_answer = dates_answer;
        // The first run left its "not ready" message; it is removed so that the check at the end
        // speaks only of the second run.
        ui->messages.clear();
        windows->actions << choose(id);
        commands->search_and_dates_menu_command();
        QCOMPARE(calls, expected);
        QVERIFY(ui->messages.isEmpty());
    }

    void searchResults_data()
    {
        QTest::addColumn<int>("all_found");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all found rows: the virtual list") << 1 << 1 << QStringLiteral("show_list 2000");
        QTest::newRow("a row of a subject list") << 0 << 8 << QStringLiteral("go_to_row 8 1");
        QTest::newRow("one photo: the viewer at it")
            << 0 << 1 << QStringLiteral("view 1 1 Результат поиска go_to");
    }
    // Calls the receiver's method directly, as the search window would on closing, with row 1 as
    // the row chosen.
    void searchResults()
    {
        QFETCH(int, all_found);
        QFETCH(int, list);
        QFETCH(QString, expected);
        install_stand_ins();
        LIST_BOX found;
        found.add(1, 0);
        found.add(1, 1);
        commands->take_search_result(all_found, list, 1, found);
        QCOMPARE(calls, QStringList{expected});
        // All found rows become the virtual list, shown as list 2000. In the other rows the set
        // must not be taken over, which can be told apart only because init does not let the
        // virtual list of the row before survive.
        QCOMPARE(virtual_list_set == found, all_found == 1);
        if (list == 1 && !all_found)
            QCOMPARE(given_set, found);
    }

    void allFilesOfAnArchiveOfPhotosOnly()
    {
        commands->all_files_command();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, not_ready(QStringLiteral("Все фото")));
        install_stand_ins();
        commands->all_files_command();
        // The counter covers both calls, so the menu is left out whether or not the viewer exists.
        QCOMPARE(windows->shown, 0); // no menu: nothing but photos
        QCOMPARE(calls, QStringList{QStringLiteral("viewer 4")});
    }

    // The Album has photos 0 to 3, of which 2 is a document copy, and one row in list 5. Hence all
    // photos give 0, 1, 3, the documents give photo 2 and the row of list 5, and all files give
    // five rows.
    void allFilesMenu_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("lists"); // of the set the viewer gets
        QTest::addColumn<QList<int>>("rows");
        // The shown photos of the photo list leave the document copies out.
        QTest::newRow("all photos") << 1 << QList<int>{1, 1, 1} << QList<int>{0, 1, 3};
        QTest::newRow("documents") << 100 << QList<int>{1, 5} << QList<int>{2, 0};
        QTest::newRow("all files") << 110 << QList<int>{1, 1, 1, 1, 5} << QList<int>{0, 1, 2, 3, 0};
    }
    void allFilesMenu()
    {
        QFETCH(int, id);
        QFETCH(QList<int>, lists);
        QFETCH(QList<int>, rows);
        install_stand_ins();
        // The word is a setting of the program and appears in brackets in the menu line; it is
        // fixed here so that the expected caption is known.
        documents_word = QStringLiteral("Работы/документы");
        current_archive().lists[1].rows[2].document_copy = 1;
        // A file that is not a photo is what brings up the menu; without it the command would go
        // straight to the viewer. It also enables the line for text files, while the lines of the
        // empty lists 2, 3 and 4 stay disabled.
        current_archive().add_row(5, QStringLiteral("Сочинение"), 5, 1);
        windows->actions << choose(id);
        commands->all_files_command();
        QCOMPARE(installed_dropdown_menu()->LabelTitle->text(),
                 QStringLiteral("Просмотр подключенных к Альбому файлов"));
        QCOMPARE(menu1_shown(),
                 (QList<Line>{{QStringLiteral("Все фото"), 1, true},
                              {QStringLiteral("Все [Работы/документы]"), 100, true},
                              {QStringLiteral("Все видео"), 2, false},
                              {QStringLiteral("Все звукозаписи"), 3, false},
                              {QStringLiteral("Все текстовые файлы"), 5, true},
                              {QStringLiteral("Все прочие файлы"), 4, false},
                              {QStringLiteral("ВСЕ ФАЙЛЫ"), 110, true}}));
        // Compared first, since the loop below uses the same index for the expected lists and must
        // not run past their end.
        QCOMPARE(given_set.count(), int(lists.size()));
        for (int i = 0; i < given_set.count(); ++i) {
            QCOMPARE(given_set.list_at(i), lists[i]);
            QCOMPARE(given_set.item_at(i), rows[i]);
        }
    }

    void allListsPicker_data()
    {
        QTest::addColumn<bool>("picked_one");
        QTest::newRow("picked") << true;
        QTest::newRow("closed") << false;
    }
    void allListsPicker()
    {
        QFETCH(bool, picked_one);
        install_stand_ins();
        window_answer = picked_one;
        current_archive().add_row(14, QStringLiteral("Документ"), 14, 1);
        // List 15 lies just beyond the range offered and list 14 is its last one, so the two rows
        // mark the upper limit. The photos and the title row must be left out as well.
        current_archive().add_row(15, QStringLiteral("Вне набора"), 15, 1);
        commands->all_lists_command();
        QStringList expected{QStringLiteral("pick Строки списков Альбома 0")};
        if (picked_one)
            expected << QStringLiteral("go_to_row 9 1");
        QCOMPARE(calls, expected);
        QCOMPARE(given_set.count(), 4); // three persons and the row of list 14
        QCOMPARE(given_set.list_at(3), 14);
    }

    // A choice of -1 means that no menu is expected. One row names a video in capitals, and both
    // videos must still count as present.
    void helpButton_data()
    {
        QTest::addColumn<QStringList>("videos");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("opened_name");
        QTest::addColumn<QString>("played");
        QTest::newRow("no video: the help file at once")
            << QStringList{} << -1 << QStringLiteral("Справка Альбома.htm") << QString();
        QTest::newRow("only the second video") << QStringList{QStringLiteral("help_B.mpg")} << 3 << QString()
                                               << QStringLiteral("media help_B.mpg");
        QTest::newRow("both, the help file chosen")
            << QStringList{QStringLiteral("HELP_A.MPG"), QStringLiteral("help_B.mpg")} << 1
            << QStringLiteral("Справка Альбома.htm") << QString();
    }
    void helpButton()
    {
        QFETCH(QStringList, videos);
        QFETCH(int, choice);
        QFETCH(QString, opened_name);
        QFETCH(QString, played);
        install_stand_ins();
        const QString help = archive_folders().library_folder + QStringLiteral("СПРАВКА/");
        QVERIFY(QDir().mkpath(help));
        // Empty files are enough, because the command only looks for them and passes them on.
        for (const QString &name : QStringList{QStringLiteral("Справка Альбома.htm")} + videos) {
            QFile file(help + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // An action is queued only where a menu is expected; a leftover one would not be used up
        // by the direct opening of the help file.
        if (choice > 0)
            windows->actions << choose(choice);
        commands->show_program_help();
        QCOMPARE(windows->shown, choice > 0 ? 1 : 0);
        if (choice > 0) {
            QCOMPARE(menu2_shown(),
                     (QList<Line>{{QStringLiteral("Справка о работе программы"), 1, true},
                                  {QStringLiteral("Видео: просмотр Альбома"), 2, videos.size() == 2},
                                  {QStringLiteral("Видео: создание Альбома"), 3, true}}));
        }
        QCOMPARE(opened.size(), opened_name.isEmpty() ? 0 : 1);
        if (!opened_name.isEmpty())
            QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), opened_name);
        QCOMPARE(calls, played.isEmpty() ? QStringList{} : QStringList{played});
    }

    void titleIsEditedInTheOneLineInput_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("apply") << true;
        QTest::newRow("cancel") << false;
    }
    void titleIsEditedInTheOneLineInput()
    {
        QFETCH(bool, apply);
        QString seen_text;
        QString seen_title;
        // Runs while the command below is waiting in the input window, so the references to local
        // variables are still valid. The cast relies on this being the first window the command
        // opens.
        windows->actions << [&](QDialog *dialog) {
            auto *w = static_cast<TFormEditString *>(dialog);
            seen_text = w->EditStringText->text();
            seen_title = w->LabelTitle->text();
            w->EditStringText->setText(QStringLiteral("Выпуск 2009"));
            QTest::mouseClick(apply ? w->SB_Ok : w->SB_Cancel, Qt::LeftButton);
        };
        commands->edit_archive_title_command();
        QCOMPARE(seen_text, QStringLiteral("Выпуск 2008"));
        QVERIFY(seen_title.contains(QStringLiteral("Изменить название")));
        const QString title = apply ? QStringLiteral("Выпуск 2009") : QStringLiteral("Выпуск 2008");
        // The title is held twice, in the title row and in the Album's name, and both have to
        // change together.
        QCOMPARE(row_title(19, 0), title);
        QCOMPARE(archive_name(), title);
        QCOMPARE(archive_change_count() != 0, apply);
        // The comment hint is renewed even after a cancel, with the old title; the window title is
        // told only of a real change, and before the hint.
        QStringList expected;
        if (apply)
            expected << QStringLiteral("title");
        expected << QStringLiteral("hint Комментарий к \"") + title + QLatin1Char('"');
        QCOMPARE(calls, expected);
    }

    void commentCountsAChangeOnlyWhenChanged_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("changed") << true;
        QTest::newRow("closed") << false;
    }
    void commentCountsAChangeOnlyWhenChanged()
    {
        QFETCH(bool, ok);
        // With the editor not built there is just the message. The second call below has to find
        // the comment and the change count untouched by it.
        commands->edit_archive_comment_command();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, not_ready(QStringLiteral("Комментарий к Альбому")));
        install_stand_ins();
        window_answer = ok;
        commands->edit_archive_comment_command();
        QCOMPARE(calls, QStringList{QStringLiteral("lines Комментарий к Альбому 0")});
        QCOMPARE(current_archive().comments[0].lines,
                 ok ? QList<QString>{QStringLiteral("Новый комментарий")} : QList<QString>{});
        QCOMPARE(archive_change_count() != 0, ok);
    }

    // F11 arms the switch and the next key uses that up, whether it is F9 or not. For F11, F9, F9
    // the first F9 turns the editors on and disarms, so the second does nothing: state 1, one
    // switch. With F5 in between, F9 finds nothing armed.
    void keysSwitchTheFullEditors_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("switches"); // how often the switch was told
        QTest::newRow("F11, F9") << QList<int>{Qt::Key_F11, Qt::Key_F9} << 1 << 1;
        QTest::newRow("F11, F9 twice") << QList<int>{Qt::Key_F11, Qt::Key_F9, Qt::Key_F11, Qt::Key_F9} << 0
                                       << 2;
        QTest::newRow("F11, F5, F9") << QList<int>{Qt::Key_F11, Qt::Key_F5, Qt::Key_F9} << 0 << 0;
        QTest::newRow("F9 alone") << QList<int>{Qt::Key_F9} << 0 << 0;
        QTest::newRow("F11, F9, F9") << QList<int>{Qt::Key_F11, Qt::Key_F9, Qt::Key_F9} << 1 << 1;
    }
    void keysSwitchTheFullEditors()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, full);
        QFETCH(int, switches);
        // Has to be made before the keys are sent, since it counts only the signals that come
        // after it.
        QSignalSpy switched(commands.get(), &MainCommands::full_editors_switched);
        for (const int key : keys)
            commands->main_window_key(key);
        QCOMPARE(commands->show_full_editors, full);
        QCOMPARE(commands->full_editors_key_armed, 0);
        QCOMPARE(switched.size(), switches);
        // The signal carries the new state. The check is guarded because last() on an empty list
        // is not allowed.
        if (switches > 0)
            QCOMPARE(switched.last().at(0).toBool(), full == 1);
    }

    // Rows count as viewable when there are no secret ones or when both filters are off. Either
    // filter alone is enough to hide them, which the two middle rows show one by one.
    void secretRowsViewable_data()
    {
        QTest::addColumn<int>("secret_rows");
        QTest::addColumn<int>("filter_files");
        QTest::addColumn<int>("filter_subjects");
        QTest::addColumn<int>("viewable");
        QTest::newRow("no secret rows") << 0 << 1 << 1 << 1;
        QTest::newRow("secret rows hidden") << 1 << 1 << 0 << 0;
        QTest::newRow("secret subjects hidden") << 1 << 0 << 1 << 0;
        QTest::newRow("secret rows shown") << 1 << 0 << 0 << 1;
    }
    void secretRowsViewable()
    {
        QFETCH(int, secret_rows);
        QFETCH(int, filter_files);
        QFETCH(int, filter_subjects);
        QFETCH(int, viewable);
        current_archive().secret_file_rows = secret_rows;
        program_settings().secret_filter_files = filter_files;
        program_settings().secret_filter_subjects = filter_subjects;
        QCOMPARE(secret_rows_viewable(), viewable);
    }

    void cleanupTestCase()
    {
        // The installed windows are members of this object, so the pointer is taken back before
        // the object goes.
        install_all_windows(nullptr);
        install_url_opener(nullptr);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
