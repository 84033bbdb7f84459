// Small photos of large JPEG photos: Kelvara's maker against vipsthumbnail.
//
// The benchmark makes its own set of photos (4000 x 3000, camera-like JPEG), then makes their
// small photos, each run in a fresh process: with Kelvara's small-photo path (DCT-scaled
// decoding, Lanczos3 into the 140-pixel box, JPEG quality 100) on the program's pool of workers,
// one for each core the process may run on (run the benchmark under taskset to give it fewer),
// and with one `vipsthumbnail -s 140` process writing quality 100 as well. Kelvara's child is
// bench_smallphotochild, which holds the small-photo code alone; with --library-child it is this
// program itself, linked with the whole image-views library and the libraries it loads at start. The two take turns for a few rounds (the machine may be busy with
// other work); the best wall time of each counts, and the largest peak memory (the children's
// maximum resident set). It prints photos per second, CPU time, peak memory and their ratios.
//
//   bench_smallphotos [--count N] [--width W] [--height H] [--rounds R] [--keep] [--library-child]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "childrun.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotopool.h"
#include "photopicture.h"
#include "smallphotochildrun.h"

namespace {

bool make_photo_set(const QString &folder, int count, int width, int height)
{
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                QImageWriter writer(
                    QStringLiteral("%1/photo_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0')), "jpeg");
                writer.setQuality(92);
                if (!writer.write(make_photo(width, height, 1000u + quint32(i))))
                    ok = false;
            }
        });
    }
    for (auto &w : workers)
        w.join();
    return ok;
}

// The child's work: the small photos of every photo of the folder, as Kelvara makes them, on
// the pool of workers the program uses (one per core the process may run on), each file written
// by the main thread in the order of the photos.
int run_kelvara(const QString &in_folder, const QString &out_folder)
{
    return write_small_photos_on_pool(small_photo_sources(in_folder), out_folder);
}

