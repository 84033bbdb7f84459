#pragma once

#include <QString>
#include <QStringList>

#include "model/listbox.h"
#include "model/textlines.h"
#include "shell/openeranswers.h"

class ImageView;
class LBIEMV;
struct VIC2_DATE;
struct VIC2_ELEMENT;

// The one way any code opens a window of the program, by what the window is: the main window's
// views, the quick viewer, the small information window and the windows of the other parts.
// The composition root installs the program's opener; a window that is not built yet answers
// through WindowsNotBuilt (windowsnotbuilt.h), which tells the user that this part is not ready.
//
// Entries of windows not built yet take the caption of the command that asked: the report of a
// window not built yet names it.
class WindowOpener
{
public:
    virtual ~WindowOpener() = default;

    // ---- The main window
    virtual void show_main_home_view() = 0;
    // For 0 < list < 19 the list button that shows that list opens on the row (nothing when no
    // button 0..4 shows it); any other value is a list index of show_list.
    virtual void go_to_row(int list, int row) = 0;
    virtual void show_list(int list) = 0; // ShowList: -1 home, 2000 the virtual list

    // ---- The quick viewer
    virtual void show_small_view(int photo_row) = 0; // a photo row with its pages
    virtual void show_small_view_row(int list, int row) = 0;
    virtual void show_small_view_file(const QString &path, int kind) = 0; // kind below 1: from the file
    virtual void show_small_view_set(const LIST_BOX &rows, int start, int page) = 0;
    virtual void show_small_view_bitmap(const ImageView *view) = 0;
    virtual void hide_small_view_buttons() = 0; // the next show hides the button panel
    virtual void close_small_view() = 0;

    // ---- The small information window (nothing for list 0 or a row the list does not have)
    virtual void show_small_info(int list, int row) = 0;

    // ---- File service: on (list, row) in a mode (0 lists, 1 search, 2 connect, 3 references) and
    // a top-bar sub-mode; flag 100 opens the access-code page. _at: on its lists page.
    virtual void open_file_service(int list, int row, int mode, int sub_mode, int flag,
                                   const QString &caption)
        = 0;
    virtual void open_file_service_at(int list, int row, int page, const QString &caption) = 0;
    // Search window: owner code, scope, mode, flag, the given set, who takes the result and a text.
    virtual void find_open(int owner, int scope, int mode, int flag, LIST_BOX &set,
                           SearchResultReceiver *receiver, const QString &text, const QString &caption)
        = 0;
    // Memorable dates; true when the user chose a row (left in goto_reference).
    virtual bool show_memorable_dates(int mode, const QString &caption) = 0;

