#include "model/albumrecords.h"

#include "texts/catalogue_texts.h"
#include "storage/archivestream.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"

// The albums block of the information file: the current album layout, and the old one that
// files before version 315 hold and that is converted on reading.

namespace {
constexpr int version_album_3 = 315;

// Fewest bytes each item takes in the stream.
constexpr int album_min_bytes = 15;
constexpr int old_album_min_bytes = 1;
constexpr int old_page_min_bytes = 3;
constexpr int page_min_bytes = 5;
constexpr int source_min_bytes = 8;
constexpr int text_block_min_bytes = 6;
} // namespace

// ---------------------------------------------------------------- current layout

void ALBUM_PAGE_SRC_3::read()
{
    clear();
    left = read_number();
    top = read_number();
    width = read_number();
    height = read_number();
    list = read_number();
    row = read_number();
    layer_value = read_number();
    spare_number = read_number();
}

void ALBUM_PAGE_SRC_3::write() const
{
    write_number(left);
    write_number(top);
    write_number(width);
    write_number(height);
    write_number(list);
    write_number(row);
    write_number(layer_value);
    write_number(spare_number);
}

void ALBUM_PAGE_TEXT_3::read()
{
    clear();
    left = read_number();
    top = read_number();
    for (int &value : reserved_numbers)
        value = read_number();
    read_text_list(lines);
}

void ALBUM_PAGE_TEXT_3::write() const
{
    write_number(left);
    write_number(top);
    for (int value : reserved_numbers)
        write_number(value);
    write_text_list(lines);
}

void ALBUM_PAGE_3::read()
{
    clear();
    read_text(name);
    caption_place = read_number();
    spare_number = read_number();
    const int source_total = read_item_count(source_min_bytes);
    sources.reserve(source_total);
    for (int i = 0; i < source_total; ++i) {
        sources.emplace_back();
        sources.back().read();
    }
    const int block_total = read_item_count(text_block_min_bytes);
    text_blocks.reserve(block_total);
    for (int i = 0; i < block_total; ++i) {
        text_blocks.emplace_back();
        text_blocks.back().read();
    }
}

void ALBUM_PAGE_3::write() const
{
    write_text(name);
    write_number(caption_place);
    write_number(spare_number);
    write_number(int(sources.size()));
    for (const ALBUM_PAGE_SRC_3 &source : sources)
        source.write();
    write_number(int(text_blocks.size()));
    for (const ALBUM_PAGE_TEXT_3 &block : text_blocks)
        block.write();
}

int ALBUM_3::read()
{
    clear();
    album_type = read_number();
    background = read_number();
    for (int &value : reserved_numbers)
        value = read_number();
    main_photo = read_number();
    read_text(title);
    read_text(reserved_text);
    reserved_a = read_number();
    font_size = read_number();
    text_color = read_number();
    reserved_b = read_number();
    const int page_total = read_item_count(page_min_bytes);
    pages.reserve(page_total);
    for (int i = 0; i < page_total && info_stream_intact(); ++i) {
        pages.emplace_back();
        pages.back().read();
    }
    return page_count();
}

void ALBUM_3::write() const
{
    write_number(album_type);
    write_number(background);
    for (int value : reserved_numbers)
        write_number(value);
    write_number(main_photo);
    write_text(title);
    write_text(reserved_text);
    write_number(reserved_a);
    write_number(font_size);
    write_number(text_color);
    write_number(reserved_b);
    write_number(page_count());
    for (const ALBUM_PAGE_3 &page : pages)
        page.write();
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
    if (album.title.isEmpty())
        album.title = t_chtenie_pustogo_alboma;
    return page_total;
}

// ---------------------------------------------------------------- the block

int read_albums(VIC2_BASE &archive)
{
    archive.albums.clear();
    const bool current_layout = info_file_version >= version_album_3;
    const int total = read_item_count(current_layout ? album_min_bytes : old_album_min_bytes);
    archive.albums.reserve(total);
    for (int i = 0; i < total && info_stream_intact(); ++i) {
        if (current_layout) {
            archive.albums.emplace_back();
            archive.albums.back().read();
        } else {
            ALBUM old;
            read_old_album(old);
            ALBUM_3 album;
            convert_old_album(old, album);
            archive.albums.append(album);
        }
    }
    return int(archive.albums.size());
}

void write_albums(const VIC2_BASE &archive)
{
    write_number(int(archive.albums.size()));
    for (const ALBUM_3 &album : archive.albums)
        album.write();
}
