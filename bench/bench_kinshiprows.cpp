// Reading the kinship block of the information file when its rows list their pairs highest
// column first, as a damaged file may, against the same pairs in ascending order.
//
// The block of N persons, each row with half the persons as (column, code) pairs, is written
// into a stream file once in each order and read back with the information file's own reader.
// Sorted once per row, both orders cost about the same, and the time grows with the pairs.
//
//   bench_kinshiprows [persons ...]      default: 1000 2000 4000

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "model/kinship.h"
#include "storage/archivestream.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"

namespace {

// The block of the given persons: row i relates to every second person.
bool write_block(const QString &path, int persons, bool highest_first)
{
    clear_output_stream();
    write_number(persons);
    std::vector<int> pairs;
    for (int i = 0; i < persons; ++i) {
        pairs.clear();
        for (int k = 0; k < persons / 2; ++k) {
            const int column = highest_first ? persons - 2 - 2 * k + (i % 2) : 2 * k + (i % 2);
            pairs.push_back(column);
            pairs.push_back(1 + (column + i) % 60);
        }
        write_int_list(pairs);
    }
    return flush_output_stream(path) == 1;
}

// Milliseconds to read the block; -1 when it could not be read.
qint64 read_block_ms(const QString &path, int persons, TOTAL_RELATIONS &relations)
{
    if (load_stream(path, false) != 1)
        return -1;
    info_file_version = 350;
    start_info_stream_checks(stream_buffer.size() - stream_trailer.size());
    QElapsedTimer clock;
    clock.start();
    const int read = read_relations(relations, persons);
    const qint64 ms = clock.elapsed();
    release_stream_buffer();
    return read == persons ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 2000, 4000};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kinship.klv"));
    for (const int persons : sizes) {
        TOTAL_RELATIONS ascending;
        TOTAL_RELATIONS descending;
        if (!write_block(path, persons, false))
            return 1;
        const qint64 file_kb = QFileInfo(path).size() / 1024;
        const qint64 up_ms = read_block_ms(path, persons, ascending);
        if (!write_block(path, persons, true))
            return 1;
        const qint64 down_ms = read_block_ms(path, persons, descending);
        const double pairs = double(persons) * (persons / 2);
        std::printf("%5d persons  %8.0f pairs  %7lld KB   ascending %6lld ms   highest first %6lld ms   "
                    "same cells: %s\n",
                    persons, pairs, static_cast<long long>(file_kb), static_cast<long long>(up_ms),
                    static_cast<long long>(down_ms), ascending == descending ? "yes" : "NO");
    }
    return 0;
}
