// The connection editor's main file list over a large folder: 20,000 files (or --files N), half
// of them the connected files of photo rows, in the program as build_program makes it, on the
// offscreen screen.
//
// The list is built from the folder (collected, looked up among the connected files, filtered
// and shown), then filtered again three ways: the connected files, the free ones, the files that
// are no photos. Against them, in the same run, a plain QDirIterator listing of the folder's
// names.
//
// Each build also gives its time per 1,000 files, and the process's memory is given before the
// editor opens, after the builds (resident) and at its peak (VmHWM): the cost of the list is the
// difference. The folder's listing alone (the names the list is built from) is timed beside.
//
// Targets: building at most 3x the plain listing, each refilter at most 2x.
//
// A folder of a million files takes a while to make and much disk: --folder DIR makes the files in
// DIR once and moves DIR into the Album for the run and back afterwards (on the same volume as
// the temporary folder), so later runs of the same N reuse it.
//
//   bench_mainfilelist [--files N] [--folder DIR]
//
// Whole processes, for bench/wholeprocess.py, each timed to its exit (the process ends as soon as
// its window is painted: nothing a user waits for comes after):
//
//   bench_mainfilelist --make-album DIR N   writes an Album into DIR: photos/ of N files as above,
//                                           every other one a connected photo row
//   bench_mainfilelist --process plain DIR  DIR/photos/ listed by a QDirIterator into a plain
//                                           QListView, shown and painted
//   bench_mainfilelist --process bare DIR   the same without the listing: an empty QListView
//   bench_mainfilelist --process album DIR  the program started on the Album as main() starts it,
//                                           up to its main window shown after the read
//   bench_mainfilelist --process editor DIR the same, then the connection editor opened on an
//                                           empty folder DIR/empty/ and painted
//   bench_mainfilelist --process list DIR   the same, the editor opened on DIR/photos/ with its
//                                           main file list built and painted
//
//   bench/wholeprocess.py --rounds 5
//       "plain=--exit -- build/bench/bench_mainfilelist --process plain /tmp/mfl-album"
//       "bare=--exit -- build/bench/bench_mainfilelist --process bare /tmp/mfl-album"
//       "album=--exit -- build/bench/bench_mainfilelist --process album /tmp/mfl-album"
//       "editor=--exit -- build/bench/bench_mainfilelist --process editor /tmp/mfl-album"
//       "list=--exit -- build/bench/bench_mainfilelist --process list /tmp/mfl-album"
//
// The list's own cost as a whole process is list less editor, the listing's plain less bare.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QRadioButton>
#include <QStringListModel>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/connectmodule.h"
#include "connectedphotosarchive.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "services/programstyle.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/filekinds.h"
#include "storage/infofile.h"

namespace {

bool make_folder(const QString &folder, int files)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < files; ++i) {
        // Every fourth file is a text, so that the kind filter has work.
        const QString name = i % 4 == 3 ? QStringLiteral("NOTE_%1.TXT") : QStringLiteral("IMG_%1.JPG");
        QFile file(folder + name.arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write("kelvara") != 7)
            return false;
    }
    return true;
}

double time_ms(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The processor time of the calling thread: on a loaded machine a steadier figure than the clock's.
double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double plain_listing(const QString &folder)
{
    QStringList names;
    return time_ms([&] {
        QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (walk.hasNext()) {
            walk.next();
            names << walk.fileName();
        }
    });
}

// The files of a kept folder: the names of make_folder, counted.
bool kept_folder_fits(const QString &folder, int files)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    const qsizetype count = dir.entryList(QDir::Files | QDir::Hidden | QDir::System).size();
    return count == files && QFile::exists(folder + QStringLiteral("IMG_%1.JPG").arg(0, 5, 10, QLatin1Char('0')));
}

// Moves the kept folder back when the run ends.
struct KeptFolder
{
    QString kept;
    QString in_album;
    ~KeptFolder()
    {
        if (!kept.isEmpty() && !QDir().rename(in_album, kept))
            std::fprintf(stderr, "cannot move %s back to %s\n", qPrintable(in_album), qPrintable(kept));
    }
};

