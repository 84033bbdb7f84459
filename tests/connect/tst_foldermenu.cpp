/*
 * Drives the connection editor's file manager the way a user would, through menu actions, clicks
 * and typed input found by control name, and checks the lists, trees, messages and disk
 * afterwards. The program is started once for the whole class, while the Album on disk and the
 * message recorder are made new for each test. A test creates its files first, then opens the
 * editor on a folder with open_at, because the listing is built there. Answers to modal windows
 * and questions are prepared before the action that raises them, since the action returns only
 * after they are dealt with.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/windows/connectwindows.h"

namespace {

using Editor = TFormADD_EImage;

// The message recorder that also keeps every line the busy window was given.
class WaitRecorder : public fixture::MessageRecorder
{
public:
    WaitRecorder()
        : MessageRecorder(fixture::Unanswered::no)
    {
    }
    // Keeps the text and passes everything on, so the base recorder's own bookkeeping and return
    // value stay as they are.
    int update_wait(const QString &text, int resize, int percent) override
    {
        wait_lines << text;
        return MessageRecorder::update_wait(text, resize, percent);
    }
    QStringList wait_lines;
};

// Answers the next one-line input with the text.
void answer_input(ModalDriver<TFormEditString> &input, const QString &text)
{
    // The text is captured by value because the handler runs later, when this function has
    // returned. If the typed text leaves SB_Ok disabled, the window is closed instead, so the
    // modal call ends and the test fails on a check rather than hanging. The caller's driver has
    // to stay alive until the window has been shown.
    input.when_shown([text](TFormEditString *window) {
        window->EditStringText->setText(text);
        if (window->SB_Ok->isEnabled())
            window->SB_Ok->click();
        else
            window->close();
    });
}

} // namespace

// The folder menu of the connection editor's file manager, the list of visited folders and the
// copy panel's new folder, in the program as build_program makes it over a fixture Album.
class TestFolderMenu : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<WaitRecorder> messages;
    // Handed to the program once in initTestCase and set up again in init before each test.
    FakeMountTable mounts;

    // Asked from the program each time and not kept, because cleanup closes the editor after every
    // test.
    Editor *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    LBIEMV *list() const { return control<LBIEMV>("M1"); }
    QListWidget *history() const { return control<QListWidget>("ListBox_history_of_paths"); }

    // The editor has to be opened first, as the next two calls work on it. The list is built after
    // the tree is set, so that it shows the given folder.
    void open_at(const QString &folder)
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
    }

    // Sorted, so that comparisons don't depend on the order in which the list shows its files.
    // Entry i of paths belongs to row i of the list.
    QStringList shown_names() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i)
            names << name_part_of(list()->paths[size_t(i)]);
        names.sort();
        return names;
    }

    // Kept in the order of the widget, unlike shown_names: an index into this list is also a row
    // number of the history box, which the rename test relies on.
    QStringList history_lines() const
    {
        QStringList lines;
        for (int i = 0; i < history()->count(); ++i)
            lines << history()->item(i)->text();
        return lines;
    }

private slots:
    void initTestCase() { program.start(mounts); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        messages = std::make_unique<WaitRecorder>();
        mount_root_only(mounts);
        program->main->show();
    }

    // The windows are closed first, then the recorder goes, and the Album last, so that no open
    // window outlives the recorder or folders it works with.
    void cleanup()
    {
        // The pointer may still be null when no test has opened the search window. A window left
        // open would let the N62 check pass in a later test without the action having done
        // anything.
        if (program->shell->find && program->shell->find->isVisible())
            program->shell->find->close();
        program.close_editor();
        messages.reset();
        album.reset();
    }

    // The menu's searches each run their command on the left folder and its list.
    void searchItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("the folder with its sub-folders") << "N60";
        QTest::newRow("the search panel") << "N61";
        QTest::newRow("the file lists searched") << "N62";
        QTest::newRow("the list searched by a pattern") << "N69";
    }
    void searchItems()
    {
        QFETCH(QString, item);
        const QString folder = album->outside(QStringLiteral("card/"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("top.jpg"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("zebra.jpg"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("inner/deep.jpg"));
        open_at(folder);
        // The starting point for the checks below: inner/deep.jpg is not listed yet, so N60 has a
        // file to add, and zebra.jpg is there for N69 to drop.
        QCOMPARE(shown_names(), (QStringList{QStringLiteral("top.jpg"), QStringLiteral("zebra.jpg")}));
        // The temporary byte array lives until the end of the full expression, so the name pointer
        // is valid during the lookup.
        auto *action = control<QAction>(item.toLatin1().constData());
        QVERIFY(action);
        const QStringList captions{QStringLiteral("Список файлов в папке и во всех вложенных папках"),
                                   QStringLiteral("Поиск файлов"), QStringLiteral("Поиск файла в Альбоме"),
                                   QStringLiteral("Поиск файла по шаблону")};
        // Both lists must keep the same order: N62 is at index 2, which picks the third caption.
        QCOMPARE(action->text(), captions.at(QStringList{"N60", "N61", "N62", "N69"}.indexOf(item)));
        QVERIFY(control<QMenu>("PopupMenuDIR")->actions().contains(action));
        // Declared outside the condition so that it still exists when the action is triggered.
        // Only N69 asks for a text, so only that row arms it.
        ModalDriver<TFormEditString> input;
        if (item == QLatin1String("N69"))
            answer_input(input, QStringLiteral("top"));

        action->trigger();

        if (item == QLatin1String("N60")) {
            QCOMPARE(shown_names(), (QStringList{QStringLiteral("deep.jpg"), QStringLiteral("top.jpg"),
                                                 QStringLiteral("zebra.jpg")}));
            QCOMPARE(editor()->state.list_source, 1);
        } else if (item == QLatin1String("N61")) {
            QVERIFY(control<QCheckBox>("CheckBox8")->isChecked());
            QVERIFY(control("Panel3")->isVisible());
        } else if (item == QLatin1String("N62")) {
            QVERIFY(program->shell->find);
            QVERIFY(program->shell->find->isVisible());
        } else {
            QVERIFY(input.did_run());
            // The typed "top" has neither wildcard nor extension and still finds top.jpg.
            QCOMPARE(shown_names(), QStringList{QStringLiteral("top.jpg")});
        }
        QCOMPARE(messages->texts(), QStringList());
    }

    // Listing a folder with its sub-folders names each folder on the busy line as it is read,
    // with the files found so far: a short folder whole, a long one by its last 21 characters.
    void busyLinePerFolder()
    {
        const QString folder = album->outside(QStringLiteral("a/"));
        const QString deep = folder + QStringLiteral("a_rather_long_folder_name/");
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("one.jpg"));
        fixture::FixtureAlbum::make_file(deep + QStringLiteral("two.jpg"));
        // Makes sure that right(21) really shortens the path below, and the deeper folder's path
        // is longer still.
        QVERIFY(folder.size() > 21);
        open_at(folder);
        // Drops whatever open_at's own listing wrote, leaving only lines caused by the click.
        messages->wait_lines.clear();

        QTest::mouseClick(control<QToolButton>("SB_ff_subfolder"), Qt::LeftButton);

        QCOMPARE(list()->count(), 2);
        const QStringList &lines = messages->wait_lines;
        QVERIFY(!lines.isEmpty());
        // A row of forty dots comes before the first folder is named.
        QCOMPARE(lines.first(), QString(40, QLatin1Char('.')));
        QVERIFY2(lines.contains(QStringLiteral("1...") + folder.right(21)), qPrintable(lines.join(u'|')));
        // The number is a running total, not the folder's own count: one.jpg makes 1, two.jpg
        // makes 2. The last folder name has 26 characters with its slash, so the line reads
        // "2...her_long_folder_name/".
        QVERIFY2(lines.contains(QStringLiteral("2...") + deep.right(21)), qPrintable(lines.join(u'|')));
    }

    // A right click on the visited folders opens the folder menu.
    void historyRightClickOpensTheFolderMenu()
    {
        open_at(album->album() + QStringLiteral("photos/"));
        // Without a line, item(0) below would be null.
        QVERIFY(history()->count() > 0);
        QString shown;
        PopupDriver<QMenu> menu;
        menu.when_shown([&shown](QMenu *popup) { shown = popup->objectName(); });
        const QPoint at = history()->visualItemRect(history()->item(0)).center();
        // The position is given in viewport coordinates and again in global ones, and the event
        // goes to the viewport, which is where an item view receives its mouse and context menu
        // events.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, history()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(history()->viewport(), &click);
        // Polls while events are processed, since the menu need not have been handled by the time
        // sendEvent returns.
        QTRY_VERIFY(menu.did_run());
        QCOMPARE(shown, QStringLiteral("PopupMenuDIR"));
    }

    // A renamed folder's history line, and those of the folders below it, follow the new name;
    // a deleted folder's lines go.
    void historyFollowsRenameAndDeletion_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("renamed") << true;
        QTest::newRow("deleted") << false;
    }
    void historyFollowsRenameAndDeletion()
    {
        QFETCH(bool, rename);
        const QString trip = album->album() + QStringLiteral("Trip/");
        fixture::FixtureAlbum::make_file(trip + QStringLiteral("Sub/a.jpg"));
        open_at(trip + QStringLiteral("Sub/"));
        editor()->file_manager()->set_left_tree(trip);
        // Visiting Sub and then Trip leaves a history line for each. A line is "..." and the last
        // 26 characters of the path without its closing slash.
        QVERIFY(history_lines().contains(QStringLiteral("...") + clean_path(trip + QStringLiteral("Sub")).right(26)));
        const int before = history()->count();
        if (rename) {
            ModalDriver<TFormEditString> input;
            answer_input(input, QStringLiteral("Journey"));
            control<QAction>("N2")->trigger();
            QVERIFY(input.did_run());
            QVERIFY(QFileInfo(album->album() + QStringLiteral("Journey/Sub")).isDir());
            const QString journey = clean_path(album->album() + QStringLiteral("Journey"));
            // Renaming rewrites the lines in place, neither adding nor removing one.
            QCOMPARE(history()->count(), before);
            QVERIFY(history_lines().contains(QStringLiteral("...") + journey.right(26)));
            QVERIFY(history_lines().contains(QStringLiteral("...") + (journey + QStringLiteral("/Sub")).right(26)));
            QCOMPARE(history()->currentItem()->text(), QStringLiteral("...") + journey.right(26));
            // The renamed line opens the renamed folder.
            editor()->file_manager()->set_left_tree(album->album());
            // The tree has just been moved to the Album folder, so only the history click can
            // bring it back. Selecting a row by code sends no click, hence the direct call of the
            // handler.
            history()->setCurrentRow(history_lines().indexOf(QStringLiteral("...") + journey.right(26)));
            editor()->file_manager()->ListBox_history_of_pathsClick();
            QCOMPARE(editor()->file_manager()->left_tree_folder(), as_folder_text(journey));
        } else {
            // Two answers are queued because deleting a folder asks twice.
            messages->answer(true);
            messages->answer(true);
            control<QAction>("N4")->trigger();
            QVERIFY(!QFileInfo::exists(trip));
            // Two lines go, that of Trip and that of Trip/Sub.
            QCOMPARE(history()->count(), before - 2);
        }
        // The old name cannot hide behind the shortening: "/Trip/Sub" is 9 characters and fits
        // well within the 26 that a line keeps.
        for (const QString &line : history_lines())
            QVERIFY2(!line.contains(QStringLiteral("Trip")), qPrintable(line));
    }

    // "Создать папку" of the copy panel makes the typed folder in the target folder, whose tree
    // goes into it; the left tree, on the same folder, offers its sub-folders.
    void copyPanelMakesAFolder()
    {
        const QString folder = album->outside(QStringLiteral("flat/"));
        fixture::FixtureAlbum::make_file(folder + QStringLiteral("one.jpg"));
        open_at(folder);
        // The folder has no sub-folders yet, so the button is hidden, and its appearance later
        // shows that the left tree noticed the new folder. isHidden reads the button's own state,
        // whereas isVisible would also depend on its parents.
        QVERIFY(control<QToolButton>("SB_ff_subfolder")->isHidden());
        control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
        editor()->copy_panel()->set_target_tree(folder);
        auto *button = control<QToolButton>("SpeedButton16");
        QCOMPARE(button->text(), QStringLiteral("Создать папку"));
        QVERIFY(button->isEnabled());
        ModalDriver<TFormEditString> input;
        answer_input(input, QStringLiteral("New Year"));

        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(input.did_run());
        QCOMPARE(messages->texts(), QStringList());
        QVERIFY(QFileInfo(folder + QStringLiteral("New Year")).isDir());
        QCOMPARE(editor()->copy_panel()->target_tree_folder(), folder + QStringLiteral("New Year/"));
        QCOMPARE(editor()->state.target_folder, folder + QStringLiteral("New Year/"));
        // Only the target tree moves into the new folder, although both trees stood on the same
        // one.
        QCOMPARE(editor()->file_manager()->left_tree_folder(), folder);
        QVERIFY(!control<QToolButton>("SB_ff_subfolder")->isHidden());

        // A name taken is refused and makes nothing.
        editor()->copy_panel()->set_target_tree(folder);
        ModalDriver<TFormEditString> again;
        // Differs from the existing folder in letter case alone, so the refusal cannot come from a
        // case-sensitive file system. The target was set back first, because inside "New Year" the
        // name would be free.
        answer_input(again, QStringLiteral("new year"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(again.did_run());
        // No message had been recorded up to here, so the single one is this refusal.
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts().first().startsWith(QStringLiteral("Такая папка уже существует")));
        QCOMPARE(editor()->copy_panel()->target_tree_folder(), folder);
    }
};

// Supplies main with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestFolderMenu)
#include "tst_foldermenu.moc"
