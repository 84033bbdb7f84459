/*
 * Scores candidate rows and sorts the matches into three grades. run copies the candidates into
 * positions and fills in their condition scores in a first pass; in a second pass row_verdict
 * folds those scores and the row goes to absolute, exact or approximate, or nowhere when the
 * verdict is 0. While one row is scored, the memory of later rows is asked into the cache, which
 * changes the speed and not the result. grade reads the three lists, so it describes the last run
 * and has to be called after it.
 */
#include "shell/search/engine/searchrun.h"

#include <algorithm>

#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/waitwindow.h"
#include "shell/search/engine/rowscores.h"
#include "shell/search/engine/verdict.h"
#include "texts/catalogue_texts.h"

namespace {

// Rows ahead of the one being scored whose texts and references are asked into the cache: they
// lie scattered over the memory, and waiting for each of them costs more than comparing them.
constexpr size_t lookahead = 16;

void prefetch(const void *address)
{
    // Only a hint to the processor: a null or invalid address causes no fault, so the data
    // pointers of empty texts and arrays can be passed unchecked.
    __builtin_prefetch(address);
}

// What a run reads of the rows beside their records: the texts, the references.
struct RowReading
{
    bool texts = false;
    bool references = false;
    std::vector<int> reference_lists; // the lists of the wanted references
};

// First the title and the arrays of comment lines and references, one step later what those
// arrays point to: the lines and the wanted lists' references.
void prefetch_row(const FIND_POS &position, const RowReading &reading, bool second_step)
{
    const VIC2_ELEMENT *element = archive_row(position.list, position.row);
    if (!element)
        return;
    if (!second_step) {
        if (reading.texts) {
            prefetch(element->title.constData());
            prefetch(element->comment.lines.constData());
        }
        if (reading.references) {
            // The lists the row keeps, whose counts give the row's total of references.
            element->references.for_each_kept(
                [](int, const VIC2_REFERENCE &reference) { prefetch(&reference); });
        }
        return;
    }
    // This reads the line array the first step asked for. Doing it in that same step would wait
    // for the very memory being fetched.
    if (reading.texts)
        for (const QString &line : element->comment.lines)
            prefetch(line.constData());
    // A list number beyond the row's references is skipped, since indexing with it would read
    // outside them.
    for (const int list : reading.reference_lists)
        if (list >= 0 && list < element->references.size())
            prefetch(element->references[list].ids.data());
}

} // namespace

int SearchRun::run(int kind, const LIST_BOX &candidates, const SearchConditions &search)
{
    show_wait(t_osuschestvlyaetsya_poisk);
    const FIND_CONDITIONS &conditions = search.record;
    // Conditions that do not take part are not scored later and keep the values of this template.
    // It depends on the mode because row_verdict reads eight scores in either mode.
    const FIND_POS blank = FIND_POS::template_for(conditions.or_mode);
    positions.clear();
    positions.reserve(size_t(candidates.count()));
    for (int i = 0; i < candidates.count(); ++i) {
        FIND_POS position = blank;
        position.list = candidates.list_at(i);
        position.row = candidates.item_at(i);
        positions.push_back(position);
    }
    // The candidates are already copied into positions, so one of these three lists may itself be
    // passed as candidates. Clearing them before that loop would lose its rows.
    absolute.clear();
    exact.clear();
    approximate.clear();

    // The text condition is made ready once for the run.
    const TextCondition text = text_condition(search.text, kind == search_by_text ? nullptr : &conditions);
    RowReading reading;
    reading.texts = kind == search_by_text || (kind == search_combined && conditions.text_on);
    reading.references = kind == search_combined && conditions.refs_on;
    // Each list is kept once, however many wanted rows lie in it: wanted rows in lists 7, 7 and 9
    // give 7 and 9, so prefetch_row does not ask for the same references twice.
    if (reading.references)
        for (int i = 0; i < search.references.count(); ++i)
            if (std::find(reading.reference_lists.begin(), reading.reference_lists.end(),
                          search.references.list_at(i))
                == reading.reference_lists.end())
                reading.reference_lists.push_back(search.references.list_at(i));
    const bool ahead = reading.texts || reading.references;
    const size_t count = positions.size();
    for (size_t i = 0; i < count; ++i) {
        FIND_POS &position = positions[i];
        if (ahead) {
            // With a lookahead of 16, row 16 gets its first step while row 0 is scored and its
            // second while row 8 is. The two checks keep the index inside positions near the end
            // of the run; rows 0 to 7 are scored without any prefetching.
            if (i + lookahead < count)
                prefetch_row(positions[i + lookahead], reading, false);
            if (i + lookahead / 2 < count)
                prefetch_row(positions[i + lookahead / 2], reading, true);
        }
        switch (kind) {
        case search_by_date:
            position.date = score_date(position.list, position.row, search.date);
            break;
        case search_by_text:
            position.text = score_text(position.list, position.row, text);
            break;
        default:
            score_combined(position, search, text);
            break;
        }
    }

    update_wait_text(t_podschet_rezultata);
    for (FIND_POS &position : positions) {
        // The reference is not const because row_verdict also stores the result in
        // position.overall. A verdict of 45, for example, ends in approximate.
        const int verdict = row_verdict(position, conditions.or_mode);
        if (verdict == 1)
            absolute.add(position.list, position.row);
        else if (verdict == 2)
            exact.add(position.list, position.row);
        else if (verdict != 0)
            approximate.add(position.list, position.row);
    }
    close_wait();
    return absolute.count() + exact.count() + approximate.count();
}

void SearchRun::score_combined(FIND_POS &position, const SearchConditions &search,
                               const TextCondition &text) const
{
    const FIND_CONDITIONS &c = search.record;
    const int list = position.list;
    const int row = position.row;
    if (c.text_on)
        position.text = score_text(list, row, text);
    // The date, time and weekday switches count only under date_on; with it off, weekday_on alone
    // scores nothing.
    if (c.date_on) {
        if (c.concrete_date_on)
            position.date = score_date(list, row, search.date);
        if (c.time_on)
            position.time = score_time(list, row, c.hour_from, c.hour_to);
        if (c.weekday_on)
            position.weekday = score_weekday(list, row, c.weekday);
    }
    if (c.refs_on && c.ref_count_on)
        position.reference_count = score_reference_count(list, row, c.ref_count, c.ref_count_mode);
    // In [ИЛИ] mode one wanted reference is enough, so the scoring may stop at the first one
    // found.
    if (c.refs_on)
        position.references = score_references(list, row, search.references, c.or_mode != 0);
    if (c.type_on)
        position.type = score_type(list, row, c.doc_copy);
    if (c.status_on)
        position.status = score_status(list, row, c.status_value);
}

// combined is emptied before the run's lists are read, so it must not be one of them. Approximate
// rows matter only when both better grades are empty: 2 absolute, 3 exact and 10 approximate rows
// give 1 with 5 rows in combined.
int SearchRun::grade(LIST_BOX &combined) const
{
    combined.clear();
    const int a = absolute.count();
    const int e = exact.count();
    if (a > 0 && e > 0) {
        combined = absolute;
        for (int i = 0; i < e; ++i)
            combined.add(exact.list_at(i), exact.item_at(i));
        // Set after the copy and the additions, so that the merged list does not start with the
        // position absolute had.
        combined.current_index = -1;
        return 1;
    }
    if (a > 0)
        return 2;
    if (e > 0)
        return 3;
    return approximate.count() > 0 ? 4 : 0;
}

void SearchRun::clear()
{
    positions.clear();
    absolute.clear();
    exact.clear();
    approximate.clear();
}
