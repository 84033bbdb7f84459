// Speed and memory of the information file: an archive of N photo rows, 2,000 persons and 4N
// mutual references (photo <-> person) is written and read back, and the same rows and
// references are loaded from an SQLite file into plain vectors for comparison.
//
//   bench_infofile [rows ...]      default: 10000 100000 1000000
//   bench_infofile --make FOLDER [rows]    writes FOLDER/Zelvo.klv and FOLDER/rows.sqlite
//   bench_infofile --read FILE             reads the information file into the program's
//                                          archive and ends, printing what the archive keeps
//   bench_infofile --sqlite FILE           loads the SQLite file into plain vectors and ends
// The last two are the whole-process comparison, each started from outside (one command):
//   bench/wholeprocess.py "sqlite=--exit -- bench_infofile --sqlite F/rows.sqlite"
//                         "read=--exit -- bench_infofile --read F/Zelvo.klv"
//
// Both steps are this one program, so that the process's start (libraries, the program's static
// texts, the Qt core application) and its end cost both sides the same. --read does what the
// program does to read its Album: read_archive_file into the program's own archive, the derived
// data and settings included; the archive is freed at the exit, as the program's exit clears it.
// Its reader asks the system for large pages for its large blocks (the decoded file, the rows,
// the heap's steps). --sqlite opens the file read-only and steps through three SELECTs into
// vectors of std::string and int (the C library's allocator as it stands), freed before the exit.
//
// The persons stay at 2,000 for every size, so that the growth measured is growth with the
// photo rows.
//
// Peak memory is the process's high-water mark above the level before the step (reset through
// /proc/self/clear_refs); the archive's own size is what the read archive keeps resident, beside
// the bytes its records count themselves (archive_memory_bytes). The time of making just the
// empty row records shows the floor the records' own size sets.
//
// Targets: read at most half the SQLite load, write no slower than the read, the archive at
// most 3 times the file, the peak while reading at most twice the archive, and the cost per
// 1,000 rows the same within 20 % from 10,000 to 1,000,000 rows.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/archivememory.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivestream.h"
#include "storage/infofile.h"

namespace {
constexpr int references_per_photo = 4;
constexpr int person_count = 2000;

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
            row.references.for_each_kept([](int, VIC2_REFERENCE &reference) { reference.count(); });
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
    sqlite3_prepare_v2(db, "SELECT title, path, small, day, month, year, seconds FROM photos ORDER BY id", -1,
                       &s, nullptr);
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
        persons.push_back(
            {reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1)});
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

// Wall time and the processor time of all the process's threads (user and kernel, page faults
// included): the reader's second thread, which makes the pages of its large blocks, counts too.
// On a busy machine the processor time shows the work itself; waiting for a processor is not in
// it.
struct Stopwatch
{
    QElapsedTimer wall;
    double cpu_start_ms = 0;

    static double process_cpu_ms()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    double wall_ms = 0;
    double cpu_ms = 0;

    void start()
    {
        cpu_start_ms = process_cpu_ms();
        wall.start();
    }
    void stop()
    {
        wall_ms = wall.nsecsElapsed() / 1e6;
        cpu_ms = process_cpu_ms() - cpu_start_ms;
    }
};

struct Figures
{
    double ms = 1e300;
    double cpu_ms = 1e300;
    qint64 peak_kb = 0;
    void take(const Stopwatch &watch, qint64 peak)
    {
        ms = std::min(ms, watch.wall_ms);
        cpu_ms = std::min(cpu_ms, watch.cpu_ms);
        peak_kb = std::max(peak_kb, peak);
    }
};

// What one size gives, for the growth table at the end.
struct SizeFigures
{
    int rows = 0;
    double write_ms = 0;
    double read_ms = 0;
    double sqlite_ms = 0;
    double read_cpu_ms = 0;
    double sqlite_cpu_ms = 0;
    qint64 archive_kb = 0;
    double write_cpu_ms = 0;
};

