#pragma once

#include <QString>

#include "model/listbox.h"
#include "model/mainselection.h"

class QWidget;

// The commands of the main window's buttons and keys: the editors menu (and the information
// file's write), the search and dates menu with the call-back of search results, the all-files
// menu, the all-lists picker, help, web sites, the About text, the archive's title and comment,
// the other command buttons and the keys. The main window connects its buttons to these.

// What the commands ask of the main window; it installs them when it is made. An entry left
// empty is skipped.
struct MainWindowLinks
{
    QWidget *window = nullptr; // the main window itself
    void (*go_to_row)(int list, int row) = nullptr; // shows the list at the row
    void (*show_list)(int list) = nullptr; // ShowList: -1 home, 2000 the virtual list
    void (*set_list_button_captions)() = nullptr;
    void (*refresh_main_window)() = nullptr;
    void (*show_title)() = nullptr; // standard lists and the title bar
    void (*rebuild_mosaic_sources)() = nullptr;
    void (*set_comment_hint)(const QString &hint) = nullptr; // SB_info's hint
};

extern MainWindowLinks main_window_links;
void install_main_window_links(const MainWindowLinks &links);

extern int show_full_editors; // the developer lines of the second editors menu; F11 then F9
extern int full_editors_key_armed; // F11 was the last key
extern int archive_read_with_dialog; // another information file was read through the editors menu

// Editors menu (SB_EDIT) and its parts.
void editors_menu_command();
void write_information_file_command();
void standard_rows_command();
void additional_editors_menu();

// Search and dates menu (SB_next_functions), and what the search window gives back.
void search_and_dates_menu_command();
void search_result_received(int all_found, int list, int row, const LIST_BOX &found);
// The viewers' call-back: go_to_row with goto_reference.
void go_to_reference();

// All files (SB_all_photo) and all lists (SB_all_lists).
void all_files_command();
void all_lists_command();

// Help (SB_Help), web sites (SpeedButton2), About (the album-kind picture's double click).
void show_program_help();
void open_help_file_command();
void web_sites_command();
void show_about_text();
// The web addresses of the web-sites menu; a line whose address is empty stays disabled.
extern QString developer_site_address;
extern QString shop_site_address;

// Title (LL_title's double click) and comment (SB_info) of the archive.
void edit_archive_title_command();
void edit_archive_comment_command();
QString archive_comment_hint(); // "Комментарий к \"" + title + "\""

// The other buttons.
void main_editor_command(); // SB_top_EDIT
void row_editor_command(); // SB_total_1
void row_references_command(); // SB_EDIT_ref
void screen_size_command(); // SB_screensize
void albums_command(); // SB_album

// The main window's key handler (also of its pictures): F1 opens the help, F11 arms F9, which
// then switches show_full_editors; any other key disarms. True when the key was one of these.
bool main_window_key(int key);

// 0 when the archive has secret rows and a secret filter hides them, else 1.
int secret_rows_viewable();

// Back to the state at start (tests).
void reset_main_window_commands_for_tests();
