// Disconnecting the marked entries of the main file list from the Album, and deleting their
// files. Both questions come before anything changes; a connected file's row leaves the archive
// only once its file reached the trash, so "Отмена", or a file the trash refuses, leaves the row
// and the file as they were. A deletion is journalled first and writes the information file once
// its files went (archive/filejournal.h).

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

#include "archive/filejournal.h"
#include "archive/rowsofgonefiles.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/foundrows.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "editing/filelists/sef.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int titles_in_detach_question = 3;
constexpr int names_in_delete_question = 4;
constexpr int entries_without_wait_window = 3;

// Of each marked row, its first marked entry, by list and row: each list's rows from its lowest
// marked one to its highest, read once.
class MarkedRowEntries
{
public:
    MarkedRowEntries(const LIST_BOX &rows, const std::vector<int> &entries)
    {
        for (int k = 0; k < rows.count(); ++k) {
            const int list = rows.list_at(k);
            if (list < 0)
                continue;
            if (size_t(list) >= lists.size())
                lists.resize(size_t(list) + 1);
            Rows &of_list = lists[size_t(list)];
            const int row = rows.item_at(k);
            of_list.first = of_list.any ? std::min(of_list.first, row) : row;
            of_list.last = of_list.any ? std::max(of_list.last, row) : row;
            of_list.any = true;
        }
        for (Rows &of_list : lists)
            if (of_list.any)
                of_list.entries.assign(size_t(of_list.last - of_list.first) + 1, -1);
        // The last first: an earlier entry of the same row takes its place.
        for (int k = rows.count() - 1; k >= 0; --k)
            if (const int list = rows.list_at(k); list >= 0) {
                Rows &of_list = lists[size_t(list)];
                of_list.entries[size_t(rows.item_at(k) - of_list.first)] = entries[size_t(k)];
            }
    }

    // The row's first marked entry; -1 when the row is not marked.
    int entry_of(int list, int row) const
    {
        if (list < 0 || size_t(list) >= lists.size())
            return -1;
        const Rows &of_list = lists[size_t(list)];
        if (!of_list.any || row < of_list.first || row > of_list.last)
            return -1;
        return of_list.entries[size_t(row - of_list.first)];
    }

private:
    struct Rows
    {
        bool any = false;
        int first = 0;
        int last = 0;
        std::vector<int> entries; // of each row from first to last
    };
    std::vector<Rows> lists;
};

} // namespace

void FileListTab::forget_deleted_rows(const std::vector<std::pair<int, int>> &deleted,
                                      const std::vector<QString> &leaving)
{
    LBIEMV &entries = host.main_list();
    // Each list's rows went highest first: the lists take them all in one pass each, the found
    // rows one by one in the same order, which keeps the rows below right.
    if (leaving.empty()) {
        entries.on_items_deleted(deleted);
        sef_renumber_after_rows_delete(collected, deleted);
    } else {
        // The files that leave are keyed once for the list and the collection. Their entries
        // leave the list in the same pass, without being made free files first; they leave the
        // collection before its rows are renumbered, which changes no path: either order leaves
        // the same entries with the same rows.
        const PathKeyCounts keys(leaving);
        entries.on_items_deleted(deleted, keys);
        sef_remove_paths(collected, keys);
        sef_renumber_after_rows_delete(collected, deleted);
    }
    for (const auto &[list, row] : deleted)
        forget_deleted_row(state, list, row);
    if (!leaving.empty())
        list_entries_removed();
}

