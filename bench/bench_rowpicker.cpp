// The row picker on a long set: 20,000 photo rows (or --rows N), each with its own small photo,
// offered through the program's window opener (pick_rows, list and thumbnails) in the program as
// build_program makes it, on the offscreen screen.
//
// The benchmark makes an Album in a temporary folder (the rows in memory, the small photos as
// files). In the same run it fills a plain QListWidget of the picker's list size with the same
// titles, and opens the picker on the rows, each twice (the picker's first opening makes its
// window). For each it prints the time from the call to the first paint that shows the result
// (for the picker: entry 0 selected and the thumbnails in sight shown), and the memory the process
// holds then; for the picker also how many thumbnails were decoded by then and how many are in
// sight. At the end the peak memory of the run.
//
// Targets (the run fails when one is missed, and says which):
//   each picker opening at most twice the QListWidget fill of the same turn
//   no thumbnail decoded beyond those in sight
//
//   bench_rowpicker [--rows N] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/program.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailview.h"
#include "listedit/listeditmodule.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "photorowsalbum.h"
#include "shell/splashwindow.h"
#include "shell/windowopener.h"

namespace {

using namespace photo_rows_album;

constexpr double time_ratio_target = 2.0;

// Notes the first paint of a widget (or of one inside it) from the moment it is armed.
class PaintWatch : public QObject
{
public:
    PaintWatch(const QElapsedTimer &clock, std::function<QWidget *()> root)
        : clock(clock)
        , root(std::move(root))
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    qint64 shown_ns = -1;
    std::function<void()> on_shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || shown_ns >= 0 || !watched->isWidgetType())
            return false;
        QWidget *top = root();
        auto *widget = static_cast<QWidget *>(watched);
        if (top && top->isVisible() && (widget == top || top->isAncestorOf(widget))) {
            shown_ns = clock.nsecsElapsed();
            if (on_shown)
                QTimer::singleShot(0, qApp, on_shown);
        }
        return false;
    }

private:
    const QElapsedTimer &clock;
    std::function<QWidget *()> root;
};

struct Figures
{
    double ms = -1;
    long rss_kb = -1;
    int decoded = 0;
    int in_sight = 0;
    int selected = -1;
};

Figures fill_list_widget(const QStringList &titles, QSize size)
{
    Figures figures;
    QElapsedTimer clock;
    auto list = std::make_unique<QListWidget>();
    list->resize(size);
    PaintWatch watch(clock, [&list] { return list.get(); });
    clock.start();
    list->addItems(titles);
    list->setCurrentRow(0);
    list->show();
    QElapsedTimer waited;
    waited.start();
    while (watch.shown_ns < 0 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    figures.ms = watch.shown_ns / 1e6;
    figures.rss_kb = status_kb("VmRSS:");
    figures.selected = list->currentRow();
    return figures;
}

Figures open_picker(Program &program, const LIST_BOX &rows)
{
    Figures figures;
    QElapsedTimer clock;
    const auto picker = [&program]() -> TFormSelectFromLB * { return program.list_edit->select_form.form(); };
    // The thumbnail view's paint shows what the opening read: the picker is done then.
    PaintWatch watch(clock, [&picker]() -> QWidget * {
        TFormSelectFromLB *window = picker();
        return window && window->widget ? window->widget->thumbnail_view : nullptr;
    });
    watch.on_shown = [&] {
        LBIEMV *widget = picker()->widget;
        figures.rss_kb = status_kb("VmRSS:");
        figures.selected = widget->current_index();
        figures.decoded = int(std::count(widget->loaded.begin(), widget->loaded.end(), 1));
        for (int i = 0; i < widget->thumbnail_view->image_count(); ++i)
            figures.in_sight += widget->thumbnail_view->image_visibility(i) > 0 ? 1 : 0;
        picker()->reject();
    };
    LIST_BOX picked;
    clock.start();
    window_opener().pick_rows(QStringLiteral("Выбор фото"), rows, false, picker_list_and_thumbnails, false, 0,
                              picked);
    figures.ms = watch.shown_ns / 1e6;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--rows")));
    const int rows = std::max(1, at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : 20000);

    QTemporaryDir temporary;
    temporary.setAutoRemove(!args.contains(QStringLiteral("--keep")));
    const QString album = QDir(temporary.path()).canonicalPath() + QStringLiteral("/Album/");
    const QString small_photos = album + QStringLiteral("___Lib/_SPH_");
    if (!temporary.isValid() || !QDir().mkpath(small_photos) || !QDir().mkpath(album + QStringLiteral("___Lib/_STD_"))
        || !write_small_photos(small_photos, rows)) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(temporary.path()));
        return 1;
    }

    std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), album});
    program->splash->close_splash();
    make_archive(album, rows);
    LIST_BOX set;
    QStringList titles;
    for (int i = 0; i < rows; ++i) {
        set.add(photo_list, i);
        titles << photo_row_title(i);
    }
    const QSize list_size(TFormSelectFromLB::designed_width, TFormSelectFromLB::designed_height);

    std::printf("%d photo rows with small photos of 140 x 105, offscreen; the picker %d x %d\n", rows,
                list_size.width(), list_size.height());
    std::printf("Times from the call to the first paint of the result; memory then; for the picker the\n"
                "thumbnails decoded by then and those in sight. Targets: picker <= %.0f x the QListWidget\n"
                "fill of the same turn; decoded <= in sight.\n\n",
                time_ratio_target);
    std::printf("%-24s  %9s  %8s  %8s  %8s  %8s\n", "shown by", "ms", "RSS MB", "decoded", "in sight",
                "selected");
    std::fflush(stdout);

    int missed = 0;
    for (int turn = 1; turn <= 2; ++turn) {
        const Figures plain = fill_list_widget(titles, list_size);
        std::printf("%-24s  %9.1f  %8.1f  %8s  %8s  %8d\n", qPrintable(QStringLiteral("QListWidget, turn %1").arg(turn)),
                    plain.ms, mb(plain.rss_kb), "-", "-", plain.selected);
        const Figures picked = open_picker(*program, set);
        std::printf("%-24s  %9.1f  %8.1f  %8d  %8d  %8d\n",
                    qPrintable(QStringLiteral("pick_rows, opening %1").arg(turn)), picked.ms, mb(picked.rss_kb),
                    picked.decoded, picked.in_sight, picked.selected);
        std::fflush(stdout);
        if (picked.ms < 0 || picked.ms > time_ratio_target * plain.ms) {
            std::printf("    MISSED: the picker took %.1f ms, %.2f x the QListWidget fill\n", picked.ms,
                        picked.ms / plain.ms);
            ++missed;
        }
        if (picked.decoded > picked.in_sight || picked.selected != 0) {
            std::printf("    MISSED: %d thumbnails decoded with %d in sight, entry %d selected\n", picked.decoded,
                        picked.in_sight, picked.selected);
            ++missed;
        }
    }
    std::printf("\npeak memory of the run: %.1f MB\n", mb(status_kb("VmHWM:")));
    program.reset();
    if (args.contains(QStringLiteral("--keep")))
        std::printf("Album kept in %s\n", qPrintable(album));
    if (missed > 0) {
        std::printf("FAILED: %d target(s) missed\n", missed);
        return 1;
    }
    std::printf("All targets met\n");
    return 0;
}
