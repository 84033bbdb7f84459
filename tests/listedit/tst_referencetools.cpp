/*
 * Drives the list editor's two reference sub-pages by mouse clicks, and in the last test calls the
 * proposal functions directly. Before each test a new fixture album is filled with the same small
 * set of references between persons and photos, so the expected proposals can be worked out by
 * hand. Tests open a sub-page through the service menu, choose rows, press a button, then compare
 * the check lines, the recorded messages and the archive's references. The program runs for the
 * whole class, while the album and the message recorder last for one test and are released after
 * the editor is closed.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "checklines.h"
#include "editing/referencepanel/checklistbox.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/referencetools/addreferencespage.h"
#include "listedit/referencetools/findreferencespage.h"
#include "listedit/referencetools/referenceproposals.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "shell/windows/listeditwindows.h"

namespace {

using Editor = TFormListEditor_v3;

// Persons A, B, C, D, E (rows 0..4) and photos P1, P2 (rows 0, 1).
constexpr int A = 0;
constexpr int B = 1;
constexpr int C = 2;
constexpr int D = 3;
constexpr int E = 4;
constexpr int P1 = 0;
constexpr int P2 = 1;

// Title the fixture gives a person row, counted from 0, so person(A) is "person 0".
QString person(int row)
{
    return QStringLiteral("person %1").arg(row);
}

QString photo(int row)
{
    return QStringLiteral("photo %1").arg(row);
}

// The exact text of one proposal or one-way reference, with two spaces before the first bracket;
// the comparisons fail on any difference in spacing.
QString line(const QString &from, const QString &to)
{
    return from + QStringLiteral("  ] ссылка на [ ") + to;
}

QStringList check_lines(CheckListBox *lines)
{
    QStringList texts;
    for (int i = 0; i < lines->count(); ++i)
        texts << lines->item(i)->text();
    return texts;
}

// Looks in one direction only, so a mutual reference takes two calls with the rows swapped.
bool references(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

} // namespace

// The list editor's reference sub-pages in the program as build_program makes it, over a fixture
// Album where A is on photos P1 and P2, P1 also shows B and C and P2 shows B: the proposals for
// one row and for all lists, the one-way references, and copying references from row to row.
class TestReferenceTools : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorFindReferencesPage *find_page() const { return editor()->service_page->find_references_page; }
    ListEditorAddReferencesPage *add_page() const { return editor()->service_page->add_references_page; }

    // The service menu's item of the sub-page, as the user chooses it.
    void open_sub_page(ServiceSubPage sub_page)
    {
        // Opening on a person row matters for the copy tests: choose_copy_rows expects the persons
        // to be already selected in both list boxes.
        list_edit_windows().open_list_editor(person_list, A, QString());
        QVERIFY(editor()->isVisible());
        // Positions in the service menu counted from 0; copiedReferencesAreOneWay uses position 3
        // directly, so a change in the menu's order has to be made in both places.
        const int item = sub_page == ServiceSubPage::find_references ? 3 : 4;
        editor()->MenuService->actions().at(item)->trigger();
        QVERIFY(editor()->service_page->sub_page_shown(sub_page));
    }

    // The click goes to the centre of the line in viewport coordinates and nothing is scrolled, so
    // the line has to be in view. The comparison after it catches a click that missed, but a
    // failure there leaves only this helper, not the test that called it.
    static void click_line(QListWidget *lines, int line)
    {
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(line)).center());
        QCOMPARE(lines->currentRow(), line);
    }

    // Turns a list number into its line in a box of offered lists, or -1 when the list is not
    // offered.
    static int line_of_list(const std::vector<int> &lists, int list)
    {
        const auto found = std::find(lists.begin(), lists.end(), list);
        return found == lists.end() ? -1 : int(found - lists.begin());
    }

    // The list is chosen before the row, because the second box shows the rows of the list
    // selected in the first. The row number serves directly as the line number.
    void choose_row_to_test(int row)
    {
        click_line(find_page()->ListBox9, line_of_list(find_page()->offered_lists, person_list));
        click_line(find_page()->ListBox10, row);
        QVERIFY(find_page()->SpeedButton2->isEnabled());
    }

    // Source and target rows of the copy, both persons.
    void choose_copy_rows(int source, int target)
    {
        const int persons = line_of_list(add_page()->offered_lists, person_list);
        QCOMPARE(add_page()->ListBox7->currentRow(), persons);
        QCOMPARE(add_page()->ListBox5->currentRow(), persons);
        click_line(add_page()->ListBox8, source);
        click_line(add_page()->ListBox6, target);
    }

private slots:
    void initTestCase() { program.start(); }

    // The resets do nothing when cleanup has already released both objects; they come before the
    // program ends so that neither outlives it.
    void cleanupTestCase()
    {
        messages.reset();
        album.reset();
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        options.persons = 5;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        VIC2_BASE &archive = current_archive();
        // P1 ends up with A, B and C, and P2 with A and B. D has no references and E has no
        // photos.
        for (const auto &[who, where] : {std::pair{A, P1}, std::pair{A, P2}, std::pair{B, P1}, std::pair{C, P1},
                                         std::pair{B, P2}})
            archive.set_mutual_reference(person_list, who, photo_list, where, true);
        // E refers to B only.
        archive.set_mutual_reference(person_list, E, person_list, B, true);
        // The set-up must not count as a change, since testForOneRow checks that ticking a line
        // raises the count.
        archive.change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::yes);
    }

    // The editor is closed while the album it shows still exists; only then are the recorder and
    // the album released.
    void cleanup()
    {
        editor()->close_list_editor();
        messages.reset();
        album.reset();
    }

    // The test for A proposes A → B and A → C once each; ticking a line sets it both ways.
    void testForOneRow()
    {
        open_sub_page(ServiceSubPage::find_references);
        choose_row_to_test(A);
        QCOMPARE(find_page()->Label114->text(), person(A));
        QTest::mouseClick(find_page()->SpeedButton2, Qt::LeftButton);
        // A meets B on both P1 and P2 but C only on P1, and still each gives one line.
        QCOMPARE(check_lines(find_page()->CheckListBoxDopRef), (QStringList{line(person(A), person(B)),
                                                                            line(person(A), person(C))}));
        QCOMPARE(messages->texts(), QStringList());
        click_check_box(find_page()->CheckListBoxDopRef, 1);
        QVERIFY(references(person_list, A, person_list, C));
        QVERIFY(references(person_list, C, person_list, A));
        QVERIFY(!references(person_list, A, person_list, B));
        QCOMPARE(find_page()->SB_goto_second->text(), QStringLiteral("Перейти к редактированию\n[") + person(C) + "]");
        QVERIFY(archive_change_count() > 0);
        click_check_box(find_page()->CheckListBoxDopRef, 1);
        QVERIFY(!references(person_list, A, person_list, C));
        QVERIFY(!references(person_list, C, person_list, A));
    }

    // A row whose files do not reference it back gets no proposals through them.
    void filesWithoutTheBackReference()
    {
        // D is put on P1 as a further candidate that must not be proposed either.
        current_archive().set_mutual_reference(person_list, D, photo_list, P1, true);
        // P1 no longer refers to A (A still refers to P1).
        const int at = current_archive().find_reference(photo_list, P1, person_list, A);
        // Removes only the photo's side. P1 is then passed over for A, which drops C and D, and B
        // remains through P2.
        current_archive().remove_reference_at(photo_list, P1, person_list, at);
        open_sub_page(ServiceSubPage::find_references);
        choose_row_to_test(A);
        QTest::mouseClick(find_page()->SpeedButton2, Qt::LeftButton);
        QCOMPARE(check_lines(find_page()->CheckListBoxDopRef), (QStringList{line(person(A), person(B))}));
    }

    // The test for all lists offers each pair once.
    void testForAllLists()
    {
        open_sub_page(ServiceSubPage::find_references);
        QTest::mouseClick(find_page()->SpeedButton20, Qt::LeftButton);
        // P1 gives the pairs A–B, A–C and B–C, and P2 gives A–B again; neither the repeat nor a
        // reversed pair such as B → A appears.
        QCOMPARE(check_lines(find_page()->CheckListBoxDopRef),
                 (QStringList{line(person(A), person(B)), line(person(A), person(C)), line(person(B), person(C))}));
    }

    // E refers to a person but to no photo, so no file can lead to a candidate: the page reports
    // this and leaves the list empty.
    void nothingToPropose()
    {
        open_sub_page(ServiceSubPage::find_references);
        choose_row_to_test(E);
        QTest::mouseClick(find_page()->SpeedButton2, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Возможные дополнительные ссылки - не обнаружены")});
        QCOMPARE(find_page()->CheckListBoxDopRef->count(), 0);
    }

    // References copied are one way; the mutual-reference test lists each of them.
    void copiedReferencesAreOneWay()
    {
        open_sub_page(ServiceSubPage::add_references);
        choose_copy_rows(A, D);
        QCOMPARE(add_page()->Label107->text(), QStringLiteral("Ссылки строки [") + person(A) + "]");
        QCOMPARE(add_page()->Label106->text(), QStringLiteral("будут добавлены к строке [") + person(D) + "]");
        QVERIFY(add_page()->SB_Add_References->isEnabled());
        QVERIFY(add_page()->RadioButton13->isEnabled());
        QTest::mouseClick(add_page()->SB_Add_References, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList());
        QVERIFY(references(person_list, D, photo_list, P1));
        QVERIFY(references(person_list, D, photo_list, P2));
        QVERIFY(!references(photo_list, P1, person_list, D));
        QCOMPARE(current_archive().main_photo(person_list, D), P1);
        // After the copy no target row remains chosen.
        QCOMPARE(add_page()->target_row, -1);

        // Changes the sub-page in the editor that is already open, without opening the editor
        // again as open_sub_page would.
        editor()->MenuService->actions().at(3)->trigger();
        QTest::mouseClick(find_page()->SB_test_cross_ref, Qt::LeftButton);
        QCOMPARE(check_lines(find_page()->CheckListBoxDopRef),
                 (QStringList{line(person(D), photo(P1)), line(person(D), photo(P2))}));
    }

    // The references made in init are all mutual, the one between E and B included, so the test
    // has nothing to list.
    void noOneWayReferences()
    {
        open_sub_page(ServiceSubPage::find_references);
        QTest::mouseClick(find_page()->SB_test_cross_ref, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствующие взаимные ссылки\nне обнаружены")});
    }

    // Copying only photo and video references from a row that has only person references
    // adds nothing; copying to the same row is not offered.
    void nothingToCopy()
    {
        open_sub_page(ServiceSubPage::add_references);
        choose_copy_rows(E, D);
        // The photo and video choice stays checked although it is disabled, so the copy runs with
        // it and skips E's only reference, the one to B.
        QVERIFY(add_page()->RadioButton13->isChecked());
        QVERIFY(!add_page()->RadioButton13->isEnabled());
        QVERIFY(add_page()->RadioButton14->isEnabled());
        QTest::mouseClick(add_page()->SB_Add_References, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Дополнительные ссылки не обнаружены")});
        QCOMPARE(row_reference_count(person_list, D, person_list), 0);
        click_line(add_page()->ListBox6, E);
        QVERIFY(!add_page()->SB_Add_References->isEnabled());
    }

    // Kinship copied from person to person: the target gets the source's relations, never one to
    // itself nor a reference to itself; a relation of another kind asks first.
    void kinshipIsCopied()
    {
        // Kind 5 with a second part of 0; decode_relation_cell gives the two parts back
        // separately.
        const int sibling = relation_encode(5, 0);
        QCOMPARE(set_person_relation(A, B, sibling), 1);
        QCOMPARE(set_person_relation(A, D, sibling), 1);
        open_sub_page(ServiceSubPage::add_references);
        choose_copy_rows(A, D);
        QVERIFY(add_page()->CheckBox4->isEnabled());
        // The wider choice is needed here, as A's references to persons are to be copied too.
        add_page()->RadioButton14->setChecked(true);
        add_page()->CheckBox4->setChecked(true);
        QTest::mouseClick(add_page()->SB_Add_References, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList());
        int kind = 0;
        int second = 0;
        // A's relation to B is now D's as well, while A's relation to D itself would have put D in
        // its own cell, which must stay 0.
        decode_relation_cell(current_archive().relations, D, B, kind, second);
        QCOMPARE(kind, 5);
        QCOMPARE(relation_cell(current_archive().relations, D, D), 0);
        QVERIFY(!references(person_list, D, person_list, D));
        QVERIFY(references(person_list, D, person_list, B));
        // Unlike the copied photo references, this one exists in both directions.
        QVERIFY(references(person_list, B, person_list, D));
    }

    // Copying from A would turn E's relation to B from kind 6 into kind 5. The question is
    // answered with no, so kind 6 stays and a closing message reports the problem.
    void conflictingKinshipAsks()
    {
        QCOMPARE(set_person_relation(A, B, relation_encode(5, 0)), 1);
        QCOMPARE(set_person_relation(E, B, relation_encode(6, 0)), 1);
        open_sub_page(ServiceSubPage::add_references);
        choose_copy_rows(A, E);
        add_page()->RadioButton14->setChecked(true);
        add_page()->CheckBox4->setChecked(true);
        // Set before the click, because the question comes up while the click is still being
        // handled.
        messages->answer(false);
        QTest::mouseClick(add_page()->SB_Add_References, Qt::LeftButton);
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("Проблема установки родственной связи\n\n")
                                  + person(E) + QLatin1Char('\n') + person(B),
                              QStringLiteral("Были проблемы при установке родственных связей")}));
        int kind = 0;
        int second = 0;
        decode_relation_cell(current_archive().relations, E, B, kind, second);
        QCOMPARE(kind, 6);
    }

    // The proposals of one row on plain functions: a candidate set of the row's files.
    void proposalsOfOneRow()
    {
        LIST_BOX files;
        files.add(photo_list, P1);
        files.add(photo_list, P2);
        ReferenceProposals proposals;
        QCOMPARE(propose_references(person_list, A, files, 0, true, proposals), 2);
        QCOMPARE(proposals.lines, (QStringList{line(person(A), person(B)), line(person(A), person(C))}));
        // B shares both photos with A, but that pair was already offered as A → B, so only B → C
        // is counted.
        QCOMPARE(propose_references(person_list, B, files, 0, false, proposals), 1);
        QCOMPARE(proposals.lines.last(), line(person(B), person(C)));
        LIST_BOX all;
        QCOMPARE(collect_all_file_rows(all), 2);
    }
};

// The test class is declared in this source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(TestReferenceTools)
#include "tst_referencetools.moc"
