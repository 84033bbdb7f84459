/*
 * Scores one archive row against single search conditions. In the scores worked out here 0 is a
 * miss and 1 a full match, while larger numbers grade partial results. Date, time and weekday
 * share one fold over the row's dates, text runs over the row's texts, and both merge their
 * partial scores with combine_scores. The remaining conditions read the row's record directly and
 * give 0 when there is none.
 */
#include "shell/search/engine/rowscores.h"

#include <cstdlib>
#include <vector>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/matchtext.h"
#include "shell/search/engine/rowtexts.h"
#include "shell/search/engine/verdict.h"

namespace {

// The lowest score of a miss in the number of references: a distance is never read as no
// match, an absolute or an exact match.
constexpr int smallest_count_distance = 3;

// Score is called for each date visited, and combine_scores merges its value into result. The
// merge's return value is passed back to the visitor. A row without a record or without dates
// leaves the result at 0.
template<class Score> int fold_over_dates(int list, int row, Score score)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    int result = 0;
    if (element)
        visit_row_dates(*element, [&](const VIC2_DATE &date) { return combine_scores(score(date), result); });
    return result;
}

} // namespace

TextCondition text_condition(const QString &pattern, const FIND_CONDITIONS *conditions)
{
    TextCondition condition;
    // Without conditions the areas and the case rule stay as TextCondition sets them by default.
    if (conditions) {
        const bool all = conditions->everywhere != 0;
        condition.areas.names = all || conditions->in_names != 0;
        condition.areas.comments = all || conditions->in_comments != 0;
        condition.areas.addresses = all || conditions->in_addresses != 0;
        condition.areas.file_names = all || conditions->in_file_names != 0;
        condition.areas.date_names = all || conditions->in_date_names != 0;
        condition.ignore_case = conditions->case_sensitive == 0;
    }
    // Folding the pattern once here is what lets score_text use match_text_upper, which expects a
    // pattern already in upper case. ignore_case must therefore be settled before this line.
    condition.pattern = condition.ignore_case ? upper_text(pattern) : pattern;
    return condition;
}

int score_text(int list, int row, const TextCondition &condition)
{
    // As score_texts over the row's texts, each upper-cased as it is compared. A text equal to
    // the pattern needs no test of its own: it is a whole word at the first position.
    int result = 0;
    visit_row_texts(list, row, condition.areas, [&](const QString &text) {
        const int score = condition.ignore_case ? match_text_upper(condition.pattern, text)
                                                : match_text(condition.pattern, text);
        return combine_scores(score, result);
    });
    return result;
}

// Prepares the condition anew on each call. When many rows are tested against one pattern, prepare
// it once and use the other overload.
int score_text(int list, int row, const QString &pattern, const FIND_CONDITIONS *conditions)
{
    return score_text(list, row, text_condition(pattern, conditions));
}

int score_date(int list, int row, const VIC2_DATE &condition_date)
{
    return fold_over_dates(list, row,
                           [&](const VIC2_DATE &date) { return dates_match(date, condition_date); });
}

int score_time(int list, int row, int hour_from, int hour_to)
{
    return fold_over_dates(list, row, [&](const VIC2_DATE &date) {
        // Hours become seconds of the day: 9 to 12 is passed as 32400 to 43200.
        return time_distance_to_range(date, hour_from * 3600, hour_to * 3600);
    });
}

int score_weekday(int list, int row, int weekday)
{
    return fold_over_dates(list, row, [&](const VIC2_DATE &date) { return date_on_weekday(date, weekday); });
}

// Gives 1 when the row references exactly the set, 2 when it references the whole set and more,
// and otherwise the percentage found.
int score_references(int list, int row, const LIST_BOX &set, bool stop_at_first)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || !row_in_range(list, row))
        return 0;
    int total = 0;
    // For albums the total stays 0, so an album that holds the whole set scores 1 whatever else it
    // references.
    if (list != album_list)
        for (int target = first_subject_list; target < list_count; ++target)
            total += element->reference_count(target);
    const int entries = set.count();
    int found = 0;
    for (int i = 0; i < entries; ++i) {
        if (element->find_reference(set.list_at(i), set.item_at(i)) >= 0) {
            ++found;
            if (stop_at_first)
                return 1;
        }
    }
    // An empty set also ends here, which keeps the division below from dividing by zero.
    if (found == entries)
        return found < total ? 2 : 1;
    const int percent = found * 100 / entries;
    // One of 5 entries gives 20 and counts; one of 6 gives 16 and becomes 0.
    return percent >= 20 ? percent : 0;
}

int score_reference_count(int list, int row, int wanted, int mode)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    const int present = element->total_reference_count();
    switch (mode) {
    case 0: {
        const int distance = std::abs(present - wanted);
        if (distance == 0)
            return 1;
        // Wanted 2 and present 3 give 1 * 100 / 5 = 20. Wanted 50 and present 51 give 0 in whole
        // numbers, which is raised to 3. The divisor cannot be 0, since two zero counts have
        // distance 0 and returned above.
        return std::max(distance * 100 / (wanted + present), smallest_count_distance);
    }
    case 1:
        return present >= wanted ? 1 : 0;
    case 2:
        return present <= wanted ? 1 : 0;
    default:
        return 0;
    }
}

int score_status(int list, int row, int value)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    switch (value) {
    case find_status_ordinary:
    case find_status_special:
    case find_status_optional:
        return element->status == value ? 1 : 0;
    // Secret is a mark of its own beside the status, so this value is not compared with status.
    case find_status_secret:
        return element->secret != 0 ? 1 : 0;
    // An unknown value excludes no row that has a record.
    default:
        return 1;
    }
}

int score_type(int list, int row, int doc_copy)
{
    if (list != photo_list && list != other_file_list)
        return 0;
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    // The two type choices are the two sides of one mark: a usual photo is one that is not a
    // document copy.
    const bool copy = element->document_copy != 0;
    return (doc_copy != 0) == copy ? 1 : 0;
}
