#pragma once

#include <QString>

#include "model/listbox.h"

struct ALBUM_3;
struct ALBUM_PAGE_3;

// The album the viewer composes from a row's photos and videos: two pictures a page, in the two
// fixed slots, each with a caption under it, centred texts of size 14 on the first background.

// The text that names a page in the page list and on composed pages: its title; else the first
// non-empty line of its text blocks, "Текст" when they are all empty; else the row title of its
// first picture; "Пустая страница" when that is still empty.
QString album_page_title_text(const ALBUM_PAGE_3 &page);

// Replaces the album by the automatic album of the files (pairs of list and row, taken two a
// page in their order). The number of pictures placed.
int compose_automatic_album(const LIST_BOX &files, ALBUM_3 &album);