// Timings are the best of the repetitions (the machine is shared); peaks the largest.
SizeFigures run(QTextStream &out, int rows, int repetitions)
{
    const int persons = person_count;
    QTemporaryDir dir;
    const QString info = dir.filePath(QStringLiteral("Zelvo.klv"));
    const QString database = dir.filePath(QStringLiteral("archive.sqlite"));
    out << "\n== " << rows << " photo rows, " << persons << " persons, "
        << qint64(rows) * references_per_photo << " mutual references (best of " << repetitions << ")\n";

    Stopwatch timer;
    Figures write;
    Figures read;
    Figures sqlite;
    Figures records;
    qint64 archive_kb = 0;
    qint64 counted_kb = 0;
    qint64 matrix_bytes = 0;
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
                return {};
            }
            timer.stop();
            write.take(timer, peak_kb() - before);
        }
        malloc_trim(0);
        {
            reset_peak();
            const qint64 before = resident_kb();
            VIC2_BASE archive;
            timer.start();
            if (!read_archive_file(archive, info)) {
                out << "read failed\n";
                return {};
            }
            timer.stop();
            read.take(timer, peak_kb() - before);
            archive_kb = std::max(archive_kb, resident_kb() - before);
            counted_kb = qint64(archive_memory_bytes(archive) / 1024);
            matrix_bytes = qint64(relation_matrix_bytes(archive.relations));
            if (archive.lists[photo_list].rows.size() != rows
                || archive.lists[person_list].rows.size() != persons) {
                out << "read back the wrong rows\n";
                return {};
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
            timer.stop();
            records.take(timer, peak_kb() - before);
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
            timer.stop();
            sqlite.take(timer, peak_kb() - before);
            if (check < 0 || int(photos.size()) != rows)
                out << "sqlite load failed\n";
        }
        malloc_trim(0);
    }

    const qint64 file_kb = QFile(info).size() / 1024;
    const qint64 archive = std::max<qint64>(archive_kb, 1);
    out << QStringLiteral("information file %1 KB; archive in memory %2 KB = %3 x the file (target 3.0); "
                          "its records count %4 KB, the kinship matrix %5 KB of it\n")
               .arg(file_kb)
               .arg(archive_kb)
               .arg(double(archive_kb) / std::max<qint64>(file_kb, 1), 0, 'f', 2)
               .arg(counted_kb)
               .arg(matrix_bytes / 1024);
    out << QStringLiteral("write  %1 ms (cpu %4 ms), peak +%2 KB (%3 x archive)\n")
               .arg(write.ms, 0, 'f', 1)
               .arg(write.peak_kb)
               .arg(double(write.peak_kb) / archive, 0, 'f', 2)
               .arg(write.cpu_ms, 0, 'f', 1);
    out << QStringLiteral("read   %1 ms (cpu %4 ms), peak +%2 KB = %3 x archive (target 2.0)\n")
               .arg(read.ms, 0, 'f', 1)
               .arg(read.peak_kb)
               .arg(double(read.peak_kb) / archive, 0, 'f', 2)
               .arg(read.cpu_ms, 0, 'f', 1);
    out << QStringLiteral("sqlite %1 ms (cpu %3 ms), peak +%2 KB (into plain vectors)\n")
               .arg(sqlite.ms, 0, 'f', 1)
               .arg(sqlite.peak_kb)
               .arg(sqlite.cpu_ms, 0, 'f', 1);
    out << QStringLiteral("empty row records alone %1 ms (cpu %3 ms), +%2 KB\n")
               .arg(records.ms, 0, 'f', 1)
               .arg(records.peak_kb)
               .arg(records.cpu_ms, 0, 'f', 1);
    out << QStringLiteral(
               "read / sqlite load %1, cpu %3 (target 0.5); write / read %2, cpu %4 (target 1.0)\n")
               .arg(read.ms / sqlite.ms, 0, 'f', 2)
               .arg(write.ms / read.ms, 0, 'f', 2)
               .arg(read.cpu_ms / sqlite.cpu_ms, 0, 'f', 2)
               .arg(write.cpu_ms / read.cpu_ms, 0, 'f', 2);
    out.flush();
    return {rows, write.ms, read.ms, sqlite.ms, read.cpu_ms, sqlite.cpu_ms, archive_kb, write.cpu_ms};
}

