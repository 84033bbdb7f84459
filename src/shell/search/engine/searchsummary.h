#pragma once

#include <QString>
#include <QStringList>

#include "shell/search/engine/findconditions.h"

// The conditions of a search in words, as the search window's summary shows them.

// "Понедельник" .. "Воскресенье" for 1..7; empty for any other number.
QString weekday_name(int weekday);

// "  Время от [9] до [12] часов". The hours are first brought into their ranges (hour_from
// 0..23, hour_to 1..24), and an end hour not above the first one becomes the first one plus 1.
QString time_interval_text(FIND_CONDITIONS &conditions);

// The summary of a run. Counted: the number of conditions that take part; a run with none
// (an empty text in a search by text, no condition in a combined search) searches nothing.
struct SearchSummary
{
    QStringList lines;
    int counted = 0;
};

// By date: two empty lines, "Поиск по дате", an empty line and the condition date.
SearchSummary date_search_summary(const SearchConditions &search);
// By text: the same heading "Поиск по тексту", then the text in brackets or, for an empty text,
// "Текст для поиска не определен".
SearchSummary text_search_summary(const SearchConditions &search);
// Combined: a line for every condition that takes part, the [И]/[ИЛИ] line when more than one
// does; a short summary is headed by "Расширенные условия поиска" and an empty line, and one
// without conditions says "Условия поиска не определены". The hours may be brought into their
// ranges (time_interval_text).
SearchSummary combined_search_summary(SearchConditions &search);
