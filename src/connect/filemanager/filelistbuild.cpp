// The main file list's collection: the left folder's files (alone or with its sub-folders) as
// free files or connected rows, kept beside the list, and the filters that choose what the list
// shows of them. Single entries are added, updated and removed in step with the collection.

#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>

#include "connect/filemanager/filelistfilters.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/messagebox.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/folderscan.h"
#include "texts/catalogue_texts.h"

namespace {

// Whether the scans leave a file out goes by its extension alone: a folder of a million files
// has a handful of extensions, each looked up once.
class SkippedExtensions
{
public:
    // Finds the extension by a linear search of the answers so far and asks
    // extension_in_skip_list() only for one not met before. The comparison is exact, so ".JPG" and
    // ".jpg" are kept as two extensions, each with its own answer.
    bool skipped(const QString &path)
    {
        const qsizetype dot = last_dot_of_name(path);
        // A view into path, so a file whose extension is already known costs no string copy. The
        // text is copied only when it is stored in known, which outlives path.
        const QStringView extension = dot < 0 ? QStringView() : QStringView(path).mid(dot);
        for (const auto &[seen, skip] : known)
            if (seen.has_dot == (dot >= 0) && QStringView(seen.text) == extension)
                return skip;
        // The answer for this one path is reused for every later path with the same extension,
        // which holds only as long as extension_in_skip_list() looks at nothing but the extension.
        const bool skip = extension_in_skip_list(path);
        known.push_back({{extension.toString(), dot >= 0}, skip});
        return skip;
    }

private:
    struct Extension
    {
        QString text; // from the dot on
        bool has_dot;
    };
    // Lives as long as its object, which BuildFileList() makes anew for each scan, so an answer is
    // not carried from one scan to the next.
    std::vector<std::pair<Extension, bool>> known;
};

} // namespace

// Reads the filters from the checked buttons at the moment of the call. When neither button of a
// group's first two tests is checked, that group filters nothing.
FileListFilters FileListTab::list_filters() const
{
    FileListFilters filters;
    filters.connection = SB_ff_added->isChecked()       ? ConnectionFilter::connected
                         : SB_ff_not_added->isChecked() ? ConnectionFilter::free
                                                        : ConnectionFilter::all;
    filters.kind = RB_only_photo->isChecked()      ? KindFilter::photos
                   : RB_only_no_photo->isChecked() ? KindFilter::not_photos
                                                   : KindFilter::all;
    filters.references = RB_files_no_ref->isChecked()  ? ReferenceFilter::none
                         : RB_files_1_ref->isChecked() ? ReferenceFilter::one
                                                       : ReferenceFilter::all;
    return filters;
}

// Scans the folder again only for a negative mode, another mode or force; otherwise the collection
// stays and only the filters run again. With list_mode 0, a call with (1, false) scans, a second
// (1, false) just refilters, and (-1, false) scans as mode 0. Returns the number of entries shown,
// not collected.
int FileListTab::BuildFileList(int mode, bool force)
{
    const bool changed = mode < 0 || mode != list_mode || force;
    // Must be taken before list_mode is overwritten below, or every call with a valid mode would
    // look like a repeat of the same one.
    const bool same_mode = mode == list_mode;
    if (changed) {
        list_mode = std::max(mode, 0);
        // Also drops a value of 2, which ApplyListFilters() would otherwise leave in place.
        state.list_source = 0;
        sef_clear(collected);
        connected_at_build = 0;
        // The controls go back to their defaults without filtering on the way.
        filters_held = true;
        (list_mode == 1 ? SB_ff_subfolder : SB_ff_folder)->setChecked(true);
        RB_all->setChecked(true);
        RB_all_files->setChecked(true);
        SB_ff_all->setChecked(true);
        filters_held = false;

        std::vector<QString> paths;
        host.collect_folder_files(list_mode, paths);
        // A folder with no files asks the index nothing: it is built at the next question.
        if (!attached_index_valid && !paths.empty())
            build_attached_file_index();
        show_wait(t_sostavlenie_spiska_fajlov);
        // The number of paths is an upper bound, since files with skipped extensions are not
        // added.
        sef_reserve(collected, int(paths.size()));
        SefListingScratch scratch;
        SkippedExtensions skipped;
        for (const QString &path : paths) {
            if (skipped.skipped(path))
                continue;
            sef_add_path(collected, path, scratch);
        }
        // The totals are brought up to date before they are copied. The two copies then stay as
        // they are until the next build, while single additions and removals change only
        // collected.
        sef_count(collected);
        connected_at_build = collected.connected;
        total_at_build = collected.count;
        close_wait();
    }
    // Runs after the wait window above is closed, because it shows and closes one of its own.
    ApplyListFilters();
    // Reports an empty list only when the mode asked for was already the current one, such as
    // after a change of filter. Switching to another mode that finds nothing stays silent.
    if (same_mode && mode >= 0 && state.entry_count == 0)
        show_message(t_takie_fajly_ne_najdeny);
    return state.entry_count;
}

