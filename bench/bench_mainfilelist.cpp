// The connection editor's main file list over a large folder: 20,000 files (or --files N), half
// of them the connected files of photo rows, in the program as build_program makes it, on the
// offscreen screen.
//
// The list is built from the folder (collected, looked up among the connected files, filtered
// and shown), then filtered again three ways: the connected files, the free ones, the files that
// are no photos. Against them, in the same run, a plain QDirIterator listing of the folder's
// names.
//
// Targets: building at most 4x the plain listing, each refilter at most 2x.
//
//   bench_mainfilelist [--files N]

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/connectmodule.h"
#include "connectedphotosarchive.h"
#include "programalbum.h"
#include "imageviews/lbiemv/lbiemv.h"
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

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const int files = count_argument(app.arguments(), QStringLiteral("--files"), 20000);

    const ProgramAlbum album_folder;
    const QString &album = album_folder.path;
    const QString folder = album + QStringLiteral("photos/");
    if (!album_folder.is_valid() || !make_folder(folder, files)) {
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
        const double built = time_ms([&] { file_list.BuildFileList(0, true); });
        report("built", built, entries.count(), plain, 4);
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
    editor.close();
    return missed == 0 ? 0 : 1;
}
