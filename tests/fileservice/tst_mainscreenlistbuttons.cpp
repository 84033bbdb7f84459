/*
 * Drives the panel that picks lists for the buttons with simulated clicks, and checks the outcome
 * in the global list_button_table, the panel's captions and the archive's change_count. A test
 * that opens the menu first hands a handler to when_shown and then clicks; the handler reads or
 * clicks lines while the menu is up, and the comparisons follow once mouseClick has returned. The
 * dropdown menu is made once for the run, whereas the table is reset around each test because a
 * choice would otherwise carry over to the next.
 */
#include <QtTest>

#include <QLabel>
#include <QToolButton>

#include "../services/modaldriver.h"
#include "fileservice/listspage/mainscreenlistbuttons.h"
#include "fixturealbum.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "services/dropdownmenu.h"
#include "services/menulinebutton.h"
#include "services/sharedservicewindows.h"
#include "shell/mainwindow.h"

// The Album settings choose the lists of the main window's first five list buttons: a menu of
// five lists, one change counted, and the main window showing the choice when it is shown again.
class TestMainScreenListButtons : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    ModalDriver<TFormMenu1> menu;

    // A click on the line with the id in the menu that shows next.
    void choose(int id)
    {
        // The id is captured by value because the handler runs after this method has returned. If
        // no visible line carries the id, nothing is clicked and the caller's later comparisons
        // fail.
        menu.when_shown([id](TFormMenu1 *window) {
            for (MenuLineButton *line : window->findChildren<MenuLineButton *>())
                if (line->isVisible() && line->id == id) {
                    line->click();
                    return;
                }
        });
    }
    // Gives the ids of the visible lines from top to bottom, leaving out lines whose id is 0. The
    // order comes from y, as findChildren follows the object tree and not the screen; y counts
    // from the parent, so the lines have to share one.
    static QList<int> ids_in_order(TFormMenu1 *window)
    {
        QList<QPair<int, int>> by_top;
        for (MenuLineButton *line : window->findChildren<MenuLineButton *>())
            if (line->isVisible() && line->id != 0)
                by_top.append({line->y(), line->id});
        std::sort(by_top.begin(), by_top.end());
        QList<int> ids;
        for (const auto &pair : by_top)
            ids.append(pair.second);
        return ids;
    }

private slots:
    void initTestCase()
    {
        shared_windows.make_dropdown_menu();
        shared_windows.install();
    }
    void init() { reset_list_button_table(); }
    void cleanup() { reset_list_button_table(); }

    void theMenuOffersFiveListsInItsOrder()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        MainScreenListButtons panel;
        QList<int> offered;
        QString title;
        menu.when_shown([&](TFormMenu1 *window) {
            offered = ids_in_order(window);
            title = window->LabelTitle->text();
        });
        QTest::mouseClick(panel.SB_new_list[0], Qt::LeftButton);
        QVERIFY(menu.did_run());
        QCOMPARE(title, QStringLiteral("Выбор списка для кнопки"));
        QCOMPARE(offered, (QList<int>{8, 10, 11, 12, 7}));
        // No choice changes nothing.
        QCOMPARE(list_button_table, default_list_button_table);
        QCOMPARE(current_archive().change_count, 0);
    }

    void aChosenListShowsOnItsButtonAndCountsOneChange()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        fixture::FixtureAlbum album(options);
        MainScreenListButtons panel;
        // Captions may be broken over lines, so the breaks are removed from the copy before it is
        // compared with the plain list name.
        QCOMPARE(panel.SB_new_list[0]->text().remove(QLatin1Char('\n')), list_name(person_list));
        choose(event_list);
        QTest::mouseClick(panel.SB_new_list[0], Qt::LeftButton);
        QVERIFY(menu.did_run());
        QCOMPARE(list_button_table[0], event_list);
        QCOMPARE(panel.SB_new_list[0]->text().remove(QLatin1Char('\n')), list_name(event_list));
        QCOMPARE(panel.LL_new_list[0]->text().remove(QLatin1Char('\n')), list_name(person_list));
        QCOMPARE(current_archive().change_count, 1);
    }

    void linesWithoutASubjectListAreHidden()
    {
        MainScreenListButtons panel;
        // isHidden tells whether a widget was hidden explicitly; isVisible would be false for all
        // of them here, since the panel itself is never shown.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!panel.PP_new_list[std::size_t(i)]->isHidden());
        QVERIFY(panel.PP_new_list[5]->isHidden()); // list 6, the albums
        QCOMPARE(panel.Label24->text(), QStringLiteral("Значения\nпо умолчанию"));
        QCOMPARE(panel.number_labels[2]->text(), QStringLiteral(" (3) "));
    }

    void theMainWindowShownAgainCaptionsItsButtonWithTheChoice()
    {
        SampleAlbumStart program;
        QVERIFY(program.started());
        TFormMain_v3 *window = program.main_window();
        QCOMPARE(window->list_buttons()[0]->text().remove(QLatin1Char('\n')), list_name(person_list));
        MainScreenListButtons panel;
        // A baseline instead of 0, so changes counted while the program started do not matter.
        const int before = current_archive().change_count;
        choose(event_list);
        QTest::mouseClick(panel.SB_new_list[0], Qt::LeftButton);
        QCOMPARE(current_archive().change_count, before + 1);
        // The new caption is expected only once the window is shown again; the test says nothing
        // about the button between the choice and this point.
        window->hide();
        window->show();
        QCOMPARE(window->list_buttons()[0]->text().remove(QLatin1Char('\n')), list_name(event_list));
    }
};

QTEST_MAIN(TestMainScreenListButtons)
#include "tst_mainscreenlistbuttons.moc"
