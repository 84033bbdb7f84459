/*
 * Sets up a lists page over a fixture album and answers its row picker from a preset position. The
 * constructor makes the album before it edits current_archive(), and the page last, over the
 * shared state and host.
 */
#include "listspagefixture.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"

bool RecordingWindows::pick_rows(const QString &title, const LIST_BOX &rows, bool, int, bool keep_shown, int start,
                                 LIST_BOX &picked)
{
    picks.append({title, rows, start, keep_shown});
    picked.clear();
    // The default -1, or a position past the offered rows, acts as a cancelled pick and leaves
    // picked empty.
    if (answer < 0 || answer >= rows.count())
        return false;
    picked.add(rows.list_at(answer), rows.item_at(answer));
    return true;
}

void RecordingWindows::show_small_view_row(int list, int row)
{
    opened.append(QStringLiteral("small_view %1 %2").arg(list).arg(row));
}

void RecordingWindows::show_small_info(int list, int row)
{
    opened.append(QStringLiteral("small_info %1 %2").arg(list).arg(row));
}

ListsPageFixture::ListsPageFixture(int photos, int persons)
{
    fixture::AlbumOptions options;
    options.archive = true;
    options.photos = photos;
    options.persons = persons;
    options.pictures = &pictures;
    album = std::make_unique<fixture::FixtureAlbum>(options);
    VIC2_BASE &archive = current_archive();
    archive.add_row(title_list, QStringLiteral("Наш класс"), title_list, 0);
    archive.name = QStringLiteral("Наш класс");
    archive.change_count = 0;
    page = std::make_unique<ListsPage>(state, host);
    page->resize(1100, 700);
}

ListsPageFixture::~ListsPageFixture()
{
    // The page goes while the album and host still exist, and the album while pictures, which it
    // was given by pointer, does.
    page.reset();
    album.reset();
}

void ListsPageFixture::link(int list, int row, int photo)
{
    VIC2_BASE &archive = current_archive();
    archive.set_mutual_reference(list, row, photo_list, photo, true);
    // This also wipes the count of earlier changes, so link rows before the action whose changes
    // are measured.
    archive.change_count = 0;
}
