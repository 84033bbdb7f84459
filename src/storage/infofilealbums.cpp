/*
 * Reads and writes an archive's albums as a bare sequence of numbers and texts: the stream carries
 * no field names, so each reader must take its items in exactly the order its writer puts them.
 * read_albums chooses the layout by info_file_version, which must hold the file's version by then,
 * and passes old albums through convert_old_album; writing knows the current layout only. Counts
 * go through read_item_count, which gives 0 and marks the stream damaged when the bytes left
 * cannot hold that many items; the album and page loops stop once the stream is damaged.
 */
#include "model/albumrecords.h"

#include "storage/archivestream.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"
#include "texts/catalogue_texts.h"

// The albums block of the information file: the current album layout, and the old one that
// files before version 315 hold and that is converted on reading.

namespace {
constexpr int version_album_3 = 315;

// Fewest bytes each item takes in the stream.
constexpr int album_min_bytes = 15;
// An old album without pages is stored as its page count alone, so one byte can be a whole album;
// a higher minimum could refuse good files.
constexpr int old_album_min_bytes = 1;
constexpr int old_page_min_bytes = 3;
constexpr int page_min_bytes = 5;
// Eight numbers of at least one byte each: with 100 bytes left, a count of 12 sources passes (96
// bytes) and 13 (104) is refused.
constexpr int source_min_bytes = 8;
constexpr int text_block_min_bytes = 6;
} // namespace

// ---------------------------------------------------------------- current layout

void read_album_source(ALBUM_PAGE_SRC_3 &source)
{
    source.clear();
    source.left = read_number();
    source.top = read_number();
    source.width = read_number();
    source.height = read_number();
    source.list = read_number();
    source.row = read_number();
    source.layer_value = read_number();
    source.spare_number = read_number();
}

void write_album_source(const ALBUM_PAGE_SRC_3 &source)
{
    write_number(source.left);
    write_number(source.top);
    write_number(source.width);
    write_number(source.height);
    write_number(source.list);
    write_number(source.row);
    write_number(source.layer_value);
    write_number(source.spare_number);
}

void read_album_text(ALBUM_PAGE_TEXT_3 &block)
{
    block.clear();
    block.left = read_number();
    block.top = read_number();
    // No count is stored for these numbers: the array's length is part of the layout, and changing
    // it would shift every later item.
    for (int &value : block.reserved_numbers)
        value = read_number();
    read_text_list(block.lines);
}

void write_album_text(const ALBUM_PAGE_TEXT_3 &block)
{
    write_number(block.left);
    write_number(block.top);
    for (int value : block.reserved_numbers)
        write_number(value);
    write_text_list(block.lines);
}

void read_album_page(ALBUM_PAGE_3 &page)
{
    page.clear();
    read_text(page.name);
    page.caption_place = read_number();
    page.spare_number = read_number();
    const int source_total = read_item_count(source_min_bytes);
    page.sources.reserve(source_total);
    // The stream's state is not looked at here: the checked count bounds the loop, and read_album
    // looks before it starts another page.
    for (int i = 0; i < source_total; ++i) {
        page.sources.emplace_back();
        read_album_source(page.sources.back());
    }
    const int block_total = read_item_count(text_block_min_bytes);
    page.text_blocks.reserve(block_total);
    for (int i = 0; i < block_total; ++i) {
        page.text_blocks.emplace_back();
        read_album_text(page.text_blocks.back());
    }
}

void write_album_page(const ALBUM_PAGE_3 &page)
{
    write_text(page.name);
    write_number(page.caption_place);
    write_number(page.spare_number);
    write_number(int(page.sources.size()));
    for (const ALBUM_PAGE_SRC_3 &source : page.sources)
        write_album_source(source);
    write_number(int(page.text_blocks.size()));
    for (const ALBUM_PAGE_TEXT_3 &block : page.text_blocks)
        write_album_text(block);
}

int read_album(ALBUM_3 &album)
{
    album.clear();
    album.album_type = read_number();
    album.background = read_number();
    for (int &value : album.reserved_numbers)
        value = read_number();
    album.main_photo = read_number();
    read_text(album.title);
    read_text(album.reserved_text);
    album.reserved_a = read_number();
    album.font_size = read_number();
    album.text_color = read_number();
    album.reserved_b = read_number();
    const int page_total = read_item_count(page_min_bytes);
    album.pages.reserve(page_total);
    // Damage found inside a page ends the loop before the next one, so the returned page count can
    // be lower than page_total.
    for (int i = 0; i < page_total && info_stream_intact(); ++i) {
        album.pages.emplace_back();
        read_album_page(album.pages.back());
    }
    return album.page_count();
}

void write_album(const ALBUM_3 &album)
{
    write_number(album.album_type);
    write_number(album.background);
    for (int value : album.reserved_numbers)
        write_number(value);
    write_number(album.main_photo);
    write_text(album.title);
    write_text(album.reserved_text);
    write_number(album.reserved_a);
    write_number(album.font_size);
    write_number(album.text_color);
    write_number(album.reserved_b);
    // The reader takes exactly this many pages, so the number must match the pages written below.
    write_number(album.page_count());
    for (const ALBUM_PAGE_3 &page : album.pages)
        write_album_page(page);
}

// ---------------------------------------------------------------- old layout

void read_old_album_page(ALBUM_PAGE &page)
{
    page.clear();
    page.list = read_number();
    page.row = read_number();
    read_comment(page.comment);
}

int read_old_album(ALBUM &album)
{
    album.clear();
    const int page_total = read_item_count(old_page_min_bytes);
    // An album without pages ends at its count; reading these three items for it would swallow the
    // start of the next album.
    if (page_total != 0) {
        for (int i = 0; i < page_total && info_stream_intact(); ++i) {
            ALBUM_PAGE page;
            read_old_album_page(page);
            album.add_page(page);
        }
        album.main_photo = read_number();
        read_text(album.title);
        album.reserved = read_number();
    }
    // Covers both an album without pages and one whose stored title is empty.
    if (album.title.isEmpty())
        album.title = t_chtenie_pustogo_alboma;
    return page_total;
}

// ---------------------------------------------------------------- the block

int read_albums(VIC2_BASE &archive)
{
    archive.albums.clear();
    // Version 314 still takes the old branch, 315 the current one.
    const bool current_layout = info_file_version >= version_album_3;
    const int total = read_item_count(current_layout ? album_min_bytes : old_album_min_bytes);
    archive.albums.reserve(total);
    for (int i = 0; i < total && info_stream_intact(); ++i) {
        if (current_layout) {
            archive.albums.emplace_back();
            read_album(archive.albums.back());
        } else {
            ALBUM old;
            read_old_album(old);
            ALBUM_3 album;
            convert_old_album(old, album);
            archive.albums.append(album);
        }
    }
    // Counts the albums made, the one where damage was found included, not the total the file
    // named.
    return int(archive.albums.size());
}

void write_albums(const VIC2_BASE &archive)
{
    write_number(int(archive.albums.size()));
    for (const ALBUM_3 &album : archive.albums)
        write_album(album);
}
