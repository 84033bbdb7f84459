/*
 * Lets a test stand in for the windows the program reaches through six installed interfaces:
 * shell, list edit, connect, album, graphic editor and file service. One class works as a link in
 * a chain: it remembers what was installed, installs itself and passes calls on, so a test
 * overrides just the entries it records or answers. The others pass nothing on. What is installed
 * is shared by the whole program, so objects that put the earlier windows back must be destroyed
 * in the reverse order of their making.
 */
#pragma once
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "shell/windows/windowsnotbuilt.h"


// Windows of every part that stand in front of the installed ones while they live: every entry
// goes on to the windows that were installed before, except those a test overrides to record or
// answer.
class StandInWindows : public ShellWindows,
                       public ListEditWindows,
                       public ConnectWindows,
                       public AlbumWindows,
                       public GraphicEditorWindows,
                       public FileServiceWindows
{
public:
    // The next windows are looked up in the initializer list, before the body installs this
    // object. Looked up afterwards, they would be this object itself, and every forwarded call
    // would recurse without end. The references stay bound for the object's whole life, so windows
    // installed later are not picked up by the forwarding.
    StandInWindows()
        : next_shell(shell_windows())
        , next_list_edit(list_edit_windows())
        , next_connect(connect_windows())
        , next_album(album_windows())
        , next_graphic_editor(graphic_editor_windows())
        , next_file_service(file_service_windows())
    {
        // Each install takes this object as a different base class and hands back the pointer it
        // replaced, kept for the destructor. A derived test class is not constructed yet at this
        // point: a call arriving now runs the plain forwarding, not the test's override.
        previous_shell = install_shell_windows(this);
        previous_list_edit = install_list_edit_windows(this);
        previous_connect = install_connect_windows(this);
        previous_album = install_album_windows(this);
        previous_graphic_editor = install_graphic_editor_windows(this);
        previous_file_service = install_file_service_windows(this);
    }
    ~StandInWindows() override
    {
        // The derived part is already gone here, so a late call can reach only the forwarding
        // entries, never an override using destroyed fields.
        install_shell_windows(previous_shell);
        install_list_edit_windows(previous_list_edit);
        install_connect_windows(previous_connect);
        install_album_windows(previous_album);
        install_graphic_editor_windows(previous_graphic_editor);
        install_file_service_windows(previous_file_service);
    }
    // A copy would never have been installed, yet its destructor would put the earlier windows
    // back while the original is still in use.
    StandInWindows(const StandInWindows &) = delete;
    StandInWindows &operator=(const StandInWindows &) = delete;

    // From here on each entry makes one call of the same name on the windows of its part and
    // returns its result. The next windows are private, so an override that records and still
    // wants the usual effect calls StandInWindows::show_main_home_view() and the like.
    void show_main_home_view() override { next_shell.show_main_home_view(); }
    void go_to_row(int list, int row) override { next_shell.go_to_row(list, row); }
    void show_list(int list) override { next_shell.show_list(list); }
    void show_small_view(int photo_row) override { next_shell.show_small_view(photo_row); }
    void show_small_view_row(int list, int row) override { next_shell.show_small_view_row(list, row); }
    // The small view has separate entries for a photo row, any list row, a file, a set and a
    // bitmap. Overriding one does not catch the others.
    void show_small_view_file(const QString &path, int kind) override
    {
        next_shell.show_small_view_file(path, kind);
    }
    void show_small_view_set(const LIST_BOX &rows, int start, int page) override
    {
        next_shell.show_small_view_set(rows, start, page);
    }
    void show_small_view_bitmap(const ImageView *view) override { next_shell.show_small_view_bitmap(view); }
    void hide_small_view_buttons() override { next_shell.hide_small_view_buttons(); }
    void close_small_view() override { next_shell.close_small_view(); }
    void show_small_info(int list, int row) override { next_shell.show_small_info(list, row); }
    // Several ints stand side by side here, so swapped ones would still compile; the order has to
    // be kept by hand.
    void open_file_service(int list, int row, int mode, int sub_mode, int flag,
                           const QString &caption) override
    {
        next_file_service.open_file_service(list, row, mode, sub_mode, flag, caption);
    }
    void open_file_service_at(int list, int row, int page, const QString &caption) override
    {
        next_file_service.open_file_service_at(list, row, page, caption);
    }
    // The set goes on by reference, so changes the next window makes to it reach the caller. The
    // receiver also goes on as it is: what it is told does not pass through this object.
    void find_open(int owner, int scope, int mode, int flag, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &caption) override
    {
        next_shell.find_open(owner, scope, mode, flag, set, receiver, text, caption);
    }
    bool show_memorable_dates(int mode, const QString &caption) override
    {
        return next_shell.show_memorable_dates(mode, caption);
    }
    void view_all_files(const LIST_BOX &set, const QString &caption) override
    {
        next_shell.view_all_files(set, caption);
    }
    void view_row_files(int list, int row, const QString &caption) override
    {
        next_shell.view_row_files(list, row, caption);
    }
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override
    {
        next_shell.view_set_at_row(set, list, row, title, go_to);
    }
    void start_slide_show_for_row(int list, int row, int mode, const QString &caption) override
    {
        next_shell.start_slide_show_for_row(list, row, mode, caption);
    }
    void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override
    {
        next_album.show_album_of_row(list, row, go_to, caption);
    }
    void show_album(int album, int first_page, int last_page, const QString &caption) override
    {
        next_album.show_album(album, first_page, last_page, caption);
    }
    // The choice comes back in two ways, the result and picked. An override that answers without
    // forwarding has to fill picked itself, or the caller keeps what it passed in.
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override
    {
        return next_list_edit.pick_rows(title, rows, several, view_kind, keep_shown, start, picked);
    }
    void clear_picker_view() override { next_list_edit.clear_picker_view(); }
    // Text editing belongs to the connect windows, although the date and reference editors around
    // it go to the list edit windows.
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override
    {
        return next_connect.edit_text_lines(lines, title, mode);
    }
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) override
    {
        return next_list_edit.edit_ref_and_date(list, row, main_editor_buttons, caption);
    }
    // The date is edited in place through the reference; an override can change it before
    // returning to play a user's input.
    bool edit_date_only(VIC2_DATE &date, const QString &caption) override
    {
        return next_list_edit.edit_date_only(date, caption);
    }
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) override
    {
        return next_list_edit.edit_date(date, with_time, name_mode, caption);
    }
    bool edit_all_dates(int list, int row, const QString &title) override
    {
        return next_list_edit.edit_all_dates(list, row, title);
    }
    // A separate entry from edit_text_lines(): a test that must see every text edit overrides
    // both, and edit_text_lines_copy() as well.
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                            int layout) override
    {
        return next_connect.edit_text_lines_ex(lines, title, mode, edit_permission, layout);
    }
    // Here the source lines are const and the outcome goes into edited, unlike the two entries
    // that work on the caller's lines.
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) override
    {
        return next_connect.edit_text_lines_copy(lines, title, edited);
    }
    bool edit_row_comment(int list, int row, const QString &caption) override
    {
        return next_connect.edit_row_comment(list, row, caption);
    }
    bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                  const QString &caption) override
    {
        return next_list_edit.show_ref_and_date_editor(row, set, title, mode, caption);
    }
    // Const, so an override that counts its calls needs a mutable counter or one kept outside the
    // object.
    bool album_viewer_shown() const override { return next_album.album_viewer_shown(); }
    void hide_album_viewer() override { next_album.hide_album_viewer(); }
    void show_album_viewer_again() override { next_album.show_album_viewer_again(); }
    void open_album_editor_for_row(int list, int row, const QString &caption) override
    {
        next_album.open_album_editor_for_row(list, row, caption);
    }
    void ge_open(int open_kind, int list, int row, int type, const QString &caption) override
    {
        next_graphic_editor.ge_open(open_kind, list, row, type, caption);
    }
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source,
                     const QString &caption) override
    {
        next_graphic_editor.ge_open_set(open_kind, list, row, type, source, caption);
    }
    // source is not const and is passed on without a copy, so the editor works on the caller's own
    // list.
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                            const QString &caption) override
    {
        next_graphic_editor.ge_edit_list_items(open_kind, source, on_close, caption);
    }
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                           const QString &caption) override
    {
        next_graphic_editor.ge_open_list_copy(open_kind, source, on_close, offset, caption);
    }
    void ge_bring_to_front() override { next_graphic_editor.ge_bring_to_front(); }
    bool run_auto_correction(int type, ImageView *view, const QString &caption) override
    {
        return next_graphic_editor.run_auto_correction(type, view, caption);
    }
    // written_path is an output: an override that answers for the editor sets it along with its
    // result.
    bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) override
    {
        return next_graphic_editor.rotate_row_image(photo_row, written_path, caption);
    }
    bool rotate_file(const QString &path, QString &written_path, const QString &caption) override
    {
        return next_graphic_editor.rotate_file(path, written_path, caption);
    }
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows, const QString &caption) override
    {
        return next_graphic_editor.rotate_file_set(paths, rows, caption);
    }
    void show_coding_window_default(const QString &caption) override
    {
        next_connect.show_coding_window_default(caption);
    }
    void on_file_written_by_editor(int list, int row, const QString &path) override
    {
        next_connect.on_file_written_by_editor(list, row, path);
    }
    void ask_go_to_written_file(const QString &path) override { next_connect.ask_go_to_written_file(path); }
    void open_list_editor_current(const QString &caption) override
    {
        next_list_edit.open_list_editor_current(caption);
    }
    void open_list_editor(int list, int row, const QString &caption) override
    {
        next_list_edit.open_list_editor(list, row, caption);
    }
    void open_connection_editor_at(int list, int row, const QString &caption) override
    {
        next_connect.open_connection_editor_at(list, row, caption);
    }
    void restore_history_folder() override { next_connect.restore_history_folder(); }
    // The caller to be told is passed on untouched, so the next window reports to it directly.
    void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                      const QString &caption) override
    {
        next_file_service.open_add_all(paths, title, caller, caption);
    }
    int make_main_photo_from_video(int list, int row, int frame, const QString &caption) override
    {
        return next_list_edit.make_main_photo_from_video(list, row, frame, caption);
    }
    bool sort_list_rows(int list, const QString &caption) override
    {
        return next_list_edit.sort_list_rows(list, caption);
    }
    bool sort_row_references(int list, int row, const QString &caption) override
    {
        return next_list_edit.sort_row_references(list, row, caption);
    }
    bool show_comment_ref(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override
    {
        return next_list_edit.show_comment_ref(list, row, go_to, caption);
    }
    int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts, int start,
                          const QString &caption) override
    {
        return next_list_edit.pick_titled_entry(title, pictures, texts, start, caption);
    }
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                              const QString &caption) override
    {
        return next_list_edit.crop_main_photo_from(list, row, view, from_clipboard, caption);
    }
    void show_program_help() override { next_shell.show_program_help(); }
    // The int comes back exactly as the next windows gave it; an override must return a value its
    // caller understands.
    int play_media_file(const QString &path) override { return next_shell.play_media_file(path); }
    int open_web_address(const QString &address) override { return next_shell.open_web_address(address); }

