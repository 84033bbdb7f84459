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

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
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
#include "model/pathnames.h"
#include "shell/windows/connectwindows.h"
#include "storage/filekinds.h"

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

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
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
    QStringList connected;
    for (int i = 0; i < files; i += 2)
        if (i % 4 != 3)
            connected << folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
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