QString text_argument(const QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

// Every other file of the folder (as make_folder names them) as a connected photo row.
QStringList connected_files(const QString &folder, int files)
{
    QStringList connected;
    for (int i = 0; i < files; i += 2)
        if (i % 4 != 3)
            connected << folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
    return connected;
}

int make_album(const QString &dir, int files)
{
    QDir().mkpath(dir);
    const QString root = as_folder_text(QDir(dir).canonicalPath());
    const QString folder = root + QStringLiteral("photos/");
    if (!QDir().mkpath(root + QStringLiteral("___Lib/_SPH_")) || !QDir().mkpath(root + QStringLiteral("___Lib/_STD_"))
        || !make_folder(folder, files)) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(root));
        return 1;
    }
    make_connected_photos_archive(root, connected_files(folder, files));
    VIC2_BASE &archive = current_archive();
    archive.name = QStringLiteral("Файлы");
    archive.add_row(title_list, archive.name, title_list, 1);
    if (write_archive_file(archive, root + QStringLiteral("Zelvo.klv")) == 0) {
        std::fprintf(stderr, "cannot write the information file in %s\n", qPrintable(root));
        return 1;
    }
    std::printf("%s: %d files, %d of them connected\n", qPrintable(root), files,
                int(current_archive().lists[photo_list].rows.size()));
    return 0;
}