// Cost per 1,000 photo rows at each size: flat figures mean the cost grows linearly with rows.
// The spread is the largest over the smallest of the sizes.
void print_growth(QTextStream &out, const std::vector<SizeFigures> &sizes)
{
    out << "\n== growth with rows (" << person_count << " persons at every size; per 1,000 photo rows)\n";
    struct Range
    {
        double low = 1e300;
        double high = 0;
        void take(double v)
        {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        double spread() const { return low > 0 && high > 0 ? high / low : 0; }
    };
    Range write, read, read_cpu, write_cpu, sqlite, archive;
    for (const SizeFigures &f : sizes) {
        if (f.rows <= 0)
            continue;
        const double thousands = f.rows / 1000.0;
        out << QStringLiteral("%1 rows: write %2 ms (cpu %8), read %3 ms (cpu %6), sqlite %4 ms (cpu %7), "
                              "archive %5 KB\n")
                   .arg(f.rows, 8)
                   .arg(f.write_ms / thousands, 0, 'f', 2)
                   .arg(f.read_ms / thousands, 0, 'f', 2)
                   .arg(f.sqlite_ms / thousands, 0, 'f', 2)
                   .arg(double(f.archive_kb) / thousands, 0, 'f', 0)
                   .arg(f.read_cpu_ms / thousands, 0, 'f', 2)
                   .arg(f.sqlite_cpu_ms / thousands, 0, 'f', 2)
                   .arg(f.write_cpu_ms / thousands, 0, 'f', 2);
        write.take(f.write_ms / thousands);
        read.take(f.read_ms / thousands);
        write_cpu.take(f.write_cpu_ms / thousands);
        read_cpu.take(f.read_cpu_ms / thousands);
        sqlite.take(f.sqlite_ms / thousands);
        archive.take(double(f.archive_kb) / thousands);
    }
    out << QStringLiteral(
               "spread over the sizes (target 1.20): write %1 (cpu %2), read %3 (cpu %4), archive %5; "
               "sqlite %6\n")
               .arg(write.spread(), 0, 'f', 2)
               .arg(write_cpu.spread(), 0, 'f', 2)
               .arg(read.spread(), 0, 'f', 2)
               .arg(read_cpu.spread(), 0, 'f', 2)
               .arg(archive.spread(), 0, 'f', 2)
               .arg(sqlite.spread(), 0, 'f', 2);
    out.flush();
}

// The record of a typical photo row (a title, a path, a small photo, two persons referenced):
// the record itself and all it holds.
void print_typical_row(QTextStream &out)
{
    VIC2_ELEMENT row;
    row.title = photo_title(12345);
    row.file_path = photo_path(12345);
    row.small_photo_name = QStringLiteral("12346.SPH");
    row.first_date = photo_date(12345);
    row.row_kind = photo_list;
    row.main_photo = 12345;
    row.add_reference(person_list, 17);
    row.add_reference(person_list, 148);
    out << QStringLiteral("a typical photo row: the record %1 bytes, with what it holds %2 bytes\n")
               .arg(sizeof(VIC2_ELEMENT))
               .arg(row_memory_bytes(row));
}

} // namespace

// One step of the whole-process comparison, or the files it works on; -1 when the arguments
// name none of them.
int run_single_step(int argc, char **argv, QTextStream &out)
{
    if (argc < 3)
        return -1;
    const QByteArray step = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (step == "--make") {
        const int rows = argc > 3 ? std::max(1, atoi(argv[3])) : 100000;
        VIC2_BASE archive;
        build_archive(archive, rows, person_count);
        const bool written = write_archive_file(archive, path + QStringLiteral("/Zelvo.klv"))
            && make_database(path + QStringLiteral("/rows.sqlite"), rows, person_count);
        return written ? 0 : 1;
    }
    if (step == "--read") {
        const qint64 before = resident_kb();
        if (!read_archive_file(current_archive(), path))
            return 1;
        const qint64 kept = resident_kb() - before;
        const qint64 file_kb = std::max<qint64>(QFile(path).size() / 1024, 1);
        out << QStringLiteral("archive in memory %1 KB = %2 x the file (target 2.5)\n")
                   .arg(kept)
                   .arg(double(kept) / file_kb, 0, 'f', 2);
        return 0;
    }
    if (step == "--sqlite") {
        std::vector<PlainRow> photos;
        std::vector<PlainPerson> people;
        std::vector<std::pair<int, int>> refs;
        return load_database(path, photos, people, refs) < 0 ? 1 : 0;
    }
    return -1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    current_archive(); // the program's own archive exists, as when the program runs
    const int single = run_single_step(argc, argv, out);
    if (single >= 0)
        return single;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    print_typical_row(out);
    std::vector<SizeFigures> figures;
    for (int rows : sizes)
        figures.push_back(run(out, rows,
                              rows >= 1000000      ? 2
                                  : rows >= 100000 ? 5
                                                   : 10)); // small runs vary most
    print_growth(out, figures);
    return 0;
}
