#pragma once

#include <QString>

#include <vector>

#include "model/inexactdate.h"

// What the matching engine reads of one row: its texts in the chosen areas and its dates.

// The five areas a text is sought in.
struct TextAreas
{
    bool names = true; // the row's title
    bool comments = true; // every comment line
    bool addresses = false; // every address line
    bool file_names = false; // the name of the row's file (for a row of a subject list: of its main photo)
    bool date_names = false; // the name of every date gather_row_dates gives
};

// Empties texts, then appends the row's non-empty texts of the areas in the order above;
// the number of texts. Nothing for a row the archive does not have.
int collect_row_texts(int list, int row, std::vector<QString> &texts, const TextAreas &areas);

// Empties dates, then appends the row's first date (even when undefined), its end date and each
// further date when defined; the number of dates.
int gather_row_dates(int list, int row, std::vector<VIC2_DATE> &dates);
