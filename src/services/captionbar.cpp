#include "services/captionbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

#if QT_CONFIG(xcb)

// _MOTIF_WM_HINTS as window managers read it: flags, functions, decorations, input mode, status.
constexpr uint32_t motif_flag_functions = 1u << 0;
constexpr uint32_t motif_flag_decorations = 1u << 1;
constexpr uint32_t motif_function_move = 1u << 2;
constexpr uint32_t motif_decoration_border = 1u << 1;

xcb_atom_t caption_bar_atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

void ask_for_caption_bar(QWidget *window, CaptionBar bar)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_window_t id = xcb_window_t(window->internalWinId());
    if (!x11 || !x11->connection() || id == XCB_WINDOW_NONE)
        return;
    xcb_connection_t *connection = x11->connection();

    // The caption the window manager shows is the window's own title, without the program's name
    // that Qt adds after it (or puts in its place when it is empty).
    const QByteArray title = window->windowTitle().toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, caption_bar_atom(connection, "_NET_WM_NAME"),
                        caption_bar_atom(connection, "UTF8_STRING"), 8, uint32_t(title.size()),
                        title.constData());

    switch (bar) {
    case CaptionBar::none: {
        // A border without a caption bar; moved by the program or by its own title strip only.
        const uint32_t hints[5] = {motif_flag_functions | motif_flag_decorations, motif_function_move,
                                   motif_decoration_border, 0, 0};
        const xcb_atom_t motif = caption_bar_atom(connection, "_MOTIF_WM_HINTS");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, hints);
        break;
    }
    case CaptionBar::close_only: {
        // Window managers that read the Motif hints leave minimise and maximise out as Qt asks;
        // openbox leaves them out of a tool window's caption only for a toolbar's. Window managers
        // that do not know that kind take the next, a tool window's.
        const xcb_atom_t kinds[2] = {caption_bar_atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                     caption_bar_atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                            caption_bar_atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, kinds);
        break;
    }
    }
    xcb_flush(connection);
}

#else

void ask_for_caption_bar(QWidget *, CaptionBar) { }

#endif

// Qt writes the window's frame hints when it makes the native window and whenever the window's
// flags change, and its caption whenever the title is set: the shown event comes after the first
// two and before the window is mapped, and the title change after the third.
class CaptionBarKeeper : public QObject
{
public:
    CaptionBarKeeper(QWidget *window, CaptionBar bar)
        : QObject(window)
        , bar(bar)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            ask_for_caption_bar(static_cast<QWidget *>(watched), bar);
        return false;
    }

private:
    const CaptionBar bar;
};

} // namespace

void keep_caption_bar(QWidget *window, CaptionBar bar)
{
    window->installEventFilter(new CaptionBarKeeper(window, bar));
    ask_for_caption_bar(window, bar);
}