int count_small_photos(const QString &folder, QSize *first_size)
{
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    if (!names.isEmpty() && first_size)
        *first_size = QImage(folder + QLatin1Char('/') + names.first()).size();
    return int(names.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return run_kelvara(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    int count = 200, width = 4000, height = 3000, rounds = 3;
    bool keep = false;
    bool library_child = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--count") && i + 1 < args.size())
            count = args[++i].toInt();
        else if (args[i] == QLatin1String("--width") && i + 1 < args.size())
            width = args[++i].toInt();
        else if (args[i] == QLatin1String("--height") && i + 1 < args.size())
            height = args[++i].toInt();
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--keep"))
            keep = true;
        else if (args[i] == QLatin1String("--library-child"))
            library_child = true;
    }
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty()) {
        std::printf("vipsthumbnail not found (Debian package libvips-tools)\n");
        return 1;
    }

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_smallphotos-XXXXXX"));
    dir.setAutoRemove(!keep);
    const QString photos = dir.filePath(QStringLiteral("photos"));
    const QString ours = dir.filePath(QStringLiteral("kelvara"));
    const QString theirs = dir.filePath(QStringLiteral("vips"));
    QDir().mkpath(photos);
    QDir().mkpath(ours);
    QDir().mkpath(theirs);

    std::printf("Making %d photos of %d x %d ...\n", count, width, height);
    QElapsedTimer timer;
    timer.start();
    if (!make_photo_set(photos, count, width, height)) {
        std::printf("could not write the photos\n");
        return 1;
    }
    qint64 bytes = 0;
    const QStringList paths = small_photo_sources(photos);
    for (const QString &p : paths)
        bytes += QFileInfo(p).size();
    std::printf("  %.1f s, %.1f MB of JPEG (%.2f MB a photo)\n", timer.elapsed() / 1000.0, bytes / 1e6,
                bytes / 1e6 / count);

    // Warm the page cache for both runs alike.
    for (const QString &p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            while (!f.read(1 << 20).isEmpty()) { }
    }

    QList<QByteArray> our_args = {QFile::encodeName(app.applicationFilePath()), "--child",
                                  QFile::encodeName(photos), QFile::encodeName(ours)};
    if (!library_child) {
        const QString child = app.applicationDirPath() + QStringLiteral("/bench_smallphotochild");
        if (!QFileInfo(child).isExecutable()) {
            std::printf("%s not found\n", qPrintable(child));
            return 1;
        }
        our_args = {QFile::encodeName(child), QFile::encodeName(photos), QFile::encodeName(ours)};
    }
    QList<QByteArray> vips_args
        = {QFile::encodeName(vips), "-s", "140", "-o", QFile::encodeName(theirs) + "/%s.jpg[Q=100]"};
    for (const QString &p : paths)
        vips_args << QFile::encodeName(p);
    auto empty_folder = [](const QString &folder) {
        QDir d(folder);
        for (const QString &name : d.entryList(QDir::Files))
            d.remove(name);
    };
    // The best wall time, the largest peak, and whether every round succeeded.
    auto keep_best = [](ChildRun &best, const ChildRun &run, bool first) {
        if (first) {
            best = run;
            return;
        }
        const long peak = std::max(best.peak_kb, run.peak_kb);
        const bool ok = best.ok && run.ok;
        if (run.seconds < best.seconds)
            best = run;
        best.peak_kb = peak;
        best.ok = ok;
    };
    ChildRun kelvara, vips_run;
    for (int round = 0; round < rounds; ++round) {
        empty_folder(ours);
        empty_folder(theirs);
        const bool ours_first = round % 2 == 0;
        const ChildRun a = run_child(ours_first ? our_args : vips_args);
        const ChildRun b = run_child(ours_first ? vips_args : our_args);
        keep_best(kelvara, ours_first ? a : b, round == 0);
        keep_best(vips_run, ours_first ? b : a, round == 0);
        std::printf("  round %d: Kelvara %.2f s, vipsthumbnail %.2f s\n", round + 1,
                    (ours_first ? a : b).seconds, (ours_first ? b : a).seconds);
    }

    QSize our_size, their_size;
    const int our_count = count_small_photos(ours, &our_size);
    const int their_count = count_small_photos(theirs, &their_size);
    if (!kelvara.ok || !vips_run.ok || our_count != count || their_count != count) {
        std::printf("a run failed: kelvara %d (%d files), vipsthumbnail %d (%d files)\n", kelvara.ok,
                    our_count, vips_run.ok, their_count);
        return 1;
    }

    const double our_rate = count / kelvara.seconds;
    const double their_rate = count / vips_run.seconds;
    std::printf("\n%-16s %10s %12s %10s %14s %12s\n", "", "photos/s", "wall s", "CPU s", "peak memory",
                "small photo");
    std::printf("%-16s %10.1f %12.2f %10.2f %11.1f MB %6d x %d\n", "Kelvara", our_rate, kelvara.seconds,
                kelvara.cpu_seconds, kelvara.peak_kb / 1024.0, our_size.width(), our_size.height());
    std::printf("%-16s %10.1f %12.2f %10.2f %11.1f MB %6d x %d\n", "vipsthumbnail", their_rate,
                vips_run.seconds, vips_run.cpu_seconds, vips_run.peak_kb / 1024.0, their_size.width(),
                their_size.height());
    std::printf("\n(best of %d rounds; peak memory: the largest of any round)\n", rounds);
    std::printf("rate ratio (Kelvara on %d workers / one vipsthumbnail process): %.2f x   (target on 8 "
                "cores: at least 4 x)\n",
                std::max(1, QThread::idealThreadCount()), our_rate / their_rate);
    std::printf("CPU time ratio (vipsthumbnail / Kelvara): %.2f x\n",
                vips_run.cpu_seconds / kelvara.cpu_seconds);
    std::printf("peak memory ratio (Kelvara / vipsthumbnail): %.2f   (target: at most 1.00)\n",
                double(kelvara.peak_kb) / vips_run.peak_kb);
    if (keep)
        std::printf("files kept in %s\n", qPrintable(dir.path()));
    return 0;
}
