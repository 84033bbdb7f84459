#include <QFileInfo>

#include "archive/treeconnections.h"
#include "fileservice/copypage/copypage.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/foldertransfer.h"
#include "storage/realfolders.h"
#include "texts/catalogue_texts.h"

// Copying and moving files of the files tab into the target folder (the copy page's file
// actions), and the offer to go to the folder they went to.

namespace {

} // namespace

void CopyPage::add_source_entry(const FileServiceEntry &given, AttachedFileLookup &lookup)
{
    FileServiceEntry entry = given;
    if (entry.list == 0 && entry.kind == 0) {
        entry.kind = file_kind_of_path(entry.path);
        if (entry.kind < 1)
            return; // a file the Album does not take
        if (find_attached_file(entry.path, entry.kind, entry.list, entry.row, false, lookup) != 0)
            entry.kind = entry.list;
    }
    copy_source.push_back(entry);
}

qint64 CopyPage::collect_tree_source(const QString &folder)
{
    copy_source.clear();
    TreeConnections connections(folder);
    qint64 bytes = 0;
    for (const QString &path : tree_file_paths(folder, &bytes)) {
        FileServiceEntry entry;
        entry.path = path;
        entry.kind = file_kind_of_path(path);
        if (entry.kind < 1)
            continue; // a file the Album does not take
        if (connections.find(path, entry.kind, entry.list, entry.row))
            entry.kind = entry.list;
        copy_source.push_back(entry);
    }
    return bytes;
}

int CopyPage::build_copy_source(int kind)
{
    copy_source.clear();
    AttachedFileLookup lookup;
    switch (kind) {
    case 0:
        show_wait(t_podschet_fajlov);
        // The files tab's folder as the folder it leads to, when it is a link itself.
        collect_tree_source(folder_as_album_names_it(host.files_tab_folder()));
        close_wait();
        break;
    case 1:
        for (const FileServiceEntry &entry : host.shown_files())
            add_source_entry(entry, lookup);
        break;
    case 2:
        if (!state.current_file_path.isEmpty()) {
            const int list = state.current_file_list;
            add_source_entry({list != 0 ? list : file_kind_of_path(state.current_file_path), list,
                              list != 0 ? state.current_file_row : 0, state.current_file_path},
                             lookup);
        }
        break;
    case 3:
        for (const FileServiceEntry &entry : host.marked_files())
            add_source_entry(entry, lookup);
        break;
    default:
        break;
    }
    int connected = 0;
    for (const FileServiceEntry &entry : copy_source)
        if (entry.list != 0)
            ++connected;
    copy_source_connected = connected;
    return connected;
}

std::vector<FileToFolder> CopyPage::copy_source_files() const
{
    std::vector<FileToFolder> files;
    files.reserve(copy_source.size());
    for (const FileServiceEntry &entry : copy_source)
        files.push_back({entry.path, entry.list, entry.row});
    return files;
}

void CopyPage::refresh_target_after_copy()
{
    set_copy_target(target_folder.isEmpty() ? archive_folders().album_folder : target_folder);
}

void CopyPage::copy_files_to_folder(const QString &target, bool move, int kind)
{
    build_copy_source(kind);
    // A target reached through a link, or that is itself a link to a folder, is the folder it leads
    // to: a row that follows its file is stored as for that folder.
    const FilesToFolderRun run
        = transfer_files_to_folder(move, copy_source_files(), folder_as_album_names_it(target));
    rows_repointed = run.rows_repointed;
    if (run.copied > 0) {
        last_copy_done = true;
        last_copy_target = as_folder_text(target);
    }
    if ((move && run.copied > 0) || rows_repointed > 0)
        host.files_tab_folder_changed();
    refresh_target_after_copy();
}

QString CopyPage::take_copied_folder()
{
    if (!last_copy_done)
        return QString();
    last_copy_done = false;
    return last_copy_target;
}

void CopyPage::offer_copied_folder()
{
    if (!last_copy_done)
        return;
    if (normalize_path(as_folder_text(host.files_tab_folder())) == normalize_path(last_copy_target))
        return;
    // Asked once after a copy, whatever the answer.
    const QString folder = take_copied_folder();
    if (ask_yes_no(t_perejti_v_papku + open_bracket_blank_text + folder_name_of(folder)
                   + blank_close_bracket_text + t_kuda_byli_skopirovany_fajly))
        host.go_to_folder(folder);
}
