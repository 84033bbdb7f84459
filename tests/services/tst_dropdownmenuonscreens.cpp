#include <QtTest>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "modaldriver.h"
#include "services/dropdownmenu.h"
#include "services/screenarea.h"
#include "services/sharedservicewindows.h"
#include "twoscreens.h"

namespace {

// The offscreen platform's two screens: a laptop's, and a larger one at its right, lower down.
const QRect first_screen(0, 0, 1366, 768);
const QRect second_screen(1366, 120, 1920, 1080);

} // namespace

// A drop-down menu shown at its default place (the editors menu, «Поиск, Даты» …) stands in the
// middle of the work area of the screen of the window it is opened from: on a second screen, or
// in a work area that does not begin at the screen's corner, too.
class TestDropDownMenuOnScreens : public QObject
{
    Q_OBJECT

    SharedServiceWindows shared_windows;
    ModalDriver<TFormMenu1> driver;

    // The menu shown at its default place; where it stood and its size.
    QRect shown_menu()
    {
        clear_menu1();
        for (int i = 0; i < 4; ++i)
            add_menu1_item(QStringLiteral("Строка %1").arg(i + 1), i + 1);
        QRect shown;
        driver.when_shown([&shown](TFormMenu1 *menu) {
            shown = QRect(menu->pos(), menu->size());
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        show_menu1(QStringLiteral("Вызов редактора"));
        return driver.did_run() ? shown : QRect();
    }

    static QPoint centre_of(const QRect &area, const QSize &size)
    {
        return {area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 2};
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->geometry(), second_screen);
        shared_windows.make_dropdown_menu();
        shared_windows.install();
        QVERIFY(installed_dropdown_menu());
    }

    void theMenuStandsOnTheScreenItIsOpenedFrom_data()
    {
        QTest::addColumn<QRect>("window"); // the window the menu is opened from
        QTest::addColumn<QRect>("screen");
        QTest::newRow("from a window on the second screen") << QRect(1700, 400, 800, 600) << second_screen;
        QTest::newRow("from a window on the first screen") << QRect(200, 100, 800, 500) << first_screen;
    }
    void theMenuStandsOnTheScreenItIsOpenedFrom()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, screen);
        QWidget main;
        main.setGeometry(window);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        const QRect area = QGuiApplication::screenAt(screen.center())->availableGeometry();
        QVERIFY(screen.contains(area));

        const QRect menu = shown_menu();
        QVERIFY(!menu.isEmpty());
        QCOMPARE(menu.topLeft(), centre_of(area, menu.size()));
        QVERIFY(area.contains(menu));
    }

    // A work area beside a panel at the top and a dock at the left: the menu stands in its middle.
    void theMenuStandsInTheWorkAreaNotTheScreen()
    {
        const QRect area(64, 32, 1302, 736);
        override_screen_geometry(first_screen, area);
        const QRect menu = shown_menu();
        clear_screen_geometry_override();
        QVERIFY(!menu.isEmpty());
        QCOMPARE(menu.topLeft(), centre_of(area, menu.size()));
    }
};

int main(int argc, char *argv[])
{
    return exec_on_two_screens<TestDropDownMenuOnScreens>(argc, argv, 120);
}

#include "tst_dropdownmenuonscreens.moc"
