// The duplicate finder of the connection editor over many photo rows on small files (one in
// twenty repeating another's name and size, with the same references, day and time), with the
// file name alone and with all five criteria, against finding the same duplicates another way:
// each row's keys read as the finder reads them (the file's name in upper case, its size, the
// row's references, the day and the time of its first date), the rows sorted by those keys, and
// every run of equal keys one group. Both must find the same groups of the same rows (each group's
// rows compared, not only how many were found), else the benchmark fails; one untimed pass first
// puts the files' entries in the cache alike, then each side runs three times in turns and its best
// counts.
//
//   bench_duplicates [rows]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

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

// One row's keys; those of criteria that are off stay empty.
struct RowKeys
{
    QString name;
    qint64 size = 0;
    int day = 0;
    int time = 0;
    std::vector<std::pair<int, int>> references; // (list, row), sorted
    int row = 0;

    auto tied() const { return std::tie(name, size, day, time, references); }
};

// Groups of rows found equal.
using RowGroups = std::vector<std::vector<int>>;

// The duplicates by sorting: every run of more than one row of equal keys, a group (in the order
// of the keys).
RowGroups duplicates_by_sorting(const DuplicateCriteria &criteria)
{
    const QList<VIC2_ELEMENT> &rows = current_archive().lists[photo_list].rows;
    std::vector<RowKeys> keys;
    keys.reserve(std::size_t(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const VIC2_ELEMENT &element = rows[i];
        RowKeys key;
        key.row = i;
        if (criteria.name || criteria.size) {
            const QFileInfo file(row_file_path(photo_list, i));
            if (criteria.name) {
                key.name = file.fileName().toUpper();
                if (key.name.isEmpty())
                    continue;
            }
            if (criteria.size) {
                if (!file.isFile())
                    continue;
                key.size = file.size();
            }
        }
        if (criteria.references) {
            for (int list = 0; list < int(element.references.size()); ++list)
                if (const VIC2_REFERENCE *reference = element.references.find(list))
                    for (const int id : reference->ids)
                        key.references.emplace_back(list, id);
            std::sort(key.references.begin(), key.references.end());
        }
        if (criteria.date) {
            int end = 0;
            if (!date_is_plain_day(element.first_date) || date_range_interval(element.first_date, key.day, end, 1) == 0)
                continue;
        }
        if (criteria.time) {
            key.time = element.first_date.time_seconds;
            if (key.time < 0 || date_is_undefined(element.first_date))
                continue;
        }
        keys.push_back(std::move(key));
    }
    std::sort(keys.begin(), keys.end(), [](const RowKeys &a, const RowKeys &b) {
        return a.tied() < b.tied() || (a.tied() == b.tied() && a.row < b.row);
    });
    RowGroups groups;
    for (std::size_t k = 0; k < keys.size();) {
        std::size_t end = k + 1;
        while (end < keys.size() && keys[end].tied() == keys[k].tied())
            ++end;
        if (end - k > 1) {
            groups.emplace_back();
            for (std::size_t r = k; r < end; ++r)
                groups.back().push_back(keys[r].row);
        }
        k = end;
    }
    return groups;
}

// The groups as both sides are compared: each group's rows in row order, the groups in the order
// of their first rows.
RowGroups in_row_order(RowGroups groups)
{
    for (std::vector<int> &group : groups)
        std::sort(group.begin(), group.end());
    std::sort(groups.begin(), groups.end());
    return groups;
}

RowGroups in_row_order(const DuplicateSearch &search)
{
    RowGroups groups;
    for (const int start : search.group_starts())
        groups.push_back(search.groups[std::size_t(start)]);
    return in_row_order(std::move(groups));
}

int rows_found(const RowGroups &groups)
{
    int found = 0;
    for (const std::vector<int> &group : groups)
        found += int(group.size()) - 1;
    return found;
}

double milliseconds_of(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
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

    // One pass first, so that every run finds the files' entries cached alike.
    const DuplicateCriteria by_name;
    const DuplicateCriteria all{true, true, true, true, true};
    duplicates_by_sorting(all);

    DuplicateSearch named, fully;
    RowGroups named_sorted, fully_sorted;
    double name_ms = 1e18, name_sorted_ms = 1e18, all_ms = 1e18, all_sorted_ms = 1e18;
    for (int round = 0; round < 3; ++round) {
        name_ms = std::min(name_ms, milliseconds_of([&] { named = find_duplicate_photos(by_name); }));
        name_sorted_ms = std::min(name_sorted_ms, milliseconds_of([&] { named_sorted = duplicates_by_sorting(by_name); }));
        all_ms = std::min(all_ms, milliseconds_of([&] { fully = find_duplicate_photos(all); }));
        all_sorted_ms = std::min(all_sorted_ms, milliseconds_of([&] { fully_sorted = duplicates_by_sorting(all); }));
    }

    // Every repeated row is found, in a group with the row it repeats, and by both sides alike.
    RowGroups expected;
    for (int i = 19; i < rows; i += 20)
        expected.push_back({i - 1, i});
    const RowGroups named_groups = in_row_order(named);
    const RowGroups fully_groups = in_row_order(fully);
    named_sorted = in_row_order(std::move(named_sorted));
    fully_sorted = in_row_order(std::move(fully_sorted));
    const auto agreement = [&expected](const RowGroups &finder, const RowGroups &sorting) {
        if (finder != sorting)
            return "the two sides found different rows";
        return finder == expected ? "both found the repeated rows" : "both found other rows than the repeated ones";
    };
    out << rows << " photo rows, " << expected.size() << " repeated\n"
        << "file name alone:   finder " << name_ms << " ms (" << rows_found(named_groups) << " found), sorting the keys "
        << name_sorted_ms << " ms (" << rows_found(named_sorted) << " found), ratio " << name_ms / name_sorted_ms
        << "; " << agreement(named_groups, named_sorted) << "\n"
        << "all five criteria: finder " << all_ms << " ms (" << rows_found(fully_groups) << " found), sorting the keys "
        << all_sorted_ms << " ms (" << rows_found(fully_sorted) << " found), ratio " << all_ms / all_sorted_ms << "; "
        << agreement(fully_groups, fully_sorted) << "\n";
    const bool same = named_groups == named_sorted && fully_groups == fully_sorted && named_groups == expected
                      && fully_groups == expected && named.found == rows_found(named_groups)
                      && fully.found == rows_found(fully_groups);
    return same ? 0 : 1;
}