    // ---- Photo and video viewer: on a copy of a set, on the photos and videos of a row, or on a
    // set at (list, row) with a title (named by a report too) and who goes to a chosen row.
    virtual void view_all_files(const LIST_BOX &set, const QString &caption) = 0;
    virtual void view_row_files(int list, int row, const QString &caption) = 0;
    virtual void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                                 GoToReferenceReceiver *go_to)
        = 0;
    // The slide show of a row's pictures.
    virtual void start_slide_show_for_row(int list, int row, int mode, const QString &caption) = 0;
    // The album viewer on the album of a row; go_to goes to the row the user chose in it.
    virtual void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption)
        = 0;
    // The album viewer on a copy of an album of the archive, from page first to page last; a
    // negative first or last shows every page.
    virtual void show_album(int album, int first_page, int last_page, const QString &caption) = 0;

    // ---- Pickers and editors
    // The row picker over a set of rows. Several lets the user mark several rows and choose them
    // all. The view kind (picker_* below): 0 leaves the view as the last opening left it. Keep
    // shown offers the entries of the last opening instead of rows. Start is the entry selected
    // first: below 0 the first, past the end the last, none in an empty set. True when the user
    // chose, the chosen rows then in picked; false, picked empty, on cancel. The title names the
    // picker in a report.
    virtual bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                           bool keep_shown, int start, LIST_BOX &picked)
        = 0;
    // Forgets the entries the row picker keeps for its next opening.
    virtual void clear_picker_view() = 0;
    // One row of a set, from entry start, the title over the list (pick_rows): true with the
    // picked row.
    bool pick_row_from_set_at(const QString &title, const LIST_BOX &set, int start, int &list, int &row);
    // Text-lines editor on lines (mode 0: as they are): true when closed with OK.
    virtual bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) = 0;
    // The same with the view settings: edit_permission 1 read-only (0 every command), layout 1
    // the menu bar shown (0 reading state); 3 leaves either as the window has it.
    virtual bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                                    int layout)
        = 0;
    // A copy of lines in the text-lines editor: true when closed with OK, the edited lines then
    // in edited; lines are not touched.
    virtual bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) = 0;
    // References and dates of a row: true when applied. With main_editor_buttons the window
    // offers to go on to the main editor (the main window asks for them).
    virtual bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) = 0;
    // The date editor without time of day and date name: true when confirmed, the date replaced.
    virtual bool edit_date_only(VIC2_DATE &date, const QString &caption) = 0;
    // The date editor, with the time of day or without, in a date-name mode: true when
    // confirmed, the date replaced.
    virtual bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) = 0;
    // Every date of an archive row (first, end and further dates) in one window: true when
    // confirmed, the row's dates replaced. An empty title shows the row's own.
    virtual bool edit_all_dates(int list, int row, const QString &title) = 0;
    // The comment editor on the comment of a row: true when the comment was changed.
    virtual bool edit_row_comment(int list, int row, const QString &caption) = 0;
    // The reference editor on a copy of a row and of a set, titled: true when confirmed, both
    // copied back.
    virtual bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                          const QString &caption)
        = 0;
    virtual void open_album_editor_for_row(int list, int row, const QString &caption) = 0;
    // The graphic editor. The open kind says who asks: 0 the file service, 1 the main window, 2 a
    // picture viewer, 3 the connection editor. Type 0 opens it on the pictures of (list, row);
    // types 1 and 2 on every picture of the source list, or without one of the shared set
    // work_row_set, type 2 straight onto its print page. ge_open is ge_open_set without a source.
    virtual void ge_open(int open_kind, int list, int row, int type, const QString &caption) = 0;
    virtual void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &caption)
        = 0;
    // The graphic editor on a copy of the entries of a list; on closing it tells on_close (when
    // given) whether the caller's folders must be refreshed. ge_open_list_copy starts at an offset.
    virtual void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                                    const QString &caption)
        = 0;
    virtual void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                                   const QString &caption)
        = 0;
    // Brings the graphic editor to the front when it is shown.
    virtual void ge_bring_to_front() = 0;
    // The automatic-correction preview of a correction type over the picture of a view: true,
    // the view then holding the corrected picture, when the user applied it.
    virtual bool run_auto_correction(int type, ImageView *view, const QString &caption) = 0;
    // The rotate window on the picture of a photo row: true, with the file written, once the
    // rotated picture was written.
    virtual bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) = 0;
    virtual void show_coding_window_default(const QString &caption) = 0;
    // The list editor at its remembered list and row, or at a list and row.
    virtual void open_list_editor_current(const QString &caption) = 0;
    virtual void open_list_editor(int list, int row, const QString &caption) = 0;
    // The file connection editor at (list, row), and its return to the folder of its history.
    virtual void open_connection_editor_at(int list, int row, const QString &caption) = 0;
    virtual void restore_history_folder() = 0;
    // The batch connect dialog, non-modal, on the files; an empty title names it "Подключение
    // файлов", otherwise it shows the title's last folder name. It tells the caller when the run
    // ends.
    virtual void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                              const QString &caption)
        = 0;
    // The main photo of a video row from the frame with that index: the video's frame count, 0
    // when none was read.
    virtual int make_main_photo_from_video(int list, int row, int frame, const QString &caption) = 0;
    // The sort dialogs that change the archive's order: of a list's rows, of a row's references.
    // True when the order changed.
    virtual bool sort_list_rows(int list, const QString &caption) = 0;
    virtual bool sort_row_references(int list, int row, const QString &caption) = 0;
    // The crop dialog for main photos on the picture of a view (from_clipboard: on the
    // clipboard's picture) for (list, row): true when a new main photo was made for the row.
    virtual bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                                      const QString &caption)
        = 0;

    // ---- Media and the web
    // Plays or opens a sound or video file; 1 on success.
    virtual int play_media_file(const QString &path) = 0;
    // Opens a web address; 1 when the request went out.
    virtual int open_web_address(const QString &address) = 0;
};

// The row picker's view kinds: the list beside the thumbnails, or the thumbnails alone; with
// picker_title_over_list added the window has no caption and shows the title over the list.
constexpr int picker_list_and_thumbnails = 1;
constexpr int picker_thumbnails_only = 2;
constexpr int picker_title_over_list = 100;

// The requests of a list widget (the small information window, the quick viewer on a row or a
// file) reach the opener; the owner of the widget connects them when it makes the widget.
void connect_list_widget_requests(LBIEMV *widget, WindowOpener &opener);

// The composition root installs the program's opener (null takes it away again).
void install_window_opener(WindowOpener *opener);
// The installed opener; null until one is installed.
WindowOpener *installed_window_opener();
// The installed opener, or without one an opener whose windows are none of them built: the main
// window's and the viewers' entries then do nothing (defined in windowsnotbuilt.cpp).
WindowOpener &window_opener();
