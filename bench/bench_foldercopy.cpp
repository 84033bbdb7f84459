// Copying a folder of 2,000 incompressible files (about 1 GB, a tenth of them connected rows)
// into the Album with the copy page's copy_folder_to_folder, against `cp -r` of the same folder
// in the same run. Prints both rates in MB/s and their ratio; the aim is at least 0.8 of cp's.
//
//   bench_foldercopy [files] [kilobytes per file] [work folder]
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

#include <cstdio>
#include <vector>

#include "fileservice/copypage/copypage.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "quietservicehost.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

namespace {

constexpr int files_per_folder = 100;
constexpr int connected_every = 10;
constexpr int rounds = 5; // each way; the best of each counts, as other work on the machine slows single runs

// The files tab showing the source folder; nothing else is asked during a folder copy.
using BenchHost = QuietServiceHost;

bool write_random_file(const QString &path, qint64 size, QRandomGenerator &random)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::vector<quint32> words(std::size_t(size / 4 + 1));
    random.fillRange(words.data(), qsizetype(words.size()));
    return file.write(reinterpret_cast<const char *>(words.data()), size) == size;
}

void sync_disks()
{
    QProcess::execute(QStringLiteral("sync"), {});
}

double megabytes_per_second(qint64 bytes, qint64 ms)
{
    return ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(ms) / 1000.0) : 0.0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int file_count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const qint64 file_size = (argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 512) * 1024;
    QTemporaryDir work(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/bench-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "no work folder\n");
        return 1;
    }
    const QString base = QDir(work.path()).canonicalPath() + QLatin1Char('/');
    const QString album_folder = base + QStringLiteral("Album/");
    const QString library_folder = album_folder + QStringLiteral("___Lib/");
    QDir().mkpath(library_folder);
    set_archive_folders({album_folder, library_folder});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album_folder;
    archive.root_length = int(album_folder.size());
    archive.root_parent_dir = base;

    // The source: folders of 100 files each, every tenth file a connected photo row.
    const QString source = base + QStringLiteral("camera/BENCH/");
    QRandomGenerator random(20240507);
    std::vector<std::pair<int, QString>> connected;
    std::printf("writing %d files of %lld KB ...\n", file_count, file_size / 1024);
    std::fflush(stdout);
    for (int i = 0; i < file_count; ++i) {
        const QString folder
            = source + QStringLiteral("day%1/").arg(i / files_per_folder, 2, 10, QLatin1Char('0'));
        if (i % files_per_folder == 0)
            QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("img_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        if (!write_random_file(path, file_size, random)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        if (i % connected_every == 0) {
            VIC2_ELEMENT photo;
            photo.reset_as(QStringLiteral("photo %1").arg(i), 1);
            const int row = archive.lists[1].row_count();
            photo.main_photo = row;
            archive.append_row(1, photo);
            set_file_path(archive, 1, row, path);
            connected.push_back({row, path});
        }
    }
    const qint64 total = qint64(file_count) * file_size;

    FileServiceState state;
    BenchHost host;
    host.folder = source;
    host.subfolders = int(QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    CopyPage page(state, host);
    page.no_folder_question = 1; // no question: the copy alone is measured

    qint64 best_ours = -1;
    qint64 best_cp = -1;
    bool rows_followed = true;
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
                const int done = page.copy_folder_to_folder(false, source, host.subfolders, album_folder);
                const qint64 ms = clock.elapsed();
                if (!done) {
                    std::fprintf(stderr, "copy_folder_to_folder failed\n");
                    return 1;
                }
                for (const auto &[row, path] : connected)
                    rows_followed = rows_followed
                        && row_file_path(1, row)
                            == album_folder + QStringLiteral("BENCH/") + path.mid(source.size());
                best_ours = best_ours < 0 ? ms : qMin(best_ours, ms);
                QDir(album_folder + QStringLiteral("BENCH")).removeRecursively();
            } else {
                const QString target = base + QStringLiteral("cp-target");
                QDir().mkpath(target);
                clock.start();
                const int result = QProcess::execute(
                    QStringLiteral("cp"), {QStringLiteral("-r"), source, target + QLatin1Char('/')});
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
                rows_followed ? "yes" : "NO");
    std::printf("cp -r:                 %lld ms, %.1f MB/s\n", best_cp, cp_rate);
    std::printf("ratio: %.2f of cp's rate (aim: at least 0.80)\n", cp_rate > 0 ? ours_rate / cp_rate : 0.0);
    archive.clear(0);
    return rows_followed ? 0 : 1;
}
