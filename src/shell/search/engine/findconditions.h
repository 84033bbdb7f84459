#pragma once

#include <QString>

#include "model/inexactdate.h"
#include "model/listbox.h"

// The conditions of a search. One record lives as long as the search window (from its first
// use to the end of the run) and is never written anywhere: every opening starts from what the
// previous one left. Flags are 0 or 1.
struct FIND_CONDITIONS
{
    int date_on = 0; // the date/time group takes part
    int concrete_date_on = 0; // the condition date is tested
    int time_on = 0; // the time-of-day interval is tested
    int weekday_on = 0; // the weekday is tested
    int weekday = 1; // 1 Monday .. 7 Sunday
    int hour_from = 9; // first hour of the interval, 0..23
    int hour_to = 12; // end hour, 1..24, always above hour_from
    int status_on = 0;
    int status_value = 5; // 0 ordinary, 2 special, 5 optional, 100 secret
    int type_on = 0;
    int doc_copy = 1; // 1 document copies are wanted, 0 usual photos
    int text_on = 0;
    int case_sensitive = 0;
    int everywhere = 0; // the text is sought in all five areas, whatever the area flags say
    int in_names = 1;
    int in_comments = 1;
    int in_addresses = 0;
    int in_file_names = 0;
    int in_date_names = 0;
    int refs_on = 0;
    int ref_count_on = 0; // takes part only together with refs_on
    int ref_count = 2; // 0..100
    int ref_count_mode = 0; // 0 exactly, 1 not less, 2 not more
    int or_mode = 0; // 0 all conditions must hold ("[И]"), 1 any one suffices ("[ИЛИ]")

    bool operator==(const FIND_CONDITIONS &) const = default;
};

// Everything a search reads: the record and, beside it with the same lifetime, the search text,
// the condition date, the rows the found rows should reference and the set the reference editor
// last left (kept between edits).
struct SearchConditions
{
    FIND_CONDITIONS record;
    QString text;
    VIC2_DATE date; // reset: undefined
    LIST_BOX references;
    LIST_BOX edited_references;
};

// One candidate of a run with its condition scores (score values: see rowscores.h).
struct FIND_POS
{
    int list = 0;
    int row = 0;
    int time = 0;
    int weekday = 0;
    int reference_count = 0;
    int status = 0;
    int references = 0;
    int date = 0;
    int text = 0;
    int type = 0;
    int overall = 0; // set by row_verdict

    // A condition that does not take part counts as met in an [И] search and as absent in an
    // [ИЛИ] search.
    static FIND_POS template_for(int or_mode);
};

// Status values of the status condition.
constexpr int find_status_ordinary = 0;
constexpr int find_status_special = 2;
constexpr int find_status_optional = 5;
constexpr int find_status_secret = 100;

// Scopes: which rows a request searches.
constexpr int scope_one_list = 0; // any value not below: the one list given
constexpr int scope_file_lists = 200; // lists 1 to 5
constexpr int scope_subject_lists = 300; // lists 7 to the last
constexpr int scope_media_lists = 400; // lists 3 to 5
constexpr int scope_all_lists = 500; // lists 1 to the last
constexpr int scope_row_set = 1000; // the rows of a given set
constexpr int scope_file_name = 2000; // as 200, a text-only search for a file name

// Modes: what may be returned.
constexpr int find_mode_one_row = 0;
constexpr int find_mode_row_or_all = 1;
constexpr int find_mode_all_rows = 500;

// Kinds of run.
constexpr int search_by_date = 0;
constexpr int search_by_text = 1;
constexpr int search_combined = 2;