// Passing the current mode without force skips the scan, but keeps the message for filters that
// leave nothing.
int FileListTab::RefilterFileList()
{
    return BuildFileList(list_mode, false);
}

// Empties the shown list and fills it again from collected without reading the folder, so files
// hidden by one choice of filters come back with another.
int FileListTab::ApplyListFilters()
{
    LBIEMV &list = host.main_list();
    show_wait(t_sostavlenie_spiska_fajlov);
    list.clear();
    const FileListFilters filters = list_filters();
    {
        // The inner braces end the batch before select_first() and count() turn to the filled
        // list.
        const LBIEMV::FillBatch batch(list);
        list.reserve_entries(collected.count);
        for (int i = 0; i < collected.count; ++i)
            if (passes_list_filters(collected, i, filters))
                list.add_entry(collected.names[size_t(i)], collected.lists[size_t(i)],
                               collected.rows[size_t(i)], collected.paths[size_t(i)], 0);
    }
    list.select_first();
    state.entry_count = list.count();
    // A source of 2 survives refiltering. Otherwise it is 1 only in mode 1 with something shown:
    // if the filters hide all files of a sub-folder list, it falls back to 0.
    if (state.list_source != 2)
        state.list_source = list_mode == 1 && state.entry_count > 0 ? 1 : 0;
    host.update_file_manager_buttons();
    host.update_connect_tab_visibility(state.entry_count == 0);
    UpdateFilterButtons();
    host.update_attach_buttons();
    close_wait();
    return state.entry_count;
}

// Only enables or disables the buttons. Which one is checked does not change, and list_filters()
// goes by that alone.
void FileListTab::UpdateFilterButtons()
{
    const FilterChoices choices = filter_choices(collected, connected_at_build, total_at_build);
    RB_only_photo->setEnabled(choices.kinds);
    RB_only_no_photo->setEnabled(choices.kinds);
    RB_files_no_ref->setEnabled(choices.references);
    RB_files_1_ref->setEnabled(choices.references);
    SB_ff_all->setEnabled(choices.all);
    SB_ff_added->setEnabled(choices.connected);
    SB_ff_not_added->setEnabled(choices.free);
}

// ---- Single entries

int FileListTab::AddListEntry(const QString &text, int list, int flag, const QString &path, int row)
{
    // The filters are not asked here: the new entry is shown even if they would hide it, until the
    // list is next filled by ApplyListFilters().
    host.main_list().add_entry(text, list, row, path, flag);
    // A connected file's kind is its list number; a free file's comes from its path, with a
    // negative answer raised to 0. The kind filter takes 1 as a photo.
    sef_add_file(collected, list, row, list != 0 ? list : std::max(file_kind_of_path(path), 0), path);
    // A free file keeps the text given by the caller, so that refiltering shows the same name.
    // Equal lengths mean that the last name belongs to the last path.
    if (list == 0 && collected.names.size() == collected.paths.size())
        collected.names.back() = text;
    // Has to come before UpdateFilterButtons(), which decides from the collection's totals.
    sef_count(collected);
    state.entry_count = host.main_list().count();
    host.update_file_manager_buttons();
    UpdateFilterButtons();
    host.update_attach_buttons();
    return state.entry_count;
}

// The collected file an entry of the list stands for: the list may show only part of them, in
// another order.
int FileListTab::collected_index_of(int list, int row, const QString &path) const
{
    // A connected file is known by its list and row, and path is then ignored; a free file is
    // known by its path alone.
    if (list != 0) {
        for (int i = 0; i < collected.count; ++i)
            if (collected.lists[size_t(i)] == list && collected.rows[size_t(i)] == row)
                return i;
        return -1;
    }
    return sef_find_path(collected, path);
}

