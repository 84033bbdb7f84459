/*
 * Edits albums as pages that hold sources, each naming a row by list and index, and text blocks.
 * Because sources store plain row indexes, deleting or reordering rows must be followed here, or
 * the pages would show other rows. The album's main photo is picked from the list 1 sources on its
 * pages. Albums of the older form are converted into this one, two old pages to a new page.
 */
#include "model/albumrecords.h"

#include <cstddef>

void ALBUM_PAGE_TEXT_3::clear()
{
    *this = ALBUM_PAGE_TEXT_3();
}

void ALBUM_PAGE_SRC_3::clear()
{
    // Assigning a fresh object resets every field, so the number that must outlive the clearing is
    // carried across by hand.
    const int kept = spare_number;
    *this = ALBUM_PAGE_SRC_3();
    spare_number = kept;
}

void ALBUM_PAGE_3::clear()
{
    const int kept = spare_number;
    *this = ALBUM_PAGE_3();
    spare_number = kept;
}

bool ALBUM_PAGE_3::is_empty() const
{
    // A page with only a name still counts as filled, so trimming keeps it.
    return name.isEmpty() && text_blocks.isEmpty() && sources.isEmpty();
}

int ALBUM_PAGE_3::remove_source_at(int j)
{
    const int before = int(sources.size());
    if (j >= 0 && j < before)
        sources.removeAt(j);
    return before - 1;
}

int ALBUM_PAGE_3::remove_sources_of(int list, int row)
{
    // Runs from the end, because a removal shifts the later sources down and a forward loop would
    // skip the one after it.
    for (int j = int(sources.size()) - 1; j >= 0; --j)
        if (sources[j].list == list && sources[j].row == row)
            remove_source_at(j);
    return 0;
}

void ALBUM_3::clear()
{
    *this = ALBUM_3();
}

void ALBUM_3::append_page()
{
    pages.append(ALBUM_PAGE_3());
}

int ALBUM_3::insert_page(int index)
{
    // An index equal to the page count is allowed and appends; any other index outside the album
    // leaves it unchanged.
    if (index >= 0 && index <= page_count())
        pages.insert(index, ALBUM_PAGE_3());
    return page_count();
}

int ALBUM_3::delete_page(int index)
{
    if (index >= 0 && index < page_count())
        pages.removeAt(index);
    return page_count();
}

// Takes the preferred photo if a page shows it, else the first photo in page order, else -1. With
// photos 7, 3 and 9 on the pages, preferring 3 gives 3 and preferring 5 gives 7.
int ALBUM_3::choose_main_photo(int preferred)
{
    // A negative wish means to keep the present main photo, provided it is still on a page.
    if (preferred < 0)
        preferred = main_photo;
    int first = -1;
    int result = -1;
    for (const ALBUM_PAGE_3 &page : pages) {
        for (const ALBUM_PAGE_SRC_3 &source : page.sources) {
            if (source.list != 1)
                continue;
            if (preferred >= 0 && source.row == preferred) {
                result = preferred;
                break;
            }
            if (first < 0)
                first = source.row;
        }
        // The break above leaves only the inner loop; this one ends the walk over the pages.
        if (result >= 0)
            break;
    }
    main_photo = result >= 0 ? result : first;
    return main_photo;
}

int ALBUM_3::add_text_block(int page, const QList<QString> &lines)
{
    if (page < 0 || page >= page_count())
        return 0;
    ALBUM_PAGE_TEXT_3 block;
    block.lines = lines;
    pages[page].text_blocks.append(block);
    return int(pages[page].text_blocks.size());
}

int ALBUM_3::trim_empty_pages()
{
    // Stops at the first filled page from the end, so empty pages in the middle stay, and one page
    // is left even if it is empty.
    while (pages.size() > 1 && pages.last().is_empty())
        pages.removeLast();
    return page_count();
}

int ALBUM_3::ensure_page_count(int n)
{
    // Trimming comes first, so n is a minimum and not an exact size. Five pages with the last two
    // empty shrink to three: n = 4 then gives four pages, n = 2 leaves three.
    trim_empty_pages();
    while (page_count() < n)
        append_page();
    return page_count();
}

