// Copying a folder of 2,000 incompressible files (about 1 GB, a tenth of them connected rows)
// into the Album with the copy page, against `cp -r` of the same folder.
//
// In one process (the first form) it times copy_folder_to_folder against a cp started from it,
// alternating, and prints both rates in MB/s and their ratio. The other forms give the figure a
// user waits for, as whole processes started from outside by bench/wholeprocess.py: --make writes
// the source folder and an empty Album once; --page is one copy as the user makes it on the copy
// page, from the press of "Копировать целиком папку" (the page showing the Album as its target,
// the question answered, the wait window showing the progress) to the rows followed and the page
// listing the new folder; its reference is `cp -r` of the same folder, started the same way.
//
//   bench_foldercopy [files] [kilobytes per file] [work folder]
//   bench_foldercopy --make WORK [files] [kilobytes per file]
//   bench_foldercopy --page WORK [files]
//
// For example (one command line each):
//   bench_foldercopy --make /tmp/fc 2000 512
//   bench_foldercopy --make /tmp/fc0 0
//   bench/wholeprocess.py --rounds 5 --between "rm -rf /tmp/fc/Album/BENCH /tmp/fc/cp/BENCH /tmp/fc0/Album/BENCH; sync"
//       "cp=--exit -- cp -r /tmp/fc/camera/BENCH /tmp/fc/cp/"
//       "empty=--exit -- build/bench/bench_foldercopy --page /tmp/fc0 0"
//       "page=--exit -- build/bench/bench_foldercopy --page /tmp/fc 2000"
// The "empty" case copies an empty folder the same way: what the process takes to start, show the
// page and end, which a user who presses the button in the running program does not wait for.
//
// The work folder (default: the system's temporary folder) must have room for four times the
// data. Every run is preceded by sync, so that no run pays for the write-back of the one before.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <utility>
#include <vector>

#include "agreeingscreen.h"
#include "fileservice/copypage/copypage.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "model/userinterface.h"
#include "model/waitwindow.h"
#include "quietservicehost.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

namespace {

constexpr int files_per_folder = 100;
constexpr int connected_every = 10;
constexpr int rounds = 5; // each way; the best of each counts, as other work on the machine slows single runs
constexpr quint32 file_seed = 20240507;

// The files tab showing the source folder; nothing else is asked during a folder copy.
using BenchHost = QuietServiceHost;

// The person at the screen during a copy on the page: presses the first button of every
// question and watches the program's own wait window.
class AnsweringScreen : public AgreeingScreen
{
public:
    bool show_message_box(int, int, int, const QString &, const QString &, const QString &, const QString &,
                          const QString &, int *) override
    {
        ++questions;
        return true;
    }
    void show_wait(const QString &text) override
    {
        QElapsedTimer clock;
        clock.start();
        screen_user_interface().show_wait(text);
        shows_ns += clock.nsecsElapsed();
        ++shows;
    }
    int update_wait(const QString &text, int resize, int percent) override
    {
        QElapsedTimer clock;
        clock.start();
        const int answer = screen_user_interface().update_wait(text, resize, percent);
        wait_updates_ns += clock.nsecsElapsed();
        ++wait_updates;
        return answer;
    }
    void close_wait() override
    {
        QElapsedTimer clock;
        clock.start();
        screen_user_interface().close_wait();
        shows_ns += clock.nsecsElapsed();
    }
    void show_wait_cursor() override { screen_user_interface().show_wait_cursor(); }
    void restore_cursor() override { screen_user_interface().restore_cursor(); }

