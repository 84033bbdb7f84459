// A folder of connected files moved as the connection editor moves it (transfer_folder_taking_rows:
// the files go, their rows follow them and the information file is written), in a large Album.
// Two moves: within the Album's file system (a folder of the Album into another of its folders),
// and from another file system into the Album (a folder of connected files on /dev/shm, their rows
// stored by whole paths). In the same run, beside each: one save of the same information file, and
// the same files moved bare (rename(2) of the folder; across file systems `mv`, which copies and
// unlinks). The move should take at most 1.5 times the save and the bare move together.
//
//   bench_foldermove [--rows N] [--files K] [--rounds R] [--elsewhere FOLDER]
//   (or BENCH_ROWS, BENCH_FILES, BENCH_ROUNDS; defaults 100000 rows, 10000 files, 1 round;
//   FOLDER defaults to /dev/shm and must be on another file system than the temporary folder)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "archive/filestofolder.h"
#include "archive/rowsfollowingmove.h"
#include "childrun.h"
#include "manyrowsalbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"

using namespace many_rows_album;

namespace {

constexpr double target = 1.5;
constexpr int file_bytes = 4096;

dev_t device_of(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

struct Figures
{
    double move = 1e9;
    double save = 1e9;
    double bare = 1e9;
};

// One way of moving: the folder with the connected files and where it goes, the same for the bare
// move; files_source: the folder below which the files lie.
struct MoveCase
{
    const char *name;
    QString source; // ending with '/'
    QString target;
    QString bare_source;
    QString bare_target;
    bool absolute; // the rows store whole paths
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Shape shape;
    shape.connected = 10000;
    shape.rows = setting(args, "--rows", "BENCH_ROWS", shape.rows);
    shape.connected = std::min(setting(args, "--files", "BENCH_FILES", shape.connected), shape.rows / 2);
    const int rounds = setting(args, "--rounds", "BENCH_ROUNDS", 1);
    const QString elsewhere_base = text_setting(args, "--elsewhere", QStringLiteral("/dev/shm"));

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_foldermove-XXXXXX"));
    QTemporaryDir elsewhere(elsewhere_base + QStringLiteral("/bench_foldermove-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const QString album = dir.path() + QStringLiteral("/Album/");
    const QString outside = elsewhere.path() + QStringLiteral("/");
    std::vector<MoveCase> cases{{"within the file system", album + QStringLiteral("Камера/"),
                                 album + QStringLiteral("Фото/Камера/"),
                                 dir.path() + QStringLiteral("/bare/Камера/"),
                                 dir.path() + QStringLiteral("/bare/Фото/Камера/"), false}};
    if (elsewhere.isValid() && device_of(elsewhere.path()) != device_of(dir.path()))
        cases.push_back({"from another file system", outside + QStringLiteral("Камера/"),
                         album + QStringLiteral("Фото/Камера/"), outside + QStringLiteral("bare/Камера/"),
                         dir.path() + QStringLiteral("/bare/Фото/Камера/"), true});
    else
        std::printf("(no other file system at %s: the move across file systems is left out)\n",
                    qPrintable(elsewhere_base));

    bool ok = true;
    for (const MoveCase &move : cases) {
        std::vector<ConnectedFile> files;
        VIC2_BASE built;
        QElapsedTimer clock;
        clock.start();
        const QString stored = move.absolute ? move.source : move.source.mid(album.size());
        build(built, album, shape, stored, move.absolute, files);
        std::printf("A move %s of %d connected files (%d folders) in an Album of %d rows of lists 1..5 "
                    "(built in %.1f s)\n",
                    move.name, shape.connected, int((files.size() + 99) / 100), shape.rows,
                    seconds_since(clock));
        std::vector<FileToFolder> connected;
        for (const ConnectedFile &file : files)
            connected.push_back({move.source + file.below, file.list, file.row});
        Figures best;
        for (int round = 0; round < rounds && ok; ++round) {
            QDir(move.target).removeRecursively();
            QDir(move.bare_target).removeRecursively();
            QDir().mkpath(QFileInfo(move.target.chopped(1)).path());
            QDir().mkpath(QFileInfo(move.bare_target.chopped(1)).path());
            if (!make_files(move.source, files, file_bytes)
                || !make_files(move.bare_source, files, file_bytes)) {
                std::printf("could not write the files\n");
                return 1;
            }
            make_current(built, album);
            const double save = best_save_seconds(ok);
            const qint64 info_bytes = QFileInfo(current_archive().info_file_path).size();

            clock.restart();
            const TreeTransfer done = transfer_folder_taking_rows(
                true, move.source.chopped(1), move.target.chopped(1), connected, nullptr, QString());
            const double moving = seconds_since(clock);
            const VIC2_ELEMENT &first = current_archive().lists[files[0].list].rows[files[0].row];
            ok = ok && done.result == TransferResult::done && !QFileInfo::exists(move.source)
                && QFileInfo::exists(move.target + files[0].below)
                && first.file_path.endsWith(QStringLiteral("Фото/Камера/") + files[0].below);

            double bare_move = 0;
            if (!move.absolute) {
                clock.restart();
                ok = ok
                    && ::rename(QFile::encodeName(move.bare_source.chopped(1)).constData(),
                                QFile::encodeName(move.bare_target.chopped(1)).constData())
                        == 0;
                bare_move = seconds_since(clock);
            } else {
                const ChildRun mv = run_child({"mv", QFile::encodeName(move.bare_source.chopped(1)),
                                               QFile::encodeName(move.bare_target.chopped(1))});
                ok = ok && mv.ok;
                bare_move = mv.seconds;
            }
            if (!ok) {
                std::printf("a round did not move every file or its rows (row path %s)\n",
                            qPrintable(first.file_path));
                break;
            }
            std::printf("  round %d: move %.3f s; one save %.3f s (%.1f MB), bare %.3f s\n", round + 1,
                        moving, save, info_bytes / 1048576.0, bare_move);
            best.move = std::min(best.move, moving);
            best.save = std::min(best.save, save);
            best.bare = std::min(best.bare, bare_move);
        }
        if (!ok)
            return 1;
        const double ratio = best.move / (best.save + best.bare);
        std::printf(
            "Move %s: %.3f s against one save %.3f s + bare %.3f s: %.2fx (target at most %.1fx) %s\n",
            move.name, best.move, best.save, best.bare, ratio, target, ratio <= target ? "MET" : "MISSED");
    }
    return 0;
}
