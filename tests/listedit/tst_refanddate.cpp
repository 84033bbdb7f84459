#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

#include "builtprogram.h"
#include "app/program.h"
#include "checklines.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imagealbum.h"
#include "listedit/cropdialog/cropmainphotoform.h"
#include "listedit/refanddate/refanddateapply.h"
#include "listedit/refanddate/setrefanddateform.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "shell/heartbeat.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"
#include "windowstandins.h"

namespace {

using Editor = TFormSetRefAndDate;

bool refers(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

bool linked(int list, int row, int list2, int row2)
{
    return refers(list, row, list2, row2) && refers(list2, row2, list, row);
}

void link(int list, int row, int list2, int row2)
{
    current_archive().set_mutual_reference(list, row, list2, row2, true);
}

QStringList lines_of(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

bool ticked(const QListWidget *list, int line)
{
    return list->item(line) && list->item(line)->checkState() == Qt::Checked;
}

// The shell's windows with the program's help recorded.
class HelpRecorder : public StandInWindows
{
public:
    int help_requests = 0;
    void show_program_help() override { ++help_requests; }
};

// Opens the tab of the list as the user does, by its tab.
void open_tab(Editor *w, int list)
{
    QTabWidget *tabs = w->TabLists;
    tabs->setCurrentWidget(list == 0 ? w->TS_limit : w->list_tabs[list - Editor::first_tab_list]);
    QCOMPARE(w->tab_list, list);
}

} // namespace

// The reference and date editor as the program opens it, over a fixture Album with drawn photos,
// persons, an event and a row of page sets. Photo 0 refers to persons 1 and 2 and to the page
// set; person 3 has photo 1 as its only photo.
class TestRefAndDate : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    int event_row = 0;
    int page_set_row = 0;

    // Opens the editor on the row through the window opener, runs act while it shows and gives
    // what the opener answered.
    bool edit(int list, int row, const std::function<void(Editor *)> &act, bool main_editor_buttons = false)
    {
        ModalDriver<Editor> driver;
        driver.when_shown(act);
        const bool applied = list_edit_windows().edit_ref_and_date(list, row, main_editor_buttons, QString());
        if (!driver.did_run())
            qWarning("the reference and date editor did not show");
        return applied;
    }

private slots:
    void initTestCase()
    {
        program.start();
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options = fixture::image_album();
        options.photos = 3;
        options.persons = 4;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        VIC2_BASE &archive = current_archive();
        event_row = archive.add_row(event_list, QStringLiteral("Выпускной"), event_list, 0) - 1;
        page_set_row = archive.add_row(page_sets_list, QStringLiteral("Страницы"), page_sets_list, 0) - 1;
        link(photo_list, 0, person_list, 1);
        link(photo_list, 0, person_list, 2);
        link(photo_list, 0, page_sets_list, page_set_row);
        link(person_list, 3, photo_list, 1);
        archive.change_count = 0;
        possible_references.clear();
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
        possible_references.clear();
    }

    // Editing a photo: its title in the caption and over the pages, the photo page with the
    // status marks, the set as the row has it and the tabs of the lists that have rows.
    void editingAPhotoShowsTheRow()
    {
        const QString title = row_title(photo_list, 0);
        edit(photo_list, 0, [&](Editor *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Редактирование [") + title + QLatin1Char(']'));
            QCOMPARE(w->SB_SET_REF->text(), QStringLiteral("Установить измененные параметры"));
            QCOMPARE(w->LL_oNeN->text(), title);
            QCOMPARE(w->Label3->text(), QStringLiteral("установлены ссылки на:"));
            QVERIFY(!w->SB_ClearRef->isVisible());
            QVERIFY(!w->SB_SE->isVisible());
            QVERIFY(w->PageControl->isTabVisible(w->PageControl->indexOf(w->TS_photo)));
            QCOMPARE(w->PageControl->tabText(w->PageControl->indexOf(w->TS_photo)), QStringLiteral("Дата, параметры"));
            QVERIFY(!w->PP_status->isHidden());
            QCOMPARE(w->Label2->text(), QStringLiteral("ФОТО"));
            QVERIFY(w->CB_DOC->isEnabled());
            QVERIFY(w->Label4->text().contains(QStringLiteral("\"Копия документа\"")));
            // The page set is kept with the row but is no list of this window.
            QCOMPARE(lines_of(w->LB_ref), (QStringList{row_title(person_list, 1), row_title(person_list, 2)}));
            QCOMPARE(w->tab_list, 0);
            for (int list = Editor::first_tab_list; list <= Editor::last_tab_list; ++list) {
                const int tab = w->TabLists->indexOf(w->list_tabs[list - Editor::first_tab_list]);
                QCOMPARE(w->TabLists->isTabVisible(tab), list < page_sets_list && row_count(list) > 0);
            }
            QCOMPARE(w->TabLists->tabText(w->TabLists->indexOf(w->list_tabs[0])), list_name(person_list));
            // Both rows are outside the empty limited list.
            QCOMPARE(lines_of(w->CLB_REF_no_limit), lines_of(w->LB_ref));
            QVERIFY(ticked(w->CLB_REF_no_limit, 0) && ticked(w->CLB_REF_no_limit, 1));
            open_tab(w, person_list);
            save_shot(w, QStringLiteral("ref-and-date-editor"));
            w->PageControl->setCurrentWidget(w->TS_photo);
            save_shot(w, QStringLiteral("ref-and-date-editor-photo-page"));
            QTest::mouseClick(w->SB_CANCEL, Qt::LeftButton);
        });
    }

    // "Справка" opens the program's help as the main window's help command does (the help file,
    // or a choice of it and the help videos), through the shell's windows.
    void theHelpButtonOpensTheProgramsHelp()
    {
        HelpRecorder windows;
        edit(photo_list, 0, [&](Editor *w) {
            QTest::mouseClick(w->SB_Help, Qt::LeftButton);
            QCOMPARE(windows.help_requests, 1);
            QVERIFY(w->isVisible());
            QTest::mouseClick(w->SB_CANCEL, Qt::LeftButton);
        });
        QCOMPARE(windows.help_requests, 1);
    }

    // Unticking a person and confirming clears the reference on both sides, cancelling leaves
    // both; the page set's reference stays either way, since only lists 7 to 17 are brought in
    // line.
    void untickingAPerson_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void untickingAPerson()
    {
        QFETCH(bool, confirm);
        const int changes = archive_change_count();
        const bool applied = edit(photo_list, 0, [&](Editor *w) {
            open_tab(w, person_list);
            QVERIFY(ticked(w->CLB_REF, 1));
            click_check_box(w->CLB_REF, 1);
            QVERIFY(!ticked(w->CLB_REF, 1));
            QCOMPARE(lines_of(w->LB_ref), QStringList{row_title(person_list, 2)});
            QTest::mouseClick(confirm ? w->SB_SET_REF : w->SB_CANCEL, Qt::LeftButton);
        });
        QCOMPARE(applied, confirm);
        QCOMPARE(refers(photo_list, 0, person_list, 1), !confirm);
        QCOMPARE(refers(person_list, 1, photo_list, 0), !confirm);
        QVERIFY(linked(photo_list, 0, person_list, 2));
        QVERIFY(linked(photo_list, 0, page_sets_list, page_set_row));
        QCOMPARE(archive_change_count() > changes, confirm);
    }

    // Ticking rows adds them both ways; ticking the edited row itself is undone at once.
    void tickingRows()
    {
        const bool applied = edit(person_list, 0, [&](Editor *w) {
            open_tab(w, person_list);
            click_check_box(w->CLB_REF, 0);
            QVERIFY(!ticked(w->CLB_REF, 0));
            QCOMPARE(w->working_set.count(), 0);
            click_check_box(w->CLB_REF, 2);
            open_tab(w, event_list);
            click_check_box(w->CLB_REF, event_row);
            QCOMPARE(lines_of(w->LB_ref),
                     (QStringList{row_title(person_list, 2), row_title(event_list, event_row)}));
            QTest::mouseClick(w->SB_SET_REF, Qt::LeftButton);
        });
        QVERIFY(applied);
        QVERIFY(!refers(person_list, 0, person_list, 0));
        QVERIFY(linked(person_list, 0, person_list, 2));
        QVERIFY(linked(person_list, 0, event_list, event_row));
    }

    // The limited list: a row in it shows ticked on its tab, a row of the set outside it in the
    // outside list, where unticking it takes it out of the set; the list tab's button and menu
    // add rows to it, the limited tab's button removes them.
    void theLimitedList()
    {
        possible_references.add(person_list, 2);
        possible_references.add(person_list, 3);
        edit(photo_list, 0, [&](Editor *w) {
            QCOMPARE(lines_of(w->CLB_REF), (QStringList{row_title(person_list, 2), row_title(person_list, 3)}));
            QVERIFY(ticked(w->CLB_REF, 0));
            QVERIFY(!ticked(w->CLB_REF, 1));
            QCOMPARE(lines_of(w->CLB_REF_no_limit), QStringList{row_title(person_list, 1)});
            click_check_box(w->CLB_REF_no_limit, 0);
            QCOMPARE(lines_of(w->LB_ref), QStringList{row_title(person_list, 2)});
            QCOMPARE(w->CLB_REF_no_limit->count(), 0);

            QVERIFY(!w->SB_del_from_limit->isEnabled());
            w->CLB_REF->setCurrentRow(1);
            QVERIFY(w->SB_del_from_limit->isEnabled());
            QTest::mouseClick(w->SB_del_from_limit, Qt::LeftButton);
            QCOMPARE(possible_references.count(), 1);
            QCOMPARE(lines_of(w->CLB_REF), QStringList{row_title(person_list, 2)});

            open_tab(w, person_list);
            QVERIFY(w->CLB_REF->isVisible());
            QVERIFY(w->SB_add_to_limit->isVisible() && !w->SB_del_from_limit->isVisible());
            w->CLB_REF->setCurrentRow(0);
            QTest::mouseClick(w->SB_add_to_limit, Qt::LeftButton);
            QCOMPARE(possible_references.find(person_list, 0), 1);

            // The list tab's menu on a selected, unticked row outside the limited list.
            w->CLB_REF->setCurrentRow(3);
            const MENU_POP_UP_2 menu = w->list_tab_menu();
            QStringList enabled;
            for (const MENU_POP_UP_LINE &line : menu.lines)
                if (!line.separator && line.enabled)
                    enabled << line.caption;
            QCOMPARE(enabled, (QStringList{QStringLiteral("Установить ссылку"),
                                           QStringLiteral("Добавить в ограниченный список"),
                                           QStringLiteral("Просмотр выбранной строки")}));
            w->menu_chosen(Editor::menu_set_reference);
            QVERIFY(ticked(w->CLB_REF, 3));
            QCOMPARE(w->working_set.find(person_list, 3), 1);
            QTest::mouseClick(w->SB_CANCEL, Qt::LeftButton);
        });
        // The limited list is the program's: what the window did to it stays.
        QCOMPARE(possible_references.count(), 2);
    }

    // Choosing the set for the search: no photo page, an emptied row, the set copied back, and
    // no change of the archive counted.
    void puttingASetTogether()
    {
        VIC2_ELEMENT element = *archive_row(person_list, 0);
        LIST_BOX set;
        set.add(person_list, 1);
        ModalDriver<Editor> driver;
        driver.when_shown([&](Editor *w) {
            QCOMPARE(w->windowTitle(), QString());
            QVERIFY(!w->PageControl->isTabVisible(w->PageControl->indexOf(w->TS_photo)));
            QCOMPARE(w->SB_SET_REF->text(), QStringLiteral("Установить набор ссылок"));
            QVERIFY(w->SB_ClearRef->isVisible());
            QCOMPARE(w->SB_ClearRef->text(), QStringLiteral("Стереть\nнабор ссылок"));
            QVERIFY(w->LL_oNeN->text() == QStringLiteral("Набор ссылок"));
            QTest::mouseClick(w->SB_ClearRef, Qt::LeftButton);
            QCOMPARE(w->LB_ref->count(), 0);
            open_tab(w, event_list);
            click_check_box(w->CLB_REF, event_row);
            save_shot(w, QStringLiteral("ref-and-date-editor-search-set"));
            QTest::mouseClick(w->SB_SET_REF, Qt::LeftButton);
        });
        const int changes = archive_change_count();
        QVERIFY(list_edit_windows().show_ref_and_date_editor(element, set, QStringLiteral("Набор ссылок"), 2, QString()));
        QCOMPARE(archive_change_count(), changes);
        LIST_BOX expected;
        expected.add(event_list, event_row);
        QCOMPARE(set, expected);
        QCOMPARE(element.title, QString());
        QCOMPARE(element.total_reference_count(), 0);
    }

    // The search's "Набор ссылок для поиска" puts its set together in this window, in mode 2,
    // and takes back the rows ticked there.
    void theSearchsReferenceSet()
    {
        LIST_BOX found;
        shell_windows().find_open(0, scope_subject_lists, 1, 1, found, nullptr, QString(), QString());
        TFormFind_3 *find = program->shell->find.get();
        QVERIFY(find && find->isVisible());
        QString caption = QStringLiteral("-");
        ModalDriver<Editor> driver;
        driver.when_shown([&](Editor *w) {
            caption = w->windowTitle();
            QCOMPARE(w->mode, int(Editor::mode_reference_set));
            open_tab(w, person_list);
            click_check_box(w->CLB_REF, 2);
            QTest::mouseClick(w->SB_SET_REF, Qt::LeftButton);
        });
        QTest::mouseClick(find->SB_DOP_set_ref, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QCOMPARE(caption, QString());
        LIST_BOX expected;
        expected.add(person_list, 2);
        QCOMPARE(find->search.references, expected);
        find->close();
    }

    // The main photo: a row with one photo can only cut one, a row with two can choose; a chosen
    // main photo, confirmed, stays the row's.
    void theMainPhoto()
    {
        edit(person_list, 3, [&](Editor *w) {
            QCOMPARE(w->PageControl->tabText(w->PageControl->indexOf(w->TS_photo)),
                     QStringLiteral("Основное фото, даты..."));
            QVERIFY(w->PP_status->isHidden());
            QVERIFY(!w->SBL_set_main_photo->isEnabled());
            QVERIFY(w->SBL_cut_main_photo->isEnabled());
            ModalDriver<TFormCropMainPhoto> crop;
            crop.when_shown([](TFormCropMainPhoto *dialog) { dialog->reject(); });
            w->PageControl->setCurrentWidget(w->TS_photo);
            QTest::mouseClick(w->SBL_cut_main_photo, Qt::LeftButton);
            QVERIFY(crop.did_run());
            QTest::mouseClick(w->SB_CANCEL, Qt::LeftButton);
        });

        link(person_list, 3, photo_list, 2);
        QCOMPARE(row_main_photo(person_list, 3), 1);
        const bool applied = edit(person_list, 3, [&](Editor *w) {
            QVERIFY(w->SBL_set_main_photo->isEnabled());
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([](TFormSelectFromLB *p) {
                p->widget->list_box->setFocus();
                QTest::keyClick(p->widget->list_box, Qt::Key_Down);
                QTest::mouseClick(p->SB_Ok, Qt::LeftButton);
            });
            w->PageControl->setCurrentWidget(w->TS_photo);
            QTest::mouseClick(w->SBL_set_main_photo, Qt::LeftButton);
            QVERIFY(picker.did_run());
            QCOMPARE(w->working.main_photo, 2);
            QCOMPARE(w->change_count, 1);
            QTest::mouseClick(w->SB_SET_REF, Qt::LeftButton);
        });
        QVERIFY(applied);
        QCOMPARE(row_main_photo(person_list, 3), 2);
        QVERIFY(linked(person_list, 3, photo_list, 2));
    }

    // A photo the row was linked to while the window was open (as the crop dialog links the
    // photo it makes) stays linked both ways when the window is confirmed.
    void photosLinkedWhileOpenStayMutual()
    {
        const bool applied = edit(person_list, 0, [&](Editor *w) {
            link(person_list, 0, photo_list, 2);
            QTest::mouseClick(w->SB_SET_REF, Qt::LeftButton);
        });
        QVERIFY(applied);
        QVERIFY(linked(person_list, 0, photo_list, 2));
    }

    // Going to the main editor asks first when anything changed, ticks alone included; "Да"
    // applies, "Нет" drops. Without changes it does not ask.
    void goingToTheMainEditor_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("answer");
        QTest::newRow("ticked, applied") << true << true;
        QTest::newRow("ticked, dropped") << true << false;
        QTest::newRow("unchanged") << false << false;
    }
    void goingToTheMainEditor()
    {
        QFETCH(bool, tick);
        QFETCH(bool, answer);
        messages->answer(answer);
        const bool applied = edit(
            photo_list, 0,
            [&](Editor *w) {
                QVERIFY(w->SB_SE->isVisible());
                QVERIFY(w->SB_top_EDIT->isVisible());
                if (tick) {
                    open_tab(w, person_list);
                    click_check_box(w->CLB_REF, 3);
                }
                QTest::mouseClick(w->SB_SE, Qt::LeftButton);
            },
            true);
        QCOMPARE(messages->texts(),
                 tick ? QStringList{QStringLiteral("Данные были изменены\nПрименить изменения?")} : QStringList{});
        QCOMPARE(applied, tick && answer);
        QCOMPARE(linked(photo_list, 0, person_list, 3), tick && answer);
        TForm_SE_files *file_service = program->file_service->window.get();
        QVERIFY(file_service && file_service->isVisible());
        file_service->close();
    }

    // A row the archive does not have is refused before the window shows.
    void rowsThatAreNotThere_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("row below 0") << int(person_list) << -1;
        QTest::newRow("row beyond the list") << int(person_list) << 4;
        QTest::newRow("list 0") << 0 << 0;
        QTest::newRow("list beyond 20") << 21 << 0;
    }
    void rowsThatAreNotThere()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QVERIFY(!list_edit_windows().edit_ref_and_date(list, row, false, QString()));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствует строка для редактирования")});
    }

    // The set of a row: its references into lists 7 to 17, list by list, in reference order.
    void collectingTheReferences()
    {
        link(photo_list, 0, event_list, event_row);
        link(photo_list, 0, person_list, 0);
        LIST_BOX set;
        QCOMPARE(collect_row_references(*archive_row(photo_list, 0), set), 4);
        LIST_BOX expected;
        expected.add(person_list, 1);
        expected.add(person_list, 2);
        expected.add(person_list, 0);
        expected.add(event_list, event_row);
        QCOMPARE(set, expected);
        QCOMPARE(apply_ref_and_date(person_list, 99, *archive_row(photo_list, 0), set), 0);
    }
};

QTEST_MAIN(TestRefAndDate)
#include "tst_refanddate.moc"
