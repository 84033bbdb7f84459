#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include "albums/albumsmodule.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "mainwindowfixture.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "windowqueue.h"
#include "twoscreens.h"

namespace {

// The two screens: a laptop's, and a larger one at its right, lower down.
using two_screens::first_screen;
using two_screens::settle;
constexpr QRect second_screen = two_screens::second_screen_at(120);

// The lines of the editors' menus the test picks (as the menus number them).
constexpr int id_more = 10;
constexpr int id_full_connection_editor = 83;

QString place_of(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1 at (%2, %3) %4x%5")
        .arg(QLatin1String(window->metaObject()->className()))
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

} // namespace

// With the main window on either screen, the editors' drop-down menus open in the middle of that
// screen's work area, and the window picked from them opens on that screen too.
class TestMenuWindowsOnScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowQueue> menus; // made once the application exists

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->geometry(), second_screen);
        menus = std::make_unique<WindowQueue>();
    }

    void theMenusAndTheirWindowsOpenOnTheMainWindowsScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::newRow("the main window on the second screen") << second_screen;
        QTest::newRow("the main window on the first screen") << first_screen;
    }
    void theMenusAndTheirWindowsOpenOnTheMainWindowsScreen()
    {
        QFETCH(QRect, screen);
        SampleAlbumStart start;
        QVERIFY(start.started());
        Program &program = *start.program;
        TFormMain_v3 *main = start.main_window();
        const QRect area = QGuiApplication::screenAt(screen.center())->availableGeometry();
        main->move(area.topLeft() + QPoint(40, 40));
        main->activateWindow();
        settle();
        QVERIFY2(area.intersects(main->frameGeometry()), qPrintable(place_of(main)));

        // «Вызов редактора», then «Дополнительно»: «Дополнительные редакторы», then the full
        // connection editor.
        QList<QRect> menus_seen; // where each stood (its frame's corner) and its size
        const auto seen_then = [&menus_seen](int id) {
            return [&menus_seen, id](QDialog *menu) {
                menus_seen << QRect(menu->pos(), menu->size());
                choose(id)(menu);
            };
        };
        menus->actions.clear();
        menus->actions << seen_then(id_more) << seen_then(id_full_connection_editor);
        main->commands->show_full_editors = 1;
        main->commands->editors_menu_command();
        QCOMPARE(menus_seen.size(), 2);
        for (const QRect &menu : menus_seen)
            QCOMPARE(menu.topLeft(),
                     QPoint(area.left() + (area.width() - menu.width()) / 2,
                            area.top() + (area.height() - menu.height()) / 2));
        TFormADD_EImage *editor = program.connect_part->editor.get();
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
        settle();
        QVERIFY2(area.contains(editor->frameGeometry()), qPrintable(place_of(editor)));
        editor->close();
    }
};

int main(int argc, char *argv[])
{
    return exec_on_two_screens<TestMenuWindowsOnScreens>(argc, argv, second_screen.top());
}

#include "tst_menuwindowsonscreens.moc"
