#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <xcb/xcb.h>

#include "displaywithwindowmanager.h"
#include "mainwindowfixture.h"
#include "services/dropdownmenu.h"
#include "shell/mainwindow.h"

namespace {

constexpr int screen_width = 1600;
constexpr int screen_height = 1000;

// A window manager that places every utility window (a tool window, as the drop-down menu is) at
// the screen's corner, whatever place the program asked for: some window managers place new
// windows by their own rules, and openbox does so by such a rule of the user's.
const char *const corner_rule = "<applications><application type=\"utility\">"
                                "<position force=\"yes\"><x>0</x><y>0</y></position>"
                                "</application></applications>";

xcb_connection_t *x_connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's frame as the X server has it: the top-level window the window manager put around
// it, on the screen.
QRect x_frame_of(const QWidget *window)
{
    xcb_connection_t *connection = x_connection();
    xcb_window_t frame = xcb_window_t(window->winId());
    // Up to the child of the root: the window manager's frame.
    for (;;) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr);
        if (!tree)
            return {};
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (top)
            break;
        frame = parent;
    }
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr);
    if (!geometry)
        return {};
    const QRect rect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                     geometry->height + 2 * geometry->border_width);
    free(geometry);
    return rect;
}

// Whether the window manager has framed the window: its frame is larger than the window.
bool framed(const QWidget *window)
{
    const QRect frame = x_frame_of(window);
    return frame.width() > window->width() && frame.height() > window->height();
}

QString text_of(const QRect &rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The whole screen, when KELVARA_SHOTS names a folder.
void save_screen_shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// The drop-down menu «Вызов редактора» under a window manager that places a new tool window at
// the screen's corner instead of where the program asked: the menu stands in the middle of the
// work area all the same once the window manager has framed it, so that the user's clicks meant
// for its lines land on them and not on the main window behind.
class TestMenuUnderWindowManager : public QObject
{
    Q_OBJECT

public:
    QString skipped; // why there is no window manager to test under

private slots:
    void initTestCase()
    {
        if (!skipped.isEmpty())
            QSKIP(qPrintable(skipped));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(x_connection());
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry(),
                                  QRect(0, 0, screen_width, screen_height), 30000);
    }

    void theEditorsMenuStandsInTheMiddle_data()
    {
        QTest::addColumn<int>("opening"); // the menu's opening in one run of the program
        QTest::newRow("the first opening") << 1;
        QTest::newRow("the second opening") << 2;
    }
    void theEditorsMenuStandsInTheMiddle()
    {
        QFETCH(int, opening);
        SampleAlbumStart start;
        QVERIFY(start.started());
        TFormMain_v3 *main = start.main_window();
        QTRY_VERIFY_WITH_TIMEOUT(main->isActiveWindow(), 30000);
        // The user's way to the menu: F11, F9 (the extra editors), then «Редактор».
        QTest::keyClick(main, Qt::Key_F11);
        QTest::qWait(500);
        QTest::keyClick(main, Qt::Key_F9);
        TFormMenu1 *menu = installed_dropdown_menu();
        QVERIFY(menu);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QString seen;
        for (int i = 1; i <= opening; ++i) {
            QTest::qWait(1000);
            seen.clear();
            QTimer::singleShot(0, menu, [&] {
                // The frame the window manager made, once it stands still.
                QDeadlineTimer deadline(30000);
                while (!(menu->isVisible() && framed(menu)) && !deadline.hasExpired())
                    QTest::qWait(20);
                QRect frame = x_frame_of(menu);
                for (int still = 0; still < 10 && !deadline.hasExpired(); QTest::qWait(50)) {
                    const QRect now = x_frame_of(menu);
                    still = now == frame ? still + 1 : 0;
                    frame = now;
                }
                seen = text_of(frame);
                const QPoint middle(area.left() + (area.width() - frame.width()) / 2,
                                    area.top() + (area.height() - frame.height()) / 2);
                // Within the few pixels the frame's borders add.
                if ((frame.topLeft() - middle).manhattanLength() > 24)
                    seen += QStringLiteral(", not in the middle of ") + text_of(area);
                if (i == opening)
                    save_screen_shot(QStringLiteral("editors_menu_1600x1000_openbox"));
                menu->reject();
            });
            main->SB_EDIT->click();
            QVERIFY2(!seen.isEmpty(), "the menu did not show");
            QVERIFY2(!seen.contains(QStringLiteral("not in the middle")), qPrintable(seen));
        }
    }
};

int main(int argc, char *argv[])
{
    DisplayWithWindowManager display(screen_width, screen_height, 0, QString::fromLatin1(corner_rule));
    TestMenuUnderWindowManager test;
    if (display.start()) {
        qputenv("DISPLAY", display.display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        test.skipped = display.reason;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menuunderwindowmanager.moc"
