#include "shell/search/engine/searchrun.h"

#include "model/waitwindow.h"
#include "shell/search/engine/rowscores.h"
#include "shell/search/engine/verdict.h"
#include "texts/catalogue_texts.h"

int SearchRun::run(int kind, const LIST_BOX &candidates, const SearchConditions &search)
{
    show_wait(t_osuschestvlyaetsya_poisk);
    const FIND_CONDITIONS &conditions = search.record;
    const FIND_POS blank = FIND_POS::template_for(conditions.or_mode);
    positions.clear();
    positions.reserve(size_t(candidates.count()));
    for (int i = 0; i < candidates.count(); ++i) {
        FIND_POS position = blank;
        position.list = candidates.list_at(i);
        position.row = candidates.item_at(i);
        positions.push_back(position);
    }
    absolute.clear();
    exact.clear();
    approximate.clear();

    for (FIND_POS &position : positions) {
        switch (kind) {
        case search_by_date:
            position.date = score_date(position.list, position.row, search.date);
            break;
        case search_by_text:
            position.text = score_text(position.list, position.row, search.text, nullptr);
            break;
        default:
            score_combined(position, search);
            break;
        }
    }

    update_wait_text(t_podschet_rezultata);
    for (FIND_POS &position : positions) {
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

void SearchRun::score_combined(FIND_POS &position, const SearchConditions &search) const
{
    const FIND_CONDITIONS &c = search.record;
    const int list = position.list;
    const int row = position.row;
    if (c.text_on)
        position.text = score_text(list, row, search.text, &c);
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
    if (c.refs_on)
        position.references = score_references(list, row, search.references, c.or_mode != 0);
    if (c.type_on)
        position.type = score_type(list, row, c.doc_copy);
    if (c.status_on)
        position.status = score_status(list, row, c.status_value);
}

int SearchRun::grade(LIST_BOX &combined) const
{
    combined.clear();
    const int a = absolute.count();
    const int e = exact.count();
    if (a > 0 && e > 0) {
        combined = absolute;
        for (int i = 0; i < e; ++i)
            combined.add(exact.list_at(i), exact.item_at(i));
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
