// The list-and-thumbnails widget on a long list: 20,000 photo rows (or --rows N), each with its
// own small photo.
//
// The benchmark makes an Album in a temporary folder (the rows in memory, the small photos as
// files), then shows the rows in a list widget of a 1024 x 768 window on the offscreen screen, once
// per way of showing them, each in a fresh process so that memory figures do not mix:
//   list                 the text list alone (no pictures wanted)
//   list, placeholders   the text list of a fill that also builds the picture set
//   list and pictures    the list beside the thumbnails
//   pictures             the thumbnails alone
// For each it prints the time from the start of the fill to the first paint that shows the
// result, the memory the process holds then, and how many thumbnails had been read from their
// files by then that nobody can see. Then it runs heartbeat passes and prints the most one pass
// read, and goes on until every thumbnail is in (--no-full skips that and what follows), scrolls
// the shown part from the top to the end and back a page at a time with a heartbeat tick on every
// page, and prints the memory after the full load, after the scroll and at the peak.
//
// Targets (the run fails when one is missed, and says which):
//   first paint of the list, list and pictures, and pictures modes   at most 150 ms (up to 20,000 rows)
//   unseen thumbnails read before the first paint                    at most 3 (one pass's others)
//   memory after the full load and the scroll: up to 20,000 rows 250 MB, up to 100,000 rows 400 MB
//
// With --screenshots FOLDER each way of showing also saves the window at its first paint and
// scrolled to the middle (after a heartbeat tick) as <mode>-top.png and <mode>-middle.png.
//
// --against-plain times the list alone against a plain QListView of the same lines (one space
// and the row's title, in a QStringListModel, uniform line heights), each side in a fresh process
// over the same rows in memory, in turns (list, plain, list, plain, ...), --rounds rounds (at
// least 5). Each side's clock starts with the rows and ends when the first paint that shows the
// lines has finished (the event loop's turn that painted them is over); the plain side makes its
// lines inside the clock, as the list makes its own. A third side, "ready", is the plain
// QListView given lines made before its clock (the view's own work alone). It prints the medians
// and the list's ratio to each.
//   Target: the list at most 1.5 times the plain QListView (100,000 rows and fewer).
//
// --window list|plain|empty shows the same as a program's own window (1024 x 768, filled before
// it is shown; empty: the window over the rows without a list) and runs until it is closed, for
// bench/wholeprocess.py to time from outside:
//   bench/wholeprocess.py --display :72 --watch build/bench/bench_windowwatch
//       "plain=--min-width 1000 -- build/bench/bench_lbiemv --rows 100000 --window plain"
//       "list=--min-width 1000 -- build/bench/bench_lbiemv --rows 100000 --window list"
//       "empty=--min-width 1000 -- build/bench/bench_lbiemv --rows 100000 --window empty"
// Give the display a session bus, or DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent: without
// one, the first window makes libdbus fork dbus-launch with the whole Album in memory, and each
// page of it written afterwards (the list's shared strings are counted in their rows) costs a
// copy-on-write fault that a desktop session never pays.
//
//   bench_lbiemv [--rows N] [--passes P] [--mode NAME] [--no-full] [--keep] [--screenshots FOLDER]
//   bench_lbiemv --against-plain [--rows N] [--rounds R]
//   bench_lbiemv --window list|plain|empty [--rows N]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/thumbnailview.h"
#include "photorowsalbum.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "storage/albumfolders.h"

