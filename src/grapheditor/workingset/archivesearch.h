#pragma once

#include <vector>

struct VIC2_DATE;

// The photos the graphic editor's archive panel offers, as rows of list 1 that may be shown, in
// row order.

// Photos whose first date equals the condition date or lies inside it; with an undefined
// condition date, the photos whose first date is undefined too.
std::vector<int> photos_of_date(const VIC2_DATE &condition);
// Every photo that does not reference a row of list 16.
std::vector<int> photos_outside_album_list();
