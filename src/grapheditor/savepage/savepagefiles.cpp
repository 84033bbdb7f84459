/*
 * Makes subfolders in the folder shown and lists, renews, reads and deletes its picture files, so
 * that the list follows what happens on disk. The commands on a chosen file take its path from
 * current_folder_file() and do nothing when that is empty. Disk work comes first and the list
 * entry changes only after it succeeds. Creating, renewing and deleting also stop at the access
 * code check, while viewing, EXIF display and reading do not ask for it here.
 */
#include "grapheditor/savepage/savepage.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/exifupkeep.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "services/editstringinputs.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

// The save page's folder and file commands: new folders, and the files of the folder shown.

int SavePage::create_subfolder()
{
    // Returns 1 only when the folder was made and entered, 0 for each refusal. An empty folder
    // means the browser has not gone anywhere yet, so there is no parent to create in.
    if (folder.isEmpty() || block_write_without_access_code())
        return 0;
    // The program's own folders are left alone.
    if (path_is_inside_library_folder(folder + QLatin1Char('/'))) {
        show_message(t_v_sluzhebnoj_papke_operacii_zaprescheny
                     + QDir::toNativeSeparators(archive_folders().library_folder));
        return 0;
    }
    QString name;
    if (!input_file_or_folder_name(0, name))
        return 0;
    // Trimmed before the test, so a name of blanks alone counts as no name and " new " makes
    // "new".
    name = name.trimmed();
    if (name.isEmpty()) {
        show_message(t_net_nazvaniya_dlya_novoj_papki);
        return 0;
    }
    const QString made = QDir(folder).filePath(name);
    // True for a plain file of that name as well as for a folder; either one blocks the new
    // folder.
    if (QFileInfo::exists(made)) {
        show_message(t_takaya_papka_uzhe_suschestvuet + path_display_text(made));
        return 0;
    }
    if (!QDir(folder).mkdir(name)) {
        show_message(t_ne_udalos_sozdat_papku + path_display_text(made));
        return 0;
    }
    go_to_folder(made);
    return 1;
}

int SavePage::folder_entry_of(const QString &path) const
{
    // The path as it stands: names that differ only in case are two files of the folder.
    const QString wanted = QDir::cleanPath(path);
    // Both sides are cleaned, so "/p//a.jpg" finds the entry "/p/a.jpg". The list and row values
    // are only taken because entry_at hands them out.
    for (int i = 0; i < ge_folder_files->count(); ++i) {
        int list = 0;
        int row = 0;
        QString listed;
        ge_folder_files->entry_at(i, list, row, listed);
        if (QDir::cleanPath(listed) == wanted)
            return i;
    }
    return -1;
}

void SavePage::renew_folder_entry(int index, const QString &path)
{
    ge_folder_files->set_entry(index, 0, 0, path);
    // The folder's files are listed by their names on disk, extensions and case as they are.
    ge_folder_files->set_entry_text(index, QFileInfo(path).fileName());
}

void SavePage::show_written_file(const QString &path)
{
    // Cleaned like the folder member, since the two are compared as plain text.
    const QString written_folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (written_folder != folder) {
        go_to_folder(written_folder);
    } else if (state.current_page == ge_page_save) {
        // Staying in the same folder does not list it again, so the entry is put right by hand.
        // With /p shown, a first write of /p/a.jpg adds an entry; a second write finds it and
        // renews it, which avoids a duplicate.
        const int found = folder_entry_of(path);
        if (found < 0)
            ge_folder_files->add_entry(QFileInfo(path).fileName(), 0, 0, path, 1);
        else
            renew_folder_entry(found, path);
    }
    // Searched afresh, because a changed folder or an added entry gives an index not known above.
    // When the file is not listed, the selection is left as it is.
    const int shown = folder_entry_of(path);
    if (shown >= 0)
        ge_folder_files->select_entry(shown);
    if (state.current_page == ge_page_save)
        state.last_file_read = path;
    enable_file_buttons();
}

void SavePage::SpeedButton35Click()
{
    state.view_key.clear();
    state.view_shows_key = false;
    const QString path = current_folder_file();
    // The file may have gone from disk since it was listed. The save view is refreshed below
    // whether or not anything was read.
    if (state.current_page == ge_page_save && !path.isEmpty() && QFileInfo::exists(path))
        run_folder_command(FolderFileCommand::read);
    show_current_in_save_view();
}

void SavePage::SpeedButton36Click()
{
    const QString path = current_folder_file();
    if (path.isEmpty() || block_write_without_access_code())
        return;
    // The entry is renewed only if the file's EXIF was updated; otherwise it stays as listed.
    if (jpeg_lossless_update_exif(path))
        renew_folder_entry(ge_folder_files->current_index(), path);
}

void SavePage::run_folder_command(FolderFileCommand command)
{
    const QString path = current_folder_file();
    if (path.isEmpty())
        return;
    switch (command) {
    case FolderFileCommand::view:
        shell_windows().show_small_view_file(path, 0);
        break;
    case FolderFileCommand::exif: {
        ImageParams params;
        read_image_params_from_file(params, path);
        show_exif_info(params);
        break;
    }
    case FolderFileCommand::remove:
        delete_folder_file();
        break;
    case FolderFileCommand::refresh_thumbnail:
        SpeedButton36Click();
        break;
    case FolderFileCommand::read:
        // A negative result means nothing was read, and the remembered file and folder then keep
        // their earlier values. 0 counts as success.
        if (host.ge_load_file_into_set(path, 0, 0) >= 0) {
            state.last_file_read = path;
            state.read_folder = QFileInfo(path).absolutePath();
        }
        break;
    }
}

void SavePage::delete_folder_file()
{
    const QString path = current_folder_file();
    if (path.isEmpty() || !QFileInfo::exists(path) || block_write_without_access_code())
        return;
    int list = 0;
    int row = 0;
    // A file attached to the album is refused before the user is asked to confirm.
    if (find_attached_file(path, -1, list, row, false)) {
        show_message(t_fajly_podklyuchennye_k_albomu_udalyayutsya_v_redaktore_podklyucheniya);
        return;
    }
    if (!ask_custom(2, t_unichtozhit_fajl, t_otmena,
                    t_udalit_fajl + QStringLiteral(" ?\n\n") + QFileInfo(path).fileName()))
        return;
    if (!delete_file_with_companion(path)) {
        show_message(t_ne_mogu_udalit_fajl + QFileInfo(path).fileName());
        return;
    }
    // Reached only once the file is deleted, so a failed deletion keeps its entry. The buttons are
    // then set again for the changed list.
    ge_folder_files->remove_current_entry();
    enable_file_buttons();
}
