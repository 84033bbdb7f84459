// Speed and memory of the information file: an archive of N photo rows, N/50 persons and 4N
// mutual references (photo <-> person) is written and read back, and the same rows and
// references are loaded from an SQLite file into plain vectors for comparison.
//
//   bench_infofile [rows ...]      default: 10000 100000 1000000
//
// Peak memory is the process's high-water mark above the level before the step (reset through
// /proc/self/clear_refs); the archive's own size is what the read archive keeps resident. The
// time of making just the empty row records shows the floor the records' own size sets.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "storage/archivestream.h"
#include "storage/infofile.h"

namespace {
constexpr int photo_list = 1;
constexpr int person_list = 7;
constexpr int references_per_photo = 4;

qint64 status_kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

qint64 resident_kb()
{
    return status_kb("VmRSS");
}

// Resets the high-water mark to the present resident size.
void reset_peak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

qint64 peak_kb()
{
    return status_kb("VmHWM");
}

QString photo_title(int i)
{
    return QStringLiteral("Выпускной вечер, фото %1").arg(i);
}

QString photo_path(int i)
{
    return QStringLiteral("Фото/%1/IMG_%2.JPG").arg(i / 1000).arg(i, 6, 10, QLatin1Char('0'));
}

QString person_title(int p)
{
    return QStringLiteral("Иванов-%1 Пётр Сергеевич").arg(p);
}

VIC2_DATE photo_date(int i)
{
    VIC2_DATE date;
    date.from.day = 1 + i % 28;
    date.from.month = 1 + i % 12;
    date.from.year = 1980 + i % 40;
    date.time_seconds = (i * 37) % 86400;
    return date;
}

int person_of(int photo, int k, int persons)
{
    return int((qint64(photo) * 7 + qint64(k) * 131) % persons);
}

void build_archive(VIC2_BASE &archive, int rows, int persons)
{
    archive.clear(0);
    VIC2_OBJECT &photos = archive.lists[photo_list];
    VIC2_OBJECT &people = archive.lists[person_list];
    photos.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        VIC2_ELEMENT row;
        row.title = photo_title(i);
        row.file_path = photo_path(i);
        row.small_photo_name = QString::number(i + 1) + QStringLiteral(".SPH");
        row.first_date = photo_date(i);
        row.row_kind = photo_list;
        row.main_photo = i;
        photos.rows.append(row);
    }
    people.rows.reserve(persons);
    for (int p = 0; p < persons; ++p) {
        VIC2_ELEMENT row;
        row.title = person_title(p);
        row.row_kind = 1 + p % 2;
        people.rows.append(row);
    }
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < references_per_photo; ++k) {
            const int p = person_of(i, k, persons);
            photos.rows[i].references[person_list].ids.push_back(p);
            people.rows[p].references[photo_list].ids.push_back(i);
        }
    for (VIC2_OBJECT &list : archive.lists) {
        for (VIC2_ELEMENT &row : list.rows)
            for (VIC2_REFERENCE &reference : row.references)
                reference.count();
        list.row_count();
        list.update_flags();
    }
    resize_relation_matrix(archive.relations, persons);
    archive.last_small_photo_number = rows;
}

// The same content as plain records.
struct PlainRow
{
    std::string title;
    std::string path;
    std::string small_photo;
    int day, month, year, seconds;
};

struct PlainPerson
{
    std::string title;
    int sex;
};

