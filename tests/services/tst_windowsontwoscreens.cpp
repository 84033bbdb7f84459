#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "services/formplacement.h"
#include "services/messagewindow.h"
#include "services/screenarea.h"
#include "twoscreens.h"

// The two screens side by side, tops level: the first a laptop's, the second a larger one at its right.
using namespace two_screens;

// The keeper of the work area on two screens: each window is kept in the screen it is on, a
// window not yet shown is placed on its parent's screen, and a place on no screen gives way to the
// first; a window that its layout makes larger while it is shown is kept in too.
class TestWindowsOnTwoScreens : public QObject
{
    Q_OBJECT

    WorkAreaKeeper keeper;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->availableGeometry(), second_screen);
        qApp->installEventFilter(&keeper);
    }
    void cleanupTestCase() { qApp->removeEventFilter(&keeper); }

    void shownWindowStaysOnItsScreen_data()
    {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<int>("edge"); // the screen's edge the frame is moved to, or 0 where it stays
        QTest::newRow("inside the second screen") << QRect(1700, 100, 300, 200) << second_screen << 0;
        QTest::newRow("past the second screen's right edge")
            << QRect(3200, 100, 300, 200) << second_screen << second_screen.right();
        QTest::newRow("past the second screen's lower edge")
            << QRect(2000, 1000, 300, 200) << second_screen << second_screen.bottom();
        QTest::newRow("on a screen that is gone") << QRect(5000, 100, 300, 200) << first_screen << first_screen.right();
    }
    void shownWindowStaysOnItsScreen()
    {
        QFETCH(QRect, placed);
        QFETCH(QRect, screen);
        QFETCH(int, edge);
        QDialog dialog;
        dialog.resize(placed.size());
        dialog.move(placed.topLeft());
        dialog.show();
        settle();
        const QRect frame = dialog.frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        if (edge == 0)
            QCOMPARE(frame.topLeft(), placed.topLeft());
        else
            QVERIFY(frame.right() == edge || frame.bottom() == edge);
    }

    // A dialog not yet shown is placed on the screen of the window it belongs to: centred in its
    // work area, or by the program's own placings, and so are the coding window and the graphic
    // editor, which are placed before they are shown.
    void unshownWindowTakesItsParentsScreen()
    {
        QWidget parent;
        parent.setGeometry(2000, 200, 400, 300);
        parent.show();
        settle();
        QDialog dialog(&parent);
        dialog.resize(300, 200);
        QCOMPARE(available_work_area(&dialog), second_screen);
        place_form(&dialog, 5);
        QCOMPARE(dialog.pos(), second_screen.topLeft() + QPoint((1920 - 300) / 2, (1080 - 200) / 2));
        dialog.show();
        settle();
        QVERIFY(second_screen.contains(dialog.frameGeometry()));
    }

    // A message opens over the window that asks, on that window's screen, and the mouse is put in
    // the middle of that screen's work area, not of the first screen's.
    void messageOpensOnTheScreenOfTheAskingWindow_data()
    {
        QTest::addColumn<QRect>("asking");
        QTest::addColumn<QRect>("screen");
        QTest::newRow("on the second screen") << QRect(2000, 200, 400, 300) << second_screen;
        QTest::newRow("on the first screen") << QRect(200, 200, 400, 300) << first_screen;
    }
    void messageOpensOnTheScreenOfTheAskingWindow()
    {
        QFETCH(QRect, asking);
        QFETCH(QRect, screen);
        QWidget window;
        window.setGeometry(asking);
        window.show();
        settle();
        QApplication::setActiveWindow(&window);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        TFormMessage_3 message;
        message.SetupMessage(1, 0, 0, QStringLiteral("Сообщение"), QStringLiteral("OK"), QString(),
                             QStringLiteral("Файл не найден"), QString(), nullptr);
        message.show();
        settle();
        QVERIFY2(screen.contains(message.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2").arg(message.x()).arg(message.y())));
        mouse_to_work_area_centre(true);
        QVERIFY(screen.contains(QCursor::pos()));
        message.hide();
    }

    // A page with more controls shown in a window low on the screen makes the window taller by its
    // layout: the window moves up to keep its frame on the screen.
    void windowGrownByItsLayoutIsKeptIn()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Страница")));
        auto *page = new QWidget;
        page->setMinimumHeight(400);
        page->hide();
        layout->addWidget(page);
        window.setGeometry(100, 500, 300, 200);
        window.show();
        settle();
        QVERIFY(first_screen.contains(window.frameGeometry()));
        page->show();
        settle();
        QVERIFY(window.height() > 400);
        QVERIFY2(first_screen.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));
        // A size the program gives stays as given, off the screen or not.
        window.resize(300, 900);
        settle();
        QCOMPARE(window.height(), 900);
    }
};

int main(int argc, char *argv[])
{
    return exec_on_two_screens<TestWindowsOnTwoScreens>(argc, argv);
}

#include "tst_windowsontwoscreens.moc"
