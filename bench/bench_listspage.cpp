// The list editor's lists page on a long list: 20,000 photo rows (or --rows N) shown in its rows
// widget (rows_view) when the list is chosen, in the program as build_program makes it, on the
// offscreen screen.
//
// In the same run a plain QListWidget of the same size is filled with the same titles. For each,
// three turns: the time from the call to the first paint of the rows, and the longest pause of
// the event loop meanwhile (a 1 ms timer notes every gap between its ticks).
//
// Target (the run fails when it is missed): each turn of the lists page at most twice the
// QListWidget fill of the same turn.
//
//   bench_listspage [--rows N]

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "paintwatch.h"
#include "pausemeter.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "shell/windows/listeditwindows.h"

namespace {

using namespace photo_rows_album;

constexpr double time_ratio_target = 2.0;



struct Figures
{
    double ms = -1;
    double pause_ms = -1;
    int rows = 0;
};

Figures fill_list_widget(const QStringList &titles, QSize size)
{
    Figures figures;
    QElapsedTimer clock;
    auto list = std::make_unique<QListWidget>();
    list->resize(size);
    list->show();
    QApplication::processEvents();
    PaintWatch watch(clock, [&list] { return list.get(); });
    PauseMeter pauses;
    QApplication::processEvents();
    clock.start();
    pauses.start();
    list->addItems(titles);
    list->setCurrentRow(0);
    list->update();
    watch.wait(20000);
    figures.ms = watch.shown_ns / 1e6;
    pauses.stop();
    figures.pause_ms = double(pauses.longest);
    figures.rows = list->count();
    return figures;
}

// The rows widget of the editor's lists page, by its name.
LBIEMV *rows_view(TFormListEditor_v3 &editor)
{
    return editor.findChild<LBIEMV *>(QStringLiteral("LE01"));
}

// Chooses the list in the chooser of the editor that is shown on another list.
Figures choose_list(TFormListEditor_v3 &editor, int list)
{
    Figures figures;
    ListEditorListsPage &page = *editor.lists_page;
    page.go_to_editor_row(person_list, 0, false);
    QApplication::processEvents();
    QElapsedTimer clock;
    PaintWatch watch(clock, [&editor]() -> QWidget * { return rows_view(editor); });
    PauseMeter pauses;
    QApplication::processEvents();
    clock.start();
    pauses.start();
    page.go_to_editor_row(list, 0, false);
    watch.wait(20000);
    figures.ms = watch.shown_ns / 1e6;
    pauses.stop();
    figures.pause_ms = double(pauses.longest);
    figures.rows = rows_view(editor)->count();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const int rows = count_argument(app.arguments(), QStringLiteral("--rows"), 20000);

    const ProgramAlbum album;
    if (!album.is_valid()) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(album.temporary_path()));
        return 1;
    }
    std::unique_ptr<Program> program = album.start_program();
    make_archive(album.path, rows);
    // A short list to come from, so that each turn fills the long one anew.
    current_archive().add_row(person_list, QStringLiteral("person"), person_list, 0);
    QStringList titles;
    for (int i = 0; i < rows; ++i)
        titles << photo_row_title(i);

    list_edit_windows().open_list_editor(photo_list, 0, QString());
    TFormListEditor_v3 &editor = *program->list_edit->list_editor;
    QApplication::processEvents();
    const QSize size = rows_view(editor)->size();

    std::printf("%d photo rows, offscreen; the rows widget %d x %d\n", rows, size.width(), size.height());
    std::printf("Times from the call to the first paint of the rows; the longest pause of the event\n"
                "loop meanwhile. Target: the lists page <= %.0f x the QListWidget fill of the same turn.\n\n",
                time_ratio_target);
    std::printf("%-28s  %9s  %12s  %8s\n", "shown by", "ms", "longest pause", "rows");
    std::fflush(stdout);

    int missed = 0;
    for (int turn = 1; turn <= 3; ++turn) {
        const Figures plain = fill_list_widget(titles, size);
        std::printf("%-28s  %9.1f  %9.1f ms  %8d\n", qPrintable(QStringLiteral("QListWidget, turn %1").arg(turn)),
                    plain.ms, plain.pause_ms, plain.rows);
        const Figures chosen = choose_list(editor, photo_list);
        std::printf("%-28s  %9.1f  %9.1f ms  %8d\n", qPrintable(QStringLiteral("rows_view, turn %1").arg(turn)),
                    chosen.ms, chosen.pause_ms, chosen.rows);
        std::fflush(stdout);
        if (chosen.ms < 0 || chosen.rows != rows || chosen.ms > time_ratio_target * plain.ms) {
            std::printf("    MISSED: the lists page took %.1f ms, %.2f x the QListWidget fill\n", chosen.ms,
                        chosen.ms / plain.ms);
            ++missed;
        }
    }
    editor.close();
    program.reset();
    if (missed > 0) {
        std::printf("FAILED: %d target(s) missed\n", missed);
        return 1;
    }
    std::printf("All targets met\n");
    return 0;
}
