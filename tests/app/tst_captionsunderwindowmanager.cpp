#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstring>
#include <functional>
#include <optional>

#include "displaywithwindowmanager.h"
#include "mainwindowfixture.h"
#include "model/waitwindow.h"
#include "services/dropdownmenu.h"
#include "services/editstringinputs.h"
#include "services/messagewindow.h"
#include "services/popupmenu.h"
#include "shell/mainwindow.h"

namespace {

// The caption bar holds the caption buttons and the caption alone, without the window's icon.
const char *const buttons_only_layout = "<theme><titleLayout>LIMC</titleLayout></theme>";

xcb_connection_t *x_connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x_atom(const char *name)
{
    xcb_connection_t *connection = x_connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The property's bytes; absent when the window has no such property.
std::optional<QByteArray> x_property(xcb_window_t window, const char *name)
{
    xcb_connection_t *connection = x_connection();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, x_atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    std::optional<QByteArray> value;
    if (reply && reply->type != XCB_ATOM_NONE)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

// What the window manager put around the window: the widths of its frame's left, right, top and
// bottom sides, once it has framed the window.
std::optional<QList<quint32>> frame_extents(xcb_window_t window)
{
    const std::optional<QByteArray> value = x_property(window, "_NET_FRAME_EXTENTS");
    if (!value || value->size() != 4 * int(sizeof(quint32)))
        return std::nullopt;
    QList<quint32> sides(4);
    std::memcpy(sides.data(), value->constData(), value->size());
    return sides;
}

xcb_window_t frame_of(xcb_window_t window)
{
    xcb_connection_t *connection = x_connection();
    for (;;) {
        xcb_query_tree_reply_t *tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const bool top = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (top)
            return window;
        window = parent;
    }
}

// The caption buttons the frame shows: the small square windows of the frame that are on the
// screen, outside the program's own window.
int caption_buttons(xcb_window_t under, xcb_window_t client)
{
    xcb_connection_t *connection = x_connection();
    xcb_query_tree_reply_t *tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, under), nullptr);
    if (!tree)
        return 0;
    int buttons = 0;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        if (children[i] == client)
            continue;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr);
        xcb_get_geometry_reply_t *geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, children[i]), nullptr);
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && geometry->width == geometry->height && geometry->width >= 8 && geometry->width <= 40)
            ++buttons;
        free(attributes);
        free(geometry);
        buttons += caption_buttons(children[i], client);
    }
    free(tree);
    return buttons;
}

QString frame_text(bool caption_bar, int buttons)
{
    return QStringLiteral("%1, %2 caption buttons")
        .arg(caption_bar ? QStringLiteral("a caption bar") : QStringLiteral("no caption bar"))
        .arg(buttons);
}

QWidget *shown_window(const char *class_name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits(class_name))
            return window;
    }
    return nullptr;
}

// The program's small windows, each opened as the program opens it.
struct SmallWindow
{
    const char *class_name;
    std::function<void()> open;
};

const SmallWindow small_windows[] = {
    {"TFormMenu1",
     [] {
         clear_menu1();
         add_menu1_item(QStringLiteral("Первая строка"), 1);
         add_menu1_item(QStringLiteral("Вторая строка"), 2);
         show_menu1(QStringLiteral("Меню"));
     }},
    // As the program shows a message, past the tests' record of the messages.
    {"TFormMessage_3",
     [] {
         int no_check_box = -1;
         run_message_window(2, 0, 2, QString(), QString(), QString(), QStringLiteral("Сообщение"), QString(),
                            &no_check_box);
     }},
    {"TFormEditString",
     [] {
         QString text;
         input_text_line(text, QStringLiteral("Новое название"), QStringLiteral("Применить"),
                         QStringLiteral("Отмена"));
     }},
    {"TFormMenu2",
     [] {
         clear_menu2();
         add_menu2_item(QStringLiteral("Строка"), 1);
         show_menu2(0);
     }},
    {"TFormWaitPlease", [] { show_wait_at_start_too(QStringLiteral("Подождите")); }},
};

} // namespace

// The program's own small windows under a window manager (openbox) that draws a caption bar with
// every caption button for any window that asks for a caption bar at all: they carry the caption
// bar, caption text and caption buttons of their design, and none other.
class TestCaptionsUnderWindowManager : public QObject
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
    }

    void theFrameHasTheDesignsCaption_data()
    {
        QTest::addColumn<int>("window"); // in small_windows
        QTest::addColumn<bool>("caption_bar");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("caption"); // the caption shown; not read when null
        // A title strip of their own stands in the window's top instead.
        QTest::newRow("the drop-down menu") << 0 << false << 0 << QStringLiteral("");
        QTest::newRow("the message window") << 1 << false << 0 << QStringLiteral("");
        QTest::newRow("the one-line input") << 2 << true << 1 << QStringLiteral("Ввод строки");
        // Borderless.
        QTest::newRow("the pop-up menu") << 3 << false << 0 << QString();
        QTest::newRow("the wait window") << 4 << false << 0 << QString();
    }
    void theFrameHasTheDesignsCaption()
    {
        QFETCH(int, window);
        QFETCH(bool, caption_bar);
        QFETCH(int, buttons);
        QFETCH(QString, caption);
        SampleAlbumStart start;
        QVERIFY(start.started());
        QTRY_VERIFY_WITH_TIMEOUT(start.main_window()->isActiveWindow(), 30000);

        const SmallWindow &small = small_windows[window];
        bool read = false;
        std::optional<QList<quint32>> sides;
        int seen_buttons = -1;
        std::optional<QByteArray> seen_caption;
        // Read once the window shows, from the loop that runs it: the way to it may run the loop
        // before it shows (the message window closes the wait window first).
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *shown = shown_window(small.class_name);
            if (!shown)
                return;
            poll.stop();
            QDeadlineTimer deadline(30000);
            const xcb_window_t id = xcb_window_t(shown->winId());
            // Framed, and the frame standing still.
            while (!frame_extents(id) && !deadline.hasExpired())
                QTest::qWait(20);
            for (int still = 0; still < 10 && !deadline.hasExpired(); QTest::qWait(50)) {
                const std::optional<QList<quint32>> now = frame_extents(id);
                const int now_buttons = caption_buttons(frame_of(id), id);
                still = now == sides && now_buttons == seen_buttons ? still + 1 : 0;
                sides = now;
                seen_buttons = now_buttons;
            }
            seen_caption = x_property(id, "_NET_WM_VISIBLE_NAME");
            read = true;
            if (auto *dialog = qobject_cast<QDialog *>(shown))
                dialog->reject();
        });
        poll.start();
        small.open();
        QTRY_VERIFY_WITH_TIMEOUT(read, 40000);
        close_wait();

        QVERIFY2(sides, "the window manager did not frame the window");
        // A caption bar makes the frame's top wider than its bottom.
        const QList<quint32> &frame = *sides;
        QString seen = frame_text(frame[2] > frame[3], seen_buttons);
        QString expected = frame_text(caption_bar, buttons);
        if (!caption.isNull()) {
            seen += QStringLiteral(", caption «%1»")
                        .arg(seen_caption ? QString::fromUtf8(*seen_caption) : QStringLiteral("(none)"));
            expected += QStringLiteral(", caption «%1»").arg(caption);
        }
        QCOMPARE(seen, expected);
    }
};

int main(int argc, char *argv[])
{
    DisplayWithWindowManager display(1600, 1000, 0, QString::fromLatin1(buttons_only_layout));
    TestCaptionsUnderWindowManager test;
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

#include "tst_captionsunderwindowmanager.moc"
