#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/listeditor/rowpage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "services/editstringwindow.h"
#include "services/globalkeys.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"
#include "windowstandins.h"

namespace {

using Editor = TFormListEditor_v3;

// The time of day the stand-in date editor sets: 01:00.
constexpr int set_time = 3600;

// The windows the list editor's menus open, recorded: the search window, the date editor and
// the comment editor.
class MenuWindows : public StandInWindows
{
public:
    int search_scope = -1;
    int search_list = -1;
    int dates_edited = 0;
    int comment_list = 0;
    int comment_row = -1;

    void find_open(int, int scope, int, int list, LIST_BOX &, SearchResultReceiver *, const QString &,
                   const QString &) override
    {
        search_scope = scope;
        search_list = list;
    }
    bool edit_date(VIC2_DATE &date, bool, int, const QString &) override
    {
        ++dates_edited;
        date.time_seconds = set_time;
        return true;
    }
    bool edit_row_comment(int list, int row, const QString &) override
    {
        comment_list = list;
        comment_row = row;
        return true;
    }
};

// Answers the one-line input of a new row with a name.
void name_new_row(ModalDriver<TFormEditString> &input, const QString &name)
{
    input.when_shown([name](TFormEditString *window) {
        window->EditStringText->setText(name);
        window->SB_Ok->click();
    });
}

bool possible(int list, int row)
{
    return possible_references.find(list, row) >= 0;
}

} // namespace