namespace {

using namespace photo_rows_album;

struct Scenario
{
    const char *name;
    const char *option; // for --mode
    int make_thumbnails; // the fill builds the picture set
    int view_command; // then the owner's view command (0 none)
    bool paint_target; // one of the three modes whose first paint has a target
};

const Scenario scenarios[] = {
    {"list", "list", 0, 0, true},
    {"list, placeholders", "placeholders", 1, 0, false},
    {"list and pictures", "both", 0, view_list_and_pictures, true},
    {"pictures", "pictures", 0, view_pictures_only, true},
};

constexpr double first_paint_target_ms = 150;
constexpr int first_paint_target_rows = 20000; // the paint target holds up to this many rows
constexpr int unseen_target = 3;
constexpr int missed_exit_code = 3;

// The memory target after the full load and the scroll, by the number of rows; 0 none.
double memory_target_mb(int rows)
{
    if (rows <= 20000)
        return 250;
    if (rows <= 100000)
        return 400;
    return 0;
}

// Notes the first paint of any widget inside the list widget once the calls are made.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *root, const QElapsedTimer &clock)
        : root(root)
        , clock(clock)
    {
    }
    qint64 ready_ns = -1; // calls made: paints from here on show the final state
    qint64 shown_ns = -1; // the first such paint

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && ready_ns >= 0 && shown_ns < 0) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == root || root->isAncestorOf(widget))
                shown_ns = clock.nsecsElapsed();
        }
        return false;
    }

private:
    QWidget *root;
    const QElapsedTimer &clock;
};

int loaded_count(const LBIEMV &widget)
{
    return int(std::count(widget.loaded.begin(), widget.loaded.end(), 1));
}

// Loaded thumbnails a user can see: on the screen and at least partly inside the view.
int loaded_visible_count(const LBIEMV &widget)
{
    const ThumbnailView *view = widget.thumbnail_view;
    if (!view || !widget.thumbnails_built || !view->isVisible())
        return 0;
    int n = 0;
    for (int i = 0; i < view->image_count() && i < int(widget.loaded.size()); ++i)
        n += widget.loaded[std::size_t(i)] && view->image_visibility(i) > 0 ? 1 : 0;
    return n;
}

// The scroll bar of what the user sees: the thumbnails when they are shown, else the list's (its
// horizontal one when the lines stand in columns).
QScrollBar *shown_scroll_bar(LBIEMV &widget)
{
    if (widget.thumbnail_view && widget.thumbnail_view->isVisible())
        return widget.thumbnail_view->verticalScrollBar();
    QScrollBar *bar = widget.list_box->verticalScrollBar();
    return bar->maximum() > 0 ? bar : widget.list_box->horizontalScrollBar();
}

// From the top to the end and back, a page at a time: every page is painted and gets one
// heartbeat tick, as when a user drags through the list while the heartbeat runs.
void scroll_through(LBIEMV &widget)
{
    QScrollBar *bar = shown_scroll_bar(widget);
    const int step = std::max(1, bar->pageStep());
    const auto show_page = [&](int value) {
        bar->setValue(value);
        QApplication::processEvents();
        widget.timer_step();
        QApplication::processEvents();
    };
    for (int value = 0; value < bar->maximum(); value += step)
        show_page(value);
    for (int value = bar->maximum(); value > 0; value -= step)
        show_page(value);
    show_page(0);
}

// The window as it shows now, and scrolled to the middle of what it shows after a heartbeat tick.
void save_screenshots(QWidget &window, LBIEMV &widget, const QString &folder, const QString &mode)
{
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(mode + QStringLiteral("-top.png")));
    QScrollBar *bar = shown_scroll_bar(widget);
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    widget.timer_step();
    QApplication::processEvents();
    window.grab().save(QDir(folder).filePath(mode + QStringLiteral("-middle.png")));
    bar->setValue(0);
    QApplication::processEvents();
}

// The photo rows 0..rows-1 of the archive in memory, as a list box.
LIST_BOX photo_rows_box(int rows)
{
    LIST_BOX box;
    for (int i = 0; i < rows; ++i)
        box.add(1, i);
    return box;
}

// A window of 1024 x 768 with a panel over all of it, where the list is made.
struct PanelWindow
{
    QWidget window;
    QWidget *panel = new QWidget(&window);

    PanelWindow()
    {
        window.resize(1024, 768);
        panel->setGeometry(0, 0, 1024, 768);
    }
};