private:
    // Needed only to restore what was installed; any of these may be null, and they are never
    // called through.
    ShellWindows *previous_shell = nullptr;
    ListEditWindows *previous_list_edit = nullptr;
    ConnectWindows *previous_connect = nullptr;
    AlbumWindows *previous_album = nullptr;
    GraphicEditorWindows *previous_graphic_editor = nullptr;
    FileServiceWindows *previous_file_service = nullptr;
    // References have no default, so the constructor must bind all six; the forwarding uses these
    // alone.
    ShellWindows &next_shell;
    ListEditWindows &next_list_edit;
    ConnectWindows &next_connect;
    AlbumWindows &next_album;
    GraphicEditorWindows &next_graphic_editor;
    FileServiceWindows &next_file_service;
};

// Every part's windows not built, in one object a test derives from to answer some entries.
class AllWindowsNotBuilt : public ShellWindowsNotBuilt,
                           public ListEditWindowsNotBuilt,
                           public ConnectWindowsNotBuilt,
                           public AlbumWindowsNotBuilt,
                           public GraphicEditorWindowsNotBuilt,
                           public FileServiceWindowsNotBuilt
{
};

// Installs the windows as the windows of every part (null: none installed).
inline void install_all_windows(AllWindowsNotBuilt *windows)
{
    // One object serves as six interfaces, each call converting the pointer to another base; null
    // stays null in that conversion. The replaced pointers are dropped, so nothing is restored
    // later: the caller installs null or other windows before the object dies.
    install_shell_windows(windows);
    install_list_edit_windows(windows);
    install_connect_windows(windows);
    install_album_windows(windows);
    install_graphic_editor_windows(windows);
    install_file_service_windows(windows);
}

// The album windows with the album viewer shown or not, in front of the installed ones while it
// lives.
class AlbumViewerStandIn : public AlbumWindowsNotBuilt
{
public:
    // Installs itself from the initializer list. The member shown is declared before previous and
    // so is set first: by the time the object can be reached, its answer is ready.
    explicit AlbumViewerStandIn(bool shown)
        : shown(shown)
        , previous(install_album_windows(this))
    {
    }
    ~AlbumViewerStandIn() override { install_album_windows(previous); }
    // A second object holding the same previous pointer would restore it twice.
    AlbumViewerStandIn(const AlbumViewerStandIn &) = delete;
    AlbumViewerStandIn &operator=(const AlbumViewerStandIn &) = delete;

    // The sole entry answered here. The other album entries are not forwarded to the previous
    // windows but behave as in AlbumWindowsNotBuilt.
    bool album_viewer_shown() const override { return shown; }

private:
    // Must stay declared before previous, since members are initialized in this order.
    bool shown;
    AlbumWindows *previous;
};
