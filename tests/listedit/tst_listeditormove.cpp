#include <QtTest>

#include <QDir>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/movepage/movepage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "sourcefolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;

int add_subject_row(int list, const QString &title)
{
    current_archive().add_row(list, title, list == person_list ? 0 : list, 0);
    return row_count(list) - 1;
}

int line_of(const std::vector<int> &lists, int list)
{
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i] == list)
            return int(i);
    return -1;
}

} // namespace

// The list editor's sub-page that moves or copies a row of one subject list into another, over a
// fixture Album.
class TestListEditorMove : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorMovePage *page() const { return editor()->move_page; }

    void open_move_page(int list = person_list)
    {
        list_edit_windows().open_list_editor(list, 0, QString());
        QVERIFY(editor()->isVisible());
        editor()->MenuService->actions().at(2)->trigger();
        QVERIFY(editor()->service_page->sub_page_shown(ServiceSubPage::move_rows));
    }

    void choose(int source, int row, int target)
    {
        page()->ListBox2->setCurrentRow(line_of(page()->source_lists, source));
        page()->ListBox2Click();
        page()->ListBox3->setCurrentRow(row);
        page()->ListBox3Click();
        page()->ListBox4->setCurrentRow(line_of(page()->target_lists, target));
        page()->ListBox4Click();
    }

    // A copy of the sample Album read as the current archive.
    void read_sample_album()
    {
        messages.reset();
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        messages.reset();
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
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
    }

    // Only the subject lists 7 to 16 take part: as sources those with rows, as targets all.
    void onlyTheSubjectListsTakePart()
    {
        add_subject_row(person_list, QStringLiteral("Иванов"));
        add_subject_row(event_list, QStringLiteral("Выпуск"));
        add_subject_row(map_list, QStringLiteral("Школа"));
        album->add_file_row(video_list, QStringLiteral("clip"), QStringLiteral("clip.avi"));
        open_move_page();
        QCOMPARE(page()->source_lists, (std::vector<int>{7, 12}));
        QCOMPARE(page()->target_lists, (std::vector<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
        QCOMPARE(page()->ListBox2->count(), 2);
        QCOMPARE(page()->ListBox2->item(1)->text(), list_name(event_list));
        QVERIFY(!page()->SpeedButton42->isEnabled());
        QVERIFY(!page()->SpeedButton43->isEnabled());
    }

    // The buttons are offered only for a row and a target list other than its own.
    void theButtonsWantAnotherList_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("offered");
        QTest::newRow("the same list") << int(person_list) << false;
        QTest::newRow("another list") << int(group_list) << true;
    }
    void theButtonsWantAnotherList()
    {
        QFETCH(int, target);
        QFETCH(bool, offered);
        add_subject_row(person_list, QStringLiteral("Иванов"));
        open_move_page();
        choose(person_list, 0, target);
        QCOMPARE(page()->Label71->text(), QStringLiteral("Иванов"));
        QCOMPARE(page()->Label75->text(), list_name(person_list));
        QCOMPARE(page()->Label74->text(), list_name(target));
        QCOMPARE(page()->SpeedButton42->isEnabled(), offered);
        QCOMPARE(page()->SpeedButton43->isEnabled(), offered);
    }

    // The only row of the events moved to the empty hobbies: the events leave the sources and the
    // hobbies join them.
    void movingTheOnlyRowChangesTheSources()
    {
        add_subject_row(person_list, QStringLiteral("Иванов"));
        add_subject_row(event_list, QStringLiteral("Выпуск"));
        QCOMPARE(row_count(hobby_list), 0);
        open_move_page();
        choose(event_list, 0, hobby_list);
        page()->SpeedButton42->click();
        QCOMPARE(row_count(event_list), 0);
        QCOMPARE(fixture::row_titles(hobby_list), QStringList{"Выпуск"});
        QCOMPARE(page()->source_lists, (std::vector<int>{7, 15}));
        QVERIFY(messages->texts().isEmpty());
    }

    // After a move the selection stays on the same line, so that the next row is ready to go;
    // after the last row the last remaining line is chosen.
    void theNextRowIsReady_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("next_line");
        QTest::newRow("a first row") << 0 << 0;
        QTest::newRow("the last row") << 2 << 1;
    }
    void theNextRowIsReady()
    {
        QFETCH(int, row);
        QFETCH(int, next_line);
        for (const char *title : {"Иванов", "Петров", "Сидоров"})
            add_subject_row(person_list, QString::fromUtf8(title));
        add_subject_row(group_list, QStringLiteral("Хор"));
        open_move_page();
        choose(person_list, row, group_list);
        page()->SpeedButton42->click();
        QCOMPARE(row_count(person_list), 2);
        QCOMPARE(page()->ListBox3->currentRow(), next_line);
        QCOMPARE(page()->ListBox4->currentRow(), line_of(page()->target_lists, group_list));
        QVERIFY(page()->SpeedButton42->isEnabled());
    }

    // A copy of X is "X (копия)" in the target list and X stays.
    void aCopyKeepsTheRow()
    {
        add_subject_row(person_list, QStringLiteral("Иванов"));
        open_move_page();
        choose(person_list, 0, group_list);
        page()->SpeedButton43->click();
        QCOMPARE(fixture::row_titles(person_list), QStringList{"Иванов"});
        QCOMPARE(fixture::row_titles(group_list), QStringList{"Иванов (копия)"});
    }

    // The possible-references set holds row indexes that a move or a copy may have changed: it is
    // emptied.
    void thePossibleReferencesAreEmptied_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("moving") << false;
        QTest::newRow("copying") << true;
    }
    void thePossibleReferencesAreEmptied()
    {
        QFETCH(bool, copy);
        add_subject_row(person_list, QStringLiteral("Иванов"));
        add_subject_row(person_list, QStringLiteral("Петров"));
        possible_references.add(person_list, 1);
        open_move_page();
        choose(person_list, 0, group_list);
        (copy ? page()->SpeedButton43 : page()->SpeedButton42)->click();
        QCOMPARE(possible_references.count(), 0);
    }

    // On a copy of the sample Album: a person moved into the groups, the page saved as a picture
    // before and after when KELVARA_SHOTS is set.
    void onTheSampleAlbum()
    {
        read_sample_album();
        QVERIFY(row_count(person_list) > 1);
        const QString title = row_title(person_list, 0);
        const int persons = row_count(person_list);
        const int groups = row_count(group_list);
        open_move_page();
        editor()->setGeometry(20, 40, 1560, 940);
        choose(person_list, 0, group_list);
        QVERIFY(page()->SpeedButton42->isEnabled());
        save_shot(editor(), QStringLiteral("63-move-row-chosen"));
        save_screen(QStringLiteral("63-move-row-chosen"));
        page()->SpeedButton42->click();
        QCOMPARE(row_count(person_list), persons - 1);
        QCOMPARE(row_count(group_list), groups + 1);
        QCOMPARE(row_title(group_list, groups), title);
        save_shot(editor(), QStringLiteral("63-move-row-moved"));
        save_screen(QStringLiteral("63-move-row-moved"));
    }
};

QTEST_MAIN(TestListEditorMove)
#include "tst_listeditormove.moc"
