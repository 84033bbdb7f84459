#pragma once

#include <QList>
#include <QString>

#include <array>
#include <vector>

#include "model/textlines.h"

// Albums: ordered pages with picture sources (photos and videos of the archive) and text
// blocks over a chosen background. Album i of an archive belongs to row i of list 6.

// A left position of -1000 or -2000 puts a source or text block into the first or second
// fixed slot of the page layout; any other value is a position in page pixels.
constexpr int album_first_slot = -1000;
constexpr int album_second_slot = -2000;

struct ALBUM_PAGE_TEXT_3
{
    int left = 0; // position or placement code
    int top = 0;
    std::array<int, 3> reserved_numbers{}; // stored, not read by the page view
    QList<QString> lines;

    void clear();

    bool operator==(const ALBUM_PAGE_TEXT_3 &) const = default;
};

struct ALBUM_PAGE_SRC_3
{
    int left = 0; // position or placement code
    int top = 0;
    int width = 0; // width and height both 0: the page view's default size
    int height = 0;
    int list = 0; // the archive row whose picture is shown
    int row = 0;
    int layer_value = 0; // handed to the picture layer when the page is shown
    int spare_number = 0; // kept by clear

    void clear();

    bool operator==(const ALBUM_PAGE_SRC_3 &) const = default;
};

struct ALBUM_PAGE_3
{
    QString name; // shown as the page's caption when not empty
    int caption_place = 0; // 0 above the page, other values below it
    int spare_number = 0; // kept by clear, copied with the page
    QList<ALBUM_PAGE_TEXT_3> text_blocks;
    QList<ALBUM_PAGE_SRC_3> sources;

    void clear();
    bool is_empty() const; // no name, no text block and no source
    // Removes source j, the later ones moving down a place; returns the source count before the
    // removal minus one (the count after it when j was a source).
    int remove_source_at(int j);
    // Removes every source showing (list, row); returns 0.
    int remove_sources_of(int list, int row);

    bool operator==(const ALBUM_PAGE_3 &) const = default;
};

struct ALBUM_3
{
    int album_type = 0; // given at creation; 1 for an album converted from the old format
    int background = 0; // background choice 0..4
    QString reserved_text;
    std::array<int, 5> reserved_numbers{};
    int main_photo = -1; // a row of list 1, -1 none
    int reserved_a = 0;
    int font_size = 14;
    int text_color = 0;
    int reserved_b = 0;
    QString title; // also the title of the album's row in list 6
    QList<ALBUM_PAGE_3> pages;

    void clear();
    int page_count() const { return int(pages.size()); }
    void append_page();
    int insert_page(int index); // before page index (0..page count); returns the page count
    int delete_page(int index); // returns the page count
    // The preferred list-1 row when a source shows it, else the first list-1 row among the
    // sources, else -1; stored in main_photo. preferred below 0 means the current main_photo.
    int choose_main_photo(int preferred);
    int add_text_block(int page, const QList<QString> &lines); // returns the page's block count

    // Keeping the sources in step with the rows of the archive.
    int trim_empty_pages(); // drops empty pages at the end, never the first; returns the page count
    // Trims, then appends empty pages up to n; an album with more non-empty pages keeps them all.
    // Returns the page count.
    int ensure_page_count(int n);
    bool find_source(int list, int row, int &page, int &position) const;
    int forget_deleted_row(int list, int row);
    int remap_source_rows(int list, const std::vector<int> &new_rows);

    bool operator==(const ALBUM_3 &) const = default;
};

// Removes every source showing (list, row) from all the albums, then lets each choose its main
// photo again. Does nothing for list 0 or below. Returns 0.
int remove_source_from_albums(QList<ALBUM_3> &albums, int list, int row);

// Old album format, converted to ALBUM_3 when an older archive is read.
struct ALBUM_PAGE
{
    int list = 0; // 0: the page holds text only
    int row = 0;
    VIC2_COMMENT comment;

    void clear();

    bool operator==(const ALBUM_PAGE &) const = default;
};

struct ALBUM
{
    int main_photo = -1;
    QString title;
    int reserved = 0;
    QList<ALBUM_PAGE> pages;

    void clear();
    void add_page(const ALBUM_PAGE &page);

    bool operator==(const ALBUM &) const = default;
};

void convert_old_album(const ALBUM &old, ALBUM_3 &album);