void wait_until(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Shown and painted, then the process ends at once.
[[noreturn]] void paint_and_end(QWidget &window)
{
    QApplication::processEvents();
    window.repaint();
    std::fflush(stdout);
    std::_Exit(0);
}

int run_process(QApplication &app, const QString &side, const QString &dir)
{
    const QString root = as_folder_text(QDir(dir).canonicalPath());
    const QString folder = root + QStringLiteral("photos/");
    if (side == QLatin1String("plain") || side == QLatin1String("bare")) {
        QStringList names;
        if (side == QLatin1String("plain")) {
            QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System);
            while (walk.hasNext()) {
                walk.next();
                names << walk.fileName();
            }
        }
        QStringListModel model(names);
        QListView view;
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(1024, 768);
        view.show();
        paint_and_end(view);
    }
    if (side != QLatin1String("album") && side != QLatin1String("editor") && side != QLatin1String("list")) {
        std::fprintf(stderr, "--process bare, plain, album, editor or list\n");
        return 1;
    }
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    std::unique_ptr<Program> program = build_program_for_start({QStringLiteral("kelvara"), root});
    program->show();
    QWidget &main_window = *program->main;
    wait_until([&main_window] { return heartbeat().first_load_done != 0 && main_window.isVisible(); });
    if (side == QLatin1String("album"))
        paint_and_end(main_window);
    connect_windows().open_connection_editor_at(0, 0, QString());
    TFormADD_EImage &editor = *program->connect_part->editor;
    // The editor alone: on an empty folder beside the photos.
    const QString empty = root + QStringLiteral("empty/");
    if (side == QLatin1String("editor") && !QDir().mkpath(empty)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(empty));
        return 1;
    }
    editor.file_manager()->set_left_tree(side == QLatin1String("editor") ? empty : folder);
    paint_and_end(editor);
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    if (argc > 3 && qstrcmp(argv[1], "--make-album") == 0) {
        QCoreApplication maker(argc, argv);
        return make_album(QString::fromLocal8Bit(argv[2]), std::max(1, std::atoi(argv[3])));
    }
    QApplication app(argc, argv);
    if (argc > 3 && qstrcmp(argv[1], "--process") == 0)
        return run_process(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const int files = count_argument(app.arguments(), QStringLiteral("--files"), 20000);

    const ProgramAlbum album_folder;
    const QString &album = album_folder.path;
    const QString folder = album + QStringLiteral("photos/");
    const QString kept = text_argument(app.arguments(), QStringLiteral("--folder"));
    KeptFolder kept_folder;
    bool made = album_folder.is_valid();
    if (made && !kept.isEmpty()) {
        const QString kept_path = as_folder_text(QDir(kept).absolutePath());
        if (!QDir(kept_path).exists())
            made = make_folder(kept_path, files);
        made = made && kept_folder_fits(kept_path, files) && QDir().rename(kept_path, folder.chopped(1));
        if (made) {
            kept_folder.kept = kept_path.chopped(1);
            kept_folder.in_album = folder.chopped(1);
        }
    } else if (made) {
        made = make_folder(folder, files);
    }
    if (!made) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(album_folder.temporary_path()));
        return 1;
    }
    std::unique_ptr<Program> program = album_folder.start_program();
    build_extension_tables();
    const QStringList connected = connected_files(folder, files);
    make_connected_photos_archive(album, connected);

    const long before_kb = photo_rows_album::status_kb("VmRSS:");
    connect_windows().open_connection_editor_at(0, 0, QString());
    TFormADD_EImage &editor = *program->connect_part->editor;
    FileListTab &file_list = *editor.file_list_tab();
    LBIEMV &entries = *editor.findChild<LBIEMV *>(QStringLiteral("M1"));
    editor.file_manager()->set_left_tree(folder);
    QApplication::processEvents();
    std::printf("%d files in %s, %d of them connected photo rows; offscreen\n\n", files, qPrintable(folder),
                int(connected.size()));
    std::printf("%-28s  %9s  %8s  %6s\n", "", "ms", "entries", "ratio");

    int missed = 0;
    const auto report = [&missed](const char *what, double ms, int entries, double plain, double target) {
        const double ratio = ms / std::max(0.001, plain);
        std::printf("%-28s  %9.1f  %8d  %5.2fx%s\n", what, ms, entries, ratio,
                    ratio > target ? "  MISSED" : "");
        if (ratio > target)
            ++missed;
    };
    // Each turn against a plain listing of the same turn: the disk cache is warm for both.
    for (int turn = 1; turn <= 2; ++turn) {
        const double plain = plain_listing(folder);
        std::printf("%-28s  %9.1f  %8d\n", qPrintable(QStringLiteral("QDirIterator, turn %1").arg(turn)), plain,
                    files);
        std::vector<QString> paths;
        const double listed = time_ms([&] { editor.file_manager()->CollectFolderFiles(0, paths); });
        std::printf("%-28s  %9.1f  %8d  %5.2fx\n", "the folder's listing alone", listed, int(paths.size()),
                    listed / std::max(0.001, plain));
        paths = std::vector<QString>();
        const double cpu_before = thread_cpu_ms();
        const double built = time_ms([&] { file_list.BuildFileList(0, true); });
        const double built_cpu = thread_cpu_ms() - cpu_before;
        report("built", built, entries.count(), plain, 3);
        std::printf("%-28s  %9.2f\n", "built, per 1,000 files", built * 1000.0 / std::max(1, files));
        std::printf("%-28s  %9.1f  (%.2f per 1,000 files)\n", "built, the thread's cpu", built_cpu,
                    built_cpu * 1000.0 / std::max(1, files));
        const std::pair<const char *, const char *> filters[]
            = {{"refiltered: connected", "SB_ff_added"},
               {"refiltered: free", "SB_ff_not_added"},
               {"refiltered: not photos", "RB_only_no_photo"}};
        for (const auto &[what, name] : filters) {
            auto *button = editor.findChild<QAbstractButton *>(QLatin1String(name));
            const double ms = time_ms([&] {
                button->setChecked(true);
                file_list.RefilterFileList();
            });
            report(what, ms, entries.count(), plain, 2);
        }
    }
    const long after_kb = photo_rows_album::status_kb("VmRSS:");
    const long peak_kb = photo_rows_album::status_kb("VmHWM:");
    std::printf("\nresident before the editor %.0f MB, after the builds %.0f MB (%+.0f MB), peak %.0f MB\n",
                photo_rows_album::mb(before_kb), photo_rows_album::mb(after_kb),
                photo_rows_album::mb(after_kb - before_kb), photo_rows_album::mb(peak_kb));
    editor.close();
    return missed == 0 ? 0 : 1;
}
