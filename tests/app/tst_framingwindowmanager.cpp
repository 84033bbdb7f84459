#include <QtTest>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "displaywithwindowmanager.h"
#include "services/formplacement.h"
#include "services/screenarea.h"

namespace {

constexpr QRect screen(0, 0, 1366, 768);
// A panel's 32 pixels at the top.
constexpr QRect area(0, 32, 1366, 736);
// The frame around a window: a border of a pixel, a title bar of 20 pixels and a handle of 5 below.
constexpr QMargins frame_room(1, 20, 1, 5);

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

QString rect_text(const QRect &rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// A window manager of the test's own, on a connection of its own, that frames a shown window in two
// steps, as a window manager busy with the framing may be seen doing: first the window goes into its
// frame at the frame's corner, told where it is; its place inside the frame, under the title bar,
// comes with the second step. Requests that come in between wait for the second step; afterwards
// each is answered as asked, the window's own corner where the request puts it (the static gravity
// the program's windows ask for) and its frame around it.
class SteppedWindowManager
{
public:
    explicit SteppedWindowManager(const QString &display)
        : connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Only one client may take the windows' requests: where another has them, no manager runs.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &events));
        running = !error;
        std::free(error);
    }
    ~SteppedWindowManager() { xcb_disconnect(connection); }

    bool running = false;

    // The first step for the window being shown: in its frame at its place, at the frame's corner.
    bool frame_at_corner()
    {
        const QDeadlineTimer deadline(10000);
        for (take_requests(); !client && !deadline.hasExpired(); take_requests())
            QThread::msleep(5);
        return client != 0;
    }

    // The second step: the window at its place inside the frame and the frame around it; then the
    // requests that have waited are answered.
    void finish_frame()
    {
        const QRect place = client_place();
        const QRect frame_rect = place.marginsAdded(frame_room);
        configure(frame, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {frame_rect.x(), frame_rect.y()});
        configure(client, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {frame_room.left(), frame_room.top()});
        finished = true;
        for (const xcb_configure_request_event_t &request : std::exchange(waiting, {}))
            answer(request);
        xcb_flush(connection);
    }

    // Takes the requests that have come: the first window shown is framed, the moves and resizes of
    // the framed window are answered once the frame is finished and kept till then, and other
    // windows' requests are carried out as asked.
    void take_requests()
    {
        while (Event event = next_event()) {
            const int type = event->response_type & 0x7f;
            if (type == XCB_MAP_REQUEST) {
                const xcb_window_t window
                    = reinterpret_cast<const xcb_map_request_event_t *>(event.get())->window;
                if (client)
                    xcb_map_window(connection, window);
                else
                    take(window);
            }
            if (type != XCB_CONFIGURE_REQUEST)
                continue;
            const auto *request = reinterpret_cast<const xcb_configure_request_event_t *>(event.get());
            if (request->window != client)
                configure(request->window, request->value_mask, values_of(*request));
            else if (finished)
                answer(*request);
            else
                waiting.push_back(*request);
        }
        xcb_flush(connection);
    }

    bool requests_wait() const { return !waiting.empty(); }

    // The frame as the server has it, title bar included.
    QRect frame_geometry()
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr), &std::free);
        return reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
    }

