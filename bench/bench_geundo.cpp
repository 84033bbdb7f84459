// The memory the graphic editor's undo keeps: thirty quarter turns of a 6000 x 4000 photo on the
// edit page, in the program as build_program makes it, made as the rotation menu makes them. It
// prints the process's peak resident set (VmHWM) once the photo is read and after the turns, and
// the growth between them, which is what the kept edits cost.
//
//   bench_geundo [--edits N]

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

#include "grapheditor/editpage/editpage.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "model/mainselection.h"
#include "photopicture.h"
#include "programalbum.h"
#include "shell/windows/grapheditorwindows.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;

// A line of /proc/self/status in kB, 0 when it cannot be read.
long status_kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const int edits = count_argument(app.arguments(), QStringLiteral("--edits"), 30);
    ProgramAlbum album;
    if (!album.is_valid()) {
        std::printf("could not make the Album\n");
        return 1;
    }
    const QString path = album.temporary_path() + QStringLiteral("/photo.jpg");
    if (!write_jpeg_file(make_photo(photo_width, photo_height, 7), path, 90)) {
        std::printf("could not write the photo\n");
        return 1;
    }
    std::unique_ptr<Program> program = album.start_program();
    TFormGE *editor = program->graphic_editor->editor.get();
    work_row_set.clear();
    graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, QString());
    editor->ge_select_page(ge_page_scan, true);
    if (editor->set_panel().ge_read_file(path) != 1) {
        std::printf("could not read the photo\n");
        return 1;
    }
    editor->ge_select_page(ge_page_edit, true);
    const long read_kb = status_kb("VmHWM");
    for (int i = 0; i < edits; ++i)
        editor->edit_page().rotate_picture(i % 2 == 0 ? -90 : 90);
    const long edited_kb = status_kb("VmHWM");
    std::printf("%d quarter turns of a %d x %d photo on the edit page\n", edits, photo_width, photo_height);
    std::printf("peak resident set once read:   %ld MB\n", read_kb / 1024);
    std::printf("peak resident set after edits: %ld MB\n", edited_kb / 1024);
    std::printf("growth by the edits:           %ld MB\n", (edited_kb - read_kb) / 1024);
    editor->state.set.clear();
    editor->close();
    program.reset();
    return 0;
}
