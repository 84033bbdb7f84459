// The list-and-thumbnails widget on a long list: 20,000 photo rows, each with its own small photo.
//
// The benchmark makes an Album in a temporary folder (the rows in memory, the small photos as
// files), then shows the rows in a list widget of a 1024 x 768 window on the offscreen screen, once
// per way of showing them, each in a fresh process so that memory figures do not mix:
//   list                 the text list alone (no pictures wanted)
//   list, placeholders   the text list of a fill that also builds the picture set
//   list and pictures    the list beside the thumbnails
//   pictures             the thumbnails alone
// For each it prints the time from the start of the fill to the first paint of the widget, the
// memory the process holds then and at its peak, and how many thumbnails had been read from
// their files by then against how many can be seen: a long list must not read pictures nobody
// sees. Then it runs heartbeat passes and prints how the count grows (a pass may read a few
// unseen pictures, so that a long list fills in while nobody scrolls), and goes on until every
// thumbnail is in to print what the whole list then holds (--no-full skips that).
//
//   bench_lbiemv [--rows N] [--passes P] [--no-full] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "storage/albumfolders.h"
#include "storage/programfolders.h"

namespace {

struct Scenario
{
    const char *name;
    int make_thumbnails; // the fill builds the picture set
    int view_command; // then the owner's view command (0 none)
};

const Scenario scenarios[] = {
    {"list", 0, 0},
    {"list, placeholders", 1, 0},
    {"list and pictures", 0, view_list_and_pictures},
    {"pictures", 0, view_pictures_only},
};

// kB of the process: resident now and at its peak.
long status_kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

QImage small_photo_picture(int i)
{
    QImage picture(140, 105, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor::fromHsv((i * 37) % 360, 120, 200));
    painter.setBrush(QColor::fromHsv((i * 37 + 180) % 360, 200, 120));
    painter.drawEllipse(20 + i % 40, 10 + i % 30, 60, 60);
    return picture;
}

// The small photos 1.SPH .. rows.SPH under folder; 64 different pictures, each file its own.
bool write_small_photos(const QString &folder, int rows)
{
    std::vector<QByteArray> contents;
    for (int i = 0; i < 64; ++i)
        contents.push_back(small_photo_file_content(small_photo_picture(i), false, AccessKey()));
    for (int i = 0; i < rows; ++i) {
        QFile file(QStringLiteral("%1/%2.SPH").arg(folder).arg(i + 1));
        const QByteArray &bytes = contents[std::size_t(i % 64)];
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The current archive over the Album folder: rows photo rows of list 1, row i with the small
// photo i + 1 (their photo files are not needed: the widget reads small photos).
void make_archive(const QString &album, int rows)
{
    album_folder = album;
    library_folder = album + QStringLiteral("___Lib/");
    setup_file_lib_folders();
    standard_folder_text = library_folder + QStringLiteral("_STD_/");
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    archive.small_photo_dir = library_folder + QStringLiteral("_SPH_/");
    archive.standard_dir = standard_folder_text;
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("Фото класса № %1").arg(i + 1), 1);
        photo.file_path = QStringLiteral("PHOTOS/P%1.JPG").arg(i + 1);
        photo.main_photo = i;
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(i + 1);
        archive.lists[1].append_row(photo);
    }
    archive.last_small_photo_number = rows;
    archive.change_count = 0;
}

// Notes the first paint of any widget inside the list widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *root)
        : root(root)
    {
    }
    bool painted = false;
    qint64 at_ns = 0; // the first paint
    qint64 ready_ns = -1; // calls made: paints from here on show the final state
    qint64 shown_ns = -1; // the first such paint
    QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == root || root->isAncestorOf(widget)) {
                if (!painted)
                    at_ns = clock->nsecsElapsed();
                painted = true;
                if (ready_ns >= 0 && shown_ns < 0)
                    shown_ns = clock->nsecsElapsed();
            }
        }
        return false;
    }

private:
    QWidget *root;
};

int loaded_count(const LBIEMV &widget)
{
    return int(std::count(widget.loaded.begin(), widget.loaded.end(), 1));
}

// Thumbnails a user can see: on the screen and at least partly inside the view.
int visible_count(const LBIEMV &widget)
{
    const ThumbnailView *view = widget.thumbnail_view;
    if (!view || !widget.thumbnails_built || !view->isVisible())
        return 0;
    int n = 0;
    for (int i = 0; i < view->image_count(); ++i)
        n += view->image_visibility(i) > 0 ? 1 : 0;
    return n;
}

