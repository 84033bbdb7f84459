// The read of an Album that settles a killed move: a folder of connected files moved from another
// file system (on /dev/shm) into the Album as the connection editor moves it, the program ended
// once the copy had its name and before the first old file went. The journal is the one such a
// move leaves (the move and the read-only folders it may open, then the part it built the copy
// in), written through the journal's own calls; the copy is whole in its new place and the rows
// still name the old files. Settling compares each old file's bytes with its copy's, removes the
// old files, makes the rows follow and writes the information file once.
// In the same run, beside it: each side's files read once (every old file and every copy) and
// one save of the same information file. Settling should take at most 1.5 times the two
// together.
//
//   bench_journalsettling [--rows N] [--files K] [--bytes B] [--rounds R] [--elsewhere FOLDER]
//   (or BENCH_ROWS, BENCH_FILES, BENCH_BYTES, BENCH_ROUNDS; defaults 100000 rows, 10000 files of
//   4096 bytes, 1 round; FOLDER defaults to /dev/shm and must be on another file system than the
//   temporary folder)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "manyrowsalbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"

using namespace many_rows_album;

namespace {

constexpr double target = 1.5;

dev_t device_of(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

// Every file read to its end once, in one buffer; -1 when one could not be read.
double read_seconds(const QStringList &paths)
{
    constexpr std::size_t piece = std::size_t(1) << 20;
    const std::unique_ptr<char[]> buffer(new char[piece]);
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.get(), piece)) > 0) { }
        ::close(fd);
        if (n < 0)
            return -1;
    }
    return seconds_since(clock);
}

// The journal the move writes before its first file goes, and the part it names before the copy
// is built (transfer_folder_taking_rows, RowsFollowingMove::building_in).
bool journal_the_move(const QString &source, const QString &target)
{
    FileJournalBatch move;
    move.move(source, target);
    move.folder_modes(QFileInfo(source).path(), false);
    move.folder_modes(QFileInfo(target).path(), false);
    move.folder_modes(source, true);
    FileJournalBatch part;
    part.part(QFileInfo(target).path() + QStringLiteral("/.~kelvara-5e77140a9b0c2d31.part"), target);
    return file_journal_clear_for_change() && write_file_journal(move) && write_file_journal(part);
}

struct Figures
{
    double settle = 1e9;
    double read = 1e9;
    double save = 1e9;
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
    const int bytes = setting(args, "--bytes", "BENCH_BYTES", 4096);
    const int rounds = setting(args, "--rounds", "BENCH_ROUNDS", 1);
    const QString elsewhere_base = text_setting(args, "--elsewhere", QStringLiteral("/dev/shm"));

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_journalsettling-XXXXXX"));
    QTemporaryDir elsewhere(elsewhere_base + QStringLiteral("/bench_journalsettling-XXXXXX"));
    if (!dir.isValid() || !elsewhere.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    if (device_of(elsewhere.path()) == device_of(dir.path())) {
        std::printf("%s is on the temporary folder's file system: no move across file systems to settle\n",
                    qPrintable(elsewhere_base));
        return 1;
    }
    const QString album = dir.path() + QStringLiteral("/Album/");
    const QString source = elsewhere.path() + QStringLiteral("/Камера/");
    const QString moved_to = album + QStringLiteral("Фото/Камера/");

    std::vector<ConnectedFile> files;
    VIC2_BASE built;
    QElapsedTimer clock;
    clock.start();
    build(built, album, shape, source, true, files);
    std::printf("A killed move of %d connected files of %d bytes (%d folders) from another file system, "
                "settled in an Album of %d rows of lists 1..5 (built in %.1f s)\n",
                shape.connected, bytes, int((files.size() + 99) / 100), shape.rows, seconds_since(clock));
    QStringList both_sides;
    for (const ConnectedFile &file : files)
        both_sides << source + file.below << moved_to + file.below;

    bool ok = true;
    Figures best;
    for (int round = 0; round < rounds && ok; ++round) {
        QDir(moved_to).removeRecursively();
        QDir(source).removeRecursively();
        QDir().mkpath(QFileInfo(moved_to.chopped(1)).path());
        // The copy is whole under its name: the same bytes as the old files.
        if (!make_files(source, files, bytes) || !make_files(moved_to, files, bytes)) {
            std::printf("could not write the files\n");
            return 1;
        }
        make_current(built, album);
        const double save = best_save_seconds(ok);
        const qint64 info_bytes = QFileInfo(current_archive().info_file_path).size();
        const double read = read_seconds(both_sides);
        if (!ok || read < 0 || !journal_the_move(source.chopped(1), moved_to.chopped(1))) {
            std::printf("could not save, read the files or write the journal\n");
            return 1;
        }

        clock.restart();
        const JournalSettling settled = settle_file_journal(true);
        const double settling = seconds_since(clock);
        const VIC2_ELEMENT &first = current_archive().lists[files[0].list].rows[files[0].row];
        const VIC2_ELEMENT &last = current_archive().lists[files.back().list].rows[files.back().row];
        ok = settled == JournalSettling::settled && !QFileInfo::exists(source + files[0].below)
            && !QFileInfo::exists(source + files.back().below) && QFileInfo::exists(moved_to + files[0].below)
            && !QFileInfo::exists(file_journal_path()) && first.file_path.endsWith(files[0].below)
            && first.file_path.contains(QStringLiteral("Фото/Камера/"))
            && last.file_path.contains(QStringLiteral("Фото/Камера/"));
        if (!ok) {
            std::printf("a round did not settle every file or its rows (row path %s)\n",
                        qPrintable(first.file_path));
            break;
        }
        std::printf("  round %d: settling %.3f s; both sides read %.3f s, one save %.3f s (%.1f MB)\n",
                    round + 1, settling, read, save, info_bytes / 1048576.0);
        best.settle = std::min(best.settle, settling);
        best.read = std::min(best.read, read);
        best.save = std::min(best.save, save);
    }
    if (!ok)
        return 1;
    const double ratio = best.settle / (best.read + best.save);
    std::printf("Settling: %.3f s against both sides read %.3f s + one save %.3f s: %.2fx (target at most "
                "%.1fx) %s\n",
                best.settle, best.read, best.save, ratio, target, ratio <= target ? "MET" : "MISSED");
    return 0;
}
