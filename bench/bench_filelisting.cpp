// The file service's folder listing on a large folder: 20,000 files, flat and as a tree.
//
// The benchmark makes the folders in a temporary folder, points the current archive at it with a
// share of the files connected as photo rows, and lists each folder into the file service's file
// list and its strip (a list widget in a 1024 x 768 window on the offscreen screen), the way the
// files tab does: in steps, the window's events going on between steps of 20 ms. It prints the
// files listed per second and the longest pause of the event loop while the listing ran (a 1 ms
// timer notes when it gets through). A third folder of the same files lies beside the Album, as
// a camera's card would: its files are looked up among the connected files outside the Album.
//
// Targets: the longest pause at most 50 ms in every mode (flat, tree, card), and the folder
// outside the Album listed at no less than 1/1.5 of the rate of the flat folder inside it.
//
// With --in-one-go each folder is listed once more without a look at the events, as it was
// before the steps (its pause is the whole listing; it shows what the steps cost).
//
//   bench_filelisting [--files N] [--folders F] [--connected C] [--in-one-go] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "agreeingscreen.h"
#include "connectedphotosarchive.h"
#include "pausemeter.h"
#include "editing/filelists/sef.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/userinterface.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/heapmerging.h"

namespace {

// The wait window of the listing: in steps it lets the events through, in one go it does not.
class BenchUserInterface final : public AgreeingScreen
{
public:
    bool let_events_through = true;
    int updates = 0;

    int update_wait(const QString &, int, int) override
    {
        ++updates;
        if (let_events_through)
            QCoreApplication::processEvents();
        return 0;
    }
};

bool make_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("kelvara") == 7;
}

// files photos "IMG_<i>.JPG" in one folder, or spread over folders folders of a tree two levels
// deep.
bool make_folder(const QString &root, int files, int folders)
{
    if (!QDir().mkpath(root))
        return false;
    for (int i = 0; i < files; ++i) {
        QString folder = root;
        if (folders > 1) {
            const int f = i % folders;
            folder += QStringLiteral("year%1/event%2/").arg(f / 10).arg(f);
            if (i < folders && !QDir().mkpath(folder))
                return false;
        }
        if (!make_file(folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'))))
            return false;
    }
    return true;
}

struct Figures
{
    int files = 0;
    qint64 ms = 0;
    qint64 longest_pause = 0;
    int updates = 0;
};

Figures list_once(const QString &folder, bool tree, bool in_steps, LBIEMV &strip, BenchUserInterface &ui,
                  PauseMeter &meter)
{
    ui.let_events_through = in_steps;
    ui.updates = 0;
    drop_attached_file_index();
    SEF list;
    QElapsedTimer clock;
    meter.start();
    clock.start();
    Figures figures;
    figures.files = sef_fill_from_folder(list, folder, false, tree, &strip);
    figures.ms = clock.elapsed();
    meter.stop();
    figures.longest_pause = meter.longest;
    figures.updates = ui.updates;
    return figures;
}

double rate(const Figures &f)
{
    return f.files / (std::max<qint64>(1, f.ms) / 1000.0);
}

void print(const char *name, const char *way, const Figures &f)
{
    const double seconds = std::max<qint64>(1, f.ms) / 1000.0;
    std::printf(
        "%-6s %-10s %6d files  %7lld ms  %9.0f files/s  longest pause %5lld ms  (%d looks at the events)\n",
        name, way, f.files, static_cast<long long>(f.ms), f.files / seconds,
        static_cast<long long>(f.longest_pause), f.updates);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    // The heap as the program sets it at its start.
    merge_small_blocks_when_freed();
    int files = 20000;
    int folders = 100;
    int connected = 1000;
    bool keep = false;
    bool also_in_one_go = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--files") && i + 1 < args.size())
            files = args[++i].toInt();
        else if (args[i] == QLatin1String("--folders") && i + 1 < args.size())
            folders = args[++i].toInt();
        else if (args[i] == QLatin1String("--connected") && i + 1 < args.size())
            connected = args[++i].toInt();
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else if (args[i] == QLatin1String("--in-one-go"))
            also_in_one_go = true;
    }

    QTemporaryDir temporary;
    temporary.setAutoRemove(!keep);
    const QString album = QDir(temporary.path()).absolutePath() + QStringLiteral("/Album/");
    const QString flat = album + QStringLiteral("flat/");
    const QString tree = album + QStringLiteral("tree/");
    const QString outside = QDir(temporary.path()).absolutePath() + QStringLiteral("/card/");
    QElapsedTimer making;
    making.start();
    if (!make_folder(flat, files, 1) || !make_folder(tree, files, folders)
        || !make_folder(outside, files, 1)) {
        std::fprintf(stderr, "cannot make the folders under %s\n", qPrintable(album));
        return 1;
    }
    std::printf(
        "made %d files flat, %d in a tree of %d folders and %d beside the Album in %lld ms under %s\n", files,
        files, folders, files, static_cast<long long>(making.elapsed()), qPrintable(album));

    build_extension_tables();
    QStringList connected_files;
    for (int i = 0; i < std::min(connected, files); ++i)
        connected_files << flat + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
    make_connected_photos_archive(album, connected_files);

    BenchUserInterface ui;
    install_user_interface(&ui);
    QWidget window;
    window.resize(1024, 768);
    auto *panel = new QWidget(&window);
    panel->setGeometry(512, 0, 512, 768);
    window.show();
    QApplication::processEvents();
    LBIEMV strip;
    strip.create_simple(panel, QStringLiteral("B"), 1, 0, 1);
    PauseMeter meter;

    std::printf("%d of the flat folder's files are connected photo rows\n", int(connected_files.size()));
    qint64 longest_pause = 0;
    double flat_rate = 0;
    double card_rate = 0;
    for (const bool in_steps : {true, false}) {
        if (!in_steps && !also_in_one_go)
            break;
        const char *way = in_steps ? "in steps" : "in one go";
        const Figures flat_figures = list_once(flat, false, in_steps, strip, ui, meter);
        const Figures tree_figures = list_once(tree, true, in_steps, strip, ui, meter);
        const Figures card_figures = list_once(outside, false, in_steps, strip, ui, meter);
        print("flat", way, flat_figures);
        print("tree", way, tree_figures);
        print("card", way, card_figures);
        if (in_steps) {
            longest_pause = std::max({flat_figures.longest_pause, tree_figures.longest_pause,
                                      card_figures.longest_pause});
            flat_rate = rate(flat_figures);
            card_rate = rate(card_figures);
        }
    }
    std::printf("longest event-loop pause in steps: %lld ms (target at most 50 ms)\n",
                static_cast<long long>(longest_pause));
    std::printf("outside the Album at %.2fx the time a file of inside (target at most 1.5x)\n",
                card_rate > 0 ? flat_rate / card_rate : 0.0);
    install_user_interface(nullptr);
    return 0;
}
