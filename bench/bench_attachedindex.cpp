// Speed of the index of connected files: building it over many photo rows, then asking for every
// connected file (spelled in another case) and for as many files that are not connected.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"

namespace {
// Builds the path relative to the album folder, a thousand files to a folder: 12345 gives
// Фото/012/IMG_012345.JPG. The rows and the lookups both use it, so number i belongs to row i.
QString stored_path(int i)
{
    return QStringLiteral("Фото/%1/IMG_%2.JPG")
        .arg(i / 1000, 3, 10, QLatin1Char('0'))
        .arg(i, 6, 10, QLatin1Char('0'));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int lookups = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;
    QTextStream out(stdout);

    // The closing slash is needed, as relative paths are simply appended to this text.
    const QString album_folder = QStringLiteral("/home/anna/Альбом класса/");
    set_archive_folders({album_folder, album_folder + QStringLiteral("___Lib/")});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.root_dir = album_folder;
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo"), 1);
        photo.file_path = stored_path(i);
        photo.main_photo = i;
        archive.lists[1].append_row(photo);
    }

    QElapsedTimer timer;
    timer.start();
    build_attached_file_index();
    const qint64 build_ms = timer.restart();

    int found = 0;
    int list = 0;
    int row = 0;
    for (int i = 0; i < lookups; ++i) {
        // Steps through the rows out of order: with 100000 rows, i = 1 asks for row 7919 and i =
        // 13 for 102947 % 100000 = 2947. The product is 64-bit because it passes the int range
        // from i = 271182.
        const int wanted = int((qint64(i) * 7919) % rows);
        // Only the part below the album folder is put in lower case, so IMG_002947.JPG is asked
        // for as img_002947.jpg.
        const QString path = album_folder + stored_path(wanted).toLower();
        // A hit counts only when the row is also the one asked for.
        if (find_attached_file(path, 1, list, row, false) == 1 && row == wanted)
            ++found;
    }
    const qint64 hit_ms = timer.restart();

    int missed = 0;
    for (int i = 0; i < lookups; ++i) {
        // No row is stored with the ending JPX, so a correct index answers 0 each time.
        const QString path = album_folder
            + QStringLiteral("Фото/%1/IMG_%2.JPX").arg(i % 100).arg(i, 6, 10, QLatin1Char('0'));
        if (find_attached_file(path, 1, list, row, false) == 0)
            ++missed;
    }
    const qint64 miss_ms = timer.elapsed();

    out << "connected files " << rows << ", build " << build_ms << " ms\n"
        << lookups << " lookups of connected files: " << hit_ms << " ms (" << found << " found)\n"
        << lookups << " lookups of other files: " << miss_ms << " ms (" << missed << " not connected)\n";
    // One wrong answer in either loop makes the run fail, however fast it was.
    return found == lookups && missed == lookups ? 0 : 1;
}
