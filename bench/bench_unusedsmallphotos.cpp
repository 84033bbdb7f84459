// Small photos that no row uses: the connection editor's search and deletion against a plain
// listing of the small-photo folder.
//
// The benchmark makes an Album of 20,000 photo rows with their small-photo files and 500 files no
// row uses, then takes turns for a few rounds: the plain listing of the folder (every name, in the
// order the file system gives them), and the search that deletes the unused files (the orphans
// are written again before each round). The best wall time of each counts; it prints both and
// their ratio.
//
//   bench_unusedsmallphotos [--rows N] [--orphans N] [--rounds R]

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "connect/servicetab/unusedsmallphotos.h"
#include "photorowsalbum.h"

namespace {

bool write_bytes_file(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("small photo") == 11;
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int at = int(args.indexOf(name));
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = argument(args, QStringLiteral("--rows"), 20000);
    const int orphans = argument(args, QStringLiteral("--orphans"), 500);
    const int rounds = argument(args, QStringLiteral("--rounds"), 5);

    QTemporaryDir temporary;
    const QString album = temporary.path() + QStringLiteral("/Album/");
    const QString folder = album + QStringLiteral("___Lib/_SPH_/");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    photo_rows_album::make_archive(album, rows);
    for (int i = 0; i < rows; ++i)
        if (!write_bytes_file(QStringLiteral("%1%2.SPH").arg(folder).arg(i + 1)))
            return 1;

    double best_listing = std::numeric_limits<double>::max();
    double best_search = std::numeric_limits<double>::max();
    int deleted = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < orphans; ++i)
            if (!write_bytes_file(QStringLiteral("%1orphan%2.sph").arg(folder).arg(i)))
                return 1;

        QElapsedTimer timer;
        timer.start();
        QStringList names;
        QDirIterator files(folder, QDir::Files | QDir::Hidden);
        while (files.hasNext()) {
            files.next();
            names << files.fileName();
        }
        best_listing = std::min(best_listing, timer.nsecsElapsed() / 1e6);

        timer.restart();
        const UnusedSmallPhotos unused = delete_unused_small_photos(folder);
        best_search = std::min(best_search, timer.nsecsElapsed() / 1e6);
        deleted = unused.deleted;
        if (unused.deleted != orphans || unused.failed != 0) {
            std::fprintf(stderr, "deleted %d of %d orphans, %d failed\n", unused.deleted, orphans,
                         unused.failed);
            return 1;
        }
    }
    std::printf("rows %d, orphans %d, rounds %d\n", rows, orphans, rounds);
    std::printf("plain listing of the folder:      %8.2f ms\n", best_listing);
    std::printf("search and delete of the unused:  %8.2f ms (%d deleted)\n", best_search, deleted);
    std::printf("ratio search / listing:           %8.2f (target: within 2)\n", best_search / best_listing);
    return 0;
}
