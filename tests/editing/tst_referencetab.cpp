#include <QMenu>
#include <QtTest>

#include <QAction>
#include <QToolButton>

#include "blankbuttons.h"
#include "editing/referencepanel/checklistbox.h"
#include "editing/referencepanel/referencetab.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/fonts.h"

namespace {

// The reference panel of the list editing part, as a recorder of what the tab passed on.
class RecordingPanel : public ReferencePanel
{
public:
    QStringList calls;
    ReferencePanelControls bound;

    void bind(const ReferencePanelControls &controls) override
    {
        bound = controls;
        calls.append(QStringLiteral("bind"));
    }
    int ref_panel_add_target(int list, int row, bool) override
    {
        calls.append(QStringLiteral("target %1 %2").arg(list).arg(row));
        return 1;
    }
    void ref_panel_fill_rows(int list) override { calls.append(QStringLiteral("fill %1").arg(list)); }
    void ref_panel_refill() override { calls.append(QStringLiteral("refill")); }
    void ref_panel_select_list(int list) override { calls.append(QStringLiteral("select %1").arg(list)); }
    void ref_panel_update_buttons() override { calls.append(QStringLiteral("update")); }
    void ref_panel_toggle_reference(int line) override { calls.append(QStringLiteral("toggle %1").arg(line)); }
    void ref_panel_show_row_info() override { calls.append(QStringLiteral("info")); }
    void ref_panel_add_checked_to_possible() override { calls.append(QStringLiteral("add checked")); }
    void ref_panel_add_row_to_possible() override { calls.append(QStringLiteral("add row")); }
    void ref_panel_clear_possible() override { calls.append(QStringLiteral("clear possible")); }
    void ref_panel_create_row() override { calls.append(QStringLiteral("create row")); }
    void ref_panel_create_possible() override { calls.append(QStringLiteral("create possible")); }
    void ref_panel_set_captions() override { calls.append(QStringLiteral("captions")); }
    void ref_panel_layout() override { calls.append(QStringLiteral("layout")); }
    // The switch is a state, not a call: the tests read it.
    void ref_panel_set_split_switch(bool on) override { split = on; }
    bool ref_panel_split_switch() const override { return split; }
    void close_set_reference_window() override { calls.append(QStringLiteral("close window")); }
    bool split = false;
};

} // namespace

// The reference tab hands its controls to the reference panel and passes every click on to it;
// the check list shows as many columns as chosen. The file service's tab first, then the
// connection editor's with its bar of five list buttons and its menu of further lists.
class TestReferenceTab : public QObject
{
    Q_OBJECT

    RecordingPanel panel;
    std::unique_ptr<ReferenceTab> tab;

    void make_tab(ReferenceTabKind kind)
    {
        tab = std::make_unique<ReferenceTab>(panel, kind);
        tab->resize(600, 400);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        panel.calls.clear();
    }

    // Closes the menu that pops up next, with or without a choice.
    void close_next_popup(QAction *choice = nullptr)
    {
        QTimer::singleShot(0, tab.get(), [choice] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (!choice) {
                menu->close();
                return;
            }
            menu->setActiveAction(choice);
            QTest::keyClick(menu, Qt::Key_Return);
        });
    }

