// «Удалить файлы» on many marked connected files of one folder in a large Album, in the program as
// build_program makes it, on the offscreen screen: the connection editor's (its main file list,
// every entry marked) and the file service's (its strip, every file marked), every question
// answered yes. Each takes the files (with the trash off: unlinked; on: put into the trash), the
// rows of the files that went and the lists' entries, and writes the information file once. In
// the same run, beside them: one save of the same information file, and the same files deleted
// bare from an equal folder (unlinked, or with the trash on put into the trash as it takes a
// file: an information entry made, the file renamed into it). Each deletion should take at most
// 1.5 times the save and the bare work together; both are timed with the trash off and on.
//
//   bench_markedfilesdeletion [--rows N] [--files K]
//   (or BENCH_ROWS, BENCH_FILES; defaults 100000 rows, 5000 files)
//
// The trash is a folder of the run's own (XDG_DATA_HOME is set to it) on the Album's volume.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "agreeingscreen.h"
#include "app/program.h"
#include "baredeletion.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "manyrowsalbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/userinterface.h"
#include "programalbum.h"
#include "shell/windows/connectwindows.h"

using namespace many_rows_album;

namespace {

constexpr double target = 1.5;
constexpr int file_bytes = 4096;

int file_rows()
{
    return int(current_archive().lists[photo_list].rows.size() + current_archive().lists[video_list].rows.size());
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    // Each figure as soon as it is measured, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const ProgramAlbum album_folder;
    const QString trash_home = album_folder.temporary_path() + QStringLiteral("/data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(trash_home));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Shape shape;
    shape.rows = setting(args, "--rows", "BENCH_ROWS", shape.rows);
    shape.connected = std::min(setting(args, "--files", "BENCH_FILES", shape.connected), shape.rows / 2);
    if (!album_folder.is_valid()) {
        std::printf("no Album folder\n");
        return 1;
    }
    const QString &album = album_folder.path;
    const QString block = QStringLiteral("Выпускной/");
    const QString folder = album + block;
    const QString bare = album_folder.temporary_path() + QStringLiteral("/bare/Выпускной/");
    const QString trash = trash_home + QStringLiteral("/Trash");

    std::unique_ptr<Program> program = album_folder.start_program();
    VIC2_BASE built;
    std::vector<ConnectedFile> files;
    QElapsedTimer clock;
    clock.start();
    build(built, album, shape, block, false, files);
    // Every file in the one folder.
    for (ConnectedFile &file : files) {
        file.below = file.below.mid(file.below.indexOf(QLatin1Char('/')) + 1);
        built.lists[file.list].rows[file.row].file_path = block + file.below;
    }
    std::printf("«Удалить файлы» on %d marked connected files of one folder in an Album of %d rows of "
                "lists 1..5 (built in %.1f s); offscreen\n",
                shape.connected, shape.rows, seconds_since(clock));

    AgreeingScreen screen;
    UserInterface *program_screen = installed_user_interface();
    install_user_interface(&screen);
    bool ok = true;
    for (const bool to_trash : {false, true}) {
        program_settings().delete_to_recycle_bin = to_trash;
        double save = 1e9;
        double editor_deletion = 0;
        double service_deletion = 0;
        double bare_work = 1e9;
        for (const bool in_editor : {true, false}) {
            QDir(trash).removeRecursively();
            QDir().mkpath(trash + QStringLiteral("/files"));
            QDir().mkpath(trash + QStringLiteral("/info"));
            if (!make_files(folder, files, file_bytes) || !make_files(bare, files, file_bytes)) {
                std::printf("could not write the files\n");
                return 1;
            }
            make_current(built, album);
            save = std::min(save, best_save_seconds(ok));
            double deletion = 0;
            if (in_editor) {
                connect_windows().open_connection_editor_at(0, 0, QString());
                TFormADD_EImage &editor = *program->connect_part->editor;
                editor.file_manager()->set_left_tree(folder);
                editor.file_list_tab()->BuildFileList();
                LBIEMV &entries = *editor.findChild<LBIEMV *>(QStringLiteral("M1"));
                ok = ok && entries.count() == shape.connected;
                entries.mark_all();
                QApplication::processEvents();
                clock.restart();
                ok = ok && editor.file_list_tab()->DetachMarkedFiles(true) == shape.connected;
                deletion = seconds_since(clock);
                editor.close();
                editor_deletion = deletion;
            } else {
                TForm_SE_files &service = *program->file_service->window;
                service.open_file_service(19, 0, 1, 0, 0);
                ok = ok && service.go_to_folder(folder) != 0;
                service.SBF_select_allClick();
                QApplication::processEvents();
                clock.restart();
                service.connect_page->SB_delete_selcted_filesClick();
                deletion = seconds_since(clock);
                service.close();
                service_deletion = deletion;
            }
            std::printf("  trash %s, %s: %.3f s\n", to_trash ? "on " : "off", in_editor ? "connection editor" : "file service",
                        deletion);
            ok = ok && QDir(folder).isEmpty() && file_rows() == built.lists[photo_list].rows.size()
                    + built.lists[video_list].rows.size() - shape.connected;
            clock.restart();
            ok = ok && delete_bare_files(bare, files, to_trash, trash);
            bare_work = std::min(bare_work, seconds_since(clock));
            if (!ok) {
                std::printf("%s did not delete every file and row (rows left %d)\n",
                            in_editor ? "the connection editor" : "the file service", file_rows());
                install_user_interface(program_screen);
                return 1;
            }
        }
        for (const bool in_editor : {true, false}) {
            const double deletion = in_editor ? editor_deletion : service_deletion;
            const double ratio = deletion / (save + bare_work);
            std::printf("Trash %s %-18s %.3f s against one save %.3f s + bare %.3f s: %.2fx (target at most "
                        "%.1fx) %s\n",
                        to_trash ? "on, " : "off,", in_editor ? "connection editor:" : "file service:", deletion,
                        save, bare_work, ratio, target, ratio <= target ? "MET" : "MISSED");
        }
    }
    install_user_interface(program_screen);
    return 0;
}