void make_list_widget(LBIEMV &widget, QWidget *panel)
{
    LbiemvOptions options;
    options.button_group = 1;
    options.show_information_buttons = 1;
    widget.create(panel, QStringLiteral("B"), options);
}

int run_scenario(const Scenario &scenario, const QString &album, int rows, int passes, bool full,
                 const QString &screenshots)
{
    make_archive(album, rows);
    const LIST_BOX box = photo_rows_box(rows);

    PanelWindow shown;
    QWidget &window = shown.window;
    window.show();
    QApplication::processEvents();

    LBIEMV widget;
    make_list_widget(widget, shown.panel);
    QApplication::processEvents();

    QElapsedTimer clock;
    PaintWatch watch(&widget, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    widget.fill_from_list_box(box, scenario.make_thumbnails);
    if (scenario.view_command)
        widget.apply_view_command(scenario.view_command);
    const qint64 filled_ns = clock.nsecsElapsed();
    watch.ready_ns = filled_ns;
    QElapsedTimer waited;
    waited.start();
    while (watch.shown_ns < 0 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    qApp->removeEventFilter(&watch);
    if (watch.shown_ns < 0) {
        std::printf("%-20s  not shown within 10 s\n", scenario.name);
        return 1;
    }
    const long painted_kb = status_kb("VmRSS:");
    const int unseen = loaded_count(widget) - loaded_visible_count(widget);
    if (!screenshots.isEmpty())
        save_screenshots(window, widget, screenshots, QLatin1String(scenario.option));

    int most_in_a_pass = 0;
    for (int i = 0; i < passes; ++i) {
        const int before = loaded_count(widget);
        widget.timer_step();
        QApplication::processEvents();
        most_in_a_pass = std::max(most_in_a_pass, loaded_count(widget) - before);
    }

    long full_kb = -1;
    long scrolled_kb = -1;
    double full_s = 0;
    double scroll_s = 0;
    if (full) {
        // The heartbeat goes on until every picture is in; then the user scrolls through it all.
        QElapsedTimer rest;
        rest.start();
        int ticks = 0;
        while (widget.thumbnails_built && !widget.all_loaded) {
            widget.timer_step();
            if (++ticks % 64 == 0)
                QApplication::processEvents();
        }
        QApplication::processEvents();
        full_s = rest.elapsed() / 1000.0;
        full_kb = status_kb("VmRSS:");
        rest.restart();
        scroll_through(widget);
        scroll_s = rest.elapsed() / 1000.0;
        scrolled_kb = status_kb("VmRSS:");
    }
    const long peak_kb = status_kb("VmHWM:");

    const double shown_ms = watch.shown_ns / 1e6;
    std::printf("%-20s  %7d  %7.1f  %8.1f  %6d  %7.1f  %8d", scenario.name, widget.count(), filled_ns / 1e6,
                shown_ms, unseen, mb(painted_kb), most_in_a_pass);
    if (full)
        std::printf("  %7.1f  %6.1f  %8.1f  %6.1f  %7.1f\n", mb(full_kb), full_s, mb(scrolled_kb), scroll_s,
                    mb(peak_kb));
    else
        std::printf("  %7s  %6s  %8s  %6s  %7.1f\n", "-", "-", "-", "-", mb(peak_kb));

    bool missed = false;
    if (scenario.paint_target && rows <= first_paint_target_rows && shown_ms > first_paint_target_ms) {
        std::printf("    MISSED: first paint %.1f ms, target %.0f ms\n", shown_ms, first_paint_target_ms);
        missed = true;
    }
    if (unseen > unseen_target) {
        std::printf("    MISSED: %d unseen thumbnails read before the first paint, target %d\n", unseen,
                    unseen_target);
        missed = true;
    }
    const double memory_target = memory_target_mb(rows);
    if (full && memory_target > 0 && std::max(mb(full_kb), mb(scrolled_kb)) > memory_target) {
        std::printf("    MISSED: %.1f MB after the full load and %.1f MB after the scroll, target %.0f MB\n",
                    mb(full_kb), mb(scrolled_kb), memory_target);
        missed = true;
    }
    std::fflush(stdout);
    return missed ? missed_exit_code : 0;
}

// ---- The list against a plain QListView of the same lines

constexpr double against_plain_target = 1.5;
constexpr int against_plain_target_rows = 100000;

// The lines a plain list shows for the rows: as the list widget writes them, one space and the
// title.
QStringList plain_lines(int rows)
{
    const VIC2_BASE &archive = current_archive();
    QStringList lines;
    lines.reserve(rows);
    for (int i = 0; i < rows; ++i)
        lines.append(QLatin1Char(' ') + archive.lists[1].rows[i].title);
    return lines;
}

QListView *make_plain_view(QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setGeometry(parent->rect());
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    return view;
}

// Fills the view with the lines in a new model; the model is the view's child.
void fill_plain_view(QListView *view, const QStringList &lines)
{
    auto *model = new QStringListModel(lines, view);
    view->setModel(model);
    view->setCurrentIndex(model->index(0));
}

// One side, in its own process: the rows made in memory, the empty window shown, then the clock
// from the fill to the end of the event loop's turn that painted the lines. Prints
// "side fill_ms paint_ms finished_ms".
int run_against_plain_side(const QString &side, const QString &album, int rows)
{
    make_archive(album, rows);
    const LIST_BOX box = photo_rows_box(rows);
    PanelWindow side_window;
    QWidget *panel = side_window.panel;
    side_window.window.show();
    QApplication::processEvents();

    const bool plain = side != QLatin1String("list");
    QStringList ready_lines;
    if (side == QLatin1String("ready"))
        ready_lines = plain_lines(rows);
    LBIEMV widget;
    QListView *view = nullptr;
    QWidget *root = nullptr;
    if (plain) {
        view = make_plain_view(panel);
        view->show();
        root = view;
    } else {
        make_list_widget(widget, panel);
        root = &widget;
    }
    QApplication::processEvents();

    QElapsedTimer clock;
    PaintWatch watch(root, clock);
    qApp->installEventFilter(&watch);
    clock.start();
    if (!ready_lines.isEmpty())
        fill_plain_view(view, ready_lines);
    else if (plain)
        fill_plain_view(view, plain_lines(rows));
    else
        widget.fill_from_list_box(box, 0);
    const qint64 filled_ns = clock.nsecsElapsed();
    watch.ready_ns = filled_ns;
    qint64 finished_ns = -1;
    while (watch.shown_ns < 0 && clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (watch.shown_ns >= 0)
            finished_ns = clock.nsecsElapsed();
    }
    qApp->removeEventFilter(&watch);
    if (finished_ns < 0)
        return 1;
    const int shown = plain ? view->model()->rowCount() : widget.count();
    if (shown != rows)
        return 1;
    std::printf("%s %.3f %.3f %.3f\n", qPrintable(side), filled_ns / 1e6, watch.shown_ns / 1e6, finished_ns / 1e6);
    std::fflush(stdout);
    return 0;
}

double median_of(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int run_against_plain(int rows, int rounds)
{
    QTemporaryDir temporary;
    const QString album = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    if (!temporary.isValid() || !QDir().mkpath(album + QStringLiteral("___Lib/_SPH_"))
        || !QDir().mkpath(album + QStringLiteral("___Lib/_STD_"))) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(temporary.path()));
        return 1;
    }
    std::printf("%d photo rows in memory, the list alone against a plain QListView of the same lines,\n"
                "window 1024 x 768, each side a fresh process, in turns, %d rounds. ms from the start of\n"
                "the fill: fill done, first paint begun, first paint finished.\n\n",
                rows, rounds);
    const QStringList sides = {QStringLiteral("list"), QStringLiteral("plain"), QStringLiteral("ready")};
    std::vector<double> finished[3];
    std::vector<double> filled[3];
    for (int round = 0; round < rounds; ++round) {
        for (int s = 0; s < 3; ++s) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--child-side"), sides[s],
                         album});
            if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit
                || child.exitCode() != 0) {
                std::printf("%s, round %d: failed\n", qPrintable(sides[s]), round + 1);
                return 1;
            }
            const QStringList words = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
            if (words.size() < 4) {
                std::printf("%s, round %d: no figures\n", qPrintable(sides[s]), round + 1);
                return 1;
            }
            filled[s].push_back(words[1].toDouble());
            finished[s].push_back(words[3].toDouble());
            std::printf("round %d  %-5s  fill %7.1f  paint begun %7.1f  paint finished %7.1f\n", round + 1,
                        qPrintable(sides[s]), words[1].toDouble(), words[2].toDouble(), words[3].toDouble());
            std::fflush(stdout);
        }
    }
    std::printf("\nmedian of %d rounds, ms from the start of the fill (range of the painted figure):\n", rounds);
    const double list_ms = median_of(finished[0]);
    for (int s = 0; s < 3; ++s) {
        const double ms = median_of(finished[s]);
        std::printf("  %-5s  fill %7.1f  painted %7.1f  (%.1f-%.1f)  list %.2fx\n", qPrintable(sides[s]),
                    median_of(filled[s]), ms, *std::min_element(finished[s].begin(), finished[s].end()),
                    *std::max_element(finished[s].begin(), finished[s].end()), ms > 0 ? list_ms / ms : 0);
    }
    const double plain_ms = median_of(finished[1]);
    const double ratio = plain_ms > 0 ? list_ms / plain_ms : 0;
    if (rows <= against_plain_target_rows && ratio > against_plain_target) {
        std::printf("MISSED: %.2fx, target %.1fx\n", ratio, against_plain_target);
        return 1;
    }
    std::printf("Target met: the list at most %.1fx the plain QListView\n", against_plain_target);
    return 0;
}

