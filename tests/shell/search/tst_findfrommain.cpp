#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "mainwindowfixture.h"
#include "model/albumkind.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "searchalbum.h"
#include "services/editstringwindow.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/windows/shellwindows.h"
#include "startfixture.h"
#include "windowqueue.h"

// The search window as the main window opens it ("Поиск строки в списках" in the search menu)
// over the sample Album, and what the main window does with the rows it gets back.
class TestFindFromMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;
    std::unique_ptr<WindowQueue> windows;

    TFormMain_v3 *main_window() const { return start->main_window(); }
    TFormFind_3 *find() const { return start->program->shell->find.get(); }

    // The search menu's line "Поиск строки в списках", then a quick text search for the text.
    void search_rows_for(const QString &text)
    {
        windows->actions << choose(2);
        QTest::mouseClick(main_window()->SB_next_functions, Qt::LeftButton);
        QVERIFY(find());
        QVERIFY(find()->isVisible());
        windows->actions << [text](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(text);
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
        QTest::mouseClick(find()->SB_Finf_by_TEXT, Qt::LeftButton);
    }

    QStringList shown_rows() const
    {
        LIST_BOX shown;
        find()->result_view->to_list_box(shown);
        return entries_of(shown);
    }

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        windows->actions.clear();
        shown_messages.clear();
    }

    void cleanup() { start.reset(); }

    // "Выбрать" takes the main window to the row found.
    void selectGoesToTheRow()
    {
        search_rows_for(QStringLiteral("волков"));
        QCOMPARE(shown_rows(), QStringList{QStringLiteral("7:2")});
        QCOMPARE(find()->SB_Select->text(), QStringLiteral("Выбрать"));
        QVERIFY(main_window()->isEnabled()); // the main window's owner code 0 disables nothing
        QTest::mouseClick(find()->SB_Select, Qt::LeftButton);
        QVERIFY(!find()->isVisible());
        QCOMPARE(main_current_list, int(person_list));
        QCOMPARE(main_current_row, 2);
        QVERIFY(shown_messages.isEmpty());
    }

    // "Строки - В СПИСОК" shows every row found as the main window's virtual list.
    void listButtonShowsTheVirtualList()
    {
        search_rows_for(QStringLiteral("вечер"));
        const QStringList found{QStringLiteral("12:2"), QStringLiteral("12:4")};
        QCOMPARE(shown_rows(), found);
        QTest::mouseClick(find()->SB_SelectList, Qt::LeftButton);
        QVERIFY(!find()->isVisible());
        QCOMPARE(entries_of(virtual_list_set), found);
        LIST_BOX listed;
        main_window()->list_widget->to_list_box(listed);
        QCOMPARE(entries_of(listed), found);
        QVERIFY(main_window()->PP_current_object->isVisible());
    }

    // Esc returns nothing; the main window stays where it was.
    void escReturnsNothing()
    {
        const int list = main_current_list;
        const int row = main_current_row;
        search_rows_for(QStringLiteral("волков"));
        QTest::keyClick(find(), Qt::Key_Escape);
        QVERIFY(!find()->isVisible());
        QCOMPARE(main_current_list, list);
        QCOMPARE(main_current_row, row);
        QVERIFY(main_window()->isEnabled());
    }

    // The window carries the caption its opener passes through the shell's windows, and the
    // program's title when the opener passes none.
    void theOpenerTitlesTheWindow_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("Установка ссылки на фото") << QStringLiteral("Установка ссылки на фото");
        QTest::newRow("no caption") << QString();
    }
    void theOpenerTitlesTheWindow()
    {
        QFETCH(QString, caption);
        LIST_BOX none;
        // A titled request first, so that a title left from it would show.
        shell_windows().find_open(0, scope_subject_lists, 0, 0, none, main_window()->commands, QString(),
                                  QStringLiteral("Поиск набора фото для установки ссылок"));
        QVERIFY(find() && find()->isVisible());
        QTest::keyClick(find(), Qt::Key_Escape);
        shell_windows().find_open(0, scope_subject_lists, 0, 0, none, main_window()->commands, QString(), caption);
        QVERIFY(find()->isVisible());
        const QString title = caption.isEmpty() ? program_title() : caption;
        QCOMPARE(find()->windowTitle(), title);
        QCOMPARE(find()->LabelTitle->text(), title);
        QTest::keyClick(find(), Qt::Key_Escape);
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestFindFromMain test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_findfrommain.moc"
