// The duplicate finder of the connection editor over many photo rows on small files (one in
// twenty repeating another's name and size, with the same references, day and time), with the
// file name alone and with all five criteria, against reading the same keys alone: each file's
// size, its name in upper case and the row's reference count.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "connect/duplicates/duplicatefinder.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"

namespace {

constexpr int persons = 50;

QString stored_path(int i, int folder)
{
    return QStringLiteral("Фото/%1/IMG_%2.JPG").arg(folder, 3, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0'));
}

// The keys alone, read as the finder reads them; a checksum keeps the work from being dropped.
qint64 read_keys(int rows)
{
    qint64 sum = 0;
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < rows; ++i) {
        const QString path = row_file_path(photo_list, i);
        const QFileInfo file(path);
        sum += file.size() + file.fileName().toUpper().size();
        sum += archive.lists[photo_list].rows[i].total_reference_count();
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTextStream out(stdout);
    QTemporaryDir temporary;
    const QString album_folder = temporary.path() + QStringLiteral("/Album/");
    set_archive_folders({album_folder, album_folder + QStringLiteral("___Lib/")});
    setup_file_lib_folders();
    VIC2_BASE &archive = current_archive();
    archive.root_dir = album_folder;
    for (int p = 0; p < persons; ++p) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("person %1").arg(p), person_list);
        archive.lists[person_list].append_row(person);
    }

    for (int i = 0; i < rows; ++i) {
        // Every twentieth row repeats the row before it in another folder.
        const bool repeat = i % 20 == 19;
        const int model = repeat ? i - 1 : i;
        const QString stored = stored_path(model, repeat ? 999 : i / 1000);
        QDir().mkpath(QFileInfo(album_folder + stored).path());
        QFile file(album_folder + stored);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(1000 + model % 700)) {
            out << "cannot write " << file.fileName() << "\n";
            return 1;
        }
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("photo %1").arg(i), photo_list);
        photo.file_path = stored;
        set_exact_date(photo.first_date, 1 + model % 28, 1 + model / 28 % 12, 1990 + model % 30);
        photo.first_date.time_seconds = (model * 37) % seconds_per_day;
        photo.add_reference(person_list, model % persons);
        photo.add_reference(person_list, (model / persons) % persons);
        archive.lists[photo_list].append_row(photo);
    }

    QElapsedTimer timer;
    // One reading first, so that every run finds the files' entries cached alike.
    read_keys(rows);
    timer.start();
    const qint64 checksum = read_keys(rows);
    const qint64 read_ms = std::max<qint64>(timer.restart(), 1);

    DuplicateCriteria by_name;
    const DuplicateSearch named = find_duplicate_photos(by_name);
    const qint64 name_ms = timer.restart();

    DuplicateCriteria all{true, true, true, true, true};
    const DuplicateSearch fully = find_duplicate_photos(all);
    const qint64 all_ms = timer.elapsed();

    const int expected = rows / 20;
    out << rows << " photo rows, " << expected << " repeated\n"
        << "reading the keys alone: " << read_ms << " ms (" << checksum % 1000 << ")\n"
        << "finder, file name alone: " << name_ms << " ms, " << named.found << " found, "
        << double(name_ms) / double(read_ms) << "x the reading\n"
        << "finder, all five criteria: " << all_ms << " ms, " << fully.found << " found, "
        << double(all_ms) / double(read_ms) << "x the reading\n";
    return named.found == expected && fully.found == expected ? 0 : 1;
}
