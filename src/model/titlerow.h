#pragma once

#include <QString>

#include <array>

// The title row: row 0 of list 19. Its title is the archive's name, and it is linked to every
// row of the main subject lists so that the Album as a whole shows all its people, groups,
// places, years and events.

extern const std::array<int, 5> title_row_lists; // 7, 8, 10, 11, 12

QString title_row_text(); // the title row's title; empty when there is none

// Called after files were connected and when an editor closes with changes: the title row is
// made when missing (named after the archive, else after the album kind), its title and the
// archive's name made equal, it is linked both ways with every row of title_row_lists, and it
// loses its main photo when it references no photo. The main window then shows its home view.
void ensure_title_row();

// True for a photo row (list 1) that references a row of list 16.
bool photo_linked_to_album_list(int list, int row);