private:
    Event next_event() { return Event(xcb_poll_for_event(connection), &std::free); }

    void configure(xcb_window_t window, uint16_t mask, const std::vector<int32_t> &values)
    {
        xcb_configure_window(connection, window, mask, values.data());
    }

    static std::vector<int32_t> values_of(const xcb_configure_request_event_t &request)
    {
        std::vector<int32_t> values;
        const int32_t fields[] = {request.x,
                                  request.y,
                                  request.width,
                                  request.height,
                                  request.border_width,
                                  int32_t(request.sibling),
                                  request.stack_mode};
        for (int bit = 0; bit < 7; ++bit) {
            if (request.value_mask & (1u << bit))
                values.push_back(fields[bit]);
        }
        return values;
    }

    // Where the window's own corner is on the screen, and its size.
    QRect client_place()
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr), &std::free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> corner(
            xcb_translate_coordinates_reply(
                connection, xcb_translate_coordinates(connection, client, root, 0, 0), nullptr),
            &std::free);
        if (!geometry || !corner)
            return QRect();
        return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    }

    void take(xcb_window_t window)
    {
        client = window;
        const QRect place = client_place();
        frame = xcb_generate_id(connection);
        const QRect frame_rect(place.topLeft(), place.marginsAdded(frame_room).size());
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame, root, int16_t(frame_rect.x()),
                          int16_t(frame_rect.y()), uint16_t(frame_rect.width()),
                          uint16_t(frame_rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_reparent_window(connection, client, frame, 0, 0);
        tell_place(place);
        xcb_map_window(connection, client);
        xcb_map_window(connection, frame);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    // The window's own corner where the request puts it, its frame around it.
    void answer(const xcb_configure_request_event_t &request)
    {
        QRect place = client_place();
        if (request.value_mask & XCB_CONFIG_WINDOW_X)
            place.moveLeft(request.x);
        if (request.value_mask & XCB_CONFIG_WINDOW_Y)
            place.moveTop(request.y);
        if (request.value_mask & XCB_CONFIG_WINDOW_WIDTH)
            place.setWidth(request.width);
        if (request.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            place.setHeight(request.height);
        const QRect frame_rect = place.marginsAdded(frame_room);
        const uint16_t whole
            = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        configure(frame, whole, {frame_rect.x(), frame_rect.y(), frame_rect.width(), frame_rect.height()});
        configure(client, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                  {place.width(), place.height()});
        tell_place(place);
    }

    // The window's place on the screen, told by the window manager as it moves the frame.
    void tell_place(const QRect &place)
    {
        xcb_configure_notify_event_t told{};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = client;
        told.window = client;
        told.x = int16_t(place.x());
        told.y = int16_t(place.y());
        told.width = uint16_t(place.width());
        told.height = uint16_t(place.height());
        xcb_send_event(connection, 0, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&told));
    }

    xcb_connection_t *connection;
    xcb_window_t root = 0;
    xcb_window_t client = 0;
    xcb_window_t frame = 0;
    bool finished = false;
    std::vector<xcb_configure_request_event_t> waiting;
};

} // namespace

// A window manager may take a while to frame a window: the program may read the frame while the
// window is still at the frame's corner, with the frame's whole room at its right and bottom. The
// window ends with its frame, title bar included, inside the work area all the same.
class TestFramingWindowManager : public QObject
{
    Q_OBJECT

    WorkAreaKeeper keeper;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        override_screen_geometry(screen, area);
        qApp->installEventFilter(&keeper);
    }
    void cleanupTestCase()
    {
        qApp->removeEventFilter(&keeper);
        clear_screen_geometry_override();
    }

    void framedWindowIsKeptInside_data()
    {
        QTest::addColumn<bool>("read_at_the_corner"); // the program reads the frame between the two steps
        QTest::newRow("frame read with the window at its corner") << true;
        QTest::newRow("frame read once finished") << false;
    }
    void framedWindowIsKeptInside()
    {
        QFETCH(bool, read_at_the_corner);
        SteppedWindowManager manager(qEnvironmentVariable("DISPLAY"));
        QVERIFY2(manager.running, "another window manager runs");
        QWidget window;
        // As large as the work area, its own corner at the area's top: the placing before the frame is known.
        window.setGeometry(171, 32, 1024, 736);
        window.show();
        QVERIFY(manager.frame_at_corner());
        if (read_at_the_corner) {
            // The program reads the frame meanwhile; a placing by it is a request that waits for the
            // second step (a program that waits for the finished frame asks nothing yet).
            (void)QTest::qWaitFor(
                [&manager] {
                    manager.take_requests();
                    return manager.requests_wait();
                },
                5000);
        }
        manager.finish_frame();
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, &answering, [&manager] { manager.take_requests(); });
        answering.start(5);
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(manager.frame_geometry()),
                                  qPrintable(rect_text(manager.frame_geometry())), 10000);
        // Past the time the keeper gives the window manager's answers, it is still inside.
        QTest::qWait(2500);
        QVERIFY2(area.contains(manager.frame_geometry()), qPrintable(rect_text(manager.frame_geometry())));
    }
};

int main(int argc, char *argv[])
{
    DisplayWithWindowManager display(screen.width(), screen.height(), 0);
    if (!display.start_server()) {
        qCritical("%s", qPrintable(display.reason));
        return 1;
    }
    qputenv("DISPLAY", display.display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestFramingWindowManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_framingwindowmanager.moc"