// A program's own window over the rows in memory, filled before it is shown, for a watcher
// outside the process.
int run_window(const QString &side, int rows)
{
    QTemporaryDir temporary;
    const QString album = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    if (!temporary.isValid() || !QDir().mkpath(album + QStringLiteral("___Lib/_SPH_"))
        || !QDir().mkpath(album + QStringLiteral("___Lib/_STD_")))
        return 1;
    make_archive(album, rows);
    PanelWindow shown;
    shown.window.setWindowTitle(QStringLiteral("bench_lbiemv ") + side);
    LBIEMV widget;
    if (side == QLatin1String("plain")) {
        fill_plain_view(make_plain_view(shown.panel), plain_lines(rows));
    } else if (side == QLatin1String("list")) {
        make_list_widget(widget, shown.panel);
        widget.fill_from_list_box(photo_rows_box(rows), 0);
    } else if (side != QLatin1String("empty")) {
        std::fprintf(stderr, "--window list, plain or empty\n");
        return 1;
    }
    shown.window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto value_of = [&](const QString &name, const QString &fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    const int rows = std::max(1, value_of(QStringLiteral("--rows"), QStringLiteral("20000")).toInt());
    const int passes = std::max(0, value_of(QStringLiteral("--passes"), QStringLiteral("20")).toInt());
    const bool full = !args.contains(QStringLiteral("--no-full"));
    const QString mode = value_of(QStringLiteral("--mode"), QString());
    const QString screenshots = value_of(QStringLiteral("--screenshots"), QString());

    const int side_at = int(args.indexOf(QStringLiteral("--child-side")));
    if (side_at >= 0 && side_at + 2 < args.size())
        return run_against_plain_side(args[side_at + 1], args[side_at + 2], rows);
    if (args.contains(QStringLiteral("--against-plain")))
        return run_against_plain(rows, std::max(5, value_of(QStringLiteral("--rounds"), QStringLiteral("5")).toInt()));
    const QString window_side = value_of(QStringLiteral("--window"), QString());
    if (!window_side.isEmpty())
        return run_window(window_side, rows);

    // A child runs one way of showing on the Album its parent made.
    const int child_at = int(args.indexOf(QStringLiteral("--child")));
    if (child_at >= 0 && child_at + 2 < args.size()) {
        const int which = args[child_at + 1].toInt();
        if (which < 0 || which >= int(std::size(scenarios)))
            return 1;
        return run_scenario(scenarios[which], args[child_at + 2], rows, passes, full, screenshots);
    }

    QTemporaryDir temporary;
    temporary.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    const QString album = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    const QString small_photos = album + QStringLiteral("___Lib/_SPH_");
    QElapsedTimer made;
    made.start();
    if (!temporary.isValid() || !QDir().mkpath(small_photos)
        || !QDir().mkpath(album + QStringLiteral("___Lib/_STD_"))
        || !write_small_photos(small_photos, rows)) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(temporary.path()));
        return 1;
    }
    std::printf(
        "%d photo rows with small photos of 140 x 105 (made in %.1f s), window 1024 x 768, offscreen\n", rows,
        made.elapsed() / 1000.0);
    std::printf(
        "Times from the start of the fill: the fill and the view command done, the first paint that\n"
        "shows them. Unseen: thumbnails read from their files by then that cannot be seen. Then the\n"
        "memory at that paint, and the most thumbnails one of %d heartbeat passes read. Once every\n"
        "thumbnail is in: the memory and the time the heartbeat took; after scrolling from the top to\n"
        "the end and back a page a tick: the memory and the time; and the peak memory of the run.\n",
        passes);
    if (rows <= first_paint_target_rows)
        std::printf("Targets: first paint <= %.0f ms (list, list and pictures, pictures); unseen <= %d;",
                    first_paint_target_ms, unseen_target);
    else
        std::printf("Targets: unseen <= %d;", unseen_target);
    if (memory_target_mb(rows) > 0)
        std::printf(" memory after the full load and the scroll < %.0f MB.\n\n", memory_target_mb(rows));
    else
        std::printf(" no memory target for %d rows.\n\n", rows);
    std::printf("%-20s  %7s  %7s  %8s  %6s  %7s  %8s  %7s  %6s  %8s  %6s  %7s\n", "shown as", "entries",
                "fill ms", "paint ms", "unseen", "RSS MB", "per pass", "full MB", "full s", "scroll MB",
                "scr s", "peak MB");
    std::fflush(stdout);

    int failures = 0;
    int missed = 0;
    for (int i = 0; i < int(std::size(scenarios)); ++i) {
        if (!mode.isEmpty() && mode != QLatin1String(scenarios[i].option))
            continue;
        QStringList child_args = {QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--passes"),
                                  QString::number(passes)};
        if (!full)
            child_args << QStringLiteral("--no-full");
        if (!screenshots.isEmpty())
            child_args << QStringLiteral("--screenshots") << QDir(screenshots).absolutePath();
        child_args << QStringLiteral("--child") << QString::number(i) << album;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), child_args);
        if (!child.waitForFinished(1800000) || child.exitStatus() != QProcess::NormalExit) {
            std::printf("%-20s  failed\n", scenarios[i].name);
            ++failures;
        } else if (child.exitCode() == missed_exit_code) {
            ++missed;
        } else if (child.exitCode() != 0) {
            std::printf("%-20s  failed (exit code %d)\n", scenarios[i].name, child.exitCode());
            ++failures;
        }
    }
    if (args.contains(QStringLiteral("--keep")))
        std::printf("Album kept in %s\n", qPrintable(album));
    if (failures > 0 || missed > 0) {
        std::printf("\nFAILED: %d way(s) of showing missed a target, %d did not run through\n", missed,
                    failures);
        return 1;
    }
    std::printf("\nAll targets met\n");
    return 0;
}
