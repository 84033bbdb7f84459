#pragma once

#include <QObject>
#include <QString>

#include "model/listbox.h"
#include "model/mainselection.h"
#include "shell/openeranswers.h"

class QWidget;
class StartArchive;

// The commands of the main window's buttons and keys: the editors menu (and the information
// file's write), the search and dates menu with the answers of the search window, the all-files
// menu, the all-lists picker, help, web sites, the About text, the archive's title and comment,
// the other command buttons and the keys. The main window owns them and connects its buttons.

// The commands, with the state they keep for the main window that owns them. What they ask of
// the main window itself they tell through signals; the windows they open, through the windows of
// their parts (shell/windows/).
class MainCommands : public QObject, public SearchResultReceiver, public GoToReferenceReceiver
{
    Q_OBJECT

public:
    explicit MainCommands(QWidget *window = nullptr);

    QWidget *window; // the main window, owner of the screen-size menu
    // The start's archive: the information file it read, which the write replaces (none: the
    // write keeps the archive's own path).
    StartArchive *start = nullptr;
    int show_full_editors = 0; // the developer lines of the second editors menu; F11 then F9
    int full_editors_key_armed = 0; // F11 was the last key
    int archive_read_with_dialog = 0; // another information file was read through the editors menu
    // The web addresses of the web-sites menu; a line whose address is empty stays disabled.
    // Kelvara has no web site or shop of its own yet: their lines stay disabled until set.
    QString developer_site_address;
    QString shop_site_address;

    // Editors menu (SB_EDIT) and its parts.
    void editors_menu_command();
    void write_information_file_command();
    void standard_rows_command();
    void additional_editors_menu();

    // Search and dates menu (SB_next_functions).
    void search_and_dates_menu_command();

    // All files (SB_all_photo) and all lists (SB_all_lists).
    void all_files_command();
    void all_lists_command();

    // Help (SB_Help), web sites (SpeedButton2), About (the album-kind picture's double click).
    void show_program_help();
    void open_help_file_command();
    void web_sites_command();
    void show_about_text();

    // Title (LL_title's double click) and comment (SB_info) of the archive.
    void edit_archive_title_command();
    void edit_archive_comment_command();

    // The other buttons.
    void main_editor_command(); // SB_top_EDIT
    void row_editor_command(); // SB_total_1
    void row_references_command(); // SB_EDIT_ref
    void screen_size_command(); // SB_screensize
    void albums_command(); // SB_album

    // The main window's key handler (also of its pictures): F1 opens the help, F11 arms F9, which
    // then switches show_full_editors; any other key disarms. True when the key was one of these.
    bool main_window_key(int key);

    // What the search window gives back: a set shown as the virtual list, a subject row gone to,
    // or a file row viewed in its set.
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;
    // The viewers' "go to this row": the main window goes to it.
    void go_to_reference(int list, int row) override;

signals:
    // What the commands ask of the main window.
    void set_list_button_captions();
    void refresh_main_window();
    void show_title(); // standard lists and the title bar
    void rebuild_mosaic_sources();
    void set_comment_hint(const QString &hint); // SB_info's hint
    // F11 then F9 switched show_full_editors; the file service offers the sixth album kind by it.
    void full_editors_switched(bool on);

private:
    void erase_backups();
    void read_another_information_file();
    void open_file_service_on_title_row(int mode, int sub_mode, int flag, const QString &caption);
    void open_graphic_editor(const QString &caption);
};

QString archive_comment_hint(); // "Комментарий к \"" + title + "\""

// 0 when the archive has secret rows and a secret filter hides them, else 1.
int secret_rows_viewable();

// Back to the state at start (tests).
void reset_main_window_commands_for_tests();
