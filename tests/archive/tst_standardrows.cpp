/*
 * Checks how a new or emptied archive gets its title row in list 19 and a ready-made set of rows
 * in lists 8, 10, 11 and 12. The tests queue menu answers in a fake user interface, call the
 * set-up functions, then read the current archive, the album kind and the recorded menus. Because
 * archive, kind and album folder are shared program state, init and cleanup reset them around
 * every test. ensure_standard_lists is the cautious entry, while offer_standard_lists and
 * create_standard_lists are also called directly to show what they do to an archive already
 * holding rows.
 */
#include <QtTest>

#include <optional>

#include "archive/archiveerasing.h"
#include "archive/standardrows.h"
#include "archivefoldersfixture.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/mainviewrequests.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "texts/catalogue_texts.h"

namespace {

// The menu window stands in: it answers the queued ids in turn (0, no choice, when the queue
// is empty) and remembers what it was asked.
std::optional<FakeUserInterface> ui;
// Counts apply_album_kind signals; the connection that raises it is made in init.
int kind_applied = 0;

// Gives the titles in the order the menus were asked, so a comparison checks both which menus came
// up and their sequence. It reads through ui, which holds a value just between init and cleanup.
QStringList menu_titles()
{
    QStringList titles;
    for (const FakeUserInterface::Menu &menu : ui->menus)
        titles << menu.title;
    return titles;
}

// Builds count + 2 titles, the numbered ones standing between first and last. With count 5 and the
// word "курс" the middle runs from "[1] курс" to "[5] курс", seven titles in all.
QStringList numbered(const QString &first, int count, const QString &word, const QString &last)
{
    QStringList titles{first};
    for (int n = 1; n <= count; ++n)
        titles << QStringLiteral("[%1] %2").arg(n).arg(word);
    titles << last;
    return titles;
}

// The rows expected in list 12, the same for the school and institute sets.
const QStringList events = {"Выступление", "Экскурсия", "Поход", "Мероприятие"};

} // namespace

