/*
 * Builds a rowless Album as the current archive and fills it through short helpers for the search
 * tests. The helpers address rows by list number and zero-based index and work on the current
 * archive, so they need a live SearchAlbum. View settings are program-wide, so they are opened
 * both when the Album is made and when it goes.
 */
#include "searchalbum.h"

#include <QStringList>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "model/secretview.h"

namespace {

fixture::AlbumOptions search_album_options()
{
    fixture::AlbumOptions options;
    options.archive = true;
    return options;
}

void open_view_state()
{
    ProgramSettings &settings = program_settings();
    access_code_entered = 1;
    editing_allowed = 1;
    settings.show_secret_files = 1;
    settings.show_secret_references = 1;
    settings.secret_filter_files = 0;
    settings.secret_filter_subjects = 0;
    settings.status_filter_files = 0;
    settings.status_filter_subjects = 0;
}

} // namespace

SearchAlbum::SearchAlbum()
    : album(search_album_options())
{
    open_view_state();
}

SearchAlbum::~SearchAlbum()
{
    // A case may have switched a filter on; without this the next one would start with rows
    // hidden.
    open_view_state();
}

int SearchAlbum::add(int list, const QString &title)
{
    // The result of add_row less one is the index of the new row.
    return current_archive().add_row(list, title, 0, 1) - 1;
}

int SearchAlbum::add_rows(int list, const QString &prefix, int count)
{
    const int first = row_count(list);
    // Titles carry the row index, not a count from zero: two rows added to a list that holds three
    // end in 3 and 4.
    for (int i = 0; i < count; ++i)
        add(list, prefix + QLatin1Char(' ') + QString::number(first + i));
    return first;
}

VIC2_ELEMENT &SearchAlbum::row(int list, int row)
{
    return current_archive().lists[list].rows[row];
}

void SearchAlbum::link(int list, int row, int list2, int row2)
{
    current_archive().set_mutual_reference(list, row, list2, row2, true);
}

void SearchAlbum::set_first_date(int list, int row, int day, int month, int year, int seconds)
{
    VIC2_DATE &date = this->row(list, row).first_date;
    set_exact_date(date, day, month, year);
    date.time_seconds = seconds;
}

void SearchAlbum::add_comment(int list, int row, const QString &line)
{
    this->row(list, row).comment.add_line(line);
}

void SearchAlbum::recount()
{
    current_archive().recount_view_flags();
}

QStringList entries_of(const LIST_BOX &set)
{
    QStringList entries;
    for (int i = 0; i < set.count(); ++i)
        entries << QStringLiteral("%1:%2").arg(set.list_at(i)).arg(set.item_at(i));
    return entries;
}
