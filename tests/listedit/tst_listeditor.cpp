#include <QtTest>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "editing/referencepanel/checklistbox.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/mainphotopage.h"
#include "listedit/listeditor/rowpage.h"
#include "listedit/movepage/movepage.h"
#include "listedit/sortpage/sortpage.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/heartbeatstate.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;

constexpr int more_editors_line = 10;
constexpr int full_list_editor_line = 82;

bool tab_shown(QTabWidget *pages, QWidget *sheet)
{
    return pages->isTabVisible(pages->indexOf(sheet));
}

} // namespace

// The list editor (window 27) as the program opens it over a fixture Album: where it opens, the
// access-code lock, leaving with Esc, the heartbeat's busy flag, placement, and the main window
// it hides while shown.
class TestListEditor : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }

    // A control of one of the editor's pages, by its name.
    template<class W> W *control(const char *name) const
    {
        return editor()->findChild<W *>(QLatin1String(name));
    }

    void add_group_rows(int count)
    {
        for (int i = 0; i < count; ++i)
            current_archive().add_row(group_list, QStringLiteral("класс %1").arg(i), group_list, 0);
    }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
        timer_busy = 0;
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        if (program->connect_part->editor->isVisible())
            program->connect_part->editor->close();
        messages.reset();
        album.reset();
        access_code_entered = 1;
        timer_busy = 0;
    }

    // The editor is window 27 of the creation on first use, made with the program.
    void theWindowIsNumber27()
    {
        QVERIFY(create_form_on_demand(list_editor_window_number));
        QCOMPARE(window_table[list_editor_window_number].data(), static_cast<QWidget *>(editor()));
    }

    // The first show ticks the kinship setting of the row page and the find page; later shows
    // keep what the user set.
    void theFirstShowAsksKinship()
    {
        QCheckBox *row_setting = control<QCheckBox>("CheckBox6");
        QCheckBox *find_setting = control<QCheckBox>("CheckBox5");
        QVERIFY(!row_setting->isChecked());
        list_edit_windows().open_list_editor(person_list, 0, QString());
        QVERIFY(row_setting->isChecked());
        QVERIFY(find_setting->isChecked());
        row_setting->setChecked(false);
        QVERIFY(!find_setting->isChecked());
        editor()->close();
        list_edit_windows().open_list_editor(person_list, 0, QString());
        QVERIFY(!row_setting->isChecked());
        QVERIFY(!find_setting->isChecked());
    }

    // List 0 takes the list edited last with the row given. The row counts only when the list
    // has it: the lists page then shows the list at its first row. An empty list is not shown:
    // the lists page starts from the persons.
    void openingWithoutAList_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown_list");
        QTest::addColumn<int>("shown_row");
        QTest::addColumn<int>("remembered");
        QTest::newRow("list 8 has six rows") << 6 << group_list << 5 << 5;
        QTest::newRow("list 8 has five rows") << 5 << group_list << 0 << 0;
        QTest::newRow("list 8 is empty") << 0 << person_list << 0 << 5;
    }
    void openingWithoutAList()
    {
        QFETCH(int, rows);
        QFETCH(int, shown_list);
        QFETCH(int, shown_row);
        QFETCH(int, remembered);
        add_group_rows(rows);
        editor()->state.editor_list = group_list;
        list_edit_windows().open_list_editor(0, 5, QString());
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->state.editor_list, shown_list);
        QCOMPARE(editor()->state.editor_row, shown_row);
        QCOMPARE(editor()->state.editor_row_valid, 1);
        QCOMPARE(current_archive().current_list, group_list);
        QCOMPARE(archive_list(group_list)->current_row, remembered);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
    }

    // Never opened on a list, the editor takes the first list with rows at its remembered row;
    // the file service's jump names its list and row, and the current entry its last ones.
    void openingOnAListAndRow()
    {
        editor()->state.editor_list = 0;
        archive_list(photo_list)->current_row = 1;
        list_edit_windows().open_list_editor_current(QString());
        QCOMPARE(editor()->state.editor_list, photo_list);
        QCOMPARE(editor()->state.editor_row, 1);
        QCOMPARE(editor()->state.editor_row_valid, 1);
        // Opening again while shown moves to the row without a second show.
        const int busy = editor()->busy_before_show;
        list_edit_windows().open_list_editor(person_list, 2, QString());
        QCOMPARE(editor()->state.editor_list, person_list);
        QCOMPARE(editor()->state.editor_row, 2);
        QCOMPARE(editor()->busy_before_show, busy);
        editor()->close();
        list_edit_windows().open_list_editor_current(QString());
        QCOMPARE(editor()->state.editor_list, person_list);
        QCOMPARE(editor()->state.editor_row, 2);
        QVERIFY(!messages->texts().contains(t_eta_chast_programmy_esche_ne_gotova));
    }

    // A locked archive refuses the editor; a lock that comes while it is open takes the row page
    // over with the access-code page, and leaves the lists page usable.
    void theAccessCodeLock()
    {
        current_archive().secret_row_groups = 1;
        access_code_entered = 0;
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        QVERIFY(!editor()->isVisible());
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Перед редактированием\nнеобходимо установить\nкод доступа")});

        access_code_entered = 1;
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        QVERIFY(editor()->isVisible());
        QVERIFY(!tab_shown(editor()->PageControlEditList, editor()->TabSheetSetSecret));
        access_code_entered = 0;
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditString);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetSetSecret);
        QVERIFY(tab_shown(editor()->PageControlEditList, editor()->TabSheetSetSecret));
        for (QWidget *sheet : {editor()->TabSheetEditString, editor()->TabSheetMainPhoto, editor()->TS_CreateFolders,
                               editor()->TabSheetService, editor()->TS_photo})
            QVERIFY(!tab_shown(editor()->PageControlEditList, sheet));
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
        save_shot(editor(), QStringLiteral("list-editor-locked"));
        // The next visit with the code offers every page again.
        access_code_entered = 1;
        editor()->close();
        list_edit_windows().open_list_editor_current(QString());
        QVERIFY(tab_shown(editor()->PageControlEditList, editor()->TabSheetEditString));
        QVERIFY(!tab_shown(editor()->PageControlEditList, editor()->TabSheetSetSecret));
    }

    // Esc asks; "Да" closes, "Нет" leaves the window open and as it was.
    void escapeAsks_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void escapeAsks()
    {
        QFETCH(bool, yes);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetService);
        messages->answer(yes);
        QTest::keyClick(editor(), Qt::Key_Escape);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Выходим из режима редактирования?")});
        QCOMPARE(editor()->isVisible(), !yes);
        QCOMPARE(program->main->isVisible(), yes);
        if (!yes) {
            QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetService);
            QCOMPARE(editor()->state.editor_list, person_list);
            QCOMPARE(editor()->state.editor_row, 1);
        }
    }

    // Closing gives the heartbeat's busy flag back as it was before the show, set or not.
    void closingRestoresTheBusyFlag_data()
    {
        QTest::addColumn<int>("busy");
        QTest::newRow("clear") << 0;
        QTest::newRow("already set") << 1;
    }
    void closingRestoresTheBusyFlag()
    {
        QFETCH(int, busy);
        timer_busy = busy;
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        QCOMPARE(timer_busy, 1);
        editor()->close();
        QCOMPARE(timer_busy, busy);
    }

    // "Во весь экран" places the window every time it is chosen; showing the window again with
    // the same mode leaves it where it is.
    void placement()
    {
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        const QRect area = editor()->screen()->availableGeometry();
        // The window with its frame fills the work area.
        editor()->MenuFullScreen->trigger();
        QCOMPARE(editor()->last_placement, 4);
        QCOMPARE(editor()->frameGeometry(), area);
        editor()->resize(600, 500);
        editor()->MenuFullScreen->trigger();
        QCOMPARE(editor()->frameGeometry(), area);
        save_shot(editor(), QStringLiteral("list-editor-full-screen"));

        editor()->MenuBaseSize->trigger();
        const QRect base = editor()->geometry();
        editor()->close();
        editor()->move(base.topLeft() + QPoint(7, 9));
        list_edit_windows().open_list_editor_current(QString());
        QCOMPARE(editor()->pos(), base.topLeft() + QPoint(7, 9));
        // The right column keeps its share of the width.
        QCOMPARE(control<QWidget>("Panel2")->width(), editor()->width() * 385 / 1024);
    }

    // From the editors menu, as the user opens it: the main window hides while the editor is
    // shown and comes back when it closes, after the changes were applied.
    void fromTheEditorsMenu()
    {
        program->main->commands->show_full_editors = 1;
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, full_list_editor_line); });
        program->main->commands->editors_menu_command();
        QTRY_VERIFY(second.did_run());
        program->main->commands->show_full_editors = 0;
        QVERIFY(editor()->isVisible());
        QVERIFY(!program->main->isVisible());
        QCOMPARE(editor()->windowTitle(), t_polnyj_redaktor_spiskov);
        QCOMPARE(editor()->PageControlEditList->tabText(0), QStringLiteral("Редактирование списков"));
        QVERIFY(!tab_shown(control<QTabWidget>("PageControlService"), control<QWidget>("TS_SET_Status_SRC")));
        save_shot(editor(), QStringLiteral("list-editor"));

        current_archive().change_count += 1;
        QList<bool> main_shown_at_refresh;
        const QMetaObject::Connection watch
            = connect(&archive_events(), &ArchiveEvents::changed, this,
                      [&](const VIC2_BASE *) { main_shown_at_refresh << program->main->isVisible(); });
        editor()->MenuLeave->trigger();
        disconnect(watch);
        QVERIFY(!editor()->isVisible());
        QVERIFY(program->main->isVisible());
        QCOMPARE(main_shown_at_refresh, QList<bool>{false});
        QVERIFY(!messages->texts().contains(t_eta_chast_programmy_esche_ne_gotova));
    }

    // "Перейти к файлу" closes the list editor and opens the connection editor at the row's file;
    // it is offered for rows of the file lists only.
    void goingToTheFile()
    {
        list_edit_windows().open_list_editor(person_list, 0, QString());
        emit editor()->MenuList->aboutToShow();
        QVERIFY(!editor()->MenuGoToFile->isEnabled());
        list_edit_windows().open_list_editor(photo_list, 1, QString());
        emit editor()->MenuList->aboutToShow();
        QVERIFY(editor()->MenuGoToFile->isEnabled());
        QCOMPARE(editor()->MenuGoToFile->text(), QStringLiteral("Перейти к файлу [") + row_title(photo_list, 1) + "]");
        editor()->MenuGoToFile->trigger();
        QVERIFY(!editor()->isVisible());
        TFormADD_EImage *connection = program->connect_part->editor.get();
        QVERIFY(connection->isVisible());
        QCOMPARE(connection->state.current_entry.list, photo_list);
        QCOMPARE(connection->state.current_entry.row, 1);
        QVERIFY(!program->main->isVisible());
    }

    // "Выбор списка" names the lists by their items' tags and goes to the chosen list's row.
    void theListMenu()
    {
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        const QList<QAction *> items = editor()->MenuChooseList->actions();
        QCOMPARE(items.size(), 15);
        QCOMPARE(items[4]->text(), list_name(person_list));
        archive_list(person_list)->current_row = 2;
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetService);
        items[4]->trigger();
        QCOMPARE(editor()->state.editor_list, person_list);
        QCOMPARE(editor()->state.editor_row, 2);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditList);
    }

    // The hint check box and the help menu's switch flip the program-wide hints as F11 does; the
    // box shows the setting at every show.
    void theHintSwitch()
    {
        program_settings().show_hints = 1;
        list_edit_windows().open_list_editor(photo_list, 0, QString());
        QVERIFY(control<QCheckBox>("CheckBox14")->isChecked());
        QCOMPARE(control<QCheckBox>("CheckBox14")->text(), QStringLiteral("Строка-подсказка ВКЛ."));
        control<QCheckBox>("CheckBox14")->click();
        QCOMPARE(program_settings().show_hints, 0);
        QVERIFY(!control<QCheckBox>("CheckBox14")->isChecked());
        editor()->MenuHints->trigger();
        QCOMPARE(program_settings().show_hints, 1);
        QVERIFY(control<QCheckBox>("CheckBox14")->isChecked());
    }

    // Closing the window empties the working views of every page, not only the lists page:
    // nothing of the visit is held until the next one fills them again.
    void closingEmptiesEveryPage()
    {
        current_archive().set_mutual_reference(person_list, 1, photo_list, 0, true);
        archive_row(person_list, 1)->comment.lines = QStringList{QStringLiteral("комментарий")};
        archive_row(person_list, 1)->dates.append(archive_row(person_list, 1)->first_date);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        ListEditorRowPage *row = editor()->row_page;
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditString);
        QVERIFY(row->CheckListBox_PPL->count() > 0);
        QVERIFY(row->CheckListBoxPhoto->count() > 0);
        QVERIFY(!row->MemoSelListComment->toPlainText().isEmpty());
        QCOMPARE(row->ListBoxListOfDates->count(), 1);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetMainPhoto);
        QVERIFY(editor()->main_photo_page->main_photo_view);
        QVERIFY(editor()->main_photo_page->main_photo_view->count() > 0);
        editor()->MenuService->actions().at(1)->trigger();
        QVERIFY(editor()->sort_page->ListBoxObjToSort->count() > 0);
        editor()->MenuService->actions().at(2)->trigger();
        QVERIFY(editor()->move_page->ListBox2->count() > 0);

        editor()->close();
        QVERIFY(!editor()->isVisible());
        QCOMPARE(row->CheckListBox_PPL->count(), 0);
        QCOMPARE(row->CheckListBoxPhoto->count(), 0);
        QCOMPARE(row->CheckListBoxPossibleRef->count(), 0);
        QVERIFY(row->MemoSelListComment->toPlainText().isEmpty());
        QCOMPARE(row->ListBoxListOfDates->count(), 0);
        QCOMPARE(editor()->main_photo_page->main_photo_view->count(), 0);
        QCOMPARE(editor()->sort_page->ListBoxObjToSort->count(), 0);
        QCOMPARE(editor()->move_page->ListBox2->count(), 0);

        // The next visit fills them again.
        list_edit_windows().open_list_editor(person_list, 1, QString());
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditString);
        QVERIFY(row->CheckListBox_PPL->count() > 0);
        QCOMPARE(row->ListBoxListOfDates->count(), 1);
    }
};

int main(int argc, char *argv[])
{
    TestListEditor test;
    // A screen with room around the window of its design size, so that it can be moved by hand.
    return run_tests_on_screen(test, 1600, 1000, argc, argv);
}
#include "tst_listeditor.moc"