// Changes one shown entry and its collected file together; an index outside the list changes
// nothing. The filters do not run, so the entry stays visible even if its new connection no longer
// passes them.
void FileListTab::UpdateListEntry(int index, int list, const QString &path, int row)
{
    LBIEMV &entries = host.main_list();
    if (index < 0 || index >= entries.count())
        return;
    int old_list = 0;
    int old_row = 0;
    QString old_path;
    // The old list, row and path are needed to find the collected file, so they are read before
    // set_entry() replaces them.
    entries.entry_at(index, old_list, old_row, old_path);
    QString new_path = path;
    if (list != 0 && new_path.isEmpty())
        new_path = full_file_path(current_archive(), list, row);
    // A single space as the path means that the entry keeps the path it has.
    const bool keep_path = new_path == QLatin1String(" ");
    const int i = collected_index_of(old_list, old_row, old_path);
    if (i >= 0) {
        if (!keep_path)
            collected.paths[size_t(i)] = new_path;
        // Kind and name are worked out from the collected path, not from new_path, which may be
        // the single space. The path therefore has to be stored first.
        collected.kinds[size_t(i)] = list != 0 ? list : std::max(file_kind_of_path(collected.paths[size_t(i)]), 0);
        collected.lists[size_t(i)] = list;
        collected.rows[size_t(i)] = row;
        collected.names[size_t(i)] = list != 0 ? row_title(list, row) : sef_file_display_name(collected.paths[size_t(i)]);
        sef_count(collected);
    }
    entries.set_entry(index, list, row, keep_path ? old_path : new_path);
}

// With a list other than 0, the empty path makes UpdateListEntry() take the row's own file from
// the archive.
void FileListTab::UpdateListEntryRow(int index, int list, int row)
{
    UpdateListEntry(index, list, QString(), row);
}

// Renews only the collected names of connected files; the shown list gets them when
// ApplyListFilters() next fills it.
void FileListTab::RefreshRowTitles()
{
    for (int i = 0; i < collected.count; ++i)
        if (collected.lists[size_t(i)] != 0)
            collected.names[size_t(i)] = row_title(collected.lists[size_t(i)], collected.rows[size_t(i)]);
}

// One constant set of keys serves both removals, so files hidden by the filters leave the
// collection along with the visible ones.
int FileListTab::RemoveListEntries(const std::vector<QString> &paths)
{
    LBIEMV &entries = host.main_list();
    const PathKeyCounts keys(paths);
    sef_remove_paths(collected, keys);
    entries.remove_file_entries(keys);
    return list_entries_removed();
}

// Expects the entries to be gone from the list already, and brings the count and the buttons into
// line with what is left.
int FileListTab::list_entries_removed()
{
    state.entry_count = host.main_list().count();
    host.update_file_manager_buttons();
    UpdateFilterButtons();
    host.update_attach_buttons();
    return state.entry_count;
}

// A negative index means that the file is named by list and row, or by path when list is 0. With
// any other index those three arguments are ignored and the entry itself tells which file it is.
// The count and buttons are refreshed even if nothing was found.
int FileListTab::RemoveListEntry(int index, int list, const QString &path, int row)
{
    LBIEMV &entries = host.main_list();
    // A file named by its row or path leaves the collection also when the filters hide it, so
    // that no other choice of filters brings it back.
    int i = -1;
    if (index < 0) {
        i = collected_index_of(list, row, path);
        index = list != 0 ? entries.find_item(list, row, 0) : entries.find_path(path, 0);
    } else if (index < entries.count()) {
        int entry_list = 0;
        int entry_row = 0;
        QString entry_path;
        // A position in the list is not a position in the collection: with five files collected
        // and two shown, entry 1 may be collected file 4.
        entries.entry_at(index, entry_list, entry_row, entry_path);
        i = collected_index_of(entry_list, entry_row, entry_path);
    }
    if (i >= 0)
        sef_remove_at(collected, i, false);
    // Checked again because the search above may have found no visible entry, as for a file that
    // the filters hide.
    if (index >= 0 && index < entries.count())
        entries.delete_entry(index);
    state.entry_count = entries.count();
    host.update_file_manager_buttons();
    UpdateFilterButtons();
    host.update_attach_buttons();
    return state.entry_count;
}
