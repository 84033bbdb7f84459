#pragma once

#include <QString>
#include <QStringList>

#include "model/listbox.h"
#include "shell/openeranswers.h"

class ImageView;
struct VIC2_DATE;
struct VIC2_ELEMENT;

// The windows of the list editing part: the row picker, the date editors, the reference and date
// editor, the list editor, the crop dialog for main photos and the sort dialogs. The list editing
// module answers them; any code opens them through list_edit_windows(). An entry takes the caption
// of the command that asked: a report of a window not built yet names it.
class ListEditWindows
{
public:
    virtual ~ListEditWindows() = default;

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

    // References and dates of a row: true when applied. With main_editor_buttons the window
    // offers to go on to the main editor (the main window asks for them).
    virtual bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) = 0;
    // The reference editor on a copy of a row and of a set, titled: true when confirmed, both
    // copied back.
    virtual bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                          const QString &caption)
        = 0;
    // The date editor without time of day and date name: true when confirmed, the date replaced.
    virtual bool edit_date_only(VIC2_DATE &date, const QString &caption) = 0;
    // The date editor, with the time of day or without, in a date-name mode: true when
    // confirmed, the date replaced.
    virtual bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) = 0;
    // Every date of an archive row (first, end and further dates) in one window: true when
    // confirmed, the row's dates replaced. An empty title shows the row's own.
    virtual bool edit_all_dates(int list, int row, const QString &title) = 0;

    // The list editor at its remembered list and row, or at a list and row.
    virtual void open_list_editor_current(const QString &caption) = 0;
    virtual void open_list_editor(int list, int row, const QString &caption) = 0;

    // The crop dialog for main photos on the picture of a view (from_clipboard: on the
    // clipboard's picture) for (list, row): true when a new main photo was made for the row.
    virtual bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                                      const QString &caption)
        = 0;
    // The main photo of a video row from the frame with that index: the video's frame count, 0
    // when none was read.
    virtual int make_main_photo_from_video(int list, int row, int frame, const QString &caption) = 0;
    // The sort dialogs that change the archive's order: of a list's rows, of a row's references.
    // True when the order changed.
    virtual bool sort_list_rows(int list, const QString &caption) = 0;
    virtual bool sort_row_references(int list, int row, const QString &caption) = 0;

    // The comment and references window on a row, modal: true when it closed with "Переход по
    // ссылке", go_to (may be null) then given the referenced row chosen.
    virtual bool show_comment_ref(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) = 0;
    // The row picker over entries of its own, not rows of the archive: each a text and the small
    // photo of a row (list 0: none), the entry start selected first. The index of the entry
    // chosen, -1 on cancel.
    virtual int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts,
                                  int start, const QString &caption)
        = 0;
};

// The row picker's view kinds: the list beside the thumbnails, or the thumbnails alone; with
// picker_title_over_list added the window has no caption and shows the title over the list.
constexpr int picker_list_and_thumbnails = 1;
constexpr int picker_thumbnails_only = 2;
constexpr int picker_title_over_list = 100;

// The installed windows of the list editing part, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
ListEditWindows &list_edit_windows();
ListEditWindows *install_list_edit_windows(ListEditWindows *windows);
