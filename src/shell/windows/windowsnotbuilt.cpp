/*
 * Answers window commands without opening a window: an entry passes the caption or title it was
 * given to report_window_not_built, then returns false, 0 or -1 if it has a result. References
 * come back as they went in and receivers get no call; pick_rows alone empties its output list.
 * Help, media files and web addresses take another path and are handed to the help and shell
 * services. The two notices about a written file return in silence. No state is kept here, so the
 * entries can be called in any order.
 */
#include "shell/windows/windowsnotbuilt.h"

#include <QUrl>

#include "model/programconstants.h"
#include "services/helpfile.h"
#include "services/shellopen.h"
#include "shell/commandwindows.h"
#include "texts/catalogue_texts.h"

// ---- The main window's part

void ShellWindowsNotBuilt::find_open(int, int, int, int, LIST_BOX &, SearchResultReceiver *, const QString &,
                                     const QString &caption)
{
    // No search result follows this call: the receiver is not told anything, and the set still
    // holds what the caller put in it.
    report_window_not_built(caption);
}

bool ShellWindowsNotBuilt::show_memorable_dates(int, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

void ShellWindowsNotBuilt::view_all_files(const LIST_BOX &, const QString &caption)
{
    report_window_not_built(caption);
}

void ShellWindowsNotBuilt::view_row_files(int, int, const QString &caption)
{
    report_window_not_built(caption);
}

// The go-to receiver is dropped unused. No reference is sent to it, now or later, so its owner may
// go away right after the call.
void ShellWindowsNotBuilt::view_set_at_row(const LIST_BOX &, int, int, const QString &title,
                                           GoToReferenceReceiver *)
{
    report_window_not_built(title);
}

void ShellWindowsNotBuilt::start_slide_show_for_row(int, int, int, const QString &caption)
{
    report_window_not_built(caption);
}

void ShellWindowsNotBuilt::show_program_help()
{
    // The order matters: open_help_file takes no argument, so the file has to be found under its
    // composed name first.
    find_help_file(compose_help_file_name(help_file_name));
    open_help_file();
}

int ShellWindowsNotBuilt::play_media_file(const QString &path)
{
    // The interface wants an int, so the shell's bool becomes 1 or 0. No message is given here
    // when the file does not open.
    return shell_open_file(path) ? 1 : 0;
}

int ShellWindowsNotBuilt::open_web_address(const QString &address)
{
    // fromUserInput takes an address as people type it and adds a missing scheme. Text it can make
    // nothing of gives an invalid QUrl, which is still handed on.
    return shell_open_url(QUrl::fromUserInput(address)) ? 1 : 0;
}

// ---- List editing

bool ListEditWindowsNotBuilt::pick_rows(const QString &title, const LIST_BOX &, bool, int, bool, int,
                                        LIST_BOX &picked)
{
    // Emptied as well as answering false, so that rows left from an earlier call cannot pass for a
    // choice.
    picked.clear();
    report_window_not_built(title);
    return false;
}

bool ListEditWindowsNotBuilt::edit_ref_and_date(int, int, bool, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

bool ListEditWindowsNotBuilt::show_ref_and_date_editor(VIC2_ELEMENT &, LIST_BOX &, const QString &, int,
                                                       const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

// The date is passed by reference but not changed: after the false it still holds the caller's
// value.
bool ListEditWindowsNotBuilt::edit_date_only(VIC2_DATE &, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

bool ListEditWindowsNotBuilt::edit_date(VIC2_DATE &, bool, int, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

bool ListEditWindowsNotBuilt::edit_all_dates(int, int, const QString &)
{
    // The title passed in is ignored in favour of a fixed catalogue text, so the message reads the
    // same for each list and row.
    report_window_not_built(t_vse_daty);
    return false;
}

void ListEditWindowsNotBuilt::open_list_editor_current(const QString &caption)
{
    report_window_not_built(caption);
}

void ListEditWindowsNotBuilt::open_list_editor(int, int, const QString &caption)
{
    report_window_not_built(caption);
}

bool ListEditWindowsNotBuilt::crop_main_photo_from(int, int, ImageView *, bool, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

int ListEditWindowsNotBuilt::make_main_photo_from_video(int, int, int, const QString &caption)
{
    report_window_not_built(caption);
    return 0;
}

bool ListEditWindowsNotBuilt::sort_list_rows(int, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

bool ListEditWindowsNotBuilt::sort_row_references(int, int, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

// ---- File connection

bool ConnectWindowsNotBuilt::edit_text_lines(VIC2_COMMENT &, const QString &title, int)
{
    report_window_not_built(title);
    return false;
}

bool ConnectWindowsNotBuilt::edit_text_lines_ex(VIC2_COMMENT &, const QString &title, int, int, int)
{
    report_window_not_built(title);
    return false;
}

// The second comment is the output and is not filled, not even with a copy of the first. The
// caller has to test the result before using it, or it would take whatever that object held before
// for the edited text.
bool ConnectWindowsNotBuilt::edit_text_lines_copy(const VIC2_COMMENT &, const QString &title, VIC2_COMMENT &)
{
    report_window_not_built(title);
    return false;
}

bool ConnectWindowsNotBuilt::edit_row_comment(int, int, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

void ConnectWindowsNotBuilt::open_connection_editor_at(int, int, const QString &caption)
{
    report_window_not_built(caption);
}

void ConnectWindowsNotBuilt::show_coding_window_default(const QString &caption)
{
    report_window_not_built(caption);
}

// Without the connection editor there is no open file list to bring up to date.
void ConnectWindowsNotBuilt::on_file_written_by_editor(int, int, const QString &) {}

// The one text that arrives is a path and not a caption, so there is no command a message could
// name.
void ConnectWindowsNotBuilt::ask_go_to_written_file(const QString &) {}

bool ListEditWindowsNotBuilt::show_comment_ref(int, int, GoToReferenceReceiver *, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

int ListEditWindowsNotBuilt::pick_titled_entry(const QString &, const LIST_BOX &, const QStringList &, int,
                                               const QString &caption)
{
    report_window_not_built(caption);
    // -1 lies outside the positions of a list, where 0 would read as the first entry. The start
    // position is not given back either.
    return -1;
}

// ---- Albums

void AlbumWindowsNotBuilt::show_album_of_row(int, int, GoToReferenceReceiver *, const QString &caption)
{
    report_window_not_built(caption);
}

void AlbumWindowsNotBuilt::show_album(int, int, int, const QString &caption)
{
    report_window_not_built(caption);
}

void AlbumWindowsNotBuilt::open_album_editor_for_row(int, int, const QString &caption)
{
    report_window_not_built(caption);
}

// ---- The graphic editor

void GraphicEditorWindowsNotBuilt::ge_open(int, int, int, int, const QString &caption)
{
    report_window_not_built(caption);
}

void GraphicEditorWindowsNotBuilt::ge_open_set(int, int, int, int, LBIEMV *, const QString &caption)
{
    report_window_not_built(caption);
}

// on_close is not called, since no editor opened that could close. Follow-up work a caller keeps
// in that receiver does not run, and the source stays as it was.
void GraphicEditorWindowsNotBuilt::ge_edit_list_items(int, LBIEMV &, GraphicEditorCloseReceiver *,
                                                      const QString &caption)
{
    report_window_not_built(caption);
}

void GraphicEditorWindowsNotBuilt::ge_open_list_copy(int, LBIEMV &, GraphicEditorCloseReceiver *, int,
                                                     const QString &caption)
{
    report_window_not_built(caption);
}

bool GraphicEditorWindowsNotBuilt::run_auto_correction(int, ImageView *, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

// written_path keeps its old content, so only the false tells the caller that no file was written.
bool GraphicEditorWindowsNotBuilt::rotate_row_image(int, QString &, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

bool GraphicEditorWindowsNotBuilt::rotate_file(const QString &, QString &, const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

// One answer for the whole set: none of the files is rotated, and an empty set gets the message
// and false too.
bool GraphicEditorWindowsNotBuilt::rotate_file_set(const QStringList &, const std::vector<int> &,
                                                   const QString &caption)
{
    report_window_not_built(caption);
    return false;
}

// ---- The file service

void FileServiceWindowsNotBuilt::open_file_service(int, int, int, int, int, const QString &caption)
{
    report_window_not_built(caption);
}

void FileServiceWindowsNotBuilt::open_file_service_at(int, int, int, const QString &caption)
{
    report_window_not_built(caption);
}

// The paths are not looked at and the receiver hears nothing, so the caller must not count on a
// notice that the adding has ended.
void FileServiceWindowsNotBuilt::open_add_all(const QStringList &, const QString &, AddAllReceiver *,
                                              const QString &caption)
{
    report_window_not_built(caption);
}
