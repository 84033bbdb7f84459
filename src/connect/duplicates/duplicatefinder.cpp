#include "connect/duplicates/duplicatefinder.h"

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <algorithm>

#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/pathlisttext.h"
#include "model/rowrecords.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// The message window's nine lines: the heading, the names and the line that says how many.
constexpr int unreadable_named = 7;

constexpr int steps_per_wait_block = 10000;

// A row's first-date interval as dates_match reads it when the row is the second date: with or
// without the year, as the row's date gives it; none when the date names no days.
struct DayInterval
{
    int use_year = 0;
    int start = 0;
    int end = 0;
    bool valid = false;
};

DayInterval interval_of_row_date(const VIC2_DATE &date)
{
    DayInterval interval;
    if (date_is_undefined(date))
        return interval;
    interval.use_year = date.from.no_year == 0 ? 1 : 0;
    interval.valid = date_range_interval(date, interval.start, interval.end, interval.use_year) != 0;
    return interval;
}

// The keys of one row that must be equal; the parts of criteria that are off stay empty.
struct BucketKey
{
    QString name;
    qint64 size = 0;
    int references = 0;
    int time = 0;
    DayInterval day;

    bool operator==(const BucketKey &other) const
    {
        return size == other.size && references == other.references && time == other.time
               && day.use_year == other.day.use_year && day.start == other.day.start && day.end == other.day.end
               && name == other.name;
    }
};

size_t qHash(const BucketKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.size, key.references, key.time, key.day.use_year, key.day.start,
                      key.day.end);
}

class WaitBlocks
{
public:
    void step()
    {
        if (++steps < steps_per_wait_block)
            return;
        steps = 0;
        update_wait_text(QString::number(++blocks));
    }

private:
    int steps = 0;
    int blocks = 0;
};

} // namespace

std::vector<int> DuplicateSearch::group_starts() const
{
    std::vector<int> starts;
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].size() > 1)
            starts.push_back(int(i));
    return starts;
}

DuplicateSearch find_duplicate_photos(const DuplicateCriteria &criteria)
{
    DuplicateSearch search;
    VIC2_BASE &archive = current_archive();
    if (!criteria.any() || photo_list >= int(archive.lists.size()))
        return search;
    const QList<VIC2_ELEMENT> &rows = archive.lists[photo_list].rows;
    const int n = int(rows.size());
    search.groups.resize(size_t(n));
    WaitBlocks wait;

    // Each row's keys; a row that can match nothing goes into no bucket.
    const size_t count = size_t(n);
    std::vector<BucketKey> keys(count);
    std::vector<char> can_match(count, 1);
    QHash<BucketKey, std::vector<int>> buckets;
    buckets.reserve(n);
    for (int i = 0; i < n; ++i) {
        wait.step();
        VIC2_ELEMENT &element = archive.lists[photo_list].rows[i];
        BucketKey &key = keys[size_t(i)];
        bool usable = true;
        if (criteria.name || criteria.size) {
            const QString path = row_file_path(photo_list, i);
            const QFileInfo file(path);
            if (criteria.name) {
                key.name = file.fileName().toUpper();
                // A row without a file is no duplicate of another such row.
                usable = !key.name.isEmpty();
            }
            if (criteria.size) {
                if (file.isFile()) {
                    key.size = file.size();
                } else {
                    usable = false;
                    search.unreadable.append(path);
                }
            }
        }
        if (criteria.references)
            key.references = element.total_reference_count();
        if (criteria.date) {
            key.day = interval_of_row_date(element.first_date);
            usable = usable && key.day.valid;
        }
        if (criteria.time) {
            key.time = element.first_date.time_seconds;
            usable = usable && key.time >= 0 && !date_is_undefined(element.first_date);
        }
        can_match[size_t(i)] = usable ? 1 : 0;
        if (usable)
            buckets[key].push_back(i);
    }

    std::vector<char> taken(count, 0);
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        if (taken[size_t(i)] || !can_match[size_t(i)])
            continue;
        candidates.clear();
        if (criteria.date) {
            // A row starts a group only on one plain day; the rows dated that very day are those
            // whose interval, with or without the year as they give it, is that day.
            const VIC2_DATE &date = rows[i].first_date;
            if (!date_is_plain_day(date))
                continue;
            for (const int use_year : {1, 0}) {
                BucketKey day_key = keys[size_t(i)];
                day_key.day.use_year = use_year;
                if (date_range_interval(date, day_key.day.start, day_key.day.end, use_year) == 0
                    || day_key.day.start != day_key.day.end)
                    continue;
                const auto found = buckets.constFind(day_key);
                if (found != buckets.constEnd())
                    candidates.insert(candidates.end(), found->begin(), found->end());
            }
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        } else {
            candidates = buckets.value(keys[size_t(i)]);
        }
        std::vector<int> &group = search.groups[size_t(i)];
        group.push_back(i);
        for (const int other : candidates) {
            wait.step();
            if (other == i || taken[size_t(other)])
                continue;
            if (criteria.references && !references_included_in(photo_list, i, photo_list, other))
                continue;
            group.push_back(other);
            taken[size_t(other)] = 1;
        }
        if (group.size() > 1) {
            taken[size_t(i)] = 1;
            search.found += int(group.size()) - 1;
        } else {
            group.clear();
        }
    }
    return search;
}

void drop_deleted_row(std::vector<std::vector<int>> &groups, int d)
{
    if (d < 0 || d >= int(groups.size()))
        return;
    groups.erase(groups.begin() + d);
    for (std::vector<int> &group : groups) {
        group.erase(std::remove(group.begin(), group.end(), d), group.end());
        for (int &row : group)
            if (row > d)
                --row;
    }
}

QString unreadable_sizes_text(const QStringList &paths)
{
    return t_oshibka_opredeleniya_razmera_fajla + path_list_text(paths, unreadable_named);
}
