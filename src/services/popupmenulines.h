#pragma once

#include <QString>

#include <vector>

// A pop-up menu that a window owns and keeps between uses: its lines go onto the pop-up menu
// window (popupmenu.h) each time it is shown.

struct MENU_POP_UP_LINE
{
    int id = 0; // returned when chosen; not 0 for a line that can be chosen
    int separator = 0; // non-zero: a separator
    int size_code = 0; // line height: 0 -> 28 px, 1 -> 39, 2 -> 56, 3 -> 84, other -> 28
    int enabled = 1;
    QString caption;
};

// The height in pixels of a line of the size code.
int menu_line_height_of_size_code(int size_code);

class MENU_POP_UP_2
{
public:
    std::vector<MENU_POP_UP_LINE> lines;

    void clear();
    void add_line(int id, const QString &caption, int enabled, int separator, int size_code);
    void add_item(int id, const QString &caption);
    void add_item_enabled(int id, const QString &caption, int enabled);
    void add_item_sized(int id, const QString &caption, int enabled, int size_code);
    void add_separator();
    // The first line with the id; nothing when there is none.
    void set_item_enabled(int id, int enabled);
    // Empties the window, puts the lines on it, shows it (show_menu2) and empties it again;
    // the chosen id, 0 for none. The object keeps its lines.
    int show(int background);
};