// The list editor's menus "Список" and "Строка списка" as the program opens the editor over a
// fixture Album with photos and persons: each item does the work of the button of the same
// name on the edited list and row, and is offered only where that work can be done. The
// editor's hints follow the program's hint switch.
class TestListEditorMenus : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorRowPage *row_page() const { return editor()->row_page; }

    template<class W> W *control(const char *name) const
    {
        return editor()->findChild<W *>(QLatin1String(name));
    }

    void add_rows(int list, int count)
    {
        for (int i = 0; i < count; ++i)
            current_archive().add_row(list, QStringLiteral("строка %1").arg(i), list, 0);
    }

    // Opens a menu as the user does, so that its items follow the edited row.
    static void open_menu(QMenu *menu) { emit menu->aboutToShow(); }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        possible_references.clear();
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
        possible_references.clear();
        program_settings().show_hints = 1;
    }

    // The items name the edited list, and the dates the list's own names for them.
    void theItemsNameTheList()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        open_menu(editor()->MenuList);
        const QString name = list_name(person_list);
        QCOMPARE(editor()->MenuAddRow->text(), QStringLiteral("Добавить строку в список [") + name + "]");
        QCOMPARE(editor()->MenuDeleteRow->text(), QStringLiteral("Удалить строку из списка [") + name + "]");
        QCOMPARE(editor()->MenuFindInAlbum->text(), QStringLiteral("Поиск строки в Альбоме"));
        QCOMPARE(editor()->MenuFindInList->text(), QStringLiteral("Поиск строки в списке  [") + name + "]");
        open_menu(editor()->MenuRow);
        QCOMPARE(editor()->MenuRow->title(), QStringLiteral("Строка списка"));
        QCOMPARE(editor()->MenuRowFindInList->text(), editor()->MenuFindInList->text());
        QCOMPARE(editor()->MenuPossible->title(), QStringLiteral("Список \"Доступных Ссылок\""));
        QStringList possible_items;
        for (const QAction *item : editor()->MenuPossible->actions())
            possible_items << item->text();
        QCOMPARE(possible_items, (QStringList{QStringLiteral("Создать список \"Доступных Ссылок\""),
                                              QStringLiteral("Создать новую строку в списке"),
                                              QStringLiteral("Добавить в список \"Доступных Ссылок\" все отмеченные строки"),
                                              QStringLiteral("Удалить строку из списка \"Доступных Ссылок\""),
                                              QStringLiteral("Стереть список \"Доступных Ссылок\"")}));
        QCOMPARE(editor()->MenuFirstDate->text(), QStringLiteral("Установить дату [Дата рождения]"));
        QCOMPARE(editor()->MenuSecondDate->text(), QStringLiteral("Установить дату [Дата смерти]"));
        QCOMPARE(editor()->MenuEditComment->text(), QStringLiteral("Редактировать комментарий"));
    }

    // "Добавить строку в список [": a named row joins the edited list and is selected, as with
    // the add button.
    void addingARowFromTheMenu()
    {
        add_rows(group_list, 2);
        list_edit_windows().open_list_editor(group_list, 0, QString());
        open_menu(editor()->MenuList);
        ModalDriver<TFormEditString> input;
        name_new_row(input, QStringLiteral("из меню"));
        editor()->MenuAddRow->trigger();
        QVERIFY(input.did_run());
        QCOMPARE(row_count(group_list), 3);
        QCOMPARE(row_title(group_list, 2), QStringLiteral("из меню"));
        QCOMPARE(editor()->state.editor_row, 2);
        QVERIFY(possible(group_list, 2));
    }

    // "Удалить строку из списка [": the edited row goes after the question, as with the delete
    // button; "Нет" keeps it.
    void deletingARowFromTheMenu_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }
    void deletingARowFromTheMenu()
    {
        QFETCH(bool, yes);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        const QString title = row_title(person_list, 1);
        open_menu(editor()->MenuList);
        messages->answer(yes);
        editor()->MenuDeleteRow->trigger();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Уничтожить строку?\n\n") + title + "\n"});
        QCOMPARE(row_count(person_list), yes ? 2 : 3);
        QCOMPARE(row_title(person_list, 1) == title, !yes);
    }

    // The search items open the search window on all lists or on the edited list.
    void searchingFromTheMenus_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("list");
        QTest::newRow("Поиск строки в Альбоме") << QStringLiteral("album") << 0;
        QTest::newRow("Список: Поиск строки в списке") << QStringLiteral("list") << int(person_list);
        QTest::newRow("Строка списка: Поиск строки в списке") << QStringLiteral("row") << int(person_list);
    }
    void searchingFromTheMenus()
    {
        QFETCH(QString, item);
        QFETCH(int, list);
        MenuWindows windows;
        list_edit_windows().open_list_editor(person_list, 1, QString());
        if (item == QLatin1String("album")) {
            open_menu(editor()->MenuList);
            editor()->MenuFindInAlbum->trigger();
        } else if (item == QLatin1String("list")) {
            open_menu(editor()->MenuList);
            editor()->MenuFindInList->trigger();
        } else {
            open_menu(editor()->MenuRow);
            editor()->MenuRowFindInList->trigger();
        }
        QVERIFY(windows.search_scope >= 0);
        QCOMPARE(windows.search_list, list);
        QCOMPARE(editor()->lists_page->search_origin, list == 0 ? search_in_all_lists : search_in_editor_list);
    }

    // Opening "Строка списка" shows the row page of the edited row.
    void theRowMenuShowsTheRowPage()
    {
        list_edit_windows().open_list_editor(person_list, 2, QString());
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
        open_menu(editor()->MenuRow);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditString);
        QVERIFY(editor()->state.row_page_shown);
    }

    // The dates and the comment of the edited row, through the date and comment editors.
    void theRowsDatesAndComment_data()
    {
        QTest::addColumn<int>("which"); // 1, 2 the dates; 0 the comment
        QTest::newRow("Установить дату [first]") << 1;
        QTest::newRow("Установить дату [second]") << 2;
        QTest::newRow("Редактировать комментарий") << 0;
    }
    void theRowsDatesAndComment()
    {
        QFETCH(int, which);
        MenuWindows windows;
        list_edit_windows().open_list_editor(person_list, 1, QString());
        open_menu(editor()->MenuRow);
        const int changes = current_archive().change_count;
        QAction *item = which == 1 ? editor()->MenuFirstDate
            : which == 2           ? editor()->MenuSecondDate
                                   : editor()->MenuEditComment;
        QVERIFY(item->isEnabled());
        item->trigger();
        const VIC2_ELEMENT *element = archive_row(person_list, 1);
        QVERIFY(element);
        QCOMPARE(windows.dates_edited, which == 0 ? 0 : 1);
        QCOMPARE(element->first_date.time_seconds, which == 1 ? set_time : -1);
        QCOMPARE(element->second_date.time_seconds, which == 2 ? set_time : -1);
        QCOMPARE(windows.comment_list, which == 0 ? person_list : 0);
        QCOMPARE(windows.comment_row, which == 0 ? 1 : -1);
        // Opening an editor counts as a change.
        QVERIFY(current_archive().change_count > changes);
        // The other rows keep their dates.
        QCOMPARE(archive_row(person_list, 0)->first_date.time_seconds, -1);
    }

    // The submenu "Список \"Доступных Ссылок\"" keeps the possible-references set as the row
    // page's buttons do. Person 1 refers to person 2; the set holds person 0 and a class.
    void thePossibleReferencesItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Создать список") << QStringLiteral("create list");
        QTest::newRow("Создать новую строку в списке") << QStringLiteral("create row");
        QTest::newRow("Добавить все отмеченные строки") << QStringLiteral("add checked");
        QTest::newRow("Удалить строку") << QStringLiteral("remove");
        QTest::newRow("Стереть список") << QStringLiteral("clear");
    }
    void thePossibleReferencesItems()
    {
        QFETCH(QString, item);
        add_rows(group_list, 1);
        current_archive().set_mutual_reference(person_list, 1, person_list, 2, true);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        possible_references.clear();
        possible_references.add(person_list, 0);
        possible_references.add(group_list, 0);
        open_menu(editor()->MenuRow);
        auto *lines = control<QListWidget>("CheckListBoxPossibleRef");
        // The set's rows, then the further row person 1 refers to, ticked.
        QCOMPARE(lines->count(), 3);
        QCOMPARE(lines->item(2)->text(), row_title(person_list, 2));
        QCOMPARE(lines->item(2)->checkState(), Qt::Checked);

        if (item == QLatin1String("create list")) {
            editor()->MenuCreatePossible->trigger();
            QCOMPARE(possible_references.count(), 2);
        } else if (item == QLatin1String("create row")) {
            ModalDriver<TFormEditString> input;
            name_new_row(input, QStringLiteral("новая личность"));
            editor()->MenuCreateRow->trigger();
            QVERIFY(input.did_run());
            QCOMPARE(row_count(person_list), 4);
            QVERIFY(possible(person_list, 3));
            // Offered, not referenced: its line is selected and unticked.
            QCOMPARE(lines->currentItem()->text(), QStringLiteral("новая личность"));
            QCOMPARE(lines->currentItem()->checkState(), Qt::Unchecked);
            QVERIFY(current_archive().find_reference(person_list, 1, person_list, 3) < 0);
        } else if (item == QLatin1String("add checked")) {
            editor()->MenuAddChecked->trigger();
            QCOMPARE(possible_references.count(), 3);
            QVERIFY(possible(person_list, 2));
        } else if (item == QLatin1String("remove")) {
            // Without a chosen line the menu item is not offered; clicking an unticked line
            // offers it.
            open_menu(editor()->MenuRow);
            QVERIFY(!editor()->MenuRemovePossible->isEnabled());
            lines->setCurrentRow(1);
            emit lines->itemClicked(lines->item(1));
            open_menu(editor()->MenuRow);
            QVERIFY(editor()->MenuRemovePossible->isEnabled());
            editor()->MenuRemovePossible->trigger();
            QCOMPARE(possible_references.count(), 1);
            QVERIFY(possible(person_list, 0));
            QVERIFY(!possible(group_list, 0));
            QCOMPARE(row_count(group_list), 1); // the row itself stays
        } else {
            editor()->MenuClearPossible->trigger();
            QCOMPARE(possible_references.count(), 0);
            // The row's own references stay, and so does their line.
            QCOMPARE(lines->count(), 1);
            QVERIFY(current_archive().find_reference(person_list, 1, person_list, 2) >= 0);
        }
    }

    // Without a chosen line the row page's "Удалить строку" asks for one first.
    void removingWithoutALineAsks()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        possible_references.add(person_list, 0);
        open_menu(editor()->MenuRow);
        row_page()->SpeedButton3Click();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Сначала выберите строку для удаления")});
        QCOMPARE(possible_references.count(), 1);
    }

    // Ticking a line of the row page sets the reference both ways; unticking clears it.
    void tickingALineSetsTheReference()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        // The plain reference, without the kinship question.
        control<QCheckBox>("CheckBox6")->setChecked(false);
        possible_references.clear();
        possible_references.add(person_list, 0);
        open_menu(editor()->MenuRow);
        auto *lines = control<QListWidget>("CheckListBoxPossibleRef");
        QCOMPARE(lines->count(), 1);
        lines->item(0)->setCheckState(Qt::Checked);
        QVERIFY(current_archive().find_reference(person_list, 1, person_list, 0) >= 0);
        QVERIFY(current_archive().find_reference(person_list, 0, person_list, 1) >= 0);
        lines->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(current_archive().find_reference(person_list, 1, person_list, 0) < 0);
        QVERIFY(current_archive().find_reference(person_list, 0, person_list, 1) < 0);
    }

    // Where the items are offered: a list without rows, the new-archive mode, a row of the map
    // (a list of its own kind, never a row page), a photo (one date) and a person.
    void whereTheItemsAreOffered_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("list_menu");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("row_menu");
        QTest::addColumn<bool>("find_in_list");
        QTest::addColumn<bool>("first_date");
        QTest::addColumn<bool>("second_date");
        QTest::addColumn<bool>("write");
        QTest::newRow("list without rows") << QStringLiteral("empty") << true << true << false << false << false
                                           << false << false << true;
        QTest::newRow("new-archive mode") << QStringLiteral("new archive") << false << true << true << false << true
                                          << true << true << false;
        QTest::newRow("row of the map") << QStringLiteral("map") << true << false << true << false << false << true
                                        << true << true;
        QTest::newRow("photo row") << QStringLiteral("photo") << true << false << true << true << true << true
                                   << false << true;
        QTest::newRow("person row") << QStringLiteral("person") << true << true << true << true << true << true
                                    << true << true;
    }
    void whereTheItemsAreOffered()
    {
        QFETCH(QString, setting);
        QFETCH(bool, list_menu);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        QFETCH(bool, row_menu);
        QFETCH(bool, find_in_list);
        QFETCH(bool, first_date);
        QFETCH(bool, second_date);
        QFETCH(bool, write);
        if (setting == QLatin1String("empty")) {
            list_edit_windows().open_list_editor(person_list, 0, QString());
            editor()->go_to_editor_row(group_list, 0, false);
        } else if (setting == QLatin1String("map")) {
            add_rows(map_list, 1);
            list_edit_windows().open_list_editor(person_list, 0, QString());
            editor()->go_to_editor_row(map_list, 0, false);
        } else {
            const int list = setting == QLatin1String("photo") ? photo_list : person_list;
            list_edit_windows().open_list_editor(list, 1, QString());
        }
        if (setting == QLatin1String("new archive")) {
            // "Сервис" / "Формирование нового Альбома".
            editor()->MenuService->actions().first()->trigger();
            QVERIFY(editor()->new_archive_mode);
        } else {
            open_menu(editor()->MenuList);
            open_menu(editor()->MenuRow);
        }
        QCOMPARE(editor()->MenuList->menuAction()->isEnabled(), list_menu);
        QCOMPARE(editor()->MenuAddRow->isEnabled(), add);
        QCOMPARE(editor()->MenuDeleteRow->isEnabled(), remove);
        QCOMPARE(editor()->MenuRow->menuAction()->isEnabled(), row_menu);
        QCOMPARE(editor()->MenuRowFindInList->isEnabled(), find_in_list);
        QCOMPARE(editor()->MenuFirstDate->isEnabled(), first_date);
        QCOMPARE(editor()->MenuEditComment->isEnabled(), first_date);
        QCOMPARE(editor()->MenuSecondDate->isEnabled(), second_date);
        QCOMPARE(editor()->MenuWriteAlbum->isEnabled(), write);
        QCOMPARE(editor()->MenuWriteBackup->isEnabled(), write);
        // The add item follows the add button.
        QCOMPARE(editor()->MenuAddRow->isEnabled(), control<QToolButton>("SB_add_string_to_list")->isEnabled());
    }

    // Leaving the service page leaves the new-archive mode: the menus are offered again.
    void leavingTheNewArchivePage()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        editor()->MenuService->actions().first()->trigger();
        QVERIFY(!editor()->MenuList->menuAction()->isEnabled());
        QVERIFY(!editor()->MenuRow->menuAction()->isEnabled());
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        QVERIFY(!editor()->new_archive_mode);
        QVERIFY(editor()->MenuList->menuAction()->isEnabled());
        QVERIFY(editor()->MenuRow->menuAction()->isEnabled());
        QVERIFY(editor()->MenuWriteAlbum->isEnabled());
    }

    // The controls' hints follow the program's hint switch: F11 in any window, the hint check
    // box and the help menu's switch hide and show them.
    void theHintsFollowTheSwitch_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("F11") << QStringLiteral("F11");
        QTest::newRow("CheckBox14") << QStringLiteral("box");
        QTest::newRow("Вкл./Выкл. строки-подсказки") << QStringLiteral("menu");
    }
    void theHintsFollowTheSwitch()
    {
        QFETCH(QString, by);
        program_settings().show_hints = 1;
        list_edit_windows().open_list_editor(person_list, 1, QString());
        const auto flip = [&] {
            if (by == QLatin1String("F11"))
                handle_global_key(Qt::Key_F11);
            else if (by == QLatin1String("box"))
                control<QCheckBox>("CheckBox14")->click();
            else
                editor()->MenuHints->trigger();
        };
        const struct
        {
            const char *name;
            QString hint;
        } hinted[] = {{"ListBoxMainLists", QStringLiteral("Списки, доступные для редактирования")},
                      {"SB_add_string_to_list", QStringLiteral("Добавить новую строку в выбранный список")},
                      {"SB_delete_string_from_list",
                       QStringLiteral("Удалить из Альбома строку и все ссылки на эту строку")},
                      {"SB_find_in_list_LE_edit_list", QStringLiteral("Поиск строки только в текущем списке")},
                      {"EditStringName", QStringLiteral("Название (имя) выбранной строки списка")},
                      {"SpeedButton1", QStringLiteral("Создать строку и добавить в \"Список Доступных Ссылок\"")},
                      {"SB_edit_comment",
                       QStringLiteral("Редактировать комментарий к выбранной строке списка")}};
        for (const auto &control_hint : hinted)
            QCOMPARE(control<QWidget>(control_hint.name)->toolTip(), control_hint.hint);
        flip();
        QCOMPARE(program_settings().show_hints, 0);
        QVERIFY(!control<QCheckBox>("CheckBox14")->isChecked());
        for (const auto &control_hint : hinted)
            QCOMPARE(control<QWidget>(control_hint.name)->toolTip(), QString());
        flip();
        QCOMPARE(program_settings().show_hints, 1);
        QVERIFY(control<QCheckBox>("CheckBox14")->isChecked());
        for (const auto &control_hint : hinted)
            QCOMPARE(control<QWidget>(control_hint.name)->toolTip(), control_hint.hint);
    }

    // The hints of the sort, move, main-photo and photo pages follow the switch too.
    void theOtherPagesHintsFollowTheSwitch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sort page: SB_sort_to_first") << QStringLiteral("SB_sort_to_first");
        QTest::newRow("sort page: ListBoxSortResult") << QStringLiteral("ListBoxSortResult");
        QTest::newRow("move page: SpeedButton42") << QStringLiteral("SpeedButton42");
        QTest::newRow("move page: ListBox4") << QStringLiteral("ListBox4");
        QTest::newRow("main-photo page: SB_set_main_photo") << QStringLiteral("SB_set_main_photo");
        QTest::newRow("main-photo page: SB_Crop") << QStringLiteral("SB_Crop");
        QTest::newRow("photo page: SB_p_find") << QStringLiteral("SB_p_find");
        QTest::newRow("photo page: SB_p_All_photos") << QStringLiteral("SB_p_All_photos");
    }
    void theOtherPagesHintsFollowTheSwitch()
    {
        QFETCH(QString, name);
        program_settings().show_hints = 1;
        list_edit_windows().open_list_editor(person_list, 1, QString());
        auto *hinted = editor()->findChild<QWidget *>(name);
        QVERIFY(hinted);
        const QString hint = control_hint(hinted);
        QVERIFY(!hint.isEmpty());
        QCOMPARE(hinted->toolTip(), hint);
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 0);
        QCOMPARE(hinted->toolTip(), QString());
        control<QCheckBox>("CheckBox14")->click();
        QCOMPARE(program_settings().show_hints, 1);
        QCOMPARE(hinted->toolTip(), hint);
    }

    // Hints switched off while the editor was closed stay off when it opens.
    void theHintsAtOpening()
    {
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 0);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        QCOMPARE(control<QWidget>("SB_add_string_to_list")->toolTip(), QString());
        QVERIFY(!control<QCheckBox>("CheckBox14")->isChecked());
    }
};

QTEST_MAIN(TestListEditorMenus)
#include "tst_listeditormenus.moc"
