#pragma once

#include <QString>

#include "fixturealbum.h"
#include "fixturemessages.h"
#include "model/inexactdate.h"
#include "model/listbox.h"

struct VIC2_ELEMENT;

// The search tests' Album: the fixture Album made the current archive with its 21 lists and
// no rows, every row viewable and no view filter holding a row back, and a message recorder in
// front of the screen. Rows are added by title and dressed by the helpers.
class SearchAlbum
{
public:
    SearchAlbum();
    ~SearchAlbum();
    SearchAlbum(const SearchAlbum &) = delete;
    SearchAlbum &operator=(const SearchAlbum &) = delete;

    bool is_valid() const { return album.is_valid(); }

    // A new shown row of the list; its index.
    int add(int list, const QString &title);
    // Rows titled "<prefix> <i>" in the list; the first index.
    int add_rows(int list, const QString &prefix, int count);
    VIC2_ELEMENT &row(int list, int row);
    // References both ways.
    void link(int list, int row, int list2, int row2);
    // The row's first date: a plain day, with a time of day (seconds since midnight, -1 none).
    void set_first_date(int list, int row, int day, int month, int year, int seconds = -1);
    void add_comment(int list, int row, const QString &line);
    // The view flags and the presence marks counted anew after rows changed their marks.
    void recount();

    fixture::FixtureAlbum album;
    fixture::MessageRecorder messages;
};

// The entries of a set as "list:row" texts, in order.
QStringList entries_of(const LIST_BOX &set);
