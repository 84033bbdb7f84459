#include <QtTest>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/viewer/albumviewerform.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "displaywithwindowmanager.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "mainwindowfixture.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "startfixture.h"

namespace {

constexpr int screen_width = 1366;
constexpr int screen_height = 768;
constexpr int panel_height = 32;

enum class Window { connection_editor, album_editor, album_viewer, list_editor };

xcb_connection_t *x_connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Moves the window's frame as a drag of the user's does: a request to the window manager, which
// moves the frame and tells the program.
void drag_frame_to(QWidget *window, const QPoint &place)
{
    xcb_connection_t *connection = x_connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray name("_NET_MOVERESIZE_WINDOW");
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom->atom;
    // The frame's corner, x and y given, asked by the user (a pager or a drag), not the program.
    message.data.data32[0] = XCB_GRAVITY_NORTH_WEST | (1u << 8) | (1u << 9) | (2u << 12);
    message.data.data32[1] = uint32_t(place.x());
    message.data.data32[2] = uint32_t(place.y());
    free(atom);
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// The frame as the window manager has made it (a widget learns a new frame only at its next move).
QRect frame_of(const QWidget *window)
{
    return window->geometry().marginsAdded(window->windowHandle()->frameMargins());
}

// Whether the window manager's frame is known around the window. While the window manager still
// builds it (one pixel at first), the margins the system reads from it are less than nothing.
bool framed(const QWidget *window)
{
    const QMargins margins = window->windowHandle()->frameMargins();
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0
        && margins.bottom() >= 0;
}

// Whether the window has the size the program gave it: at least its minimum size, and more than the
// one pixel a system window starts at.
bool has_its_size(const QWidget *window)
{
    return window->width() > 1 && window->height() > 1 && window->width() >= window->minimumWidth()
        && window->height() >= window->minimumHeight();
}

QString frame_text(const QWidget *window)
{
    const QRect frame = frame_of(window);
    return QStringLiteral("%1x%2+%3+%4").arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
}

// The whole screen, when KELVARA_SHOTS names a folder.
void save_screen_shot(const QString &name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QTest::qWait(500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

Q_DECLARE_METATYPE(Window)

// The large windows of the program under a window manager that frames a window only after the
// program has shown it, on a laptop screen of 1366 by 768 pixels with a panel at the top: each
// window's frame, its title bar included, ends up inside the work area, and a drag of the user's
// that takes the window partly off the screen stays as the user made it.
class TestWindowsUnderWindowManager : public QObject
{
    Q_OBJECT

    const QRect area{0, panel_height, screen_width, screen_height - panel_height};

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(x_connection());
        // The window manager tells the work area once it runs.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->availableGeometry(), area, 30000);
    }

    void framedWindowIsKeptInside_data()
    {
        QTest::addColumn<Window>("window");
        // The album viewer first: a later start of the sample Album finds no album backgrounds.
        QTest::newRow("album viewer") << Window::album_viewer;
        QTest::newRow("connection editor") << Window::connection_editor;
        QTest::newRow("album editor") << Window::album_editor;
        QTest::newRow("list editor") << Window::list_editor;
    }
    void framedWindowIsKeptInside()
    {
        QFETCH(Window, window);
        SampleAlbumStart start;
        QVERIFY(start.started());
        program_settings().album_viewer_page_answer = 1;
        Program &program = *start.program;
        const QString caption = QStringLiteral("Окно");
        QWidget *shown = nullptr;
        QString shot;
        switch (window) {
        case Window::connection_editor:
            connect_windows().open_connection_editor_at(photo_list, 0, caption);
            shown = program.connect_part->editor.get();
            shot = QStringLiteral("connection_editor_1366x768_panel");
            break;
        case Window::album_editor:
            // No album is chosen: the name of a new one is asked (and not given) first.
            album_windows().open_album_editor_for_row(19, 0, caption);
            shown = program.albums->editor();
            break;
        case Window::album_viewer:
            album_windows().show_album_of_row(album_list, 0, nullptr, caption);
            shown = program.albums->viewer();
            shot = QStringLiteral("album_viewer_1366x768_panel");
            break;
        case Window::list_editor:
            list_edit_windows().open_list_editor(person_list, 0, caption);
            shown = program.list_edit->list_editor.get();
            break;
        }
        QVERIFY2(shown && shown->isVisible(), qPrintable(shown_messages.join(QStringLiteral("; "))));
        // The window manager gives the window its frame, and then the frame is kept inside.
        QTRY_VERIFY_WITH_TIMEOUT(framed(shown), 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(framed(shown) && area.contains(frame_of(shown)),
                                  qPrintable(frame_text(shown)), 30000);
        if (!shot.isEmpty())
            save_screen_shot(shot);

        // The user drags the window partly off the screen's right side: it stays where dragged.
        // A loaded machine may tell the window a passing size or frame first (the X server's first one
        // pixel): the drag starts from the framed window at its own size.
        QTRY_VERIFY2_WITH_TIMEOUT(framed(shown) && has_its_size(shown) && area.contains(frame_of(shown)),
                                  qPrintable(frame_text(shown)), 30000);
        const QString before = frame_text(shown);
        const QPoint dragged(area.right() - frame_of(shown).width() / 2, area.top() + 40);
        drag_frame_to(shown, dragged);
        QTRY_VERIFY2_WITH_TIMEOUT(frame_of(shown).topLeft() == dragged,
                                  qPrintable(frame_text(shown) + QStringLiteral(", before the drag ") + before),
                                  30000);
        QTest::qWait(300);
        QCOMPARE(frame_of(shown).topLeft(), dragged);
    }
};

int main(int argc, char *argv[])
{
    // The work area is the screen less the panel's room at the top, as on a laptop's desktop.
    DisplayWithWindowManager display(screen_width, screen_height, panel_height);
    if (!display.start()) {
        qCritical("%s", qPrintable(display.reason));
        return 1;
    }
    qputenv("DISPLAY", display.display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestWindowsUnderWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowsunderwindowmanager.moc"