bool ALBUM_3::find_source(int list, int row, int &page, int &position) const
{
    for (int p = 0; p < page_count(); ++p) {
        const QList<ALBUM_PAGE_SRC_3> &sources = pages[p].sources;
        for (int s = 0; s < sources.size(); ++s) {
            if (sources[s].list == list && sources[s].row == row) {
                page = p;
                position = s;
                return true;
            }
        }
    }
    // Both outputs are set on failure too, so no old position survives in the caller's variables.
    page = -1;
    position = -1;
    return false;
}

int ALBUM_3::forget_deleted_row(int list, int row)
{
    // List 0 marks an emptied source, so it must not be matched as if it were a real list.
    if (list <= 0)
        return 0;
    int emptied = 0;
    for (ALBUM_PAGE_3 &page : pages) {
        for (ALBUM_PAGE_SRC_3 &source : page.sources) {
            if (source.list != list)
                continue;
            if (source.row == row) {
                // The source is emptied but keeps its place on the page. With row 4 deleted, a
                // source of row 4 is emptied, row 6 becomes 5 and row 2 stays.
                source.list = 0;
                source.row = 0;
                ++emptied;
            } else if (source.row > row) {
                --source.row;
            }
        }
    }
    if (list == 1) {
        if (main_photo == row)
            choose_main_photo(-1);
        else if (row < main_photo)
            --main_photo;
    }
    return emptied;
}

// The vector is indexed by the old row and gives the new one: with {2, 0, 1}, a source of row 0
// moves to row 2. The result counts the sources looked up, including those whose number stays the
// same.
int ALBUM_3::remap_source_rows(int list, const std::vector<int> &new_rows)
{
    if (list <= 0)
        return 0;
    int changed = 0;
    for (ALBUM_PAGE_3 &page : pages) {
        for (ALBUM_PAGE_SRC_3 &source : page.sources) {
            // A row the order does not cover is left alone rather than read past the order's end.
            if (source.list != list || source.row < 0 || std::size_t(source.row) >= new_rows.size())
                continue;
            source.row = new_rows[std::size_t(source.row)];
            ++changed;
        }
    }
    return changed;
}

int remove_source_from_albums(QList<ALBUM_3> &albums, int list, int row)
{
    if (list <= 0)
        return 0;
    for (ALBUM_3 &album : albums) {
        for (ALBUM_PAGE_3 &page : album.pages)
            page.remove_sources_of(list, row);
        // Done once the album's pages are finished: the main photo stays if a page still shows it,
        // otherwise the first photo left takes over, or -1.
        album.choose_main_photo(-1);
    }
    return 0;
}

void ALBUM_PAGE::clear()
{
    *this = ALBUM_PAGE();
}

void ALBUM::clear()
{
    *this = ALBUM();
}

void ALBUM::add_page(const ALBUM_PAGE &page)
{
    pages.append(page);
}

void convert_old_album(const ALBUM &old, ALBUM_3 &album)
{
    album.clear();
    album.album_type = 1;
    album.background = 0;
    album.reserved_text.clear();
    album.reserved_numbers[0] = 0;
    album.reserved_numbers[1] = 0;
    album.reserved_numbers[4] = 1;
    album.font_size = 16;
    album.text_color = 0;
    album.main_photo = old.main_photo;
    album.title = old.title;

    // Old pages held one item each; two of them share a new page, in its two fixed slots.
    ALBUM_PAGE_3 pending;
    // Even indexes open a new page and odd ones complete it, so five old pages become three, the
    // last with only its first slot filled.
    for (int i = 0; i < old.pages.size(); ++i) {
        const ALBUM_PAGE &old_page = old.pages[i];
        const bool first_slot = i % 2 == 0;
        if (first_slot)
            pending.clear();
        const int slot = first_slot ? album_first_slot : album_second_slot;
        // An old page without a list carries its comment as text, which takes the slot a source
        // would have had.
        if (old_page.list != 0) {
            ALBUM_PAGE_SRC_3 source;
            source.left = slot;
            source.list = old_page.list;
            source.row = old_page.row;
            pending.sources.append(source);
        } else {
            ALBUM_PAGE_TEXT_3 block;
            block.left = slot;
            block.lines = old_page.comment.lines;
            pending.text_blocks.append(block);
        }
        // The page is stored when its second slot is done, or at the last old page, since an odd
        // count would otherwise lose its final item.
        if (!first_slot || i == old.pages.size() - 1)
            album.pages.append(pending);
    }
}