bool make_database(const QString &path, int rows, int persons)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE photos(id INTEGER PRIMARY KEY, title TEXT, path TEXT, small TEXT,"
                 " day INT, month INT, year INT, seconds INT);"
                 "CREATE TABLE persons(id INTEGER PRIMARY KEY, title TEXT, sex INT);"
                 "CREATE TABLE refs(photo INT, person INT);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *photo = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO photos VALUES(?,?,?,?,?,?,?,?)", -1, &photo, nullptr);
    for (int i = 0; i < rows; ++i) {
        const VIC2_DATE date = photo_date(i);
        const QByteArray title = photo_title(i).toUtf8();
        const QByteArray file = photo_path(i).toUtf8();
        const QByteArray small = (QString::number(i + 1) + QStringLiteral(".SPH")).toUtf8();
        sqlite3_bind_int(photo, 1, i);
        sqlite3_bind_text(photo, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(photo, 3, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(photo, 4, small.constData(), int(small.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(photo, 5, date.from.day);
        sqlite3_bind_int(photo, 6, date.from.month);
        sqlite3_bind_int(photo, 7, date.from.year);
        sqlite3_bind_int(photo, 8, date.time_seconds);
        sqlite3_step(photo);
        sqlite3_reset(photo);
    }
    sqlite3_finalize(photo);
    sqlite3_stmt *person = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO persons VALUES(?,?,?)", -1, &person, nullptr);
    for (int p = 0; p < persons; ++p) {
        const QByteArray title = person_title(p).toUtf8();
        sqlite3_bind_int(person, 1, p);
        sqlite3_bind_text(person, 2, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(person, 3, 1 + p % 2);
        sqlite3_step(person);
        sqlite3_reset(person);
    }
    sqlite3_finalize(person);
    sqlite3_stmt *ref = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO refs VALUES(?,?)", -1, &ref, nullptr);
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < references_per_photo; ++k) {
            sqlite3_bind_int(ref, 1, i);
            sqlite3_bind_int(ref, 2, person_of(i, k, persons));
            sqlite3_step(ref);
            sqlite3_reset(ref);
        }
    sqlite3_finalize(ref);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

// Loads everything into plain vectors; the checksum keeps the work from being optimised away.
qint64 load_database(const QString &path, std::vector<PlainRow> &photos, std::vector<PlainPerson> &persons,
                     std::vector<std::pair<int, int>> &refs)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    qint64 check = 0;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(db, "SELECT title, path, small, day, month, year, seconds FROM photos ORDER BY id", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        PlainRow row;
        row.title = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        row.path = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        row.small_photo = reinterpret_cast<const char *>(sqlite3_column_text(s, 2));
        row.day = sqlite3_column_int(s, 3);
        row.month = sqlite3_column_int(s, 4);
        row.year = sqlite3_column_int(s, 5);
        row.seconds = sqlite3_column_int(s, 6);
        check += row.year;
        photos.push_back(std::move(row));
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT title, sex FROM persons ORDER BY id", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        persons.push_back({reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1)});
        check += persons.back().sex;
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT photo, person FROM refs", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        refs.emplace_back(sqlite3_column_int(s, 0), sqlite3_column_int(s, 1));
        check += refs.back().second;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return check;
}

struct Figures
{
    double ms = 1e300;
    qint64 peak_kb = 0;
    void take(double elapsed, qint64 peak)
    {
        if (elapsed < ms)
            ms = elapsed;
        if (peak > peak_kb)
            peak_kb = peak;
    }
};

// Timings are the best of the repetitions (the machine is shared); peaks the largest.
void run(QTextStream &out, int rows, int repetitions)
{
    const int persons = std::max(rows / 50, 1);
    QTemporaryDir dir;
    const QString info = dir.filePath(QStringLiteral("Zelvo.klv"));
    const QString database = dir.filePath(QStringLiteral("archive.sqlite"));
    out << "\n== " << rows << " photo rows, " << persons << " persons, " << qint64(rows) * references_per_photo
        << " mutual references (best of " << repetitions << ")\n";

    QElapsedTimer timer;
    Figures write;
    Figures read;
    Figures sqlite;
    Figures records;
    qint64 archive_kb = 0;
    make_database(database, rows, persons);
    for (int r = 0; r < repetitions; ++r) {
        QFile::remove(info);
        {
            VIC2_BASE archive;
            build_archive(archive, rows, persons);
            reset_peak();
            const qint64 before = resident_kb();
            timer.start();
            if (!write_archive_file(archive, info)) {
                out << "write failed, code " << stream_error << "\n";
                return;
            }
            write.take(timer.nsecsElapsed() / 1e6, peak_kb() - before);
        }
        malloc_trim(0);
        {
            reset_peak();
            const qint64 before = resident_kb();
            VIC2_BASE archive;
            timer.start();
            if (!read_archive_file(archive, info)) {
                out << "read failed\n";
                return;
            }
            read.take(timer.nsecsElapsed() / 1e6, peak_kb() - before);
            stream_buffer = QByteArray();
            malloc_trim(0);
            archive_kb = std::max(archive_kb, resident_kb() - before);
            if (archive.lists[photo_list].rows.size() != rows || archive.lists[person_list].rows.size() != persons) {
                out << "read back the wrong rows\n";
                return;
            }
        }
        malloc_trim(0);
        {
            // The floor the records set: only making the empty rows the archive holds.
            reset_peak();
            const qint64 before = resident_kb();
            timer.start();
            QList<VIC2_ELEMENT> made;
            made.reserve(rows + persons);
            for (int i = 0; i < rows + persons; ++i)
                made.emplace_back();
            records.take(timer.nsecsElapsed() / 1e6, peak_kb() - before);
        }
        malloc_trim(0);
        {
            std::vector<PlainRow> photos;
            std::vector<PlainPerson> people;
            std::vector<std::pair<int, int>> refs;
            reset_peak();
            const qint64 before = resident_kb();
            timer.start();
            const qint64 check = load_database(database, photos, people, refs);
            sqlite.take(timer.nsecsElapsed() / 1e6, peak_kb() - before);
            if (check < 0 || int(photos.size()) != rows)
                out << "sqlite load failed\n";
        }
        malloc_trim(0);
    }

    const qint64 file_kb = QFile(info).size() / 1024;
    const qint64 archive = std::max<qint64>(archive_kb, 1);
    // The kinship matrix covers persons x persons cells whether or not any is set: the one part
    // of the archive that grows with the square of a list.
    const qint64 matrix_kb = qint64(persons) * persons * qint64(sizeof(int)) / 1024;
    out << "information file " << file_kb << " KB; archive in memory " << archive_kb << " KB (kinship matrix "
        << matrix_kb << " KB of it)\n";
    out << QStringLiteral("write  %1 ms, peak +%2 KB (%3 x archive)\n")
               .arg(write.ms, 0, 'f', 1)
               .arg(write.peak_kb)
               .arg(double(write.peak_kb) / archive, 0, 'f', 2);
    out << QStringLiteral("read   %1 ms, peak +%2 KB (%3 x archive)\n")
               .arg(read.ms, 0, 'f', 1)
               .arg(read.peak_kb)
               .arg(double(read.peak_kb) / archive, 0, 'f', 2);
    out << QStringLiteral("sqlite %1 ms, peak +%2 KB (into plain vectors)\n").arg(sqlite.ms, 0, 'f', 1).arg(sqlite.peak_kb);
    out << QStringLiteral("empty row records alone %1 ms, +%2 KB\n").arg(records.ms, 0, 'f', 1).arg(records.peak_kb);
    out << QStringLiteral("read / sqlite load %1 (target 0.5); write / read %2 (target 1.0)\n")
               .arg(read.ms / sqlite.ms, 0, 'f', 2)
               .arg(write.ms / read.ms, 0, 'f', 2);
    out.flush();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    current_archive(); // the program's own archive exists, as when the program runs
    for (int rows : sizes)
        run(out, rows, rows >= 1000000 ? 1 : rows >= 100000 ? 3 : 10); // small runs vary most on a busy machine
    return 0;
}
