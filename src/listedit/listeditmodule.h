#pragma once

#include <QString>

#include "listedit/dateeditor/setdateforms.h"

struct VIC2_DATE;

// The list editing part as the program holds it: its windows, made on first use, and its share
// of the window opener. Made once by the composition root.
class ListEditModule
{
public:
    ListEditModule();
    ~ListEditModule();
    ListEditModule(const ListEditModule &) = delete;
    ListEditModule &operator=(const ListEditModule &) = delete;

    // ---- The list editing part's share of the window opener
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode);
    bool edit_date_only(VIC2_DATE &date);

    SetDateForms date_forms; // the date editor, window 28
};
