#include <QFileInfo>

#include "fileservice/copypage/copypage.h"
#include "fileservice/copypage/copyprogress.h"
#include "fileservice/copypage/filetransfer.h"
#include "fileservice/copypage/foldertransfer.h"
#include "fileservice/copypage/treeconnections.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

// Copying and moving files of the files tab into the target folder (the copy page's file
// actions), and the offer to go to the folder they went to.

namespace {

// Runs of fewer files show the wait window too when they are this large.
constexpr qint64 large_copy_bytes = qint64(64) << 20;

QString folder_name_of(const QString &folder)
{
    QString f = clean_path(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return name_part_of(f);
}

} // namespace

void CopyPage::add_source_entry(const FileServiceEntry &given)
{
    FileServiceEntry entry = given;
    if (entry.list == 0 && entry.kind == 0) {
        entry.kind = file_kind_of_path(entry.path);
        if (entry.kind < 1)
            return; // a file the Album does not take
        if (find_attached_file(entry.path, entry.kind, entry.list, entry.row, false) != 0)
            entry.kind = entry.list;
    }
    copy_source.push_back(entry);
}

void CopyPage::collect_tree_source(const QString &folder)
{
    copy_source.clear();
    const TreeConnections connections(folder);
    for (const QString &path : tree_file_paths(folder)) {
        FileServiceEntry entry;
        entry.path = path;
        entry.kind = file_kind_of_path(path);
        if (entry.kind < 1)
            continue; // a file the Album does not take
        if (connections.find(path, entry.kind, entry.list, entry.row))
            entry.kind = entry.list;
        copy_source.push_back(entry);
    }
}

int CopyPage::build_copy_source(int kind)
{
    copy_source.clear();
    switch (kind) {
    case 0:
        show_wait(t_podschet_fajlov);
        collect_tree_source(host.files_tab_folder());
        close_wait();
        break;
    case 1:
        for (const FileServiceEntry &entry : host.shown_files())
            add_source_entry(entry);
        break;
    case 2:
        if (!state.current_file_path.isEmpty()) {
            const int list = state.current_file_list;
            add_source_entry({list != 0 ? list : file_kind_of_path(state.current_file_path), list,
                              list != 0 ? state.current_file_row : 0, state.current_file_path});
        }
        break;
    case 3:
        for (const FileServiceEntry &entry : host.marked_files())
            add_source_entry(entry);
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

void CopyPage::handle_failed_transfer(const QString &source, const QString &target)
{
    show_message(t_ne_mogu_skopirovat_fajl + source + t_v_2 + target);
}

void CopyPage::refresh_target_after_copy()
{
    set_copy_target(target_folder.isEmpty() ? archive_folders().album_folder : target_folder);
}

void CopyPage::copy_files_to_folder(const QString &target, bool move, int kind)
{
    const int connected = build_copy_source(kind);
    const std::vector<FileServiceEntry> files = copy_source;
    const int n = int(files.size());
    qint64 total = 0;
    for (const FileServiceEntry &file : files)
        total += QFileInfo(file.path).size();
    const bool waiting = n > 2 || total > large_copy_bytes;
    const QString wait_text = t_kopirovanie_fajlov_2 + QString::number(n) + close_bracket_text;
    if (waiting)
        show_wait(wait_text);

    WaitWindowProgress progress(total);
    FolderNameKeys names(target);
    bool ask_about_names = true;
    bool broken_off = false;
    int copied = 0;
    rows_repointed = 0;
    for (int i = 0; i < n; ++i) {
        const FileServiceEntry &file = files[std::size_t(i)];
        const QString name = copy_target_name(file.path);
        const QString plain = as_folder_text(target) + name;
        if (normalize_path(file.path) == normalize_path(plain))
            continue; // already where it would go
        if (ask_about_names && names.contains(name)) {
            if (!ask_custom(3, t_izmenyat_nazvaniya_fajlov_prodolzhit_kopirovanie, t_otmena_kopirovaniya_2,
                            t_fajl_s_takim_nazvaniem + plain + t_uzhe_suschestvuet_2))
                break;
            ask_about_names = false;
            if (waiting)
                show_wait(wait_text); // the question closed it
        }
        if (waiting && !progress.start_file(QString::number(i + 1), QFileInfo(file.path).size())) {
            broken_off = true;
            break;
        }
        QString new_path;
        const TransferResult result = transfer_file_to_folder(move, file.path, target, names,
                                                              waiting ? &progress : nullptr, new_path);
        if (result == TransferResult::broken_off) {
            broken_off = true;
            break;
        }
        if (result != TransferResult::done) {
            close_wait();
            handle_failed_transfer(file.path, new_path);
            break;
        }
        ++copied;
        if (file.list != 0) {
            // The row follows its file to the copy (or to its new place).
            set_file_path(current_archive(), file.list, file.row, new_path);
            ++rows_repointed;
        }
    }

    if (copied > 0) {
        last_copy_done = true;
        last_copy_target = as_folder_text(target);
    }
    if (connected > 0 || rows_repointed > 0)
        drop_attached_file_index();
    close_wait();
    if (broken_off)
        show_message((move ? t_peremeschenie_prervano_esc : t_kopirovanie_prervano_esc)
                     + QString::number(copied));
    if ((move && copied > 0) || rows_repointed > 0)
        host.files_tab_folder_changed();
    refresh_target_after_copy();
}

void CopyPage::offer_copied_folder()
{
    if (!last_copy_done)
        return;
    if (normalize_path(as_folder_text(host.files_tab_folder())) == normalize_path(last_copy_target))
        return;
    if (ask_yes_no(t_perejti_v_papku + open_bracket_blank_text + folder_name_of(last_copy_target)
                   + blank_close_bracket_text + t_kuda_byli_skopirovany_fajly)) {
        host.go_to_folder(last_copy_target);
        last_copy_done = false;
    }
}
