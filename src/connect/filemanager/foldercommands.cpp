// The folder menu's commands on the left folder besides deleting it: renaming it, its statistics
// and a new folder in it. A renamed folder takes the rows of its connected files along.

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QToolButton>

#include <vector>

#include "archive/filestofolder.h"
#include "archive/foldertreedeletion.h"
#include "archive/treeconnections.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connect/filemanager/subfoldercreation.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/editstringinputs.h"
#include "storage/albumfolders.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/filetransfer.h"
#include "storage/foldertransfer.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

namespace {

QString folder_without_separator(const QString &folder)
{
    QString cleaned = clean_path(folder);
    while (cleaned.size() > 1 && cleaned.endsWith(QLatin1Char('/')))
        cleaned.chop(1);
    return cleaned;
}

} // namespace

void FileManagerPage::make_folder_commands()
{
    N2 = new QAction(PopupMenuDIR);
    N2->setObjectName(QStringLiteral("N2"));
    N5 = new QAction(PopupMenuDIR);
    N5->setObjectName(QStringLiteral("N5"));
    N89 = new QAction(PopupMenuDIR);
    N89->setObjectName(QStringLiteral("N89"));
    // Renaming and the statistics stand before "Удалить папку", the new folder after it.
    PopupMenuDIR->insertActions(N4, {N2, N5});
    PopupMenuDIR->insertAction(N64, N89);
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    connect(N5, &QAction::triggered, this, [this] { N5Click(); });
    connect(N89, &QAction::triggered, this, [this] { SB_create_dirClick(); });
    connect(SB_create_dir, &QToolButton::clicked, this, [this] { SB_create_dirClick(); });
}

void FileManagerPage::update_folder_commands(const QString &folder, const QString &label)
{
    N2->setText(t_pereimenovat_papku + label);
    N5->setText(t_statistika_fajly_v_papke + label + QLatin1Char(')'));
    N89->setText(t_sozdat_papku);
    N2->setEnabled(!folder_is_protected(folder));
    N5->setEnabled(N2->isEnabled());
    N89->setEnabled(!folder.isEmpty() && !path_is_inside_library_folder(as_folder_text(folder)));
}

void FileManagerPage::N2Click()
{
    if (host.attach_in_progress())
        return;
    const QString shown_folder = folder_without_separator(DirectoryListBox1->folder());
    if (folder_is_protected(shown_folder))
        return;
    // A folder reached through a link higher up its path is renamed as the folder itself, its rows
    // following as they would; the trees and the history keep the way the user came.
    const QString old_folder = folder_without_separator(path_as_album_names_it(shown_folder));
    const QString old_name = folder_name_of(old_folder);
    QString name = old_name;
    if (!input_file_or_folder_name(1, name))
        return;
    name = name.trimmed();
    // The name is kept as typed; only another name, not another letter case, renames.
    if (name.isEmpty() || name.compare(old_name, Qt::CaseInsensitive) == 0
        || normalize_path(name) == normalize_path(old_name)) {
        show_message(t_nazvanie_ne_izmeneno + old_name);
        return;
    }
    const QString parent_folder = as_folder_text(folder_part_of(old_folder));
    const QString new_folder = parent_folder + name;
    if (entry_exists_on_disk(new_folder) || FolderNameKeys(parent_folder).contains(name)) {
        show_message_plain(t_takaya_papka_uzhe_suschestvuet);
        return;
    }

    std::vector<FileToFolder> connected;
    show_wait(t_poisk_podklyuchennyh_fajlov);
    TreeConnections connections(old_folder);
    for (const QString &path : tree_file_paths(old_folder)) {
        int list = 0;
        int row = 0;
        if (connections.find(path, file_kind_of_path(path), list, row))
            connected.push_back({path, list, row});
    }
    close_wait();
    // Nothing is renamed when a row could not follow its file: the information file cannot hold its path.
    if (!rows_can_follow_or_told(connected, old_folder, new_folder))
        return;

    const QString shown_new_folder = as_folder_text(folder_part_of(shown_folder)) + name;
    LeaveFolder(shown_folder);
    // The folder is renamed, not deleted: its history lines stay whatever happens.
    left_for_deletion.clear();
    // The rows follow their files, journalled so that no end of the program leaves them behind.
    const int renamed = rename_folder_taking_rows(old_folder, new_folder, connected);
    if (renamed != 0) {
        if (renamed > 0)
            show_message_plain(t_ne_mogu_pereimenovat_papku);
        RefreshFolderView(1);
        return;
    }
    rename_in_history(shown_folder, shown_new_folder);
    set_left_tree(shown_new_folder);
    CheckTreesAfterFolderChange();
    RefreshFolderView(2);
    host.build_file_list();
    UpdateFileManagerButtons();
}

void FileManagerPage::N5Click()
{
    if (host.attach_in_progress())
        return;
    FolderTreeDeletion summary;
    summary.FolderSummary(2, DirectoryListBox1->folder());
}

void FileManagerPage::SB_create_dirClick()
{
    if (host.attach_in_progress())
        return;
    const QString made = create_subfolder(DirectoryListBox1->folder());
    if (made.isEmpty())
        return;
    set_left_tree(made);
    CheckTreesAfterFolderChange();
    RefreshFolderView(2);
}
