#include <QPushButton>
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "services/editstringwindow.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "storage/archivepaths.h"
#include "listedit/listeditor/rowpage.h"
#include "testdates.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"
#include "windowstandins.h"

namespace {

using Editor = TFormListEditor_v3;

constexpr int more_editors_line = 10;
constexpr int full_list_editor_line = 82;

// Types a text as key presses carrying its letters (keyClicks takes Latin-1 letters only).
void type_text(QWidget *field, const QString &text)
{
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

bool tab_shown(QTabWidget *pages, QWidget *sheet)
{
    return pages->isTabVisible(pages->indexOf(sheet));
}

const ColouredPictures coloured_pictures;

// The date editor, standing in: it sets the date it is given to the 5th of May 1985.
class DateEditorStandIn : public StandInWindows
{
public:
    int edited = 0;
    bool edit_date(VIC2_DATE &date, bool, int, const QString &) override
    {
        ++edited;
        date = date_point(5, 5, 1985);
        return true;
    }
};

} // namespace

// The list editor's lists page as the program opens it over a fixture Album with photos and
// persons: choosing a list, the row that is selected, the pages each list offers, renaming while
// typing, adding and deleting rows, and the search window's answer.
class TestListEditorLists : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorListsPage *page() const { return editor()->lists_page; }

    // A control of one of the editor's pages, by its name.
    template<class W> W *control(const char *name) const
    {
        return editor()->findChild<W *>(QLatin1String(name));
    }
    LBIEMV *rows_view() const { return control<LBIEMV>("LE01"); }

    void add_rows(int list, int count)
    {
        for (int i = 0; i < count; ++i)
            current_archive().add_row(list, QStringLiteral("строка %1").arg(i), list, 0);
    }

    int chooser_line(int list) const
    {
        const auto &lists = page()->chooser_lists;
        const auto at = std::find(lists.begin(), lists.end(), list);
        return at == lists.end() ? -1 : int(at - lists.begin());
    }

    // A click on the chooser's line of the list, as the user chooses it.
    void click_list(int list)
    {
        auto *chooser = control<QListWidget>("ListBoxMainLists");
        QListWidgetItem *item = chooser->item(chooser_line(list));
        chooser->scrollToItem(item);
        QTest::mouseClick(chooser->viewport(), Qt::LeftButton, {}, chooser->visualItemRect(item).center());
    }

    // A click on line index of the rows widget.
    void click_row(int index)
    {
        LbiemvListBox *list = rows_view()->list_box;
        list->scrollTo(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        options.persons = 3;
        options.pictures = &coloured_pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
    }

    // The chooser holds the lists 1 to 16 that may be edited (not the albums) and the map last.
    void theChooserOffersTheEditableLists()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        std::vector<int> expected;
        for (int list = photo_list; list <= page_templates_list; ++list)
            if (list != album_list)
                expected.push_back(list);
        expected.push_back(map_list);
        QCOMPARE(page()->chooser_lists, expected);
        QCOMPARE(control<QListWidget>("ListBoxMainLists")->count(), int(expected.size()));
        QCOMPARE(control<QListWidget>("ListBoxMainLists")->item(chooser_line(person_list))->text(),
                 list_name(person_list));
        QCOMPARE(control<QListWidget>("ListBoxMainLists")->currentRow(), chooser_line(person_list));
        QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("В выбранном списке 3 строк"));
        QCOMPARE(control<QLabel>("LabelSelectedLine")->text(), QStringLiteral("Выбрана строка: [2 из 3]"));
        QCOMPARE(control<QLineEdit>("EditStringName")->text(), row_title(person_list, 1));
        QCOMPARE(rows_view()->count(), 3);
        QCOMPARE(rows_view()->current_index(), 1);

