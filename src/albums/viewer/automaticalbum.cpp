/*
 * Builds a temporary album from a list of files and finds the text that names a page. Files are
 * taken in pairs, each pair filling the two slots of a new page, which is then named by the same
 * function the viewer's page list uses. Nothing is written to the archive.
 */
#include "albums/viewer/automaticalbum.h"

#include "albums/pagelayers/textcolours.h"
#include "model/accessors.h"
#include "model/albumrecords.h"
#include "texts/catalogue_texts.h"

QString album_page_title_text(const ALBUM_PAGE_3 &page)
{
    QString text = page.name;
    if (text.isEmpty() && !page.text_blocks.isEmpty()) {
        for (const ALBUM_PAGE_TEXT_3 &block : page.text_blocks) {
            for (const QString &line : block.lines)
                if (!line.trimmed().isEmpty()) {
                    text = line;
                    break;
                }
            if (!text.isEmpty())
                break;
        }
        if (text.isEmpty())
            text = t_tekst;
    } else if (text.isEmpty() && !page.sources.isEmpty()) {
        text = row_title(page.sources.first().list, page.sources.first().row);
    }
    return text.isEmpty() ? t_pustaya_stranica : text;
}

int compose_automatic_album(const LIST_BOX &files, ALBUM_3 &album)
{
    album.clear();
    album.album_type = 0; // captions under the pictures
    album.background = 0;
    album.reserved_numbers[3] = 0; // no shadow
    album.reserved_b = 1; // centred
    album.font_size = 14;
    album.text_color = int(album_text_colours[0]);
    int placed = 0;
    const int count = files.count();
    for (int first = 0; first < count; first += 2) {
        ALBUM_PAGE_3 page;
        // An odd count leaves the last page with one picture: 5 files give 3 pages.
        for (int k = 0; k < 2 && first + k < count; ++k) {
            const int list = files.list_at(first + k);
            // An entry without a list leaves its slot empty and is not counted, so the result can
            // be 0 although pages were added.
            if (list <= 0)
                continue;
            ALBUM_PAGE_SRC_3 source;
            source.left = k == 0 ? album_first_slot : album_second_slot;
            source.list = list;
            source.row = files.item_at(first + k);
            page.sources.append(source);
            ++placed;
        }
        // Named after its pictures are in, since the title comes from the first of them.
        page.name = album_page_title_text(page);
        album.pages.append(page);
    }
    return placed;
}
