// Drives and folders of the files tab: the drive list and buttons, the standard folders, going
// to a folder, the folder histories and the drive poll of the heartbeat.

#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>

#include "fileservice/connect/fileservicemenus.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/drivefolderboxes.h"
#include "services/fonts.h"
#include "services/textfit.h"
#include "services/textwidth.h"
#include "shell/viewerfilekind.h"
#include "storage/nativepaths.h"
#include "storage/specialfolders.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int used_drive_button_width = 60;

// Makes the text by which folders are compared. Both sides of a comparison must go through here,
// since a raw path and a key can differ for the same folder. An empty folder keeps an empty key.
QString key_of_folder(const QString &folder)
{
    return folder.isEmpty() ? QString() : normalize_path(as_folder_text(folder));
}

} // namespace

// ---- Drives

void TForm_SE_files::list_drives()
{
    // A true result brings up the message that the polling of external drives took too long. The
    // wait window is closed before that message, so that the two do not stand on the screen
    // together, and the close further down serves the listing that ended without it.
    if (drives.list()) {
        close_wait();
        show_message(t_slishkom_dolgij_opros_vneshnih_diskov_rezhim_otklyuchen);
    }
    close_wait();
    show_drive_buttons();
}

// Clears the buttons first and then dresses those that have a drive, so that a drive that went
// leaves no caption, tooltip or enabled button behind. assign_drive_buttons fills drive_positions,
// which the click handler and refresh_folder_state read later by the same index.
void TForm_SE_files::show_drive_buttons()
{
    FileServiceSearchPage *page = search_page;
    for (QToolButton *button : page->drive_buttons) {
        button->setEnabled(false);
        button->setAutoRaise(true);
        button->setText(QString());
        button->setToolTip(QString());
        button->hide();
    }
    const int used = assign_drive_buttons(drives.groups, drive_positions);
    for (int i = 0; i < drive_button_count; ++i) {
        // Type 0 marks a position without a drive; its button stays hidden and disabled from the
        // loop above.
        const DriveButtonPosition &position = drive_positions[size_t(i)];
        if (position.type == 0)
            continue;
        QToolButton *button = page->drive_buttons[size_t(i)];
        button->setText(drive_button_caption(position.root));
        button->setToolTip(position.root);
        button->setEnabled(true);
        button->setAutoRaise(false);
        button->resize(used_drive_button_width, button->height());
        button->show();
    }
    // When the number of drives in use changes, the current folder may have lost its volume. If no
    // position carries that volume any more and the window is open, the tab goes back to the
    // archive's folder.
    if (used != used_drive_buttons) {
        const QString volume = volume_of(DLB_find_path->directory());
        bool carried = false;
        for (const DriveButtonPosition &position : drive_positions)
            if (position.type != 0 && position.root == volume)
                carried = true;
        // Stored before the jump below, so that a call of this method during the jump sees the new
        // count and does not start another jump.
        used_drive_buttons = used;
        if (!carried && window_open)
            SB_FOLDER_ArchiveClick();
    }
    used_drive_buttons = used;
    PP_top_PCResize();
}

// Goes to a folder on the drive of the clicked button. An index out of range or a position without
// a root does nothing. A drive that is no longer mounted brings a message and a return to the
// archive's folder.
void TForm_SE_files::drive_button_click(int position)
{
    if (position < 0 || position >= drive_button_count)
        return;
    const QString root = drive_positions[size_t(position)].root;
    if (root.isEmpty())
        return;
    if (!drives.is_mounted(root)) {
        show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
        SB_FOLDER_ArchiveClick();
        return;
    }
    // The last folder seen on that volume, else its root.
    QString target = root;
    // Searched from the end: with /m/a/, /home/ and /m/b/ in the history and /m/ as the root, the
    // target becomes /m/b/.
    for (int i = view_history.size() - 1; i >= 0; --i) {
        if (volume_of(view_history.at(i)) == root) {
            target = view_history.at(i);
            break;
        }
    }
    search_page->SB_tmp_disk->setChecked(true);
    search_page->drive_buttons[size_t(position)]->setChecked(true);
    go_to_folder(target);
}

// Returns 0 when the window is closed or hidden and 1 otherwise, also when a running listing puts
// the check off.
int TForm_SE_files::poll_file_service_drives()
{
    if (!window_open || !isVisible())
        return 0;
    // A listing under way lets the window's events through; the drives wait for it.
    if (listing_running)
        return 1;
    // The shared mount list learns of every change the file service sees first; the file
    // service still compares with its own listing, which also follows the probes.
    const bool mounts_moved = shared_drives && shared_drives->drives_changed();
    // Outside the search mode the relisting waits: drives_need_listing keeps its value and
    // drives.changed() is not asked. In the search mode drives.changed() is asked only if neither
    // of the first two conditions already calls for a listing.
    if (state.file_service_mode == file_service_search && (drives_need_listing || mounts_moved || drives.changed())) {
        list_drives();
        drives_need_listing = false;
    }
    return 1;
}

