#pragma once

#include <QString>

// The names the list editor gives the first (which 1) and second (which 2) date.

// The list's own name for the date, else the program's default name for the list.
QString list_date_name(int list, int which);
// The row's own name for the date, else the list's.
QString row_date_name(int list, int row, int which);
