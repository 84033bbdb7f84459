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
//   bench_lbiemv [--rows N] [--passes P] [--mode NAME] [--no-full] [--keep] [--screenshots FOLDER]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

int run_scenario(const Scenario &scenario, const QString &album, int rows, int passes, bool full,
                 const QString &screenshots)
{
    make_archive(album, rows);
    LIST_BOX box;
    for (int i = 0; i < rows; ++i)
        box.add(1, i);

    QWidget window;
    window.resize(1024, 768);
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 1024, 768);
    window.show();
    QApplication::processEvents();

    LBIEMV widget;
    LbiemvOptions options;
    options.button_group = 1;
    options.show_information_buttons = 1;
    widget.create(panel, QStringLiteral("B"), options);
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