// ---- Folders

int TForm_SE_files::go_to_folder(const QString &path)
{
    // The key of the folder shown before the move, taken now because set_directory changes what
    // the box reports.
    const QString before = key_of_folder(read_current_folder());
    QString target = path.isEmpty() ? QString() : as_folder_text(clean_path(path));
    // A folder whose name is no text is found by its real name bytes.
    if (target.isEmpty() || !is_folder_on_disk(target))
        target = volume_of(target.isEmpty() ? archive_folders().album_folder : target);
    const bool was_current = key_of_folder(target) == before;
    if (!was_current)
        DLB_find_path->set_directory(target);
    const QString now = key_of_folder(read_current_folder());
    // 2 means the folder was already current, 1 that the box really went there, 0 that it ended up
    // somewhere else. With 2 the state and the file list are still brought up to date, which is
    // how a click on the current folder leaves the search results.
    const int result = was_current ? 2 : (now == key_of_folder(target) ? 1 : 0);
    if (result != 0) {
        refresh_folder_state(false);
        fill_file_list(strip_folder_files);
    }
    return result;
}

// More than a getter: it also updates the folder's name, its bracketed caption and the history of
// viewed folders. If the box reports nothing, the last known folder is returned and nothing
// changes.
QString TForm_SE_files::read_current_folder()
{
    const QString folder = DLB_find_path->directory();
    if (folder.isEmpty())
        return current_folder;
    current_folder = as_folder_text(folder);
    // The closing slash has to go before the name can be taken: /home/Photos/ gives Photos and
    // [Photos]. A volume's root has no name and gives an empty name and [].
    QString trimmed = current_folder;
    trimmed.chop(1);
    const bool root = current_folder == QLatin1String("/") || volume_of(current_folder) == current_folder;
    current_folder_name = root ? QString() : name_part_of(trimmed);
    current_folder_bracketed = QLatin1Char('[') + current_folder_name + QLatin1Char(']');
    remember_folder(current_folder, 0);
    return current_folder;
}

// History 0 is the list of viewed folders; any other number means the folders used for connecting.
void TForm_SE_files::remember_folder(const QString &path, int history)
{
    (history == 0 ? view_history : connection_history).remember(as_folder_text(path));
}

// Brings buttons, captions and history buttons into line with current_folder, so
// read_current_folder has to run first. The flag tells a real change of folder, where the copy
// page gets its new source, from a mere refresh, where the current file is selected again.
void TForm_SE_files::refresh_folder_state(bool after_folder_change)
{
    content_kind = strip_folder_files;
    FileServiceSearchPage *page = search_page;
    // Checked first, this button keeps the check when the folder is none of the standard ones
    // below. SB_tmp_disk does the same for the drive buttons.
    page->SB_tmp_folder->setChecked(true);
    const QString key = key_of_folder(current_folder);
    if (key == album_folder_key)
        page->SB_FOLDER_Archive->setChecked(true);
    else if (!desktop_folder.isEmpty() && key == key_of_folder(desktop_folder))
        page->SB_FOLDER_Desctop->setChecked(true);
    else if (!user_folder.isEmpty() && key == key_of_folder(user_folder))
        page->SB_user->setChecked(true);
    page->SB_tmp_disk->setChecked(true);
    const QString volume = volume_of(current_folder);
    for (int i = 0; i < drive_button_count; ++i)
        if (drive_positions[size_t(i)].type != 0 && drive_positions[size_t(i)].root == volume)
            page->drive_buttons[size_t(i)]->setChecked(true);

    refresh_folder_captions();
    // A call with false brings back the folder box that take_search_result hid.
    DLB_find_path->setVisible(!(after_folder_change && path_kind == path_kind_search_results));
    page->SB_file_HISTORY_view->setEnabled(view_history.size() > 2);
    page->SB_undo_path->setEnabled(view_history.size() > 2);
    page->SB_file_HISTORY_last_added->setEnabled(!connection_history.empty());

    if (after_folder_change) {
        copy_page->show_copy_source_folder(current_folder);
    } else {
        reselect_current_file();
    }
}

