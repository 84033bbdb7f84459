// «Удалить папку» on a folder of connected files in a large Album: FolderTreeDeletion lists the
// folder and finds the files' rows (the summary before the question), then deletes the files and
// the folders, the rows of the files leaving the archive and the information file written. In the
// same run, beside it: one save of the same information file, and the same files deleted bare
// from an equal folder (unlinked, or with the trash on put into the trash as it takes a file: an
// information entry made, the file renamed into it), folders removed. The deletion should take
// at most 1.5 times the save and the bare work together; it is timed with the trash off and on.
//
//   bench_folderdeletion [--rows N] [--files K] [--rounds R]
//   (or BENCH_ROWS, BENCH_FILES, BENCH_ROUNDS; defaults 100000 rows, 5000 files, 1 round)
//
// The trash is a folder of the run's own (XDG_DATA_HOME is set to it) on the Album's volume.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "archive/foldertreedeletion.h"
#include "baredeletion.h"
#include "manyrowsalbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

using namespace many_rows_album;

namespace {

constexpr double target = 1.5;
constexpr int file_bytes = 4096;

// The same files and folders as the deletion meets, gone without rows: the files as
// delete_bare_files takes them, then their folders.
bool delete_bare(const QString &folder, const std::vector<ConnectedFile> &files, bool to_trash,
                 const QString &trash)
{
    if (!delete_bare_files(folder, files, to_trash, trash))
        return false;
    QStringList folders;
    for (const ConnectedFile &file : files) {
        const QString parent = file.below.left(file.below.indexOf(QLatin1Char('/')));
        if (folders.isEmpty() || folders.last() != parent)
            folders.append(parent);
    }
    for (const QString &below : std::as_const(folders))
        if (::rmdir(QFile::encodeName(folder + below).constData()) != 0)
            return false;
    return ::rmdir(QFile::encodeName(folder).constData()) == 0;
}

struct Figures
{
    double summary = 1e9;
    double deletion = 1e9;
    double save = 1e9;
    double bare = 1e9;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_folderdeletion-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const QString trash_home = dir.path() + QStringLiteral("/data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(trash_home));
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Shape shape;
    shape.rows = setting(args, "--rows", "BENCH_ROWS", shape.rows);
    shape.connected = std::min(setting(args, "--files", "BENCH_FILES", shape.connected), shape.rows / 2);
    const int rounds = setting(args, "--rounds", "BENCH_ROUNDS", 1);

    const QString album = dir.path() + QStringLiteral("/Album/");
    const QString deleted = album + QStringLiteral("Выпускной/");
    const QString bare = dir.path() + QStringLiteral("/bare/Выпускной/");
    const QString trash = trash_home + QStringLiteral("/Trash");
    std::vector<ConnectedFile> files;
    VIC2_BASE built;
    QElapsedTimer clock;
    clock.start();
    build(built, album, shape, QStringLiteral("Выпускной/"), false, files);
    std::printf("«Удалить папку» on %d connected files (%d folders) in an Album of %d rows of lists 1..5 "
                "(built in %.1f s)\n",
                shape.connected, int((files.size() + 99) / 100), shape.rows, seconds_since(clock));

    bool ok = true;
    for (const bool to_trash : {false, true}) {
        program_settings().delete_to_recycle_bin = to_trash;
        Figures best;
        for (int round = 0; round < rounds && ok; ++round) {
            QDir(trash).removeRecursively();
            QDir().mkpath(trash + QStringLiteral("/files"));
            QDir().mkpath(trash + QStringLiteral("/info"));
            if (!make_files(deleted, files, file_bytes) || !make_files(bare, files, file_bytes)) {
                std::printf("could not write the files\n");
                return 1;
            }
            make_current(built, album);
            const double save = best_save_seconds(ok);
            const qint64 info_bytes = QFileInfo(current_archive().info_file_path).size();

            FolderTreeDeletion deletion;
            clock.restart();
            ok = ok && deletion.FolderSummary(0, deleted);
            const double summary = seconds_since(clock);
            ok = ok && deletion.rows.count() == shape.connected;
            clock.restart();
            ok = ok && deletion.DeleteFolderTree();
            const double deleting = seconds_since(clock);
            const int rows_left = current_archive().lists[photo_list].rows.size()
                + current_archive().lists[video_list].rows.size();
            ok = ok && !QFileInfo::exists(deleted)
                && rows_left
                    == built.lists[photo_list].rows.size() + built.lists[video_list].rows.size()
                        - shape.connected;

            clock.restart();
            ok = ok && delete_bare(bare, files, to_trash, trash);
            const double bare_work = seconds_since(clock);
            if (!ok) {
                std::printf("a round did not delete every file and row (rows left %d)\n", rows_left);
                break;
            }
            std::printf("  trash %s, round %d: summary %.3f s, deletion %.3f s; one save %.3f s (%.1f MB), "
                        "bare %.3f s\n",
                        to_trash ? "on " : "off", round + 1, summary, deleting, save, info_bytes / 1048576.0,
                        bare_work);
            best.summary = std::min(best.summary, summary);
            best.deletion = std::min(best.deletion, deleting);
            best.save = std::min(best.save, save);
            best.bare = std::min(best.bare, bare_work);
        }
        if (!ok)
            return 1;
        const double ratio = best.deletion / (best.save + best.bare);
        std::printf("Trash %s: deletion %.3f s against one save %.3f s + bare %.3f s: %.2fx (target at most "
                    "%.1fx) %s; the summary before the question %.3f s\n",
                    to_trash ? "on " : "off", best.deletion, best.save, best.bare, ratio, target,
                    ratio <= target ? "MET" : "MISSED", best.summary);
    }
    return 0;
}
