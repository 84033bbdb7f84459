// The connection editor's copy panel listing a large folder: 20,000 files, half of them the
// connected files of photo rows.
//
// The benchmark makes the folder in a temporary folder, points the current archive at it with
// half the files connected, and lists it into the copy panel's list widget (in a 1024 x 768
// window on the offscreen screen) the way the copy panel does: a step at a time, the window's
// events going on between steps. It prints the time and the longest pause of the event loop
// while the listing ran (a 1 ms timer notes when it gets through). Against it, in the same run,
// a plain QDirIterator walk of the folder fills a QListWidget with the names in one go.
//
// Target: the copy panel's listing takes at most 2x the plain walk.
//
//   bench_copypanel [--files N] [--keep]

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "agreeingscreen.h"
#include "connectedphotosarchive.h"
#include "pausemeter.h"
#include "connect/filemanager/copypanellisting.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/userinterface.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/heapmerging.h"

namespace {

bool make_folder(const QString &folder, int files)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < files; ++i) {
        QFile file(folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write("kelvara") != 7)
            return false;
    }
    return true;
}

struct Figures
{
    int files = 0;
    qint64 ms = 0;
    qint64 longest_pause = 0;
};

Figures list_in_copy_panel(const QString &folder, LBIEMV &list, PauseMeter &meter)
{
    drop_attached_file_index();
    list.clear();
    CopyPanelListing listing(list);
    QEventLoop loop;
    QObject::connect(&listing, &CopyPanelListing::finished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    meter.start();
    clock.start();
    listing.start(folder);
    loop.exec();
    Figures figures;
    figures.ms = clock.elapsed();
    meter.stop();
    figures.files = list.count();
    figures.longest_pause = meter.longest;
    return figures;
}

Figures plain_walk(const QString &folder, QListWidget &names, PauseMeter &meter)
{
    names.clear();
    QElapsedTimer clock;
    meter.start();
    clock.start();
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (walk.hasNext()) {
        walk.next();
        names.addItem(walk.fileName());
    }
    QCoreApplication::processEvents();
    Figures figures;
    figures.ms = clock.elapsed();
    meter.stop();
    figures.files = names.count();
    figures.longest_pause = meter.longest;
    return figures;
}

void print(const char *way, const Figures &f)
{
    std::printf("%-12s %6d files  %6lld ms  longest pause %5lld ms\n", way, f.files, static_cast<long long>(f.ms),
                static_cast<long long>(f.longest_pause));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    // The heap as the program sets it at its start.
    merge_small_blocks_when_freed();
    int files = 20000;
    bool keep = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--files") && i + 1 < args.size())
            files = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
    }

    QTemporaryDir temporary;
    temporary.setAutoRemove(!keep);
    const QString album = QDir(temporary.path()).absolutePath() + QStringLiteral("/Album/");
    const QString folder = album + QStringLiteral("photos/");
    if (!make_folder(folder, files)) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }
    build_extension_tables();
    QStringList connected;
    for (int i = 0; i < files; i += 2)
        connected << folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
    make_connected_photos_archive(album, connected);
    std::printf("%d files in %s, %d of them connected photo rows\n", files, qPrintable(folder),
                int(connected.size()));

    AgreeingScreen screen;
    install_user_interface(&screen);
    QWidget window;
    window.resize(1024, 768);
    auto *panel = new QWidget(&window);
    panel->setGeometry(0, 0, 512, 768);
    auto *names = new QListWidget(&window);
    names->setGeometry(512, 0, 512, 768);
    window.show();
    QApplication::processEvents();
    LBIEMV list;
    list.create_simple(panel, QStringLiteral("K"), 1, 0, 0);
    PauseMeter meter;

    // Each way twice, the better run counted: the first run of either warms the disk cache.
    Figures panel_best;
    Figures plain_best;
    for (int run = 0; run < 2; ++run) {
        const Figures in_panel = list_in_copy_panel(folder, list, meter);
        const Figures plain = plain_walk(folder, *names, meter);
        print("copy panel", in_panel);
        print("plain walk", plain);
        if (run == 0 || in_panel.ms < panel_best.ms)
            panel_best = in_panel;
        if (run == 0 || plain.ms < plain_best.ms)
            plain_best = plain;
    }
    std::printf("copy panel at %.2fx the plain walk (target at most 2x); longest pause %lld ms\n",
                double(panel_best.ms) / double(std::max<qint64>(1, plain_best.ms)),
                static_cast<long long>(panel_best.longest_pause));
    install_user_interface(nullptr);
    return 0;
}