void TForm_SE_files::refresh_folder_captions()
{
    FileServiceSearchPage *page = search_page;
    QLabel *from = copy_page->Label_PathFrom;
    if (content_kind == strip_search_results) {
        page->Label_Path->setText(t_rezultat_poiska);
        from->setText(QStringLiteral(" "));
        page->Label_LastPath->setText(QStringLiteral(" "));
    } else {
        // The fitting works on a copy of the label's font, which the label takes over afterwards.
        // The lower limit of 40 keeps a label that has not been laid out yet from being fitted to
        // no width at all.
        QFont font = page->Label_Path->font();
        page->Label_Path->setText(
            fit_text_by_font_copy(current_folder, std::max(40, page->Label_Path->width()), font, 10));
        page->Label_Path->setFont(font);
        page->Label_LastPath->setText(
            t_vybrana_papka + QStringLiteral("[ ")
            + (current_folder_name.isEmpty() ? t_kornevoj_katalog : current_folder_name)
            + QStringLiteral(" ]"));
        // The source folder of the copy page, by font size from 11 (10 for a short path) to 10,
        // else its longest tail that fits at 10.
        const int room = std::max(20, from->width() - 6);
        QFont from_font = from->font();
        QString text = current_folder;
        bool fitted = false;
        for (int size = current_folder.size() > 20 ? 11 : 10; size >= 10 && !fitted; --size) {
            set_font_point_size(from_font, size);
            fitted = text_width_of(text, from_font) <= room;
        }
        if (!fitted) {
            set_font_point_size(from_font, 10);
            // Cut from the front, because the end of the path names the folder itself. The loop
            // stops at an empty tail at the latest, which leaves just the dots.
            QString tail = current_folder;
            while (!tail.isEmpty() && text_width_of(QStringLiteral("...") + tail, from_font) > room)
                tail.remove(0, 1);
            text = QStringLiteral("...") + tail;
        }
        from->setFont(from_font);
        from->setText(text);
    }
    copy_page->SB_copy_folder->setText(t_kopirovat_celikom_papku + QLatin1Char('\n')
                                       + current_folder_bracketed);
    copy_page->SB_move_folder->setText(t_peremestit_celikom_papku + QLatin1Char('\n')
                                       + current_folder_bracketed);
}

// ---- The buttons of the standard folders and histories

void TForm_SE_files::SB_FOLDER_ArchiveClick()
{
    // Also the fallback of other methods here, when a drive is gone or a folder is refused.
    // Without an archive root it takes the album folder.
    go_to_folder(current_archive().root_dir.isEmpty() ? archive_folders().album_folder
                                                      : current_archive().root_dir);
}

void TForm_SE_files::SB_FOLDER_DesctopClick()
{
    go_to_folder(desktop_folder);
}

void TForm_SE_files::SB_userClick()
{
    go_to_folder(user_folder);
}

void TForm_SE_files::SB_FOLDER_My_PhotoClick()
{
    file_service_menu(menu_special_folders);
}

void TForm_SE_files::SB_file_HISTORY_viewClick()
{
    file_service_menu(menu_viewed_folders);
}

void TForm_SE_files::SB_file_HISTORY_last_addedClick()
{
    file_service_menu(menu_connection_folders);
}

void TForm_SE_files::SB_all_diskClick()
{
    file_service_menu(menu_drives);
}

void TForm_SE_files::go_to_special_folder(int entry)
{
    go_to_folder(special_folder_path(entry));
}

// Steps back through the viewed folders: with A, B, C in the history and C current it goes to B.
// From the first entry, or from a folder the history does not hold, it goes to the last entry.
void TForm_SE_files::SB_undo_pathClick()
{
    if (view_history.empty())
        return;
    const int i = view_history.find(current_folder);
    go_to_folder(i <= 0 ? view_history.at(view_history.size() - 1) : view_history.at(i - 1));
}

void TForm_SE_files::SB_prev_levelClick()
{
    // A volume's root has no parent here: going up never leaves the volume.
    if (current_folder.isEmpty() || current_folder == QLatin1String("/")
        || volume_of(current_folder) == current_folder)
        return;
    // With its closing slash the folder would count as its own folder part. Without it,
    // /home/user/Photos gives /home/user/.
    QString trimmed = current_folder;
    trimmed.chop(1);
    const QString parent = folder_part_of(trimmed);
    if (!parent.isEmpty() && key_of_folder(parent) != key_of_folder(current_folder))
        go_to_folder(parent);
}

void TForm_SE_files::SB_PCClick()
{
    QString chosen;
    // The choice starts at the current file, or at the current folder when no file is current.
    const QString start = marked.current_path.isEmpty() ? current_folder : marked.current_path;
    if (choose_image_file(start, t_poisk_fajla_foto_video_na_kompyutere, chosen) && !chosen.isEmpty())
        show_file_in_files_tab(chosen, -1);
}
