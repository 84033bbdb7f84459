#include <QtTest>

#include <QApplication>

#include <memory>

#include "fileservice/fileservicewindow.h"
#include "servicewindowstart.h"
#include "shell/mainwindow.h"
#include "windowqueue.h"
#include "twoscreens.h"

// The two screens side by side, tops level: the first a laptop's, the second a larger one at its right.
using namespace two_screens;

namespace {

QString frame_text(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

} // namespace

// The file service opens on the screen of the window it is opened from at every opening, not
// only at the first: after the main window went to the other screen it follows it there. On the
// same screen it opens where the user left it.
class TestFileServiceOnScreens : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    std::unique_ptr<WindowQueue> menus; // made once the application exists
    bool from_menu = false;

    // The main window is put on the screen, made the active window, and opens the file service:
    // by the editors menu's line «Подключение файлов, установка ссылок», or asked directly.
    void open_from_main_window_at(const QPoint &place)
    {
        TFormMain_v3 *main = start->main_window();
        main->move(place);
        settle();
        QApplication::setActiveWindow(main);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(main), 30000);
        if (from_menu) {
            menus->actions << choose(4);
            main->SB_EDITClick();
        } else {
            start->service()->open_file_service(19, 0, 2, 3, 0);
        }
        settle();
        QVERIFY(start->service()->isVisible());
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->geometry(), second_screen);
        menus = std::make_unique<WindowQueue>();
    }

    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        menus->actions.clear();
    }
    void cleanup() { start.reset(); }

    void opensOnTheScreenOfTheMainWindowEachTime_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("from the editors menu") << true;
        QTest::newRow("asked directly") << false;
    }
    void opensOnTheScreenOfTheMainWindowEachTime()
    {
        QFETCH(bool, menu);
        from_menu = menu;
        TForm_SE_files *service = start->service();
        open_from_main_window_at(QPoint(100, 0));
        QVERIFY2(first_screen.contains(service->frameGeometry()), qPrintable(frame_text(service)));
        service->close();
        settle();

        // The main window went to the second screen: the file service follows it there.
        open_from_main_window_at(second_screen.topLeft() + QPoint(200, 50));
        QVERIFY2(second_screen.contains(service->frameGeometry()), qPrintable(frame_text(service)));

        // Moved and made smaller by the user on that screen, it opens there again as left.
        const QRect left(second_screen.topLeft() + QPoint(300, 120), QSize(1000, 700));
        service->setGeometry(left);
        settle();
        const QRect placed = service->geometry();
        service->close();
        settle();
        open_from_main_window_at(second_screen.topLeft() + QPoint(200, 50));
        QCOMPARE(service->geometry(), placed);
        service->close();
        settle();

        // And back with the main window on the first screen.
        open_from_main_window_at(QPoint(100, 0));
        QVERIFY2(first_screen.contains(service->frameGeometry()), qPrintable(frame_text(service)));
    }
};

int main(int argc, char *argv[])
{
    return exec_on_two_screens<TestFileServiceOnScreens>(argc, argv);
}

#include "tst_fileserviceonscreens.moc"
