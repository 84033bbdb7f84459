// Times another program from outside, as a user waits for it: started by this program on an X
// display, to its window mapped, painted, titled and answering, or simply to its exit. Nothing in
// the watched program helps: the figures come from the X server alone.
//
//   bench_windowwatch [options] -- program [arguments]
//     --exit             time to the program's exit (no display needed); nothing else
//     --min-width N      watch the first mapped top-level window at least N pixels wide
//                        (a splash or a progress strip before it is passed over)
//     --title TEXT       the window counts as ready only once its title holds TEXT
//     --timeout-ms N     give up after N ms (default 60000)
//
// Printed on one line, in ms from the start of the program:
//   mapped    the window is mapped
//   painted   its content is no longer the bare (black) background it was mapped with
//   titled    its title holds TEXT (with --title; else the same as painted)
//   usable    the first answer to a _NET_WM_PING sent once painted and titled: the window's
//             thread is back in its event loop and takes input from then on
//   opaque    its _NET_WM_WINDOW_OPACITY is full or gone, once usable
// The program is killed after the last of these. Run the display with a black root ("Xvfb -br"),
// so that an unpainted window can be told from a painted one.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

double now_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct WatchOptions
{
    bool until_exit = false;
    int min_width = 0;
    std::string title;
    double timeout_ms = 60000;
    std::vector<char *> command;
};

bool parse_options(int argc, char **argv, WatchOptions &o)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--exit")
            o.until_exit = true;
        else if (a == "--min-width" && i + 1 < argc)
            o.min_width = std::atoi(argv[++i]);
        else if (a == "--title" && i + 1 < argc)
            o.title = argv[++i];
        else if (a == "--timeout-ms" && i + 1 < argc)
            o.timeout_ms = std::atof(argv[++i]);
        else
            return false;
    }
    for (; i < argc; ++i)
        o.command.push_back(argv[i]);
    o.command.push_back(nullptr);
    return o.command.size() > 1;
}

pid_t start_child(const WatchOptions &o)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(o.command[0], o.command.data());
        _exit(127);
    }
    return pid;
}

int run_until_exit(const WatchOptions &o)
{
    const double start = now_ms();
    const pid_t pid = start_child(o);
    if (pid < 0)
        return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double end = now_ms() - start;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::printf("exit %.1f%s\n", end, ok ? "" : " failed");
    return ok ? 0 : 1;
}

std::string window_title(Display *d, Window w)
{
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, net_name, 0, 4096, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char *name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

bool fully_opaque(Display *d, Window w)
{
    const Atom opacity = XInternAtom(d, "_NET_WM_WINDOW_OPACITY", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, opacity, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            != Success
        || !data)
        return true;
    const unsigned long value = count > 0 ? *reinterpret_cast<unsigned long *>(data) : 0xffffffffUL;
    XFree(data);
    return (value & 0xffffffffUL) == 0xffffffffUL;
}

// Some rows of the window, sampled: painted once a tenth of the sampled pixels is not black.
bool looks_painted(Display *d, Window w, int width, int height)
{
    constexpr int bands = 12;
    long lit = 0, total = 0;
    for (int b = 0; b < bands; ++b) {
        const int y = (height - 1) * (2 * b + 1) / (2 * bands);
        XImage *row = XGetImage(d, w, 0, y, unsigned(width), 1, AllPlanes, ZPixmap);
        if (!row)
            return false;
        for (int x = 0; x < width; x += 2) {
            ++total;
            if ((XGetPixel(row, x, 0) & 0xffffff) != 0)
                ++lit;
        }
        XDestroyImage(row);
    }
    return total > 0 && lit * 10 >= total;
}

int no_errors(Display *, XErrorEvent *)
{
    return 0; // a window that went away while it was looked at
}

void send_ping(Display *d, Window w, unsigned long stamp)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "_NET_WM_PING", False));
    e.xclient.data.l[1] = long(stamp);
    e.xclient.data.l[2] = long(w);
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

int run_until_usable(const WatchOptions &o)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "bench_windowwatch: no display\n");
        return 1;
    }
    XSetErrorHandler(no_errors);
    const Window root = DefaultRootWindow(d);
    // Maps of top-level windows, and the answers to pings, which a client sends to the root
    // for the structure listeners.
    XSelectInput(d, root, SubstructureNotifyMask | StructureNotifyMask);
    XSync(d, False);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);

    const double start = now_ms();
    const pid_t pid = start_child(o);
    if (pid < 0)
        return 1;
    Window window = 0;
    int width = 0, height = 0;
    double mapped = -1, painted = -1, titled = -1, usable = -1, opaque = -1;
    unsigned long ping_stamp = 0;
    bool exited = false;
    while (now_ms() - start < o.timeout_ms) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && !window && e.xmap.event == root) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(d, e.xmap.window, &a) && !a.override_redirect
                    && a.width >= o.min_width) {
                    window = e.xmap.window;
                    width = a.width;
                    height = a.height;
                    mapped = now_ms() - start;
                }
            } else if (e.type == ConfigureNotify && window && e.xconfigure.window == window) {
                width = e.xconfigure.width;
                height = e.xconfigure.height;
            } else if (e.type == ClientMessage && e.xclient.message_type == protocols
                       && Atom(e.xclient.data.l[0]) == ping && ping_stamp != 0
                       && (unsigned long)e.xclient.data.l[1] == ping_stamp && usable < 0) {
                usable = now_ms() - start;
            }
        }
        if (window) {
            if (painted < 0 && looks_painted(d, window, width, height))
                painted = now_ms() - start;
            if (painted >= 0 && titled < 0
                && (o.title.empty() || window_title(d, window).find(o.title) != std::string::npos))
                titled = now_ms() - start;
            if (titled >= 0 && ping_stamp == 0) {
                ping_stamp = 1 + (unsigned long)(titled * 1000);
                send_ping(d, window, ping_stamp);
            }
            if (usable >= 0 && opaque < 0 && fully_opaque(d, window))
                opaque = now_ms() - start;
            if (opaque >= 0)
                break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, 1);
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(d);
    std::printf("mapped %.1f painted %.1f titled %.1f usable %.1f opaque %.1f%s\n", mapped, painted, titled,
                usable, opaque, opaque >= 0 ? "" : " failed");
    return opaque >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    WatchOptions options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_windowwatch [--exit] [--min-width N] [--title TEXT] [--timeout-ms N] -- "
                             "program [arguments]\n");
        return 2;
    }
    return options.until_exit ? run_until_exit(options) : run_until_usable(options);
}
