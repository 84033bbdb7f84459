// Erasing the archive for a new Album, as the list editor's "СОЗДАТЬ НОВЫЙ АЛЬБОМ" does once the
// user agreed: an archive of many photo rows whose small photos are files in the small-photo
// folder is erased (the small photos of the rows deleted, the folder looked at for leftovers, the
// archive cleared and its derived data recomputed), and in the same run an equal copy of those
// small-photo files is deleted by `find <folder> -type f -delete`. The two take turns for a few
// rounds on fresh files; the best time of each counts. Target: the erase takes at most 1.5 times
// as long as find.
//
// It also times the Album check (references made mutual, derived data with its full checks,
// multi-page photos, missing small photos) over the same archive beside reading its information
// file.
//
//   bench_erasearchive [--rows N] [--rounds R]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "archive/archiveerasing.h"
#include "archive/archivetest.h"
#include "childrun.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

namespace {

constexpr double erase_target = 1.5;
// About the size of a small photo: a 140-pixel JPEG.
constexpr int small_photo_bytes = 6000;

bool write_small_photo_files(const QString &folder, int rows)
{
    if (!QDir().mkpath(folder))
        return false;
    QByteArray bytes(small_photo_bytes, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) & 0xff);
    for (int i = 0; i < rows; ++i) {
        QFile file(QStringLiteral("%1/%2.SPH").arg(folder).arg(i + 1));
        bytes[0] = char(i & 0xff);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The current archive over the Album folder: rows photo rows, row i with the small photo i + 1.
void make_photo_archive(const QString &album, int rows)
{
    const QString library = album + QStringLiteral("___Lib/");
    set_archive_folders({album, library});
    setup_file_lib_folders();
    standard_folder_text = library + QStringLiteral("_STD_/");
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    archive.root_dir = album;
    archive.root_length = int(album.size());
    archive.small_photo_dir = library + QStringLiteral("_SPH_/");
    archive.standard_dir = standard_folder_text;
    archive.name = QStringLiteral("Класс");
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("Фото класса № %1").arg(i + 1), photo_list);
        photo.file_path = QStringLiteral("PHOTOS/P%1.JPG").arg(i + 1);
        photo.main_photo = i;
        photo.small_photo_name = QStringLiteral("%1.SPH").arg(i + 1);
        archive.lists[photo_list].append_row(photo);
    }
    archive.last_small_photo_number = rows;
    archive.change_count = 0;
}

int files_in(const QString &folder)
{
    return int(QDir(folder).entryList(QDir::Files).size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rows = 20000;
    int rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_erasearchive-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("no temporary folder\n");
        return 1;
    }
    const QString album = dir.path() + QStringLiteral("/Album/");
    const QString small_photos = album + QStringLiteral("___Lib/_SPH_");
    const QString copy = dir.path() + QStringLiteral("/copy/_SPH_");

    std::printf("Erasing an archive of %d photo rows with their small photos, %d rounds\n", rows, rounds);
    double best_erase = 1e9;
    double best_find = 1e9;
    bool ok = true;
    for (int round = 0; round < rounds && ok; ++round) {
        if (!write_small_photo_files(small_photos, rows) || !write_small_photo_files(copy, rows)) {
            std::printf("could not write the small photos\n");
            return 1;
        }
        make_photo_archive(album, rows);
        // The two sets alike in the page cache.
        files_in(small_photos);
        files_in(copy);

        QElapsedTimer timer;
        timer.start();
        drop_attached_file_index();
        delete_photo_list_small_photos();
        const double deleted = timer.nsecsElapsed() / 1e9;
        const QStringList leftovers = leftover_small_photo_files();
        clear_archive_for_new_album();
        const double erase = timer.nsecsElapsed() / 1e9;

        const ChildRun find = run_child({"find", QFile::encodeName(copy), "-type", "f", "-delete"});
        ok = find.ok && leftovers.isEmpty() && files_in(small_photos) == 0 && files_in(copy) == 0
            && row_count(photo_list) == 0;
        std::printf("  round %d: erase %.3f s (small photos %.3f s, the archive %.3f s), find -delete %.3f s\n",
                    round + 1, erase, deleted, erase - deleted, find.seconds);
        best_erase = std::min(best_erase, erase);
        best_find = std::min(best_find, find.seconds);
    }
    if (!ok) {
        std::printf("a round did not delete every file or the archive was not empty\n");
        return 1;
    }
    const double ratio = best_erase / best_find;
    std::printf("Best: erase %.3f s (%.0f rows/s), find -delete %.3f s: %.2fx (target at most %.1fx) %s\n",
                best_erase, rows / best_erase, best_find, ratio, erase_target,
                ratio <= erase_target ? "MET" : "MISSED");

    // The Album check beside reading the same information file.
    if (!write_small_photo_files(small_photos, rows)) {
        std::printf("could not write the small photos\n");
        return 1;
    }
    make_photo_archive(album, rows);
    const QString info_file = album + QStringLiteral("___Lib/Zelvo.klv");
    if (!write_archive_file(current_archive(), info_file)) {
        std::printf("could not write the information file\n");
        return 1;
    }
    double best_read = 1e9;
    double best_check = 1e9;
    for (int round = 0; round < rounds; ++round) {
        VIC2_BASE &archive = current_archive();
        QElapsedTimer timer;
        timer.start();
        const int read = read_archive_file(archive, info_file);
        best_read = std::min(best_read, timer.nsecsElapsed() / 1e9);
        if (!read || row_count(photo_list) != rows) {
            std::printf("the information file was not read back\n");
            return 1;
        }
        timer.restart();
        test_current_archive();
        best_check = std::min(best_check, timer.nsecsElapsed() / 1e9);
    }
    std::printf("Album check of %d photo rows: %.3f s; reading its information file: %.3f s (%.2fx)\n", rows,
                best_check, best_read, best_check / best_read);
    return 0;
}
