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
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailview.h"
#include "listedit/listeditmodule.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "paintwatch.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "shell/windows/listeditwindows.h"

namespace {

using namespace photo_rows_album;

constexpr double time_ratio_target = 2.0;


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
    watch.wait(10000);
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
    list_edit_windows().pick_rows(QStringLiteral("Выбор фото"), rows, false, picker_list_and_thumbnails, false, 0,
                              picked);
    figures.ms = watch.shown_ns / 1e6;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = count_argument(args, QStringLiteral("--rows"), 20000);

    const ProgramAlbum album(args.contains(QStringLiteral("--keep")));
    if (!album.is_valid() || !write_small_photos(album.small_photos(), rows)) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(album.temporary_path()));
        return 1;
    }

    std::unique_ptr<Program> program = album.start_program();
    make_archive(album.path, rows);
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
        std::printf("Album kept in %s\n", qPrintable(album.path));
    if (missed > 0) {
        std::printf("FAILED: %d target(s) missed\n", missed);
        return 1;
    }
    std::printf("All targets met\n");
    return 0;
}
