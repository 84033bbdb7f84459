/*
 * Drives the file service's pop-up menus and checks their lines, their enabled states and the
 * effect of a choice. A test sets up the fixture, then calls run(), which queues a reader and
 * opens a menu; the reader copies the visible lines into a shared list and clicks one. The test
 * then compares that list, the returned id and the calls recorded by the fixture's host. Fixture
 * and queue are rebuilt for each test, while the pop-up window is installed once for the run.
 */
#include <QtTest>

#include "connectfixture.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/fileservicemenus.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "services/sharedservicewindows.h"
#include "windowqueue.h"

namespace {

struct Line
{
    int id = 0;
    QString caption;
    bool enabled = true;
};

// Reads the lines of the menu that shows, then chooses the id (0: none).
WindowQueue::Action read_and_choose(QList<Line> &lines, int id)
{
    // The list is captured by reference, so it must outlive the queued action; the id is copied.
    return [&lines, id](QDialog *dialog) {
        lines.clear();
        auto buttons = dialog->findChildren<MenuLineButton *>();
        // findChildren follows the object tree, not the screen, so sorting by y is what makes
        // lines[0] the top line.
        std::sort(buttons.begin(), buttons.end(),
                  [](const MenuLineButton *a, const MenuLineButton *b) { return a->y() < b->y(); });
        for (MenuLineButton *button : buttons)
            if (button->isVisible() && button->id != 0 && button->id != menu2_separator_id)
                lines.append(Line{button->id, button->text().trimmed(), button->isEnabled()});
        // Clicking waits until every line has been read, since a click can change the menu. The
        // return then leaves the loop without touching another button.
        for (MenuLineButton *button : buttons)
            if (id != 0 && button->isVisible() && button->id == id) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    };
}

// The result points into the list, so it is valid only until the next run() refills it; null means
// no line has that id.
const Line *line_of(const QList<Line> &lines, int id)
{
    for (const Line &line : lines)
        if (line.id == id)
            return &line;
    return nullptr;
}

} // namespace

// The pop-up menus of the file service: their lines, which are disabled, and what a choice does.
class TestFileServiceMenus : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    std::unique_ptr<ConnectFixture> f;
    std::unique_ptr<WindowQueue> queue;
    QList<Line> lines;

    // The action has to be queued before the menu call, which gives back the chosen id, or 0 when
    // nothing is chosen.
    int run(int kind, int id)
    {
        queue->actions.append(read_and_choose(lines, id));
        return file_service_menu(kind, f->state, f->host, *f->page);
    }