int FileListTab::DetachMarkedFiles(bool delete_files)
{
    if (host.attach_in_progress())
        return 0;
    LBIEMV &entries = host.main_list();
    LIST_BOX marked;
    // The marked files: a free file's path, a row's file read below.
    std::vector<QString> paths;
    const int n = entries.collect_marked(marked, paths, 2);
    if (n == 0) {
        show_message(t_fajly_ne_otmecheny);
        return 0;
    }

    if (!confirm_delete_map_images(marked))
        return 0;
    LIST_BOX rows;
    std::vector<int> row_entries; // of each of rows, its marked entry
    QString lines;
    for (int i = 0; i < n; ++i) {
        const int list = marked.list_at(i);
        const int row = marked.item_at(i);
        if (list <= 0)
            continue;
        if (rows.count() < titles_in_detach_question)
            lines += row_title(list, row) + QLatin1Char('\n');
        else if (rows.count() == titles_in_detach_question)
            lines += QStringLiteral("...\n");
        rows.add(list, row);
        row_entries.push_back(i);
        paths[size_t(i)] = row_file_path(list, row);
    }
    if (rows.count() == 0 && !delete_files) {
        show_message(t_podklyuchennye_k_albomu_fajly_ne_obnaruzheny);
        return 0;
    }

    // Every question before anything changes.
    if (rows.count() > 0 && state.options.ask_before_detach) {
        const QString text
            = (rows.count() == 1 ? t_otklyuchit_fajl : t_otklyuchit_fajly) + lines + t_ot_alboma;
        int ask = 1;
        const bool agreed = ask_custom_with_check_dark(t_otklyuchit_ot_alboma, t_otmena, text,
                                                       t_preduprezhdat_ob_otklyuchenii_ot_alboma, &ask);
        state.options.ask_before_detach = ask != 0;
        if (!agreed)
            return 0;
    }
    if (delete_files) {
        QString caption;
        QString text;
        if (n == 1) {
            caption = t_unichtozhit_fajl;
            text = t_udalit_fajl + t_vopros_i_dve_stroki + name_part_of(paths.front());
        } else {
            caption = t_unichtozhit_fajly;
            text = t_udalit_fajly_2;
            for (int i = 0; i < std::min(n, names_in_delete_question); ++i)
                text += name_part_of(paths[size_t(i)]) + QLatin1Char('\n');
            if (n > names_in_delete_question)
                text += QStringLiteral("...");
        }
        if (!ask_custom(3, caption, t_otmena, text))
            return 0;
    }

    // The journal names each file that goes before any goes: the program ended at any moment
    // leaves the next read to take the rows of the files that went.
    if (delete_files && !journal_file_deletions(QStringList(paths.begin(), paths.end())))
        return 0;
    host.clear_current_entry_view();
    int done = 0;
    // The entries of the files that went, taken out of the lists together at the end.
    std::vector<QString> leaving;
    // Of each marked entry, whether the run took its file away (a file goes once).
    std::vector<char> went;
    if (delete_files) {
        went.assign(size_t(n), 0);
        // One run for the marked set: each folder's names are read once for the camera companions,
        // not once for every file.
        FileDeletionRun run;
        for (int i = 0; i < n; ++i) {
            const QString &path = paths[size_t(i)];
            if (run.delete_file(path, true)) {
                went[size_t(i)] = 1;
                ++done;
                continue;
            }
            show_message(t_ne_mogu_udalit_fajl + path);
            if (ask_yes_no(t_prekratit_udalenie))
                break;
        }
        // The free files that went leave the lists, also where another entry named the same file;
        // the rows of the files that went follow.
        if (rows.count() < n) {
            QSet<QString> gone;
            for (int i = 0; i < n; ++i)
                if (went[size_t(i)])
                    gone.insert(paths[size_t(i)]);
            for (int i = 0; i < n; ++i)
                if (marked.list_at(i) <= 0 && gone.contains(paths[size_t(i)]))
                    leaving.push_back(paths[size_t(i)]);
        }
    }
    if (rows.count() > 0) {
        mark_archive_changed();
        if (detaching_drops_file_index(rows.count(), row_count(photo_list)))
            drop_attached_file_index();
        if (n > entries_without_wait_window)
            show_wait(t_otklyuchenie_istochnikov_ot_alboma);
        // Each list's rows leave in one pass over the archive, not one pass for every row.
        std::vector<std::pair<int, int>> deleted;
        if (delete_files) {
            // The rows' files the run took away are gone without a second look.
            std::vector<QString> taken(size_t(rows.count()));
            for (int k = 0; k < rows.count(); ++k)
                if (went[size_t(row_entries[size_t(k)])])
                    taken[size_t(k)] = paths[size_t(row_entries[size_t(k)])];
            deleted = delete_rows_of_gone_files(rows, taken);
        } else {
            deleted = delete_rows_together(rows);
        }
        if (!delete_files)
            done = int(deleted.size());
        if (delete_files) {
            // A deleted row's file leaves the lists with the row, together with the free files
            // that went; the row's entry is not made a free file first.
            const MarkedRowEntries marked_rows(rows, row_entries);
            for (const auto &[list, row] : deleted)
                if (const int entry = marked_rows.entry_of(list, row); entry >= 0)
                    leaving.push_back(paths[size_t(entry)]);
            forget_deleted_rows(deleted, leaving);
            leaving.clear();
        } else {
            forget_deleted_rows(deleted, {});
        }
        if (n > entries_without_wait_window)
            close_wait();
    }
    if (!leaving.empty())
        RemoveListEntries(leaving);
    // The information file is written once the files are gone, then the journal goes.
    if (delete_files)
        save_and_end_file_journal(rows.count() > 0);

    host.list_target_folder();
    if (entries.count() > 0)
        entries.unmark_all();
    else
        host.build_file_list();
    state.entry_count = entries.count();
    state.marked_count = entries.marked_count();
    if (entries.current_index() >= state.entry_count)
        entries.select_none();
    host.list_click();
    host.update_page_buttons();
    host.update_file_manager_buttons();
    host.update_attach_buttons();
    return done;
}
