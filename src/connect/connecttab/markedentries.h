#pragma once

#include <QString>

#include <vector>

class LBIEMV;

// One marked entry of the main file list: a row (list above 0) or a free file by its path.
struct MarkedEntry
{
    int index = -1;
    int list = 0;
    int row = -1;
    QString path;
};

// The marked entries in list order.
std::vector<MarkedEntry> marked_entries_of(const LBIEMV &entries);
// How many of them are rows.
int marked_row_count(const std::vector<MarkedEntry> &marked);