        // A click on another line makes its row the edited row.
        LbiemvListBox *lines = rows_view()->list_box;
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(2)).center());
        QCOMPARE(editor()->state.editor_row, 2);
        QCOMPARE(archive_list(person_list)->current_row, 2);
        QCOMPARE(control<QLabel>("LabelSelectedLine")->text(), QStringLiteral("Выбрана строка: [3 из 3]"));
        QCOMPARE(control<QLineEdit>("EditStringName")->text(), row_title(person_list, 2));
    }

    // A long list shows the busy text while its rows are added; 100 rows are quick enough.
    void longListsShowTheBusyText_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("busy");
        QTest::newRow("100 rows") << 100 << false;
        QTest::newRow("101 rows") << 101 << true;
    }
    void longListsShowTheBusyText()
    {
        QFETCH(int, rows);
        QFETCH(bool, busy);
        add_rows(group_list, rows);
        list_edit_windows().open_list_editor(person_list, 0, QString());
        FakeUserInterface waits;
        control<QListWidget>("ListBoxMainLists")->setCurrentRow(chooser_line(group_list));
        page()->ListBoxMainListsClick();
        const QStringList shown = waits.shown_wait_texts();
        QCOMPARE(shown.size(), busy ? 1 : 0);
        if (busy) {
            QVERIFY(shown.first().startsWith(QStringLiteral("Создание списка ...")));
            QVERIFY(shown.first().contains(QStringLiteral("[101]")));
            QCOMPARE(waits.open_waits(), 0); // closed again
        }
        QCOMPARE(rows_view()->count(), rows);
    }

    // The pages each list offers once one of its rows is selected.
    void thePagesFollowTheList_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("row_page");
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<bool>("photos");
        QTest::newRow("the map, list 17") << map_list << false << false << false << false;
        QTest::newRow("the sounds, list 3") << sound_list << true << true << false << false;
        QTest::newRow("the persons, list 7") << person_list << true << true << true << true;
    }
    void thePagesFollowTheList()
    {
        QFETCH(int, list);
        QFETCH(bool, row_page);
        QFETCH(bool, service);
        QFETCH(bool, pages);
        QFETCH(bool, photos);
        if (list == sound_list)
            album->add_file_row(sound_list, QStringLiteral("песня"), QStringLiteral("music/song.mp3"));
        else if (list == map_list)
            add_rows(map_list, 1);
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        page()->go_to_editor_row(list, 0, false);
        QCOMPARE(editor()->state.editor_list, list);
        QCOMPARE(editor()->state.editor_row, 0);
        QTabWidget *tabs = editor()->PageControlEditList;
        QCOMPARE(tab_shown(tabs, editor()->TabSheetEditString), row_page);
        QCOMPARE(tab_shown(tabs, editor()->TabSheetService), service);
        QCOMPARE(tab_shown(tabs, editor()->TS_CreateFolders), pages);
        QCOMPARE(tab_shown(tabs, editor()->TS_photo), photos);
        if (list == map_list) {
            QVERIFY(!tab_shown(tabs, editor()->TabSheetMainPhoto));
            QVERIFY(!control<QToolButton>("SB_delete_string_from_list")->isEnabled());
        }
    }

    // Typing renames the list at every keystroke; the name put in by code changes nothing. A
    // letter outside Windows-1251 is refused where it is typed.
    void typingRenamesTheList()
    {
        add_rows(group_list, 2);
        const int before = current_archive().change_count;
        list_edit_windows().open_list_editor(group_list, 0, QString());
        QCOMPARE(current_archive().change_count, before);
        QCOMPARE(control<QLineEdit>("EditListName")->text(), list_name(group_list));
        control<QLineEdit>("EditListName")->clear();
        QCOMPARE(list_name(group_list), QString());
        const int after_clearing = current_archive().change_count;
        type_text(control<QLineEdit>("EditListName"), QStringLiteral("Класс"));
        QCOMPARE(list_name(group_list), QStringLiteral("Класс"));
        QCOMPARE(current_archive().change_count, after_clearing + 5);
        QCOMPARE(control<QListWidget>("ListBoxMainLists")->currentItem()->text(), QStringLiteral("Класс"));

        type_text(control<QLineEdit>("EditListName"), QStringLiteral("中"));
        QCOMPARE(list_name(group_list), QStringLiteral("Класс"));
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("Недопустимые символы: таких букв нет в кодировке Windows-1251"));

        // The row's name field is armed the same way.
        type_text(control<QLineEdit>("EditStringName"), QStringLiteral("!"));
        QCOMPARE(row_title(group_list, 0), QStringLiteral("строка 0!"));
        QCOMPARE(rows_view()->line_text(0).trimmed(), QStringLiteral("строка 0!"));

        // Choosing the list again writes the name by code: no change is counted.
        const int count = current_archive().change_count;
        page()->ListBoxMainListsClick();
        QCOMPARE(current_archive().change_count, count);
    }

    // Deleting asks; a file row's question names its file. "Нет" changes nothing.
    void deletingAsks_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("file_row");
        QTest::newRow("a person") << person_list << false;
        QTest::newRow("a photo") << photo_list << true;
    }
    void deletingAsks()
    {
        QFETCH(int, list);
        QFETCH(bool, file_row);
        list_edit_windows().open_list_editor(list, 1, QString());
        // A click in the rows offers the delete button for every row.
        page()->PanelMainLE_ListClick();
        QVERIFY(control<QToolButton>("SB_delete_string_from_list")->isEnabled());
        const QString title = row_title(list, 1);
        const QString expected = file_row ? QStringLiteral("Отключить источник от Альбома?\n\n") + title
                                                + QStringLiteral("\n\n") + row_file_path(list, 1)
                                          : QStringLiteral("Уничтожить строку?\n\n") + title + QStringLiteral("\n");
        messages->answer(false);
        QTest::mouseClick(control<QToolButton>("SB_delete_string_from_list"), Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{expected});
        QCOMPARE(row_count(list), 3);
        QCOMPARE(editor()->state.editor_row, 1);
    }

    // After the last row is deleted the new last row is selected; the list emptied, no row is
    // edited and the row page's tab goes.
    void deletingTheLastRows()
    {
        add_rows(group_list, 3);
        list_edit_windows().open_list_editor(group_list, 2, QString());
        QCOMPARE(editor()->state.editor_row, 2);
        messages->answer(true);
        QTest::mouseClick(control<QToolButton>("SB_delete_string_from_list"), Qt::LeftButton);
        QCOMPARE(row_count(group_list), 2);
        QCOMPARE(editor()->state.editor_row, 1);
        QCOMPARE(rows_view()->current_index(), 1);
        QCOMPARE(editor()->state.editor_row_valid, 1);
        QVERIFY(current_archive().change_count > 0);

        messages->answer(true);
        QTest::mouseClick(control<QToolButton>("SB_delete_string_from_list"), Qt::LeftButton);
        messages->answer(true);
        QTest::mouseClick(control<QToolButton>("SB_delete_string_from_list"), Qt::LeftButton);
        QCOMPARE(row_count(group_list), 0);
        QCOMPARE(editor()->state.editor_list, group_list);
        QCOMPARE(editor()->state.editor_row, -1);
        QCOMPARE(editor()->state.editor_row_valid, 0);
        QVERIFY(!tab_shown(editor()->PageControlEditList, editor()->TabSheetEditString));
        QCOMPARE(control<QLabel>("Label3")->text(), QStringLiteral("В выбранном списке 0 строк"));
    }

    // A new row, named in the one-line input, is selected at once and offered as a reference.
    void addingARow()
    {
        add_rows(group_list, 2);
        list_edit_windows().open_list_editor(group_list, 0, QString());
        ModalDriver<TFormEditString> input;
        input.when_shown([](TFormEditString *window) {
            window->EditStringText->setText(QStringLiteral("новый класс"));
            window->SB_Ok->click();
        });
        QTest::mouseClick(control<QToolButton>("SB_add_string_to_list"), Qt::LeftButton);
        QVERIFY(input.did_run());
        QCOMPARE(row_count(group_list), 3);
        QCOMPARE(row_title(group_list, 2), QStringLiteral("новый класс"));
        QCOMPARE(editor()->state.editor_row, 2);
        QCOMPARE(rows_view()->current_index(), 2);
        QVERIFY(possible_references.find(group_list, 2) >= 0);
    }

    // A jump to a row the list does not have selects the list's remembered row; an empty list
    // selects nothing.
    void jumpingPastTheRows_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("selected");
        QTest::newRow("row 99 of three") << person_list << 99 << 2;
        QTest::newRow("row -4 of three") << person_list << -4 << 2;
        QTest::newRow("row 3 of an empty list") << group_list << 3 << -1;
    }
    void jumpingPastTheRows()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, selected);
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        archive_list(person_list)->current_row = 2;
        page()->go_to_editor_row(list, row, true);
        QCOMPARE(editor()->state.editor_list, list);
        QCOMPARE(editor()->state.editor_row, selected);
        QCOMPARE(rows_view()->current_index(), selected);
        QCOMPARE(editor()->state.editor_row_valid, selected >= 0 ? 1 : 0);
        // The row page opens only for a row.
        QCOMPARE(editor()->PageControlEditList->currentWidget() == editor()->TabSheetEditString, selected >= 0);
    }

    // The search window's one row: from the tab "Все списки" a row of list 4 opens its row page;
    // from the search in all lists it is selected on the lists page; several rows change nothing.
    void theSearchResult_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("row_page");
        QTest::newRow("all lists tab, list 4") << int(search_other_refs) << 1 << true << true;
        QTest::newRow("all lists") << int(search_in_all_lists) << 1 << true << false;
        QTest::newRow("several rows") << int(search_in_all_lists) << 0 << false << false;
    }
    void theSearchResult()
    {
        QFETCH(int, origin);
        QFETCH(int, kind);
        QFETCH(bool, moved);
        QFETCH(bool, row_page);
        album->add_file_row(other_file_list, QStringLiteral("документ 1"), QStringLiteral("docs/a.pdf"));
        const int row = album->add_file_row(other_file_list, QStringLiteral("документ 2"), QStringLiteral("docs/b.pdf"));
        list_edit_windows().open_list_editor(person_list, 0, QString());
        page()->search_origin = origin;
        page()->on_editor_search_result(kind, other_file_list, row);
        QCOMPARE(editor()->state.editor_list, moved ? other_file_list : person_list);
        QCOMPARE(editor()->state.editor_row, moved ? row : 0);
        QCOMPARE(editor()->PageControlEditList->currentWidget(),
                 row_page ? editor()->TabSheetEditString : editor()->TabSheetEditList);
    }

    // The first date of the edited row on the lists page: the date's name and text, and the way
    // to the other dates; offered for a chosen row of any list but the map, for the row clicked.
    void theFirstDateButtons_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("name");
        QTest::newRow("the persons") << int(person_list) << true << QStringLiteral("Дата рождения");
        QTest::newRow("the photos") << int(photo_list) << true << QStringLiteral("Дата");
        QTest::newRow("an empty list") << int(group_list) << false << QString();
        QTest::newRow("the map") << int(map_list) << false << QString();
    }
    void theFirstDateButtons()
    {
        QFETCH(int, list);
        QFETCH(bool, offered);
        QFETCH(QString, name);
        if (list == map_list)
            add_rows(map_list, 2);
        archive_list(list)->first_date_name.clear();
        for (int row = 0; row < row_count(list); ++row)
            archive_row(list, row)->first_date = date_point(1, 2, 1970 + row);
        // Another list with its buttons offered first, so that the choice must take them back.
        list_edit_windows().open_list_editor(person_list, 0, QString());
        auto *first = control<QToolButton>("SB_date_first");
        auto *text = control<QToolButton>("SpeedButton10");
        auto *others = control<QToolButton>("SB_go_to_edit_dates");
        QVERIFY(first->isEnabled());
        click_list(list);
        QCOMPARE(editor()->state.editor_list, list);
        QCOMPARE(first->isEnabled(), offered);
        QCOMPARE(text->isEnabled(), offered);
        QCOMPARE(others->isEnabled(), offered);
        QCOMPARE(others->text(), QStringLiteral("Другие даты, комментарий, адрес..."));
        if (!offered)
            return;
        QCOMPARE(first->text(), name);
        const int row = editor()->state.editor_row;
        QCOMPARE(text->text(), date_display_text(date_point(1, 2, 1970 + row)));
        // A click on another row shows that row's date.
        const int other = row == 0 ? 1 : 0;
        click_row(other);
        QCOMPARE(editor()->state.editor_row, other);
        QVERIFY(text->isEnabled());
        QCOMPARE(text->text(), date_display_text(date_point(1, 2, 1970 + other)));
    }

    // The first date's two buttons open the date editor on the edited row's first date, in
    // place; the buttons show the date it set.
    void editingTheFirstDate_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("SB_date_first") << QStringLiteral("SB_date_first");
        QTest::newRow("SpeedButton10") << QStringLiteral("SpeedButton10");
    }
    void editingTheFirstDate()
    {
        QFETCH(QString, button);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        const int changes = current_archive().change_count;
        DateEditorStandIn dates;
        QTest::mouseClick(control<QToolButton>(button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(dates.edited, 1);
        QCOMPARE(archive_row(person_list, 1)->first_date, date_point(5, 5, 1985));
        QVERIFY(!(archive_row(person_list, 0)->first_date == date_point(5, 5, 1985)));
        QCOMPARE(control<QToolButton>("SpeedButton10")->text(), date_display_text(date_point(5, 5, 1985)));
        QVERIFY(current_archive().change_count > changes);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
    }

    // "Другие даты, комментарий, адрес...": the row page of the edited row, on its dates.
    void goingToTheOtherDates()
    {
        archive_row(person_list, 2)->dates.append(date_point(1, 1, 2001));
        list_edit_windows().open_list_editor(person_list, 2, QString());
        ListEditorRowPage *row_page = editor()->row_page;
        row_page->PageControlLE_bottom->setCurrentWidget(row_page->TabSheet5);
        QTest::mouseClick(control<QToolButton>("SB_go_to_edit_dates"), Qt::LeftButton);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditString);
        QVERIFY(editor()->state.row_page_shown);
        QCOMPARE(row_page->PageControlLE_bottom->currentWidget(), row_page->TS_elt_dates);
        QCOMPARE(row_page->EditNameSelectedString->text(), row_title(person_list, 2));
        QCOMPARE(row_page->ListBoxListOfDates->count(), 1);
        QCOMPARE(row_page->ListBoxListOfDates->item(0)->text(),
                 QStringLiteral("   ") + date_display_text(date_point(1, 1, 2001)));
    }


    // From the editors menu, as the user opens it: the lists page on the current list.
    void theListsPageFromTheEditorsMenu()
    {
        album->add_photos(fixture::Photo::with_small_photo, 9);
        // The editors menu opens the editor on the list and row edited last.
        editor()->state.editor_list = photo_list;
        editor()->state.editor_row = 4;
        program->main->commands->show_full_editors = 1;
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, full_list_editor_line); });
        program->main->commands->editors_menu_command();
        QTRY_VERIFY(second.did_run());
        program->main->commands->show_full_editors = 0;
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
        QCOMPARE(editor()->state.editor_list, photo_list);
        QCOMPARE(editor()->state.editor_row, 4);
        QCOMPARE(control<QLineEdit>("EditListName")->text(), list_name(photo_list));
        QCOMPARE(control<QLabel>("LabelSelectedLine")->text(), QStringLiteral("Выбрана строка: [5 из 12]"));
        rows_view()->apply_view_command(view_list_and_pictures);
        for (int i = 0; i < 20; ++i)
            rows_view()->timer_step();
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("list-editor-lists-page"));
    }
};

QTEST_MAIN(TestListEditorLists)
#include "tst_listeditorlists.moc"
