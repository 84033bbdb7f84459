// The list editor's row page over a long photo list: 20,000 photo rows (or --rows N) and 101
// persons, each referring to three photos, in the program as build_program makes it, on the
// offscreen screen. The row page of person 0 is opened from the lists page (its first fill makes
// every line of the photo list), then the editor steps to persons 1 to 100 the same way, each
// step only re-checking the photo list.
//
// Printed: the first fill and the mean, slowest and fastest step, each from the call to the end of
// the fill. Target (the run fails when it is missed): the mean step at most 0.25 x the first fill of
// the same run.
//
//   bench_rowpage [--rows N]

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "editing/referencepanel/checklistbox.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/rowpage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "shell/windows/listeditwindows.h"

namespace {

using namespace photo_rows_album;

constexpr double step_ratio_target = 0.25;
constexpr int persons = 101;
constexpr int photos_per_person = 3;

// Shows the row page of a person from the lists page; the ms the call took.
double open_row_page_of(TFormListEditor_v3 &editor, int person)
{
    editor.PageControlEditList->setCurrentWidget(editor.TabSheetEditList);
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    editor.go_to_editor_row(person_list, person, true);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    return ms;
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
    VIC2_BASE &archive = current_archive();
    for (int person = 0; person < persons; ++person) {
        archive.add_row(person_list, QStringLiteral("Личность %1").arg(person + 1), person_list, 0);
        for (int k = 0; k < photos_per_person; ++k)
            archive.set_mutual_reference(person_list, person, photo_list, (person * 7 + k * 101) % rows, true);
    }

    list_edit_windows().open_list_editor(person_list, 0, QString());
    TFormListEditor_v3 &editor = *program->list_edit->list_editor;
    QApplication::processEvents();

    const double first = open_row_page_of(editor, 0);
    const int photo_lines = editor.row_page->CheckListBoxPhoto->count();
    double total = 0;
    double slowest = 0;
    double fastest = 1e12;
    for (int person = 1; person < persons; ++person) {
        const double ms = open_row_page_of(editor, person);
        total += ms;
        slowest = std::max(slowest, ms);
        fastest = std::min(fastest, ms);
    }
    const double mean = total / (persons - 1);

    std::printf("%d photo rows, %d persons, offscreen; %d lines in the photo list\n", rows, persons, photo_lines);
    std::printf("Times from the call that shows the row page to the end of its fill.\n"
                "Target: the mean step <= %.2f x the first fill.\n\n",
                step_ratio_target);
    std::printf("%-34s  %9.1f ms\n", "first fill (person 1)", first);
    std::printf("%-34s  %9.1f ms\n", "mean step (persons 2 to 101)", mean);
    std::printf("%-34s  %9.1f ms\n", "slowest step", slowest);
    std::printf("%-34s  %9.1f ms\n", "fastest step", fastest);
    std::printf("%-34s  %9.3f\n", "mean step / first fill", mean / first);
    editor.close();
    program.reset();
    if (photo_lines != rows || mean > step_ratio_target * first) {
        std::printf("FAILED: the target was missed\n");
        return 1;
    }
    std::printf("All targets met\n");
    return 0;
}
