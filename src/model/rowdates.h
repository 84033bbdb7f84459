#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "model/inexactdate.h"

struct VIC2_ELEMENT;

// The dates of a row of the current archive as texts for the windows, and the one date that
// stands for a row. Date numbers: 0 the first date, 1 the end date, 2 and up the further dates.
// A date line is the date's name, ": " and the date's text.

// Named date lines joined by "\n": the first and the end date as asked; a further-date index of
// 0 or more replaces them with that further date's line alone.
QString row_dates_text(int list, int row, bool with_first, bool with_end, int further_index);
QString row_first_date_line(int list, int row);
// The name of a list's first (k 0) or end (k 1) date: the list's own, else the program's default
// for the list.
QString list_date_name(int list, int k);
// The name of a row's first or end date: the row's own, else its list's (list_date_name).
QString row_date_name(int list, int row, int k);
// The line of the row's first (k 0) or end (k 1) date, named by the date, else by the list, else
// "Дата" or "Конечная дата"; the value may be empty.
QString element_date_text(VIC2_ELEMENT element, int list, bool undefined_text, int k);
// One date line with ":  " after the name; the names of the first and end dates default to the
// program's tables. An undefined date without undefined text gives an empty text.
QString row_date_line(int list, int row, int k, bool with_name, bool undefined_text);
// Appends the row's non-empty date lines; returns the number of texts afterwards.
int row_date_texts(int list, int row, QStringList &texts, bool with_name);
QString row_named_date_text(int list, int row, int k, int time_word, int time_brackets);
int row_date_weekday(int list, int row, int k); // 1 Monday .. 7 Sunday, 0 none
QString row_weekday_text(int list, int row, int k, bool with_brackets);
QString row_date_weekday_text(int list, int row, int k, bool with_date, bool with_weekday);

// The row's effective date: its first date when defined, else the earliest of its other dates.
VIC2_DATE collect_row_dates(int list, int row);
// Kind 1 the first date only, 2 the end date only, any other value every date. Appends the
// defined dates the kind selects; returns the vector's size.
int append_row_dates(int list, int row, QList<VIC2_DATE> &dates, int kind);