class TestStandardRows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no row sees the archive or
    // the menu answers of the one before it.
    void init()
    {
        ui.emplace();
        // Passing this as the context object is what lets cleanup find and drop the lambda's
        // connection by its receiver.
        connect(&main_view_requests(), &MainViewRequests::apply_album_kind, this, [] { ++kind_applied; });
        kind_applied = 0;
        current_album_kind = 0;
        use_album_folder(QStringLiteral("/home/user/Album/"));
        clear_current_archive();
    }

    void cleanup()
    {
        // The test object outlives the single tests, so without this every init would add one more
        // connection and a single signal would be counted several times, failing the check for
        // exactly one in newArchiveWithoutChoices.
        disconnect(&main_view_requests(), nullptr, this, nullptr);
        ui.reset();
        clear_current_archive();
        current_album_kind = 0;
        use_album_folder(QString());
    }

    void constants()
    {
        // The index here is not the album kind: entry 1 holds the title that the tests below
        // expect for kind 0.
        QCOMPARE(archive_kind_names[1], QStringLiteral("Зельво"));
        QCOMPARE(archive_folders().info_file_name, QStringLiteral("Zelvo.klv"));
        QCOMPARE(archive_extension, QStringLiteral("klv"));
        QCOMPARE(backup_prefix, QStringLiteral("Backup/Backup_"));
        QCOMPARE(dated_copy_folder_name, QStringLiteral("_архив_KLV_"));
        QCOMPARE(library_folder_name, QStringLiteral("___Lib/"));
        QCOMPARE(small_photo_folder_name, QStringLiteral("_SPH_"));
        QCOMPARE(standard_folder_name, QStringLiteral("_STD_"));
        QCOMPARE(standard_folder_name_with_separator, QStringLiteral("_STD_/"));
        QCOMPARE(small_photo_extension, QStringLiteral("SPH"));
        QCOMPARE(help_file_name, QStringLiteral("Справка Альбома.hlp"));
        QCOMPARE(help_folder_name, QStringLiteral("Help"));
        QCOMPARE(document_copy_word, QStringLiteral("Копия документа"));
        QCOMPARE(documents_word, QStringLiteral("Работы/документы"));
        QCOMPARE(default_font_name, QStringLiteral("Arial"));
        QCOMPARE(design_screen_width, 1024);
        QCOMPARE(design_screen_height, 768);
        QVERIFY(!about_text.isEmpty());
        for (const QString &name : archive_kind_names)
            QVERIFY(!name.isEmpty());
        // Both lists are compared position by position, so a text added to or moved in one needs
        // the same change in the other; 17 entries stand in each.
        const QStringList shared = {empty_text,
                                    blank_text,
                                    two_blanks_text,
                                    ellipsis_text,
                                    quote_text,
                                    colon_text,
                                    line_break_text,
                                    two_line_breaks_text,
                                    dash_text,
                                    open_parenthesis_text,
                                    close_parenthesis_text,
                                    open_bracket_text,
                                    close_bracket_text,
                                    close_bracket_blank_text,
                                    blank_open_bracket_text,
                                    open_bracket_blank_text,
                                    blank_close_bracket_text};
        const QStringList expected = {"",  " ", "  ", "...", "\"", ":",  "\n", "\n\n", "-",
                                      "(", ")", "[",  "]",   "] ", " [", "[ ", " ]"};
        QCOMPARE(shared, expected);
    }

    // One row in list 19 is enough for ensure_standard_lists to leave the archive as it is: no
    // menu, no second title, and the other rows kept.
    void archiveWithTitleRowIsLeftAlone()
    {
        current_archive().add_row(19, QStringLiteral("Наш класс"), 19, 1);
        current_archive().add_row(7, QStringLiteral("Иванов"), 7, 1);
        ensure_standard_lists();
        QVERIFY(ui->menus.isEmpty());
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Наш класс")});
        QCOMPARE(row_count(7), 1);
    }

    void newArchiveWithoutChoices()
    {
        // A folder left from elsewhere, to show that the set-up replaces it with the album folder.
        current_archive().root_dir = QStringLiteral("/old/");
        ensure_standard_lists();
        // With no answers queued both menus return 0. For the title that means kind 0, "Зельво";
        // for the set it means no rows, though the second menu is still asked.
        QCOMPARE(menu_titles(),
                 (QStringList{"Пожалуйста, выберите заголовок Альбома",
                              "Создать стандартный набор строк Альбома"}));
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Зельво")});
        QCOMPARE(archive_name(), QStringLiteral("Зельво"));
        QCOMPARE(current_album_kind, 0);
        QCOMPARE(current_kind_title, QStringLiteral("Зельво"));
        QCOMPARE(kind_applied, 1);
        QCOMPARE(current_archive().root_dir, archive_folders().album_folder);
        QCOMPARE(list_name(7), QStringLiteral("Личности"));
        for (const int list : {8, 10, 11, 12})
            QCOMPARE(row_count(list), 0);
        QCOMPARE(current_archive().total_rows(2), 1);
    }

    // An archive that holds rows but has lost its title row keeps its rows.
    void filledArchiveWithoutTitleRowIsNotEmptied()
    {
        // The reference is used again after clear_current_archive below, so this test relies on
        // the clearing emptying the archive in place, not putting another object behind
        // current_archive().
        VIC2_BASE &archive = current_archive();
        archive.name = QStringLiteral("Выпуск 2005");
        archive.add_row(7, QStringLiteral("Иванов"), 7, 1);
        archive.add_row(1, QStringLiteral("фото"), 1, 1);
        ensure_standard_lists();
        QVERIFY(ui->menus.isEmpty());
        QCOMPARE(row_count(7), 1);
        QCOMPARE(row_count(1), 1);
        QCOMPARE(archive.name, QStringLiteral("Выпуск 2005"));
        // The missing title row is restored from the archive's own name, which takes precedence
        // over the title of the album kind.
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Выпуск 2005")});

        clear_current_archive();
        archive.add_row(8, QStringLiteral("Класс"), 8, 1);
        // This time the archive has rows but no name, so the title falls back to the current kind:
        // 4 gives "Мой класс".
        current_album_kind = 4;
        ensure_standard_lists();
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Мой класс")});
        QCOMPARE(row_count(8), 1);
    }

    // An archive erased for a new Album in this run is held back from the set-up: it stays empty
    // and untitled, asking nothing, until the hold goes (at the next start); a row of the user's
    // own makes it an Album as any other, which gets its title row at once. The hold is the one
    // the erase itself leaves.
    void erasedArchiveIsSetUpOnlyOnceTheHoldGoes_data()
    {
        QTest::addColumn<bool>("own_row");
        QTest::newRow("left empty") << false;
        QTest::newRow("a row of its own") << true;
    }
    void erasedArchiveIsSetUpOnlyOnceTheHoldGoes()
    {
        QFETCH(bool, own_row);
        VIC2_BASE &archive = current_archive();
        archive.add_row(19, QStringLiteral("Выпуск 2005"), 19, 1);
        archive.name = QStringLiteral("Выпуск 2005");
        archive.add_row(7, QStringLiteral("Петров"), 7, 1);
        // Called instead of setting the flag by hand, so that the test covers the flag as the
        // erase really leaves it.
        clear_archive_for_new_album();
        QVERIFY(archive_is_empty());
        QCOMPARE(row_count(19), 0);
        if (own_row)
            current_archive().add_row(7, QStringLiteral("Иванов"), 7, 1);
        ensure_standard_lists();
        current_archive().erased_for_new_album = false; // as the next start lets it go
        // The checks up to the next call describe the first ensure_standard_lists, made while the
        // hold was on. The archive left empty got no title row and no question; the one with its
        // own row got its title without a question.
        QVERIFY(ui->menus.isEmpty());
        QCOMPARE(row_count(19), own_row ? 1 : 0);
        QCOMPARE(archive_is_empty(), !own_row);

        ensure_standard_lists();
        // With the hold gone, the empty archive is asked both the title and the set. The other
        // already has its title row from the first call, so it is asked nothing.
        QCOMPARE(ui->menus.size(), own_row ? 0 : 2);
        // Both cases end with the same title by different ways: the unanswered menu gives kind 0,
        // and the archive with its own row takes the title of the current kind, also 0. The old
        // name "Выпуск 2005" does not come back.
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Зельво")});
    }

    // create_standard_lists discards what the archive holds without asking, unlike
    // ensure_standard_lists, which keeps existing rows. The name ends up empty even though a title
    // row for kind 1 is written.
    void emptyArchiveAtTheAlbumFolder()
    {
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 7, 1);
        archive.name = QStringLiteral("старое");
        current_album_kind = 1;
        create_standard_lists(1);
        QVERIFY(ui->menus.isEmpty());
        QCOMPARE(row_count(7), 0);
        QCOMPARE(archive.name, QString());
        QCOMPARE(archive.root_dir, archive_folders().album_folder);
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Выпускной Альбом")});
        QCOMPARE(archive.lists[19].rows[0].row_kind, 19);
    }

    void albumTitleMenu()
    {
        ui->menu_answers = {3};
        QCOMPARE(choose_album_title(), 3);
        QCOMPARE(menu_titles(), QStringList{QStringLiteral("Пожалуйста, выберите заголовок Альбома")});
        // Eight lines are four choices, each followed by a line starting with a dash, so choice i
        // sits at index 2 * i and its separator at 2 * i + 1.
        const QList<MENU_CHOICE> &lines = ui->menus.first().lines;
        QCOMPARE(lines.size(), 8);
        const QStringList captions = {"Выпускной Альбом", "Зельво", "Альбом", "Мой класс"};
        // The ids are the album kinds and follow neither the order of the lines nor an unbroken
        // run: 2 is not offered. "Зельво" has id 0, the same value as no choice.
        const QList<int> ids = {1, 0, 3, 4};
        for (int i = 0; i < 4; ++i) {
            const MENU_CHOICE &line = lines[2 * i];
            QCOMPARE(line.caption, captions[i]);
            QCOMPARE(line.id, ids[i]);
            QCOMPARE(line.style, 1);
            QCOMPARE(line.enabled, 1);
            QVERIFY(lines[2 * i + 1].caption.startsWith(QLatin1Char('-')));
        }
        // The single queued answer was used by the first call, so this one gets 0.
        QCOMPARE(choose_album_title(), 0);
    }

    void standardSetMenu()
    {
        ui->menu_answers = {4};
        QCOMPARE(choose_standard_set(), 4);
        QCOMPARE(menu_titles(), QStringList{QStringLiteral("Создать стандартный набор строк Альбома")});
        const QList<MENU_CHOICE> &lines = ui->menus.first().lines;
        // Seven lines, not eight: the last choice has no separator after it.
        QCOMPARE(lines.size(), 7);
        const QStringList captions = {"Школа\n(для одного класса)", "Школа\n(несколько классов)", "Институт",
                                      "Не создавать\nстандартный набор строк"};
        for (int i = 0; i < 4; ++i) {
            const MENU_CHOICE &line = lines[2 * i];
            QCOMPARE(line.caption, captions[i]);
            QCOMPARE(line.id, i + 1);
            QCOMPARE(line.style, i < 3 ? 1 : 2);
            QCOMPARE(line.enabled, 1);
            // For i = 3 the separator's index would be 7, past the end of the seven lines.
            if (i < 3)
                QVERIFY(lines[2 * i + 1].caption.startsWith(QLatin1Char('-')));
        }
    }

    // Each row pairs an album kind with a set, the two menu answers, and gives the title, list
    // names and rows they must lead to. The columns names, forms, places and years are matched to
    // lists by position, as noted beside them.
    void standardSets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("names"); // lists 8, 10, 11, 12
        QTest::addColumn<QStringList>("forms"); // list 8
        QTest::addColumn<QStringList>("places"); // list 10
        QTest::addColumn<QStringList>("years"); // list 11

        const QStringList school_names = {"Классы/коллективы", "Школа", "Годы обучения", "События"};
        const QStringList school_places = {"Школа", "Спортзал", "Классные комнаты", "Уроки", "После уроков"};
        // Eleven classes plus the years before and after make 13 rows; both school sets share
        // them.
        const QStringList school_years = numbered("Дошкольные годы", 11, "класс", "После школы...");
        QTest::newRow("school with one form")
            << 1 << 1 << "Выпускной Альбом" << school_names
            << QStringList{"Класс", "Преподаватели", "Спортивная команда"} << school_places << school_years;
        QTest::newRow("school with several forms")
            << 4 << 2 << "Мой класс" << school_names
            << QStringList{"Класс А",       "Класс Б",       "Класс В",
                           "Другие классы", "Преподаватели", "Спортивная команда"}
            << school_places << school_years;
        QTest::newRow("institute") << 3 << 3 << "Альбом"
                                   << QStringList{"Группы/коллективы", "Институт", "Годы обучения", "События"}
                                   << QStringList{"Группа 1", "Группа 2", "Другие группы", "Преподаватели",
                                                  "Спортивная команда"}
                                   << QStringList{"Институт", "Спортзал", "Классные комнаты", "Занятия",
                                                  "После занятий"}
                                   << numbered("До поступления", 5, "курс", "После окончания");
        // Declining the set keeps the default list names as well as leaving the lists empty. Kind
        // 0 still gives its title, since the two menus are independent.
        QTest::newRow("no set") << 0 << 4 << "Зельво"
                                << QStringList{default_list_names[8], default_list_names[10],
                                               default_list_names[11], default_list_names[12]}
                                << QStringList{} << QStringList{} << QStringList{};
    }

    void standardSets()
    {
        QFETCH(int, kind);
        QFETCH(int, set);
        QFETCH(QString, title);
        QFETCH(QStringList, names);
        QFETCH(QStringList, forms);
        QFETCH(QStringList, places);
        QFETCH(QStringList, years);
        // The order matters: the title menu is asked first and takes the kind, the set menu takes
        // the second answer.
        ui->menu_answers = {kind, set};
        ensure_standard_lists();
        // The kind is kept both in the program's current value and in the archive, and the two
        // must agree.
        QCOMPARE(current_album_kind, kind);
        QCOMPARE(current_archive().album_kind, kind);
        QCOMPARE(fixture::row_titles(19), QStringList{title});
        QCOMPARE(archive_name(), title);
        const QList<int> lists = {8, 10, 11, 12};
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(list_name(lists[i]), names[i]);
        QCOMPARE(fixture::row_titles(8), forms);
        QCOMPARE(fixture::row_titles(10), places);
        QCOMPARE(fixture::row_titles(11), years);
        QCOMPARE(fixture::row_titles(12), set == 4 ? QStringList{} : events);
        // The rows are plain: shown, of their own list, with no dates or references.
        for (const int list : lists) {
            for (int row = 0; row < row_count(list); ++row) {
                VIC2_ELEMENT element = current_archive().lists[list].rows[row];
                QCOMPARE(element.shown, 1);
                QCOMPARE(element.row_kind, list);
                QCOMPARE(element.total_reference_count(), 0);
                QVERIFY(date_is_undefined(element.first_date));
                QVERIFY(element.comment.lines.isEmpty());
            }
        }
    }

    // Kind 1 is combined here with sets 2 and 3, which the table above pairs with other kinds: the
    // rows depend on the set and not on the title chosen. List 11 has 1 + 11 + 1 = 13 rows for the
    // school and 1 + 5 + 1 = 7 for the institute.
    void setCounts()
    {
        ui->menu_answers = {1, 2};
        ensure_standard_lists();
        QCOMPARE(row_count(8), 6);
        QCOMPARE(row_count(10), 5);
        QCOMPARE(row_count(11), 13);
        QCOMPARE(row_count(12), 4);

        // Without this the title row of the first round would make ensure_standard_lists return
        // before asking anything, and the counts would stay those of set 2.
        clear_current_archive();
        ui->menu_answers = {1, 3};
        ensure_standard_lists();
        QCOMPARE(row_count(8), 5);
        QCOMPARE(row_count(10), 5);
        QCOMPARE(row_count(11), 7);
        QCOMPARE(row_count(12), 4);
    }

    // offer_standard_lists asks even when the archive is already titled. It appends the chosen set
    // to the rows present, so list 8 goes from 3 to 6 and list 11 from 13 to 26, while the title
    // row is replaced and stays single.
    void offeringTwiceDoublesTheRows()
    {
        ui->menu_answers = {1, 1};
        ensure_standard_lists();
        const QList<int> lists = {8, 10, 11, 12};
        QList<int> once;
        for (const int list : lists)
            once << row_count(list);
        ui->menu_answers = {4, 1};
        offer_standard_lists();
        for (int i = 0; i < lists.size(); ++i)
            QCOMPARE(row_count(lists[i]), 2 * once[i]);
        QCOMPARE(row_count(19), 1);
        QCOMPARE(fixture::row_titles(19), QStringList{QStringLiteral("Мой класс")});
        QCOMPARE(current_album_kind, 4);
    }
};

// Runs without a GUI application object, so the code under test must not create real widgets; the
// menus have to go through the fake.
QTEST_GUILESS_MAIN(TestStandardRows)
#include "tst_standardrows.moc"
