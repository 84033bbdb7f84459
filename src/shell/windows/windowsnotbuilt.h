/*
 * Supplies an object for each of six window interfaces that can be called with no window behind
 * it, so callers need not test for one. The entries with an empty body here get no caption and so
 * could not name a command; the others are defined in the .cpp file, apart from
 * album_viewer_shown, which answers in place. The classes add no data, so a call leaves nothing
 * behind in the object. Some entries belong together, and a derived class that replaces one of
 * such a group has to replace the rest.
 */
#pragma once
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"


// The windows of a part that is not built yet, or not installed: every entry tells the user that
// this part is not ready, naming the command that asked (report_window_not_built,
// commandwindows.h), and answers as a closed window does. A part's module derives from its class
// here and takes over the windows it has; the rest keep reporting.

// The main window's, the quick viewer's and the small information window's entries do nothing
// here; help opens the help file, media and web addresses go to the desktop.
class ShellWindowsNotBuilt : public ShellWindows
{
public:
    // Callers get no sign that nothing was shown: these calls have no result and give no message,
    // so code after them must not assume that a view has moved.
    void show_main_home_view() override { }
    void go_to_row(int, int) override { }
    void show_list(int) override { }
    void show_small_view(int) override { }
    void show_small_view_row(int, int) override { }
    void show_small_view_file(const QString &, int) override { }
    void show_small_view_set(const LIST_BOX &, int, int) override { }
    // The image is neither read nor kept, so null does no harm here and the pointer stays the
    // caller's.
    void show_small_view_bitmap(const ImageView *) override { }
    void hide_small_view_buttons() override { }
    // Can be called at any time, also without a show before it, as the show entries above open
    // nothing.
    void close_small_view() override { }
    void show_small_info(int, int) override { }
    void find_open(int owner, int scope, int mode, int list, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &caption) override;
    bool show_memorable_dates(int mode, const QString &caption) override;
    void view_all_files(const LIST_BOX &set, const QString &caption) override;
    void view_row_files(int list, int row, const QString &caption) override;
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override;
    void start_slide_show_for_row(int list, int row, int mode, const QString &caption) override;
    void show_program_help() override; // the help file alone
    // 1 when the shell reports the file opened, else 0; open_web_address answers the same way.
    int play_media_file(const QString &path) override;
    int open_web_address(const QString &address) override;
};

// The bool entries all answer false, so a caller that acts only on true does nothing further. The
// two int entries differ: make_main_photo_from_video gives 0 and pick_titled_entry gives -1, so
// one common test does not fit both.
class ListEditWindowsNotBuilt : public ListEditWindows
{
public:
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override;
    // pick_rows leaves no view on the screen here, whatever keep_shown says, so there is nothing
    // to clear. A derived class whose pick_rows keeps its view has to override this as well.
    void clear_picker_view() override { }
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) override;
    bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                  const QString &caption) override;
    bool edit_date_only(VIC2_DATE &date, const QString &caption) override;
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) override;
    bool edit_all_dates(int list, int row, const QString &title) override;
    void open_list_editor_current(const QString &caption) override;
    void open_list_editor(int list, int row, const QString &caption) override;
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                              const QString &caption) override;
    int make_main_photo_from_video(int list, int row, int frame, const QString &caption) override;
    bool sort_list_rows(int list, const QString &caption) override;
    bool sort_row_references(int list, int row, const QString &caption) override;
    bool show_comment_ref(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override;
    // Test the result against -1 and not as a bool, since -1 converts to true.
    int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts, int start,
                          const QString &caption) override;
};

// The edit entries answer false and leave the comments passed to them as they were. A derived
// class that opens a real connection editor must also override on_file_written_by_editor and
// ask_go_to_written_file, or a written file goes by unnoticed.
class ConnectWindowsNotBuilt : public ConnectWindows
{
public:
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override;
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                            int layout) override;
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) override;
    bool edit_row_comment(int list, int row, const QString &caption) override;
    void open_connection_editor_at(int list, int row, const QString &caption) override;
    // Without the connection editor there is no history of folders to go back to.
    void restore_history_folder() override { }
    void show_coding_window_default(const QString &caption) override;
    void on_file_written_by_editor(int list, int row, const QString &path) override;
    void ask_go_to_written_file(const QString &path) override;
};

// album_viewer_shown answers false because the two show entries open no viewer. A derived class
// that takes over showing must take over this answer and the hiding and showing again too, or a
// viewer on the screen would be reported as absent and could not be hidden.
class AlbumWindowsNotBuilt : public AlbumWindows
{
public:
    void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override;
    void show_album(int album, int first_page, int last_page, const QString &caption) override;
    bool album_viewer_shown() const override { return false; }
    // Hiding and showing again can be called as a pair without asking album_viewer_shown first.
    void hide_album_viewer() override { }
    void show_album_viewer_again() override { }
    void open_album_editor_for_row(int list, int row, const QString &caption) override;
};

// The ge_ entries return nothing, so a caller learns no outcome from them. The correction and
// rotation entries do have an answer, and it is false without an image being touched.
class GraphicEditorWindowsNotBuilt : public GraphicEditorWindows
{
public:
    void ge_open(int open_kind, int list, int row, int type, const QString &caption) override;
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &caption) override;
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                            const QString &caption) override;
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                           const QString &caption) override;
    // The ge_ entries above open no editor, so there is none to raise; a derived class with a real
    // one needs its own body here.
    void ge_bring_to_front() override { }
    bool run_auto_correction(int type, ImageView *view, const QString &caption) override;
    bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) override;
    bool rotate_file(const QString &path, QString &written_path, const QString &caption) override;
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows, const QString &caption) override;
};

// The entries do not call each other: a derived class that replaces open_file_service alone leaves
// open_file_service_at and open_add_all reporting.
class FileServiceWindowsNotBuilt : public FileServiceWindows
{
public:
    void open_file_service(int list, int row, int mode, int page, int flag, const QString &caption) override;
    void open_file_service_at(int list, int row, int mode, const QString &caption) override;
    void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                      const QString &caption) override;
};
