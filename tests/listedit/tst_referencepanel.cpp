#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "builtprogram.h"
#include "app/program.h"
#include "editing/referencepanel/checklistbox.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/referencepanel/setreferencepanel.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "checklines.h"
#include "referencepanelhost.h"
#include "services/editstringwindow.h"
#include "services/fonts.h"
#include "services/modaldriver.h"
#include "services/textfit.h"
#include "shell/heartbeat.h"
#include "shell/splashwindow.h"
#include "shell/windows/windowsnotbuilt.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

// The small information window as the panel asks for it.
class RecordingWindows : public ShellWindowsNotBuilt
{
public:
    LIST_BOX info_rows;
    void show_small_info(int list, int row) override { info_rows.add(list, row); }
};

// The point of a line's check box, where the item view's own click handling toggles it.
bool refers(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

void link(int list, int row, int list2, int row2)
{
    current_archive().set_mutual_reference(list, row, list2, row2, true);
}

} // namespace

// The reference panel over a small host window with the controls the program's hosts hand over,
// in the program as build_program makes it (for the one-line input), over a fixture Album with
// photos, persons and rows in the other subject lists. The two targets are photos 0 and 1.
class TestReferencePanel : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    RecordingWindows windows;
    std::unique_ptr<SetReferencePanel> panel;
    std::unique_ptr<ReferencePanelHost> host;

    CheckListBox *lines() const { return host->CLB_ref; }

    Qt::CheckState state_of(int list, int row) const
    {
        const int line = panel->shown().find(list, row);
        return line >= 0 ? lines()->item(line)->checkState() : Qt::CheckState(-1);
    }

    void set_targets(std::initializer_list<std::pair<int, int>> rows)
    {
        bool first = true;
        for (const auto &[list, row] : rows) {
            panel->ref_panel_add_target(list, row, first);
            first = false;
        }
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
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        options.persons = 4;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        VIC2_BASE &archive = current_archive();
        for (const int list : {spare_list_9, school_list, school_years_list, event_list, spare_list_14, hobby_list,
                               last_list})
            archive.add_row(list, QStringLiteral("%1 / 0").arg(list), list, 0);
        archive.add_row(school_list, QStringLiteral("10 / 1"), school_list, 0);
        archive.change_count = 0;
        possible_references.clear();
        messages = std::make_unique<fixture::MessageRecorder>();
        windows.info_rows.clear();
        panel = std::make_unique<SetReferencePanel>(windows);
        host = std::make_unique<ReferencePanelHost>(*panel);
        host->resize(760, 420);
        host->bind();
        host->show();
        panel->ref_panel_set_captions();
        set_targets({{photo_list, 0}, {photo_list, 1}});
    }

    void cleanup()
    {
        host.reset();
        panel.reset();
        messages.reset();
        album.reset();
        possible_references.clear();
    }

    // A person only one target refers to is grey; clicking its grey box ticks it and gives the
    // reference to the other target only; clicking again clears it from both, both ways.
    void greyLineTicksForTheOtherTargetAndClearsBoth()
    {
        link(photo_list, 0, person_list, 1);
        QTest::mouseClick(host->SB_ppl_ref, Qt::LeftButton);
        QVERIFY(host->SB_ppl_ref->isChecked());
        QVERIFY(!host->SB_poss_ref->isChecked());
        QCOMPARE(lines()->count(), 4);
        QCOMPARE(lines()->item(1)->text(), row_title(person_list, 1));
        QCOMPARE(state_of(person_list, 1), Qt::PartiallyChecked);
        QCOMPARE(state_of(person_list, 0), Qt::Unchecked);
        QCOMPARE(lines()->currentRow(), -1);
        QCoreApplication::processEvents(); // the layout of the new captions
        save_shot(host.get(), QStringLiteral("reference-panel-grey"));

        click_check_box(lines(), 1);
        QCOMPARE(state_of(person_list, 1), Qt::Checked);
        QCOMPARE(lines()->currentRow(), 1);
        QCOMPARE(current_archive().reference_count(photo_list, 0, person_list), 1);
        QVERIFY(refers(photo_list, 1, person_list, 1));
        QVERIFY(refers(person_list, 1, photo_list, 1));
        // The person had no main photo: the photo now linked becomes it.
        QCOMPARE(stored_main_photo(person_list, 1), 0);

        click_check_box(lines(), 1);
        QCOMPARE(state_of(person_list, 1), Qt::Unchecked);
        for (const int photo : {0, 1}) {
            QVERIFY(!refers(photo_list, photo, person_list, 1));
            QVERIFY(!refers(person_list, 1, photo_list, photo));
        }
        panel->ref_panel_refill();
        QCOMPARE(state_of(person_list, 1), Qt::Unchecked);
    }

    // Filled again, a row every target refers to is ticked, and a line changed by the program
    // (not by the user) changes no reference.
    void checkMarksFollowTheTargets()
    {
        link(photo_list, 0, person_list, 2);
        link(photo_list, 1, person_list, 2);
        panel->ref_panel_fill_rows(person_list);
        QCOMPARE(state_of(person_list, 2), Qt::Checked);
        lines()->set_line_check_state(0, Qt::Checked);
        QVERIFY(!refers(photo_list, 0, person_list, 0));
    }

    // A target that is itself among the shown rows never gets a reference to itself.
    void aTargetNeverRefersToItself()
    {
        set_targets({{person_list, 0}, {photo_list, 0}});
        panel->ref_panel_fill_rows(person_list);
        click_check_box(lines(), 0);
        QVERIFY(refers(photo_list, 0, person_list, 0));
        QVERIFY(!refers(person_list, 0, person_list, 0));
        QCOMPARE(current_archive().reference_count(person_list, 0, person_list), 0);
    }

    // A target whose row was deleted since it was marked is left out: the reference goes to the
    // other target alone, and a row that target refers to counts as referred to by all targets.
    void aDeletedTargetIsSkipped()
    {
        set_targets({{photo_list, 0}, {photo_list, 2}});
        link(photo_list, 0, person_list, 3);
        QVERIFY(current_archive().remove_row(photo_list, 2) != 0);
        panel->ref_panel_fill_rows(person_list);
        QCOMPARE(state_of(person_list, 3), Qt::Checked);
        click_check_box(lines(), 0);
        QVERIFY(refers(photo_list, 0, person_list, 0));
        QCOMPARE(current_archive().reference_count(person_list, 0, photo_list), 1);
        QCOMPARE(row_count(photo_list), 2);
    }

    // The possible-references view: the rows of lists 7 to 14 that are in the set or that a
    // target refers to, never a row of list 15 or above; its two buttons work only there.
    void possibleViewShowsListsSevenToFourteen()
    {
        link(photo_list, 0, person_list, 2);
        link(photo_list, 0, hobby_list, 0);
        link(photo_list, 1, last_list, 0);
        link(photo_list, 1, spare_list_14, 0);
        add_possible_reference(person_list, 0);
        add_possible_reference(hobby_list, 0);
        QTest::mouseClick(host->SB_poss_ref, Qt::LeftButton);
        LIST_BOX expected;
        expected.add(person_list, 0);
        expected.add(person_list, 2);
        expected.add(spare_list_14, 0);
        QCOMPARE(panel->shown(), expected);
        QVERIFY(host->SB_poss_ref->isChecked());
        QVERIFY(host->SB_create_pos_ref->isEnabled());
        QVERIFY(host->SB_clear_poss_ref->isEnabled());
        QCOMPARE(state_of(person_list, 0), Qt::Unchecked);
        QCOMPARE(state_of(person_list, 2), Qt::PartiallyChecked);

        // After clearing the set only the rows the targets refer to stay, and the ticked ones
        // may be added to it.
        QTest::mouseClick(host->SB_clear_poss_ref, Qt::LeftButton);
        QCOMPARE(possible_references.count(), 0);
        QCOMPARE(panel->shown().count(), 2);
        QVERIFY(host->SB_add_to_pos_ref->isEnabled());
        QTest::mouseClick(host->SB_add_to_pos_ref, Qt::LeftButton);
        QCOMPARE(possible_references.count(), 2);
        QVERIFY(!host->SB_add_to_pos_ref->isEnabled());

        QTest::mouseClick(host->SB_ppl_ref, Qt::LeftButton);
        QVERIFY(!host->SB_create_pos_ref->isEnabled());
        QVERIFY(!host->SB_clear_poss_ref->isEnabled());
    }

    // The selected row may be added to the set while it is not there; with the info button down
    // the small information window shows it.
    void selectedRowGoesToTheSetAndShowsItsInfo()
    {
        panel->ref_panel_fill_rows(person_list);
        QVERIFY(!host->SB_add_line_to_poss_ref->isEnabled());
        host->SB_info_visible->setChecked(true);
        const QRect line = lines()->visualItemRect(lines()->item(3));
        QTest::mouseClick(lines()->viewport(), Qt::LeftButton, {}, line.center());
        QVERIFY(host->SB_add_line_to_poss_ref->isEnabled());
        QCOMPARE(windows.info_rows.count(), 1);
        QCOMPARE(windows.info_rows.item_at(0), 3);
        QTest::mouseClick(host->SB_add_line_to_poss_ref, Qt::LeftButton);
        QCOMPARE(possible_references.find(person_list, 3), 0);
        QVERIFY(!host->SB_add_line_to_poss_ref->isEnabled());
    }

    // The objects and events views show their pair of lists, or with the separate-lists switch
    // the first alone under the host's own caption; the check marks of the second list follow
    // the targets' references as those of the first.
    void pairedListsUnlessSeparate_data()
    {
        QTest::addColumn<bool>("separate");
        QTest::addColumn<int>("list");
        QTest::newRow("objects") << false << spare_list_9;
        QTest::newRow("objects, separate") << true << spare_list_9;
        QTest::newRow("events") << false << school_years_list;
        QTest::newRow("events, separate") << true << school_years_list;
    }
    void pairedListsUnlessSeparate()
    {
        QFETCH(bool, separate);
        QFETCH(int, list);
        const int second = list + 1;
        link(photo_list, 0, second, 0);
        link(photo_list, 1, second, 0);
        host->SB_obj_ref->setText(QStringLiteral("host's own"));
        panel->ref_panel_set_split_switch(separate);
        panel->ref_panel_set_captions();
        QCOMPARE(host->SB_obj_ref->text(), separate ? QStringLiteral("host's own")
                                                    : list_name(spare_list_9) + QStringLiteral("/\n")
                                                          + list_name(school_list));
        panel->ref_panel_fill_rows(list);
        QCOMPARE(panel->shown().count(), 1 + (separate ? 0 : row_count(second)));
        QCOMPARE(panel->shown().list_at(0), list);
        if (!separate)
            QCOMPARE(state_of(second, 0), Qt::Checked);
    }

    // A new row goes to the list shown, or to the persons when that list takes no new rows.
    void createdRowGoesToTheListShown_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("expected");
        QTest::newRow("list 20") << last_list << int(person_list);
        QTest::newRow("objects") << int(spare_list_9) << int(spare_list_9);
        QTest::newRow("list 12") << int(event_list) << int(event_list);
        QTest::newRow("possible set, nothing shown before") << 0 << int(person_list);
    }
    void createdRowGoesToTheListShown()
    {
        QFETCH(int, shown);
        QFETCH(int, expected);
        host->other_list = shown;
        panel->ref_panel_fill_rows(shown);
        const int rows_before = row_count(expected);
        ModalDriver<TFormEditString> driver;
        driver.when_shown([](TFormEditString *w) {
            w->EditStringText->setText(QStringLiteral("Новая строка"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(host->SB_create_line, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QCOMPARE(row_count(expected), rows_before + 1);
        QCOMPARE(row_title(expected, rows_before), QStringLiteral("Новая строка"));
        QCOMPARE(panel->current_list(), shown);
        // Shown again: the new row is a line when its list is shown, and in the possible-references
        // view, since a new row joins the set.
        QCOMPARE(panel->shown().find(expected, rows_before) >= 0, shown == expected || shown == 0);
    }

    // Captions from the catalogue and the list names; the narrow face when it is installed.
    void captionsAndFonts()
    {
        QCOMPARE(host->SB_poss_ref->text(), t_ssylki_spisok_dostupnyh_ssylok);
        QCOMPARE(host->SB_other_ref->text(), t_drugie_spiski);
        QCOMPARE(host->SB_ppl_ref->text(), list_name(person_list));
        QCOMPARE(host->SB_create_line->text(), t_sozdat_stroku_2);
        QVERIFY(host->SB_create_pos_ref->font().bold());
        QVERIFY(!host->SB_create_line->font().bold());
        if (QFontDatabase::families().contains(program_narrow_font_family))
            QCOMPARE(host->SB_ppl_ref->font().family(), program_narrow_font_family);
        QVERIFY(host->SB_create_line->width() < host->SB_add_to_pos_ref->width());
    }

    // The list buttons' captions take 10 points where the bar holds them, and never get smaller
    // than a caption can be read at: on a narrow bar the first button gives up its room instead.
    void listCaptionsStayReadable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("wide") << 700 << 10;
        QTest::newRow("narrow") << 200 << readable_caption_size;
    }
    void listCaptionsStayReadable()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        // The bar is given its width, as the window's layout gives it.
        host->PanelSelectList->setFixedWidth(width);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        panel->ref_panel_set_captions();
        for (QToolButton *button : {host->SB_poss_ref, host->SB_ppl_ref, host->SB_obj_ref, host->SB_evt_ref,
                                    host->SB_other_ref})
            QCOMPARE(button->font().pointSize(), size);
    }
};

QTEST_MAIN(TestReferencePanel)
#include "tst_referencepanel.moc"