private slots:
    void initTestCase()
    {
        shared_windows.make_popup_menu();
        shared_windows.install();
    }
    void init()
    {
        f = std::make_unique<ConnectFixture>(3);
        QVERIFY(f->album.is_valid());
        queue = std::make_unique<WindowQueue>();
    }
    void cleanup()
    {
        // Torn down in reverse order of creation, so the queue is gone before the fixture.
        queue.reset();
        f.reset();
    }

    void specialFoldersWithoutALinuxPlaceAreDisabled()
    {
        run(8, 0);
        QCOMPARE(lines.size(), 8);
        for (const int id : {7, 8, 4})
            QVERIFY(!line_of(lines, id)->enabled);
        QCOMPARE(line_of(lines, 7)->caption, QStringLiteral("Мои рисунки (2)"));
        QCOMPARE(line_of(lines, 4)->caption, QStringLiteral("Избранное"));
        QVERIFY(line_of(lines, 9)->enabled); // the home folder
        // The first run chose nothing, so the single go_to_folder call counted below comes from
        // this choice.
        run(8, 9);
        QCOMPARE(f->host.calls.filter(QStringLiteral("go_to_folder")).size(), 1);
    }

    void historyCaptions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        // One slash, 88 letters and one slash make 90 characters, which stay whole. The second row
        // puts two more in front, 92 in all, and expects three dots plus the last 90.
        const QString ninety = QStringLiteral("/") + QString(88, QLatin1Char('a')) + QStringLiteral("/");
        QTest::newRow("90 characters") << ninety << ninety;
        QTest::newRow("91 characters") << QStringLiteral("/b") + ninety << QStringLiteral("...") + ninety;
    }
    void historyCaptions()
    {
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QCOMPARE(history_entry_caption(entry), caption);
        // The upper-cased path must still be recognised as the album folder, so the match has to
        // ignore case.
        QCOMPARE(history_entry_caption(archive_folders().album_folder.toUpper()),
                 QStringLiteral("[ Папка Альбома ]"));
    }

    void historyNewestFirstAndTheChoiceGoesThere()
    {
        // Ids are 1-based positions in this list, not in the menu: "/second/" is shown first but
        // has id 2, and choosing 1 goes to "/first/".
        f->host.history_connected = {QStringLiteral("/first/"), QStringLiteral("/second/")};
        QCOMPARE(run(10, 1), 1);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].caption, QStringLiteral("/second/"));
        QCOMPARE(lines[0].id, 2);
        QVERIFY(f->host.calls.contains(QStringLiteral("go_to_folder /first/")));
        f->host.history_view.clear();
        QCOMPARE(run(9, 0), 0);
        // Only the reader clears the list, which held two lines from the previous run, so finding
        // it empty also shows that the menu was opened and read.
        QVERIFY(lines.isEmpty());
    }

    void fileFilterFollowsTheFolder()
    {
        // The photo is created before the folder is shown, so the page has a file to find there.
        QVERIFY(ConnectFixture::make_photo(f->camera() + QStringLiteral("a.jpg")));
        f->show(f->camera());
        run(12, 2);
        QVERIFY(line_of(lines, 77)->enabled);
        QVERIFY(!line_of(lines, 1)->enabled); // nothing connected
        QVERIFY(line_of(lines, 2)->enabled);
        QVERIFY(line_of(lines, 3)->enabled);
        QVERIFY(!line_of(lines, 4)->enabled);
        QVERIFY(!line_of(lines, 6)->enabled);
        QVERIFY(!line_of(lines, 7)->enabled);
        QVERIFY(f->host.calls.contains(QStringLiteral("filter 2")));
    }

    void addingARowOfAOneRowList()
    {
        // Lists 8 and up are empty in this Album but for one group.
        current_archive().add_row(group_list, QStringLiteral("10 А"), group_list, 1);
        // The answer must be in place before the run, because the question about the only row is
        // asked while the choice is being handled.
        f->ui.message_answers = {true};
        run(15, group_list);
        QVERIFY(line_of(lines, person_list)->enabled);
        QVERIFY(!line_of(lines, school_list)->enabled);
        QCOMPARE(line_of(lines, group_list)->caption,
                 QStringLiteral("Добавить из списка \"") + list_name(group_list) + "\"");
        QCOMPARE(f->texts().first(),
                 QStringLiteral("В списке \"") + list_name(group_list)
                     + QStringLiteral("\" только одна строка\n10 А\nДобавить для автоматической "
                                      "установки ссылок ?"));
        QCOMPARE(f->page->auto_reference_rows.count(), 1);
        QCOMPARE(f->page->CLB_set_auto_ref->item(0)->text(), QStringLiteral("10 А"));
        // The row is added to the list but not ticked.
        QCOMPARE(f->page->CLB_set_auto_ref->item(0)->checkState(), Qt::Unchecked);
    }

    void subjectListsInTheReferencesMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("lists") << 0 << true;
        QTest::newRow("references") << 3 << true;
        QTest::newRow("search") << 1 << false;
    }
    void subjectListsInTheReferencesMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, shown);
        f->state.file_service_mode = mode;
        run(7, event_list);
        // The menu has five lines in each mode tested; only the effect of the choice differs. The
        // next check covers both the presence and the absence of the show_list call.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(f->host.calls.contains(QStringLiteral("show_list %1").arg(event_list)), shown);
    }
};

QTEST_MAIN(TestFileServiceMenus)
#include "tst_fileservicemenus.moc"
