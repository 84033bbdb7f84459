// Sorting rows by title or date. Equal keys keep the rows' given order, so that sorting twice
// gives the same order; titles follow the collation of the program, dates their day numbers.

#include "model/listoperations.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/textlinescontrol.h"
#include "model/waitcursor.h"

namespace {

constexpr int date_key_width = 18;
constexpr int undated_year = 1000;

struct SortEntry
{
    int index = 0; // the entry's place in the given set
    int row = 0;
    QString title;
    bool has_day = false; // the date key names a day
    int day = 0;
    int time = -1; // seconds since midnight, -1 none
};

// Latin before Cyrillic, each alphabet in its own order.
const QCollator &title_collator()
{
    static const QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    return collator;
}

VIC2_DATE sort_date_of(int list, int row)
{
    VIC2_DATE date = row_first_date(list, row);
    if (date_is_undefined(date))
        set_exact_date(date, 1, 1, undated_year);
    if (date.from.year == 0 || date.from.no_year != 0) {
        date.from.year = undated_year;
        date.from.no_year = 0;
    }
    return date;
}

// Keys compare as texts did in the list box, but without its faults: the day numbers of dates as
// numbers (an empty key first), and equal keys by their entry's place.
bool date_before(const SortEntry &a, const SortEntry &b)
{
    if (a.has_day != b.has_day)
        return !a.has_day;
    if (a.day != b.day)
        return a.day < b.day;
    return a.time < b.time;
}

} // namespace

QString row_date_sort_key(int list, int row)
{
    int start = 0;
    int end = 0;
    if (date_range_interval(sort_date_of(list, row), start, end, 1) == 0)
        return QString();
    return QString::number(start);
}

namespace {

// The entries with their keys in sorted order; width is the key width, 0 when there was nothing
// to order by.
std::vector<SortEntry> sorted_entries(const LIST_BOX &rows, int sort_kind, int &width)
{
    const int count = rows.count();
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(count));
    width = sort_kind == sort_by_title ? 0 : date_key_width;
    for (int i = 0; i < count; ++i) {
        SortEntry entry;
        entry.index = i;
        entry.row = rows.item_at(i);
        entry.title = row_title(rows.list_at(i), entry.row);
        if (sort_kind == sort_by_title) {
            width = std::max(width, int(entry.title.size()));
        } else {
            const QString key = row_date_sort_key(rows.list_at(i), entry.row);
            entry.has_day = !key.isEmpty();
            entry.day = key.toInt();
            entry.time = row_first_date(rows.list_at(i), entry.row).time_seconds;
            if (entry.time < 0)
                entry.time = -1;
        }
        entries.push_back(entry);
    }

    // Fewer than two rows, or nothing to order by: the order is the given one.
    if (count >= 2 && width > 0) {
        width += 10;
        if (sort_kind == sort_by_title) {
            const QCollator &collator = title_collator();
            std::stable_sort(entries.begin(), entries.end(),
                             [&collator](const SortEntry &a, const SortEntry &b) {
                                 return collator.compare(a.title, b.title) < 0;
                             });
        } else if (sort_kind == sort_by_date_reversed) {
            std::stable_sort(entries.begin(), entries.end(),
                             [](const SortEntry &a, const SortEntry &b) { return date_before(b, a); });
        } else {
            std::stable_sort(entries.begin(), entries.end(), date_before);
        }
    }
    return entries;
}

} // namespace

int sort_list_box_rows(const LIST_BOX &rows, int sort_kind, TextLinesControl &list_box,
                       std::vector<int> &order)
{
    const CursorWait cursor;
    order.clear();
    int width = 0;
    const std::vector<SortEntry> entries = sorted_entries(rows, sort_kind, width);
    list_box.clear_lines();
    for (const SortEntry &entry : entries) {
        order.push_back(entry.row);
        list_box.add_line(entry.title);
    }
    return width;
}

LIST_BOX sorted_list_box(const LIST_BOX &rows, int sort_kind)
{
    const CursorWait cursor;
    int width = 0;
    LIST_BOX sorted;
    for (const SortEntry &entry : sorted_entries(rows, sort_kind, width))
        sorted.add(rows.list_at(entry.index), entry.row);
    return sorted;
}

int show_list_in_list_box(int list, int sort_kind, TextLinesControl &list_box, std::vector<int> &order)
{
    LIST_BOX rows;
    const int count = row_count(list);
    for (int row = 0; row < count; ++row)
        rows.add(list, row);
    return sort_list_box_rows(rows, sort_kind, list_box, order);
}

int show_rows_in_list_box(int list, const std::vector<int> &rows, int sort_kind, TextLinesControl &list_box,
                          std::vector<int> &order)
{
    LIST_BOX set;
    for (const int row : rows)
        set.add(list, row);
    return sort_list_box_rows(set, sort_kind, list_box, order);
}