    int questions = 0;
    int wait_updates = 0;
    qint64 wait_updates_ns = 0; // spent in the wait window's updates
    int shows = 0;
    qint64 shows_ns = 0; // spent showing and closing the wait window
};

struct BenchFolders
{
    QString base; // ending with '/'
    QString album; // base + "Album/"
    QString source; // base + "camera/BENCH/"
};

BenchFolders bench_folders(const QString &base)
{
    BenchFolders folders;
    folders.base = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    folders.album = folders.base + QStringLiteral("Album/");
    folders.source = folders.base + QStringLiteral("camera/BENCH/");
    return folders;
}

QString source_file_path(const BenchFolders &folders, int i)
{
    return folders.source + QStringLiteral("day%1/").arg(i / files_per_folder, 2, 10, QLatin1Char('0'))
        + QStringLiteral("img_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
}

bool write_random_file(const QString &path, qint64 size, QRandomGenerator &random)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<quint32> words(std::size_t(size / 4 + 1));
    random.fillRange(words.data(), qsizetype(words.size()));
    return file.write(reinterpret_cast<const char *>(words.data()), size) == size;
}

// The source: folders of 100 files each.
bool write_source(const BenchFolders &folders, int file_count, qint64 file_size)
{
    QRandomGenerator random(file_seed);
    std::printf("writing %d files of %lld KB ...\n", file_count, file_size / 1024);
    std::fflush(stdout);
    for (int i = 0; i < file_count; ++i) {
        const QString path = source_file_path(folders, i);
        if (i % files_per_folder == 0)
            QDir().mkpath(folder_part_of(path));
        if (!write_random_file(path, file_size, random)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// The current archive over the Album, every tenth file of the source a connected photo row;
// the rows and their files.
std::vector<std::pair<int, QString>> set_up_album(const BenchFolders &folders, int file_count)
{
    const QString library_folder = folders.album + QStringLiteral("___Lib/");
    QDir().mkpath(library_folder);
    set_archive_folders({folders.album, library_folder});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = folders.album;
    archive.root_length = int(folders.album.size());
    archive.root_parent_dir = folders.base;
    std::vector<std::pair<int, QString>> connected;
    for (int i = 0; i < file_count; i += connected_every) {
        const QString path = source_file_path(folders, i);
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo %1").arg(i), 1);
        const int row = archive.lists[1].row_count();
        photo.main_photo = row;
        archive.append_row(1, photo);
        set_file_path(archive, 1, row, path);
        connected.push_back({row, path});
    }
    return connected;
}

bool rows_followed(const BenchFolders &folders, const std::vector<std::pair<int, QString>> &connected)
{
    const QString new_folder = folders.album + QStringLiteral("BENCH/");
    for (const auto &[row, path] : connected)
        if (row_file_path(1, row) != new_folder + path.mid(folders.source.size()))
            return false;
    return true;
}

void sync_disks()
{
    QProcess::execute(QStringLiteral("sync"), {});
}

double megabytes_per_second(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(ms) / 1000.0) : 0.0;
}

// --make: the source and an empty Album, for the whole-process figures.
int make_work_folder(const QString &work, int file_count, qint64 file_size)
{
    const BenchFolders folders = bench_folders(QDir(work).absolutePath());
    if (QFileInfo::exists(folders.source)) {
        std::fprintf(stderr, "%s exists already\n", qPrintable(folders.source));
        return 1;
    }
    QDir().mkpath(folders.album + QStringLiteral("___Lib/"));
    QDir().mkpath(folders.base + QStringLiteral("cp"));
    QDir().mkpath(folders.source); // also with no files, for the process's own time
    if (!write_source(folders, file_count, file_size))
        return 1;
    sync_disks();
    std::printf("made %s: %d files of %lld KB; cp's target %scp/\n", qPrintable(folders.source), file_count,
                file_size / 1024, qPrintable(folders.base));
    return 0;
}

// --page: one copy of the source into the Album as the user makes it on the copy page, shown.
int copy_on_page(QApplication &app, const QString &work, int file_count)
{
    const BenchFolders folders = bench_folders(QDir(work).canonicalPath());
    if (!QFileInfo(folders.source).isDir() || QFileInfo::exists(folders.album + QStringLiteral("BENCH"))) {
        std::fprintf(stderr, "no source, or the Album holds BENCH already: run --make, remove Album/BENCH\n");
        return 1;
    }
    SharedServiceWindows windows;
    windows.make_wait_window();
    windows.install();
    wait_window_suppressed = 0; // as in the running program, once its start is over
    AnsweringScreen screen;
    install_user_interface(&screen);
    const auto connected = set_up_album(folders, file_count);

    FileServiceState state;
    state.copy_page_shown = true;
    BenchHost host;
    host.folder = folders.source;
    host.subfolders = int(QDir(folders.source).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    CopyPage page(state, host);
    page.resize(1024, 700);
    page.set_copy_target(folders.album);
    page.show();
    page.update_copy_page();
    // The user sees the page before pressing: shown on the screen and painted.
    QElapsedTimer showing;
    showing.start();
    while (!(page.windowHandle() && page.windowHandle()->isExposed()) && !showing.hasExpired(5000))
        app.processEvents(QEventLoop::AllEvents, 20);
    page.repaint();
    app.processEvents();
    if (!page.SB_copy_folder->isEnabled()) {
        std::fprintf(stderr, "the copy page offers no folder copy\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    page.SB_copy_folder->click();
    app.processEvents(); // the page shows the Album with its new folder
    const qint64 ms = clock.elapsed();
    const bool followed = rows_followed(folders, connected);
    const bool copied = QFileInfo(folders.album + QStringLiteral("BENCH")).isDir();
    std::printf("page: %s, %zu rows %s, %d question(s) answered; %lld ms from the press; the wait window shown "
                "%d times and updated %d times, in %.1f and %.1f ms\n",
                copied ? "copied" : "NOT COPIED", connected.size(), followed ? "followed" : "NOT FOLLOWED",
                screen.questions, ms, screen.shows, screen.wait_updates, double(screen.shows_ns) / 1e6,
                double(screen.wait_updates_ns) / 1e6);
    install_user_interface(nullptr);
    current_archive().clear(0);
    return copied && followed ? 0 : 1;
}

// The first form: both copies from this one process, the best of five each.
int compare_in_process(int file_count, qint64 file_size, const QString &work_folder)
{
    QTemporaryDir work(!work_folder.isEmpty() ? work_folder + QStringLiteral("/bench-XXXXXX")
                                              : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "no work folder\n");
        return 1;
    }
    const BenchFolders folders = bench_folders(QDir(work.path()).canonicalPath());
    if (!write_source(folders, file_count, file_size))
        return 1;
    const auto connected = set_up_album(folders, file_count);
    VIC2_BASE &archive = current_archive();
    const qint64 total = qint64(file_count) * file_size;

    FileServiceState state;
    BenchHost host;
    host.folder = folders.source;
    host.subfolders = int(QDir(folders.source).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    CopyPage page(state, host);
    page.no_folder_question = 1; // no question: the copy alone is measured

    qint64 best_ours = -1;
    qint64 best_cp = -1;
    bool followed = true;
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (round + turn) % 2 == 0;
            sync_disks();
            QElapsedTimer clock;
            if (ours) {
                for (const auto &[row, path] : connected)
                    set_file_path(archive, 1, row, path);
                drop_attached_file_index();
                clock.start();
                const int done
                    = page.copy_folder_to_folder(false, folders.source, host.subfolders, folders.album);
                const qint64 ms = clock.elapsed();
                if (!done) {
                    std::fprintf(stderr, "copy_folder_to_folder failed\n");
                    return 1;
                }
                followed = followed && rows_followed(folders, connected);
                best_ours = best_ours < 0 ? ms : qMin(best_ours, ms);
                QDir(folders.album + QStringLiteral("BENCH")).removeRecursively();
            } else {
                const QString target = folders.base + QStringLiteral("cp-target");
                QDir().mkpath(target);
                clock.start();
                const int result = QProcess::execute(
                    QStringLiteral("cp"), {QStringLiteral("-r"), folders.source, target + QLatin1Char('/')});
                const qint64 ms = clock.elapsed();
                if (result != 0) {
                    std::fprintf(stderr, "cp -r failed\n");
                    return 1;
                }
                best_cp = best_cp < 0 ? ms : qMin(best_cp, ms);
                QDir(target).removeRecursively();
            }
        }
    }

    const double ours_rate = megabytes_per_second(total, best_ours);
    const double cp_rate = megabytes_per_second(total, best_cp);
    std::printf("folder of %d files, %.1f MB, %zu connected rows\n", file_count,
                double(total) / (1024.0 * 1024.0), connected.size());
    std::printf("copy_folder_to_folder: %lld ms, %.1f MB/s (rows followed: %s)\n", best_ours, ours_rate,
                followed ? "yes" : "NO");
    std::printf("cp -r:                 %lld ms, %.1f MB/s\n", best_cp, cp_rate);
    std::printf("ratio: %.2f of cp's rate (aim: at least 0.80)\n", cp_rate > 0 ? ours_rate / cp_rate : 0.0);
    archive.clear(0);
    return followed ? 0 : 1;
}

QString argument(int argc, char *argv[], int i)
{
    return i < argc ? QString::fromLocal8Bit(argv[i]) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    // The page is shown where the whole-process script says (xcb on its display); offscreen else.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argument(argc, argv, 1);
    if (mode == QLatin1String("--make") && argc > 2)
        return make_work_folder(argument(argc, argv, 2), argc > 3 ? argument(argc, argv, 3).toInt() : 2000,
                                (argc > 4 ? argument(argc, argv, 4).toLongLong() : 512) * 1024);
    if (mode == QLatin1String("--page") && argc > 2)
        return copy_on_page(app, argument(argc, argv, 2), argc > 3 ? argument(argc, argv, 3).toInt() : 2000);
    return compare_in_process(argc > 1 ? argument(argc, argv, 1).toInt() : 2000,
                              (argc > 2 ? argument(argc, argv, 2).toLongLong() : 512) * 1024,
                              argument(argc, argv, 3));
}
