#include <QtTest>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "services/formplacement.h"
#include "services/screenarea.h"
#include "twoscreens.h"

namespace {

using two_screens::first_screen;
using two_screens::settle;

// A laptop's screen with a panel's 32 pixels at the top.
const QRect area(0, 32, 1366, 736);

// Where the program places a window as large as the work area before the window's frame is known:
// its own corner at the area's top, in the middle of the screen.
const QRect placed_unframed(171, 32, 1024, 736);

QString frame_text(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
}

} // namespace

// A window manager answers each move and resize the program asked before the window's frame was
// known with the place the window had when it carried the request out, and those answers may come
// after the keeper has placed the framed window inside the work area. An answer that takes the
// window back to such an earlier place (its title bar under the panel) is kept in again; a new
// place the user gives the window stays, partly off the screen too.
class TestWindowManagerAnswers : public QObject
{
    Q_OBJECT

    WorkAreaKeeper keeper;

private slots:
    void initTestCase()
    {
        override_screen_geometry(first_screen, area);
        qApp->installEventFilter(&keeper);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&keeper);
        clear_screen_geometry_override();
    }

    void lateAnswerIsKeptIn_data()
    {
        QTest::addColumn<QPoint>("answered_place");
        QTest::addColumn<bool>("whole"); // the answer gives the earlier size too, or moves the window only
        QTest::addColumn<bool>("kept_in");
        QTest::newRow("the place and size asked before the frame was known")
            << placed_unframed.topLeft() << true << true;
        QTest::newRow("the place asked before the frame was known, the keeper's size kept")
            << placed_unframed.topLeft() << false << true;
        QTest::newRow("a place the user drags the window to, partly off the screen")
            << QPoint(900, 100) << false << false;
    }
    void lateAnswerIsKeptIn()
    {
        QFETCH(QPoint, answered_place);
        QFETCH(bool, whole);
        QFETCH(bool, kept_in);
        QWidget window;
        window.setGeometry(placed_unframed);
        window.show();
        settle();
        // Framed and placed: the frame, title bar included, inside the work area.
        QVERIFY2(area.contains(window.frameGeometry()), qPrintable(frame_text(&window)));
        const QRect kept = window.geometry();
        QVERIFY(kept.top() > placed_unframed.top());

        // The window manager's answer comes: the window's place as the system tells it.
        QWindow *handle = window.windowHandle();
        if (whole)
            handle->setGeometry(QRect(answered_place, placed_unframed.size()));
        else
            handle->setPosition(answered_place);
        settle();
        if (kept_in) {
            QTRY_VERIFY2(area.contains(window.frameGeometry()), qPrintable(frame_text(&window)));
            QCOMPARE(window.geometry(), kept);
        } else {
            // Past the time the keeper gives the window manager's answers, it stays where the user put it.
            QTest::qWait(1000);
            QCOMPARE(window.geometry().topLeft(), answered_place);
            QCOMPARE(window.size(), kept.size());
        }
    }
};

int main(int argc, char *argv[])
{
    return exec_on_two_screens<TestWindowManagerAnswers>(argc, argv);
}

#include "tst_windowmanageranswers.moc"
