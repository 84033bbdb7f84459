// The commands on the current file of the connect tab: its row's title, first date and comment,
// the photo's EXIF information, the viewers, the rotate window and the step buttons.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "connect/commenteditor/memolines.h"
#include "connect/connecttab/connecttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "model/rowrecords.h"
#include "shell/commandwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

// Carries out the commands on one file of the tab. Title, date and comment edits work on
// shown_entry, the row whose details are on screen, while the viewer, information, rotation and
// main photo commands take state.current_entry, which for viewing and rotating may also be a free
// file. Edits look the row up by its numbers and do nothing when it is not there. A title is
// compared first, so setting the same text again does not mark the archive as changed, but the
// list's line is written either way.
void ConnectTab::EditNameChange()
{
    VIC2_ELEMENT *element = archive_row(shown_entry.list, shown_entry.row);
    if (shown_entry.list <= 0 || !element)
        return;
    const QString text = EditName->text();
    if (text != element->title) {
        mark_archive_changed();
        element->title = text;
    }
    host.main_list().set_current_entry_text(text);
}

void ConnectTab::SB_DATEClick()
{
    const int list = shown_entry.list;
    const int row = shown_entry.row;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (list <= 0 || !element)
        return;
    // The editor works on a copy, so cancelling leaves the row's date and the archive's changed
    // mark alone.
    VIC2_DATE date = element->first_date;
    if (!list_edit_windows().edit_date(date, true, 0, t_izmenit_datu))
        return;
    // The date editor may have changed the archive meanwhile: the row is looked up again.
    if (VIC2_ELEMENT *edited = archive_row(list, row))
        edited->first_date = date;
    SB_DATE->setText(row_dates_text(list, row, true, false, -1));
    mark_archive_changed();
}

void ConnectTab::ShowComment()
{
    if (const VIC2_ELEMENT *element = archive_row(shown_entry.list, shown_entry.row); shown_entry.list > 0 && element)
        lines_to_memo(element->comment, MemoAddPhoto);
    else
        MemoAddPhoto->clear();
}

// Unlike ShowComment, this leaves the memo as it is for a free file instead of clearing it.
void ConnectTab::ShowCommentIfRow()
{
    if (state.current_entry.list > 0)
        ShowComment();
}

void ConnectTab::EnableEntryCommands(int list, int row)
{
    LBIEMV &entries = host.main_list();
    // The commands are switched on only for the one marked entry that is still current. In other
    // cases nothing is switched off here either; the buttons keep the state the caller gave them.
    if (state.marked_count != 1 || entries.current < 0 || list != state.current_entry.list
        || row != state.current_entry.row)
        return;
    SB_ADD_FROM_EXIF->setEnabled(list == photo_list && shown_has_exif);
    SB_show_EXIF->setEnabled(shown_has_exif);
    ShowComment();
    SB_EDIT_COMMENT->setEnabled(true);
    MemoAddPhoto->setEnabled(true);
}

bool ConnectTab::AddExifToComment()
{
    const int list = shown_entry.list;
    const int row = shown_entry.row;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (list != photo_list || !element)
        return false;
    VIC2_COMMENT lines;
    // Photos without EXIF data and photos whose data yields no text end the same way: the message
    // is shown and the comment stays untouched.
    if (!shown_has_exif || image_info_text(shown_params, lines, 1, image_info_full) == 0) {
        show_message(t_exif_informaciya_otsutstvuet);
        return false;
    }
    // The lines are appended without a check for earlier ones: a comment of 2 lines with 5 EXIF
    // lines becomes 7, and a second run makes it 12.
    element->comment.lines += lines.lines;
    element->comment.line_count();
    ShowComment();
    mark_archive_changed();
    return true;
}

void ConnectTab::SB_EDIT_COMMENTClick()
{
    const int list = shown_entry.list;
    const int row = shown_entry.row;
    if (list <= 0 || !row_exists(list, row))
        return;
    connect_windows().edit_row_comment(list, row, t_izmenit_kommentarij);
    // The editor gets only the row's numbers, so the memo is filled again from the row afterwards,
    // whatever the user did there.
    ShowComment();
}

void ConnectTab::SB_show_EXIFClick()
{
    show_exif_info(shown_params);
}

void ConnectTab::SB1_ViewClick()
{
    if (state.current_entry.list > 0)
        shell_windows().show_small_view_row(state.current_entry.list, state.current_entry.row);
    else if (!state.current_entry.path.isEmpty())
        shell_windows().show_small_view_file(state.current_entry.path, file_kind_of_path(state.current_entry.path));
}

void ConnectTab::SB1_info_ADDClick()
{
    if (state.current_entry.list > 0)
        shell_windows().show_small_info(state.current_entry.list, state.current_entry.row);
}

void ConnectTab::SB1_rotate_ADDClick()
{
    // A copy, so the steps after the rotate window work on the entry the command began with, even
    // if the current entry changes meanwhile.
    const ConnectionEntry entry = state.current_entry;
    QString written;
    if (entry.list == photo_list) {
        if (!graphic_editor_windows().rotate_row_image(entry.row, written, t_povorot_izobrazheniya))
            return;
    } else if (!graphic_editor_windows().rotate_file(entry.path, written, t_povorot_izobrazheniya)) {
        return;
    }
    // An empty name means that no file was written, so neither the row nor the picture needs an
    // update.
    if (written.isEmpty())
        return;
    if (entry.list <= 0) {
        // A free file turned in place shows anew; one written under another name appears when
        // its folder is read again.
        loaded_picture_path.clear();
        RefreshCurrentEntry();
        host.main_list().load_current_thumbnail();
        return;
    }
    // A picture written under a name the information file cannot hold stays a free file.
    if (!path_holdable_or_told(written))
        return;
    LBIEMV &entries = host.main_list();
    // The row takes the new path before the refresh, which looks up the file through the row. The
    // list's own line is changed separately, and only if the row is found in the list.
    set_file_path(current_archive(), entry.list, entry.row, written);
    const int index = entries.find_item(entry.list, entry.row, 0);
    if (index >= 0)
        host.update_list_entry(index, entry.list, written, entry.row);
    state.current_entry.path = written;
    loaded_picture_path.clear();
    RefreshCurrentEntry();
    entries.load_current_thumbnail();
}

void ConnectTab::N18Click()
{
    const int list = state.current_entry.list;
    const int row = state.current_entry.row;
    if (list <= 0)
        return;
    // A negative number means the row has no main photo, and the command then does nothing.
    const int photo = row_main_photo(list, row);
    if (photo >= 0)
        host.go_to_row_file(photo_list, photo);
}

void ConnectTab::NavigateList(int command)
{
    LBIEMV &entries = host.main_list();
    const int before = entries.current;
    entries.navigate(SpeedButton49, SpeedButton58, SpeedButton59, SpeedButton60, command);
    // The click's work runs when the position moved, or for a command outside 0 to 3, which
    // reselects the entry. A step that leaves the position alone, such as next on the last entry,
    // does not repeat it.
    if (entries.current != before || command < 0 || command > 3)
        host.list_click();
    UpdateRemoveButton();
    // Done after the click's work, so that the step buttons match the position finally reached.
    entries.update_nav_buttons(SpeedButton49, SpeedButton58, SpeedButton59, SpeedButton60);
    ShowProperties(true);
}

void ConnectTab::SB_change_fileClick()
{
    host.replace_current_file();
}
