#pragma once

#include <QString>

#include "model/inexactdate.h"
#include "model/listbox.h"
#include "shell/search/engine/rowtexts.h"

struct FIND_CONDITIONS;

// The score of one row of the current archive for one condition of a search. Scores:
//   0       no match
//   1       absolute: a whole word or equal text, inside the interval, the same day, exactly
//           the wanted references
//   2       exact: the text inside a word, the date inside the condition date, all wanted
//           references among others
//   20..99  approximate, as a percentage (text, time and weekday give 50)
//   100..   a distance (time, number of references) that counts as no match
//   3..19   a distance too small to be approximate (number of references)
// Nothing here changes the archive.

// The text: without conditions (the quick text search) in titles and comments, ignoring case;
// with them in the areas and with the case the conditions give. 0 for a row without texts there.
int score_text(int list, int row, const QString &pattern, const FIND_CONDITIONS *conditions);

// The text condition made ready once for a whole run: the areas, and the pattern upper-cased
// when case is ignored.
struct TextCondition
{
    QString pattern;
    bool ignore_case = true;
    TextAreas areas;
};
TextCondition text_condition(const QString &pattern, const FIND_CONDITIONS *conditions);
int score_text(int list, int row, const TextCondition &condition);

// Over every date of the row (gather_row_dates), the best: 1 ends the search of the row.
int score_date(int list, int row, const VIC2_DATE &condition_date);
int score_time(int list, int row, int hour_from, int hour_to);
int score_weekday(int list, int row, int weekday);

// The rows of the set the row references: 1 all of them and no other subject row, 2 all of
// them and others too, else the percentage found when at least 20. With stop_at_first the
// first one found gives 1 (an [ИЛИ] search).
int score_references(int list, int row, const LIST_BOX &set, bool stop_at_first);

// The row's number of references against the wanted one: mode 0 exactly (1, else the distance
// |c - n| * 100 / (n + c), never below 3), 1 not less, 2 not more (1 or 0).
int score_reference_count(int list, int row, int wanted, int mode);

// 0, 2, 5: the row has that status; 100: the row is secret; other values always 1.
int score_status(int list, int row, int value);

// Rows of lists 1 and 4: document copies (doc_copy set) or usual photos; other rows 0.
int score_type(int list, int row, int doc_copy);
