#include "archive/filejournal.h"
#include "archive/rowsofgonefiles.h"
#include "editing/connecting/disconnecting.h"
#include "fileservice/connect/connectpage.h"
#include "model/listbox.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/messagewindow.h"
#include "storage/archivepaths.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

// The connect page's disconnect and delete buttons on the marked files of the strip: the rows
// go through the shared disconnecting, the strip and the file lists follow. A deletion is
// journalled first and writes the information file once its files went (archive/filejournal.h).

namespace {

// The window's file lists follow every deleted row; after a disconnect the strip is selected
// anew, its marks cleared first when asked.
class StripDisconnection final : public DisconnectionListener
{
public:
    StripDisconnection(ConnectPageHost &host, bool unmark_after)
        : host(host)
        , unmark_after(unmark_after)
    {
    }

    void row_disconnected(int list, int row) override { host.renumber_file_lists_after_delete(list, row); }
    void rows_disconnected() override
    {
        if (unmark_after) {
            host.unmark_all_files();
            host.reselect_in_strip(3, 0);
        } else {
            host.reselect_in_strip(2, 0);
        }
    }

private:
    ConnectPageHost &host;
    bool unmark_after;
};

} // namespace

bool ConnectPage::disconnect_marked_files(bool unmark_after, bool for_delete)
{
    return disconnect_files(host.marked_files(), unmark_after, for_delete);
}

bool ConnectPage::disconnect_files(const std::vector<FileServiceEntry> &marked, bool unmark_after, bool for_delete)
{
    marked_paths.clear();
    marked_paths.reserve(qsizetype(marked.size()));
    LIST_BOX rows;
    for (const FileServiceEntry &entry : marked) {
        marked_paths.append(entry.path);
        if (entry.list != 0)
            rows.add(entry.list, entry.row);
    }
    if (!confirm_disconnecting(rows, int(marked.size()), for_delete))
        return false;
    // Deleting takes each row only once its file reached the trash.
    if (!for_delete) {
        StripDisconnection strip(host, unmark_after);
        disconnect_archive_rows(rows, strip);
    }
    return true;
}

void ConnectPage::SB_delete_selcted_filesClick()
{
    // The marked files are collected from the strip once: asking about their rows changes nothing.
    const std::vector<FileServiceEntry> marked = host.marked_files();
    if (!disconnect_files(marked, false, true))
        return;
    if (marked.empty())
        return;
    show_wait(t_udalenie_fajlov);
    set_message_box_picture(2);
    const bool agreed = ask_custom(3, t_udalit, t_otmena, delete_files_question(marked_paths));
    close_wait();
    if (!agreed) {
        set_message_box_picture(0);
        return;
    }
    // The journal names each file before any goes, a connected one by its row's path: the program
    // ended at any moment leaves the next read to take the rows of the files that went.
    LIST_BOX rows;
    std::vector<std::size_t> row_entries; // of each of rows, its marked file
    QStringList journalled;
    journalled.reserve(qsizetype(marked.size()));
    for (std::size_t e = 0; e < marked.size(); ++e) {
        const FileServiceEntry &entry = marked[e];
        journalled.append(entry.list != 0 ? row_file_path(entry.list, entry.row) : entry.path);
        if (entry.list != 0) {
            rows.add(entry.list, entry.row);
            row_entries.push_back(e);
        }
    }
    if (!journal_file_deletions(journalled)) {
        set_message_box_picture(0);
        return;
    }
    // One run for the marked set: each folder's names are read once for the camera companions,
    // not once for every file.
    FileDeletionRun run;
    std::vector<QString> gone;
    std::vector<char> went(marked.size(), 0); // of each marked file, whether the run took it away
    for (std::size_t e = 0; e < marked.size(); ++e) {
        const FileServiceEntry &entry = marked[e];
        if (run.delete_file(entry.path, true)) {
            gone.push_back(entry.path);
            went[e] = 1;
            continue;
        }
        close_wait();
        show_message(t_ne_mogu_udalit_fajl + entry.path);
        if (ask_yes_no(t_prekratit_udalenie))
            break;
    }
    // The rows of the files that went follow them, the highest row of a list first, so that the
    // lists' entries below stay right; then the files leave the lists.
    std::vector<QString> taken(std::size_t(rows.count()));
    for (std::size_t k = 0; k < taken.size(); ++k)
        if (went[row_entries[k]])
            taken[k] = marked[row_entries[k]].path;
    const std::vector<std::pair<int, int>> deleted = delete_rows_of_gone_files(rows, taken);
    host.forget_deleted_files(deleted, gone);
    set_message_box_picture(0);
    close_wait();
    // The information file is written once the files are gone, then the journal goes.
    save_and_end_file_journal(!deleted.empty());
    host.reselect_in_strip(2, 0);
}