private slots:
    void init()
    {
        panel.calls.clear();
        tab = std::make_unique<ReferenceTab>(panel, ReferenceTabKind::file_service);
        tab->resize(600, 400);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
        panel.calls.clear();
    }
    void cleanup() { tab.reset(); }

    void theColumnChoiceSetsTheCheckList_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("wrapping");
        QTest::newRow("1 колонка в списке |") << 1 << 0 << false;
        QTest::newRow("2 колонки в списке ||") << 2 << 2 << true;
        QTest::newRow("5 колонок в списке |||||") << 5 << 5 << true;
    }
    void theColumnChoiceSetsTheCheckList()
    {
        QFETCH(int, item);
        QFETCH(int, columns);
        QFETCH(bool, wrapping);
        QCOMPARE(tab->CLB_ref->columns(), 2); // as the window starts
        for (int i = 0; i < 30; ++i)
            tab->CLB_ref->add_check_line(QStringLiteral("row %1").arg(i), false);
        tab->NCLM[std::size_t(item - 1)]->trigger();
        QCOMPARE(tab->CLB_ref->columns(), columns);
        QCOMPARE(tab->CLB_ref->isWrapping(), wrapping);
        if (columns > 0) {
            QCOMPARE(tab->CLB_ref->column_width(), tab->CLB_ref->viewport()->width() / columns);
            // The lines run down the first column and on into the next.
            QVERIFY(tab->CLB_ref->visualItemRect(tab->CLB_ref->item(29)).left()
                    > tab->CLB_ref->visualItemRect(tab->CLB_ref->item(0)).left());
        } else {
            QCOMPARE(tab->CLB_ref->visualItemRect(tab->CLB_ref->item(29)).left(),
                     tab->CLB_ref->visualItemRect(tab->CLB_ref->item(0)).left());
        }
    }

    void theColumnMenuIsCaptioned()
    {
        QTimer::singleShot(0, tab.get(), [this] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                menu->close();
        });
        tab->SB_colmn_numberClick();
        QCOMPARE(tab->NCLM[0]->text(), QStringLiteral("1 колонка в списке |"));
        QCOMPARE(tab->NCLM[1]->text(), QStringLiteral("2 колонки в списке ||"));
        QCOMPARE(tab->NCLM[4]->text(), QStringLiteral("5 колонок в списке |||||"));
    }

    void theButtonsPassTheirClicksOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("possible") << "SB_poss_ref" << QStringList{"fill 0"};
        QTest::newRow("persons") << "SB_ppl_ref" << QStringList{"fill 7"};
        QTest::newRow("groups") << "SB_group_ref" << QStringList{"fill 8"};
        QTest::newRow("objects") << "SB_obj_ref" << QStringList{"fill 9"};
        QTest::newRow("objects 2") << "SB_obj2_ref" << QStringList{"fill 10"};
        QTest::newRow("events") << "SB_evt_ref" << QStringList{"fill 11"};
        QTest::newRow("travels") << "SB_evt2_ref" << QStringList{"fill 12"};
        QTest::newRow("add row") << "SB_add_line_to_poss_ref" << QStringList{"add row"};
        QTest::newRow("create possible") << "SB_create_pos_ref" << QStringList{"create possible"};
        QTest::newRow("add checked") << "SB_add_to_pos_ref" << QStringList{"add checked"};
        QTest::newRow("clear possible") << "SB_clear_poss_ref" << QStringList{"clear possible"};
        QTest::newRow("create row") << "SB_create_line" << QStringList{"create row"};
        QTest::newRow("info") << "SB_info_visible" << QStringList{"info"};
        QTest::newRow("no info") << "SB_info_visible_NO" << QStringList{};
    }
    void theButtonsPassTheirClicksOn()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, calls);
        auto *control = tab->findChild<QToolButton *>(button);
        QVERIFY(control);
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(panel.calls, calls);
    }

    void aCheckBoxClickTogglesTheReference()
    {
        tab->CLB_ref->add_check_line(QStringLiteral("a"), false);
        tab->CLB_ref->add_check_line(QStringLiteral("b"), false);
        tab->CLB_ref->set_line_checked(1, true); // the program's own setting passes nothing on
        QVERIFY(panel.calls.isEmpty());
        tab->CLB_ref->item(0)->setCheckState(Qt::Checked); // as a click on its box
        QCOMPARE(panel.calls, (QStringList{"toggle 0", "update"}));
    }

    // The file service's list menu shows the chosen list (it asks only while it shows its
    // references).
    void theChosenListIsShown()
    {
        tab->show_chosen_list(school_list);
        QCOMPARE(panel.calls, QStringList{"fill 10"});
    }

    // The tab has buttons of its own for lists 8, 10 and 12: binding sets the panel's
    // separate-lists switch.
    void bindingHandsTheTabsControls()
    {
        panel.split = false;
        tab->bind_reference_panel();
        QCOMPARE(panel.calls, QStringList{"bind"});
        QVERIFY(panel.split);
        QCOMPARE(panel.bound.row_list, tab->CLB_ref);
        QCOMPARE(panel.bound.bottom_panel, static_cast<QWidget *>(tab->PanelSetRef_BOTT));
        QCOMPARE(panel.bound.top_panel, nullptr);
        QCOMPARE(panel.bound.sixth_list_button, static_cast<QAbstractButton *>(tab->SBL_2));
        QCOMPARE(panel.bound.show_photo_partner, static_cast<QAbstractButton *>(tab->SB_info_visible_NO));
        QCOMPARE(panel.bound.button_frames[5], static_cast<QWidget *>(tab->BB_PR[5]));
    }

    void theSmallButtonsArePlacedInARow()
    {
        tab->prepare_reference_buttons();
        QCOMPARE(tab->SB_poss_ref->text(), QStringLiteral("Все списки"));
        QCOMPARE(tab->SB_colmn_number->geometry(), QRect(1, 1, 22, 22));
        QCOMPARE(tab->SB_info_visible->geometry(), QRect(24, 1, 22, 22));
        QCOMPARE(tab->SB_info_visible_NO->geometry(), QRect(47, 1, 22, 22));
    }

    // Each list button reads the name of its own list: the panel leaves the captions of the
    // persons, objects and events buttons to the tab while the tab has buttons for 8, 10 and 12.
    // The spare SBL_2 shows no list and is not shown.
    void everyListButtonReadsItsList()
    {
        const std::array<std::pair<QToolButton *, int>, 6> buttons{{{tab->SB_ppl_ref, person_list},
                                                                    {tab->SB_group_ref, group_list},
                                                                    {tab->SB_obj_ref, spare_list_9},
                                                                    {tab->SB_obj2_ref, school_list},
                                                                    {tab->SB_evt_ref, school_years_list},
                                                                    {tab->SB_evt2_ref, event_list}}};
        for (const auto &[button, list] : buttons) {
            QVERIFY(archive_list(list));
            archive_list(list)->name = QStringLiteral("список %1").arg(list);
        }
        tab->prepare_reference_buttons();
        for (const auto &[button, list] : buttons)
            QCOMPARE(button->text(), QStringLiteral("список %1").arg(list));
        QVERIFY(!tab->SBL_2->isVisibleTo(tab.get()));
    }

    // No button of either kind of tab is an empty box: the two info buttons show a small photo,
    // plain and struck through.
    void noBlankButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("file service") << int(ReferenceTabKind::file_service);
        QTest::newRow("connection editor") << int(ReferenceTabKind::connection_editor);
    }
    void noBlankButtons()
    {
        QFETCH(int, kind);
        make_tab(ReferenceTabKind(kind));
        tab->prepare_reference_buttons();
        // The panel and the window caption the rest: the action buttons and the other-lists
        // button, and every list button of the connection editor.
        QList<QToolButton *> captioned_elsewhere{tab->SB_create_pos_ref, tab->SB_add_to_pos_ref,
                                                 tab->SB_clear_poss_ref, tab->SB_create_line,
                                                 tab->SB_add_line_to_poss_ref, tab->SB_other_ref};
        if (ReferenceTabKind(kind) == ReferenceTabKind::connection_editor)
            captioned_elsewhere << tab->SB_poss_ref << tab->SB_ppl_ref << tab->SB_obj_ref << tab->SB_evt_ref;
        for (QToolButton *button : captioned_elsewhere)
            button->setText(button->objectName());
        QCOMPARE(blank_buttons(tab.get()).join(QStringLiteral(", ")), QString());
        QVERIFY(!tab->SB_info_visible->icon().isNull());
        QVERIFY(tab->SB_info_visible->icon().cacheKey() != tab->SB_info_visible_NO->icon().cacheKey());
    }

    void theListButtonsFontFollowsTheTabsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("500") << 500 << 10;
        QTest::newRow("499") << 499 << 9;
        QTest::newRow("400") << 400 << 9;
        QTest::newRow("399") << 399 << 8;
    }
    void theListButtonsFontFollowsTheTabsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        tab->resize(width, 400);
        tab->PanelSelectListResize();
        for (QToolButton *b : {tab->SB_poss_ref, tab->SB_ppl_ref, tab->SB_evt2_ref, tab->SB_create_line})
            QCOMPARE(b->font().pixelSize(), pixel_table[std::size_t(size)]);
    }

    // Resizing the tab gives the host its turn first (the file service lays its right-hand panel
    // out), then the panel's captions.
    void aResizeCaptionsThePanel()
    {
        QStringList order;
        connect(tab.get(), &ReferenceTab::resized, this, [&] { order << QStringLiteral("host"); });
        tab->resize(640, 420);
        QTRY_VERIFY(panel.calls.contains(QStringLiteral("captions")));
        QCOMPARE(order, QStringList{"host"});
    }

    // ---- The connection editor's tab

    void theConnectionEditorBindsItsOwnBar()
    {
        make_tab(ReferenceTabKind::connection_editor);
        panel.split = true;
        tab->bind_reference_panel();
        QVERIFY(!panel.split);
        QCOMPARE(panel.bound.top_panel, static_cast<QWidget *>(tab->PanelSelectList));
        QCOMPARE(panel.bound.sixth_list_button, static_cast<QAbstractButton *>(tab->SBL_2));
        QCOMPARE(panel.bound.row_list, tab->CLB_ref);
        QVERIFY(!tab->SB_group_ref && !tab->SB_obj2_ref && !tab->SB_evt2_ref && !tab->SB_colmn_number);
        QCOMPARE(tab->PanelSetRef_TOP->height(), 46);
        QCOMPARE(tab->SBL_2->text(), QStringLiteral("||||"));
    }

    void theConnectionEditorsButtonsPassTheirClicksOn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("possible") << "SB_poss_ref" << QStringList{"fill 0"};
        QTest::newRow("persons") << "SB_ppl_ref" << QStringList{"fill 7"};
        QTest::newRow("objects") << "SB_obj_ref" << QStringList{"fill 9"};
        QTest::newRow("events") << "SB_evt_ref" << QStringList{"fill 11"};
        QTest::newRow("create row") << "SB_create_line" << QStringList{"create row"};
        QTest::newRow("info") << "SB_info_visible" << QStringList{"info"};
    }
    void theConnectionEditorsButtonsPassTheirClicksOn()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, calls);
        make_tab(ReferenceTabKind::connection_editor);
        auto *control = tab->findChild<QToolButton *>(button);
        QVERIFY(control);
        QTest::mouseClick(control, Qt::LeftButton);
        QCOMPARE(panel.calls, calls);
    }

    // Its columns button is SBL_2.
    void theColumnsButtonIsSBL2()
    {
        make_tab(ReferenceTabKind::connection_editor);
        close_next_popup(tab->NCLM[2]);
        QTest::mouseClick(tab->SBL_2, Qt::LeftButton);
        QCOMPARE(tab->NCLM[2]->text(), QStringLiteral("3 колонки в списке |||"));
        QCOMPARE(tab->CLB_ref->columns(), 3);
    }

    // The menu of further lists offers the lists 13 to 16 by name; a choice shows that list, a
    // dismissal presses the shown list's button again at once.
    void theMenuOfFurtherLists_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("dismissed") << -1 << QStringList{"select -1"};
        QTest::newRow("the first") << 0 << QStringList{"fill 13"};
        QTest::newRow("the last") << 3 << QStringList{"fill 16"};
    }
    void theMenuOfFurtherLists()
    {
        QFETCH(int, item);
        QFETCH(QStringList, calls);
        make_tab(ReferenceTabKind::connection_editor);
        close_next_popup(item >= 0 ? tab->SL[std::size_t(item)] : nullptr);
        QTest::mouseClick(tab->SB_other_ref, Qt::LeftButton);
        QCOMPARE(panel.calls, calls);
        QCOMPARE(tab->other_lists_menu_open, 0);
        QCOMPARE(tab->SL[0]->text(), list_name(13));
        QCOMPARE(tab->SL[3]->text(), list_name(16));
    }
};

QTEST_MAIN(TestReferenceTab)
#include "tst_referencetab.moc"