// Loaded thumbnails a user can see.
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

// Unseen thumbnails that showing a list may read: the fill, the layout and the view command run
// a lazy pass each, and a pass reads at most 3 unseen ones.
constexpr int unseen_allowance = 9;

int run_scenario(const Scenario &scenario, const QString &album, int rows, int passes, bool full)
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
    const long before_kb = status_kb("VmRSS:");

    QElapsedTimer clock;
    PaintWatch watch(&widget);
    watch.clock = &clock;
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
    const int loaded_at_paint = loaded_count(widget);
    const int seen = loaded_visible_count(widget);
    const int visible = visible_count(widget);

    int most_in_a_pass = 0;
    for (int i = 0; i < passes; ++i) {
        const int before = loaded_count(widget);
        widget.timer_step();
        QApplication::processEvents();
        most_in_a_pass = std::max(most_in_a_pass, loaded_count(widget) - before);
    }
    const int loaded_after = loaded_count(widget);

    // The heartbeat goes on until every picture is in: what the whole list then holds.
    QElapsedTimer rest;
    rest.start();
    int more_passes = 0;
    if (full)
        while (widget.thumbnails_built && !widget.load_visible_thumbnails())
            ++more_passes;
    const long full_kb = status_kb("VmRSS:");

    std::printf("%-20s  %7d  %8.1f  %8.1f  %8.1f  %7.1f  %7.1f  %7d  %6d  %6d  %8d  %9d", scenario.name,
                widget.count(), filled_ns / 1e6, watch.at_ns / 1e6, watch.shown_ns / 1e6, painted_kb / 1024.0,
                (painted_kb - before_kb) / 1024.0, visible, seen, loaded_at_paint - seen, loaded_after,
                most_in_a_pass);
    if (full && widget.thumbnails_built)
        std::printf("  %9.1f  %6.1f s\n", full_kb / 1024.0, rest.elapsed() / 1000.0);
    else
        std::printf("  %9s\n", "-");
    std::fflush(stdout);
    // Showing a long list reads the pictures that can be seen and no more than one lazy pass's
    // few others (3 a pass, so that a long list fills in while nobody scrolls); a pass reads at
    // most 15 seen and 3 others.
    return loaded_at_paint - seen <= unseen_allowance && most_in_a_pass <= 18 ? 0 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto value_of = [&](const QString &name, int fallback) {
        const int at = int(args.indexOf(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
    };
    const int rows = std::max(1, value_of(QStringLiteral("--rows"), 20000));
    const int passes = std::max(0, value_of(QStringLiteral("--passes"), 20));
    const bool full = !args.contains(QStringLiteral("--no-full"));

    // A child runs one way of showing on the Album its parent made.
    const int child_at = int(args.indexOf(QStringLiteral("--child")));
    if (child_at >= 0 && child_at + 2 < args.size()) {
        const int which = args[child_at + 1].toInt();
        if (which < 0 || which >= int(std::size(scenarios)))
            return 1;
        return run_scenario(scenarios[which], args[child_at + 2], rows, passes, full);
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
        "Times from the start of the fill: the fill and view command done, the widget's first paint, its\n"
        "first paint after them (the list as the user sees it). Then the process's memory and what the "
        "widget\n"
        "added to it, the thumbnails that can be seen, and those read from their files (seen, unseen).\n"
        "Then after %d heartbeat passes: thumbnails read, the most one pass read; and once every\n"
        "thumbnail is in: the memory and the time the remaining passes took.\n\n",
        passes);
    std::printf("%-20s  %7s  %8s  %8s  %8s  %7s  %7s  %7s  %6s  %6s  %8s  %9s  %9s\n", "shown as", "entries",
                "fill ms", "1st pnt", "shown ms", "RSS MB", "+MB", "visible", "seen", "unseen", "+passes",
                "per pass", "all in MB");
    std::fflush(stdout);

    int failures = 0;
    for (int i = 0; i < int(std::size(scenarios)); ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--passes"),
                     QString::number(passes), QStringLiteral("--child"), QString::number(i), album});
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit) {
            std::printf("%-20s  failed\n", scenarios[i].name);
            ++failures;
        } else if (child.exitCode() == 2) {
            std::printf("%-20s  read more thumbnails than can be seen\n", scenarios[i].name);
            ++failures;
        } else if (child.exitCode() != 0) {
            ++failures;
        }
    }
    if (args.contains(QStringLiteral("--keep")))
        std::printf("Album kept in %s\n", qPrintable(album));
    return failures == 0 ? 0 : 1;
}
