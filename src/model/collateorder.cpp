/*
 * Sorts texts and list box entries by building positions or keys first and rearranging afterwards.
 * Titles go through collate_order, which returns a permutation of positions; dates become integer
 * keys, and the entries are split into a dated and an undated group that are sorted separately and
 * then joined. Both list box sorts copy the given set before clearing the result, so one object
 * may serve as input and output.
 */
#include "model/collateorder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

#include "model/accessors.h"
#include "model/inexactdate.h"

namespace {

// Rows without a year take this year for their key: after every day of year 0.
constexpr int undated_key_year = 1800;

// Case-insensitive, Latin before Cyrillic, as the platform's sorted list boxes order.
const QCollator &collate_order_collator()
{
    // Built once and shared by later calls. The fixed locale keeps the order independent of the
    // user's regional settings.
    static const QCollator collator = [] {
        QCollator made(QLocale(QLocale::English, QLocale::UnitedStates));
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    return collator;
}

// Equal texts by the decimal text of their positions.
bool position_text_before(int a, int b)
{
    // Different positions never have equal texts, so ties are fully decided and the result doesn't
    // depend on std::sort being unstable.
    return QString::number(a) < QString::number(b);
}

struct DatedEntry
{
    int position = 0; // within its group
    int index = 0; // in the given set
    int key = 0;
};

void order_group(std::vector<DatedEntry> &group, int descending)
{
    std::sort(group.begin(), group.end(), [](const DatedEntry &a, const DatedEntry &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return position_text_before(a.position, b.position);
    });
    // Ties are reversed too: equal keys at positions 1, 2 and 10 come out as 1, 10, 2 ascending
    // and 2, 10, 1 descending.
    if (descending == 1)
        std::reverse(group.begin(), group.end());
}

} // namespace

int collate_order(const std::vector<QString> &names, std::vector<int> &order, int reverse)
{
    order.clear();
    const bool any_text
        = std::any_of(names.begin(), names.end(), [](const QString &name) { return !name.isEmpty(); });
    // An empty input ends here as well. The 0 tells the caller that there is no order to apply.
    if (!any_text)
        return 0;
    order.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        order[i] = int(i);
    const QCollator &collator = collate_order_collator();
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int compared = collator.compare(names[std::size_t(a)], names[std::size_t(b)]);
        if (compared != 0)
            return compared < 0;
        return position_text_before(a, b);
    });
    if (reverse == 1)
        std::reverse(order.begin(), order.end());
    return int(order.size());
}

int sort_list_box_by_title(const LIST_BOX &set, LIST_BOX &sorted, int descending)
{
    std::vector<QString> titles;
    titles.reserve(std::size_t(set.count()));
    for (int i = 0; i < set.count(); ++i)
        titles.push_back(row_title(set.list_at(i), set.item_at(i)));
    std::vector<int> order;
    const LIST_BOX given = set; // set and sorted may be one set
    sorted.clear();
    if (collate_order(titles, order, descending) != 0) {
        for (const int i : order)
            sorted.add(given.list_at(i), given.item_at(i));
    } else {
        // Without any title the entries are copied back as they stood, whatever descending says.
        for (int i = 0; i < given.count(); ++i)
            sorted.add(given.list_at(i), given.item_at(i));
    }
    return sorted.count();
}

int row_date_order_key(int list, int row, bool &dated)
{
    // A copy, so the changes made below for the key leave the row's own date alone.
    VIC2_DATE date = row_first_date(list, row);
    dated = !date_is_undefined(date) && date_has_year(date.from);
    if (!dated) {
        if (date_is_undefined(date))
            reset_date(date);
        date.from.year = undated_key_year;
    }
    int start = 0;
    int end = 0;
    // Only the start of the interval serves as the key; the end is discarded.
    date_range_interval(date, start, end, 1);
    return start;
}

int sort_list_box_by_date(const LIST_BOX &set, LIST_BOX &sorted, int descending, int undated_first)
{
    std::vector<DatedEntry> dated_group;
    std::vector<DatedEntry> undated_group;
    for (int i = 0; i < set.count(); ++i) {
        bool dated = false;
        const int key = row_date_order_key(set.list_at(i), set.item_at(i), dated);
        std::vector<DatedEntry> &group = dated ? dated_group : undated_group;
        // The group's size before the push is the entry's position in it, while i leads back to
        // the set. For dated, undated, dated entries, the dated group holds positions 0 and 1 with
        // indexes 0 and 2.
        group.push_back({int(group.size()), i, key});
    }
    order_group(dated_group, descending);
    order_group(undated_group, descending);
    const LIST_BOX given = set;
    sorted.clear();
    const auto append = [&](const std::vector<DatedEntry> &group) {
        for (const DatedEntry &entry : group)
            sorted.add(given.list_at(entry.index), given.item_at(entry.index));
    };
    // descending has no say here: it turns the order inside each group, never the order of the
    // groups.
    if (undated_first == 1) {
        append(undated_group);
        append(dated_group);
    } else {
        append(dated_group);
        append(undated_group);
    }
    return sorted.count();
}
