// Deleting the left folder from the folder menu: the file manager's part of it. Every question
// comes first; then the files go (journalled, archive/filejournal.h) and their rows with them,
// the emptied folders go, and the trees and the list move to what is left.

#include <QAction>

#include "archive/foldertreedeletion.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

bool FileManagerPage::folder_is_protected(const QString &folder) const
{
    if (folder.isEmpty())
        return true;
    const QString album = as_folder_text(archive_folders().album_folder);
    // By name and by the real folder: a link elsewhere to the Album, or one to the library, holds
    // what the folder itself does.
    return path_is_under_folder(folder, album) || normalize_path(as_folder_text(folder)) == normalize_path(album)
           || real_folder_holds_album_folder(folder) || path_is_inside_library_folder(as_folder_text(folder));
}

void FileManagerPage::UpdateFolderMenu()
{
    const QString folder = DirectoryListBox1->folder();
    const QString label = QStringLiteral("  [ ") + last_folder_name(folder) + QStringLiteral(" ]");
    N4->setText(t_udalit_papku + label);
    N4->setEnabled(!folder_is_protected(folder));
    update_folder_commands(folder, label);
}

void FileManagerPage::N4Click()
{
    if (host.attach_in_progress())
        return;
    const QString folder = DirectoryListBox1->folder();
    if (folder_is_protected(folder))
        return;
    // Two folders whose names are no valid text may read the same: which is meant cannot be told.
    if (!is_folder_on_disk(folder)) {
        show_message(t_papka + folder + t_ne_najdena);
        return;
    }
    FolderTreeDeletion deletion;
    if (!deletion.FolderSummary(1, folder))
        return;
    // Named as the folder itself, also when a link higher up its path led to it.
    if (!ask_custom(3, t_udalit_papku, t_otmena,
                    t_udalit_papku + QStringLiteral("\n\n")
                        + path_display_text(as_folder_text(deletion.folder))))
        return;
    int warning = state.options.warn_unlisted_files ? 1 : 0;
    const bool agreed = deletion.confirm_unlisted_files(&warning);
    state.options.warn_unlisted_files = warning != 0;
    if (!agreed)
        return;

    // The list shows files that are going: it is emptied before, and built again after. The
    // entry view forgets its picture with it.
    host.main_list().clear();
    host.clear_current_entry_view();
    // The files that go are journalled first; the rows of those that went leave the information
    // file, written once, also when the user stops half way, and no end of the program leaves a
    // row at a file in the trash: the next read settles the journal.
    const bool all_gone = deletion.delete_files();
    if (all_gone) {
        LeaveFolder(folder);
        deletion.remove_folders();
    }
    if (!is_folder_on_disk(folder))
        state.left_folder = archive_folders().album_folder;
    RefreshFolderView(0);
    CheckTreesAfterFolderChange();
    RefreshFolderView(1);
}
