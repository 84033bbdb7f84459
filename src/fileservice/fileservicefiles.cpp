// The files tab: the files of the current folder (alone or with its sub-folders), the filter,
// one given file, the search window's results, the marking buttons and the selection state the
// other pages read.

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "editing/referencepanel/referencepanel.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/stripclick.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/searchanswers.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "services/drivefolderboxes.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/nativepaths.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {

// The folder a file whose own folder is gone is shown in, inside the Album.
const QString files_for_album_folder = QStringLiteral("Файлы для Альбома");
constexpr int caption_line_length = 23;
constexpr int search_mode_one_or_all = 1;

// While a listing lets the window's events through, clicks and keys meant for the window wait:
// a folder change in the middle would pull the list away under the listing. Esc still reaches
// the wait window, which breaks the listing off.
class ListingInputGuard : public QObject
{
public:
    explicit ListingInputGuard(QWidget *window)
        : window(window)
    {
        // Installed on the application, the filter sees events before their receivers do. The
        // destructor takes it off again, so the guard lasts exactly as long as the block that
        // holds it.
        qApp->installEventFilter(this);
    }
    ~ListingInputGuard() override { qApp->removeEventFilter(this); }

protected:
    // Returning true drops the event for good; nothing is stored and delivered after the listing.
    // Event types not named here, such as paint and timer events, pass through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                return false;
            // Receivers that are not widgets pass. So do widgets of other top-level windows, which
            // is what keeps the wait window usable during a listing.
            auto *widget = qobject_cast<QWidget *>(watched);
            return widget && widget->window() == window;
        }
        default:
            return false;
        }
    }

private:
    QWidget *window;
};

QString two_lines_cut(const QString &first, const QString &second)
{
    return shortened_two_lines(first, second, caption_line_length);
}

} // namespace

// ---- A new folder

int TForm_SE_files::change_search_folder(const QString &path, bool folder_part, bool report)
{
    // With folder_part set, the path names a file and its folder is wanted: /a/b/c.jpg gives
    // /a/b/. Otherwise the path is the folder itself. The result is 0 when the folder is refused
    // and 1 when it has been opened.
    const QString folder = folder_part ? folder_part_of(clean_path(path)) : as_folder_text(clean_path(path));
    if (inside_library_folder(folder)) {
        if (report)
            show_message(t_fajly_dlya_podklyucheniya_ne_mogut_raspolagatsya_vnutri_sluzhebnoj);
        SB_FOLDER_ArchiveClick();
        return 0;
    }
    if (normalize_path(as_folder_text(DLB_find_path->directory())) != normalize_path(folder)) {
        // The lines below carry out the whole change themselves, so the box must not announce this
        // move as if the user had made it.
        const QSignalBlocker quiet(DLB_find_path);
        DLB_find_path->set_directory(folder);
    }
    read_current_folder();
    FLB_1->set_directory(current_folder);
    // clear_file_lists also sets path_kind to 0, so the kind of the new folder has to be worked
    // out after it. Both need current_folder, which read_current_folder has just renewed.
    clear_file_lists();
    path_kind = folder_path_kind(current_folder);
    refresh_folder_state(true);
    fill_file_list(strip_folder_files);
    return 1;
}

void TForm_SE_files::DLB_find_pathChange()
{
    // A listing lets events through, and a change of folder now would empty the lists it is
    // filling.
    if (listing_running)
        return;
    change_search_folder(DLB_find_path->directory(), false, true);
    PP_top_PCResize();
    selected_folder_paths(DLB_find_path, subfolder_paths);
    FileStripPanel *strip = Panel_FILES_IN_PATH;
    // Without sub-folders the button for the files of the whole tree is disabled, and the source
    // label loses the hand cursor that marks it as clickable.
    const bool has_subfolders = !subfolder_paths.isEmpty();
    if (has_subfolders)
        strip->SB_files_in_path->setChecked(true);
    strip->SB_files_in_sub_path->setEnabled(has_subfolders);
    copy_page->Label_PathFrom->setCursor(has_subfolders ? Qt::PointingHandCursor : Qt::ArrowCursor);
    read_current_folder();
    update_copy_to_album_button();
    withdraw_copy_target_offer();
}

// Sorts a folder by where it lies: 0 is the archive's root or a folder under it, 3 a folder that
// is_in_parent_folder accepts, 2 another removable volume, 1 anywhere else. The first match wins,
// so a folder of the archive on a removable volume is still 0.
int TForm_SE_files::folder_path_kind(const QString &folder) const
{
    VIC2_BASE &archive = current_archive();
    const QString clean = clean_path(folder);
    const QString root = as_folder_text(archive.root_dir);
    if (!archive.root_dir.isEmpty()
        && (normalize_path(as_folder_text(clean)) == normalize_path(root)
            || lies_under_folder(archive.root_dir, clean)))
        return 0;
    if (archive.is_in_parent_folder(clean))
        return 3;
    if (!other_removable_volume_of(clean, archive.root_dir).isEmpty())
        return 2;
    return 1;
}

bool TForm_SE_files::inside_library_folder(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QString library_folder = archive_folders().library_folder;
    // Both sides are compared as folder texts, closing slash included, so that /a/lib2/ is not
    // taken for a folder inside /a/lib/. An empty library folder offers nothing to compare with
    // and is passed over.
    if (!library_folder.isEmpty()
        && normalize_path(as_folder_text(path)).startsWith(normalize_path(as_folder_text(library_folder))))
        return true;
    // Where the path really leads counts too: a link to "___Lib/_STD_" is inside the library.
    return path_is_inside_library_folder(path) != 0;
}

// ---- Filling and filtering

int TForm_SE_files::fill_file_list(int kind)
{
    // Returns 0 without touching anything while a listing runs, as events let through by it can
    // lead back here, and for any kind other than the folder's own files and the files of its
    // tree. Otherwise the result is the number of files shown.
    if (listing_running || (kind != strip_folder_files && kind != strip_tree_files))
        return 0;
    const CursorWait wait_cursor;
    content_kind = kind;
    // The two kinds keep separate lists, so switching between them reads the disk again only if
    // the wanted list is not marked as filled.
    SEF &source = file_lists[size_t(kind == strip_tree_files ? sef_tree_list : sef_folder_list)];
    SEF &shown = file_lists[sef_shown_list];
    FileStripPanel *strip = Panel_FILES_IN_PATH;
    (kind == strip_tree_files ? strip->SB_files_in_sub_path : strip->SB_files_in_path)->setChecked(true);

    if (!source.filled) {
        // The flag covers exactly the time in which events get through: poll_file_service_drives,
        // DLB_find_pathChange and this method all give way while it is set.
        listing_running = true;
        {
            const ListingInputGuard guard(this);
            sef_fill_from_folder(source, current_folder, false, kind == strip_tree_files, file_strip);
        }
        listing_running = false;
        sef_assign_and_show(shown, source, nullptr);
        shown.owner = file_strip;
    } else if (shown_list_source != kind || file_strip->count() != source.count) {
        // The list was read before but the strip shows something else, for instance a filtered
        // part or search results, for which shown_list_source is -1. It is put back without
        // reading the folder. If kind and count both agree, the strip stays as it is.
        listing_running = true;
        int shown_count = 0;
        {
            const ListingInputGuard guard(this);
            sef_assign_and_show(shown, source, nullptr);
            // The number of lines that reached the strip. If 10 files are in the list and showing
            // stops after 4, entries 9 down to 4 are taken out of the shown list, from the end so
            // that the remaining indexes stay valid.
            shown_count = sef_show_in_strip(shown, file_strip);
        }
        listing_running = false;
        // Broken off while shown: the lists hold what the strip shows.
        while (shown.count > shown_count)
            sef_remove_at(shown, shown.count - 1, false);
    }
    shown_list_source = kind;
    fit_strip_columns();

    sef_count(shown);
    // The filtered list starts as a full copy of the shown one; filter_file_list later narrows it
    // without touching the shown list.
    sef_assign_and_show(file_lists[sef_filtered_list], shown, nullptr);
    file_lists[sef_filtered_list].owner = file_strip;
    // The click's panels read the filtered list: «Подключить ВСЕ» counts its unconnected files.
    if (shown.count > 0)
        file_strip->select_entry(0);
    else
        file_strip->select_none();
    // Runs for an empty folder as well, so that what depends on the selection does not go on
    // describing a file of the previous folder.
    strip_click();
    return shown.count;
}

// Codes 0 and 77 keep everything, 1 the connected files, 2 the unconnected ones, 3 those of kind
// 1, 4 those of kind 2, and 5 the remaining kinds. An unknown code leaves the strip empty. The
// source is the shown list and not the last filter's result, so filters replace one another: 1
// followed by 3 gives the files of kind 1, connected or not.
void TForm_SE_files::filter_file_list(int code)
{
    file_strip->clear();
    withdraw_copy_target_offer();
    SEF &shown = file_lists[sef_shown_list];
    SEF &filtered = file_lists[sef_filtered_list];
    sef_clear(filtered);
    for (int i = 0; i < shown.count; ++i) {
        int list = 0;
        int row = 0;
        QString path;
        QString name;
        const int kind = sef_get(shown, i, list, row, path, name);
        bool keep = false;
        switch (code) {
        case 0:
        case 77:
            keep = true;
            break;
        case 1:
            keep = list != 0;
            break;
        case 2:
            keep = list == 0;
            break;
        case 3:
            keep = kind == 1;
            break;
        case 4:
            keep = kind == 2;
            break;
        case 5:
            keep = kind != 1 && kind != 2;
            break;
        default:
            break;
        }
        if (keep)
            sef_add_file(filtered, list, row, kind, path);
    }
    sef_count(filtered);
    sef_show_in_strip(filtered, file_strip);
    fit_strip_columns();
    // The strip no longer stands for a whole folder list, so the next fill_file_list has to show
    // its list anew.
    shown_list_source = -1;
    strip_click();
}

void TForm_SE_files::clear_file_lists()
{
    for (int list : {sef_connect_list, sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list,
                     sef_marked_list})
        sef_clear(file_lists[size_t(list)]);
    file_strip->clear();
    shown_list_source = -1;
    path_kind = 0;
    withdraw_copy_target_offer();
}

// ---- The selection

void TForm_SE_files::collect_marked_files()
{
    // Starts from a fresh record, so that nothing of the previous selection stays behind. The
    // record, the reference panel's targets and the marked list are then filled from the same
    // marks and have to stay in step.
    marked = MarkedFiles();
    marked.count = file_strip->collect_marked(marked.rows, marked.paths, 0);
    int list = 0;
    int row = 0;
    QString text;
    const bool has_current = file_strip->current_entry(list, row, text) != 0;
    marked.current_list = list;
    marked.current_row = row;
    marked.current_path = text;
    // One marked line is not enough: there must be a current entry too. single_connected builds on
    // this and adds that the entry belongs to a list, since list 0 means a file that is not
    // connected.
    marked.single = has_current && marked.count == 1;
    marked.single_connected = marked.single && list > 0;
    marked.current_index = file_strip->current_index();
    // For a connected file this is its list number, for another file the kind told by its path,
    // and 0 when nothing is current.
    marked.current_kind = list > 0 ? list : (has_current ? file_kind_of_path(text) : 0);
    marked.current_name = has_current ? file_name_of_path(text) : QString();

    // The marked connected files are the rows the reference panel sets references for.
    ReferencePanel &panel = reference_tab->reference_panel();
    int targets = panel.ref_panel_add_target(free_entry_list, 0, true); // with none marked, none
    for (int i = 0; i < marked.rows.count(); ++i)
        targets = panel.ref_panel_add_target(marked.rows.list_at(i), marked.rows.item_at(i), false);

    SEF &marked_list = file_lists[sef_marked_list];
    sef_clear(marked_list);
    for (int i = 0; i < marked.rows.count(); ++i) {
        const int entry_list = marked.rows.list_at(i);
        // Rows and paths come as two parallel lists; a row beyond the end of the paths gets an
        // empty path instead of a read past the end.
        const QString path = i < int(marked.paths.size()) ? marked.paths[size_t(i)] : QString();
        // A connected file is entered by its list and row with kind 0. Another file has list and
        // row 0 and is told by its kind, which is raised to at least 1.
        if (entry_list > 0)
            sef_add_file(marked_list, entry_list, marked.rows.item_at(i), 0, path);
        else
            sef_add_file(marked_list, 0, 0, std::max(1, file_kind_of_path(path)), path);
    }
    sef_count(marked_list);
    // An empty selection does not count as all connected: 3 connected and 0 others give true, 0
    // and 0 give false.
    marked.all_connected = marked_list.connected > 0 && marked_list.not_connected == 0;
    // targets holds the answer of the last ref_panel_add_target call, so the reference pages show
    // only when something is marked and the panel has a target for it.
    references_page->PageControl_REF->setVisible(marked_list.count > 0 && targets > 0);
    if (reference_tab->PanelSetRef->isVisible())
        panel.ref_panel_layout();
    reference_tab->PanelSelectListResize();
}

// The one way from a selection in the strip to the pages that show it. While held_back is set or
// clicks are suppressed in the shared state nothing happens, so whoever holds clicks back must
// call this again afterwards.
void TForm_SE_files::strip_click()
{
    if (held_back || state.strip_clicks_suppressed)
        return;
    Panel_IEMV_SE_mainClick(state, *page_host, *connect_page, *file_properties);
}

// Passes the selection on to the shared state. Path, list and row are set or cleared together, so
// that the path of one file does not stand beside the row of another.
void TForm_SE_files::take_strip_selection()
{
    collect_marked_files();
    if (marked.current_index >= 0 && !marked.current_path.isEmpty()) {
        state.current_file_path = marked.current_path;
        state.current_file_list = marked.current_list;
        state.current_file_row = marked.current_row;
    } else {
        state.current_file_path.clear();
        state.current_file_list = 0;
        state.current_file_row = 0;
    }
}

// The caption and the file buttons are made from the marked record, so take_strip_selection has to
// run before this.
void TForm_SE_files::refresh_after_strip_click()
{
    update_strip_caption();
    update_file_buttons();
    copy_page->update_copy_buttons();
    copy_page->update_copy_page();
}

// Mode 1 leaves just the given entry selected, mode 2 leaves nothing selected, and mode 3 selects
// the current entry again. With any other mode only the click is repeated.
void TForm_SE_files::reselect_in_strip(int mode, int index)
{
    if (mode == 1 || mode == 2) {
        file_strip->select_none();
        file_strip->unmark_all();
        if (mode == 1)
            file_strip->select_entry(index);
    } else if (mode == 3) {
        file_strip->reselect_current();
    }
    strip_click();
}

// ---- The file lists as connecting changes them

void TForm_SE_files::refresh_strip_line(int index)
{
    // The entry is looked up by the line's path in the filtered list, so the two need not share an
    // index. A line whose file is not in that list keeps its text.
    int list = 0;
    int row = 0;
    QString path;
    if (file_strip->entry_at(index, list, row, path) == 0)
        return;
    const SEF &shown = file_lists[sef_filtered_list];
    const int entry = sef_find_path(shown, path);
    if (entry >= 0)
        file_strip->set_line_text(index, sef_display_text(shown, entry, true));
}

// Enters the new list and row of a file that has just been connected wherever the file is kept,
// and recounts the lists that held it. False means only that the strip has no line for it, for
// example because a filter left it out; the lists have been updated even then.
bool TForm_SE_files::show_file_connected(const QString &path, int list, int row)
{
    for (const int kept :
         {sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list, sef_marked_list})
        if (sef_mark_connected(file_lists[size_t(kept)], path, list, row))
            sef_count(file_lists[size_t(kept)]);
    const int index = file_strip->find_path(path, 0);
    if (index < 0)
        return false;
    file_strip->set_entry(index, list, row, path);
    refresh_strip_line(index);
    return true;
}

void TForm_SE_files::renumber_file_lists_after_delete(int list, int row)
{
    // Kept list and row pairs would point at the wrong rows once a row is gone. The marked list is
    // left out here, as collect_marked_files builds it anew from the strip.
    for (const int kept : {sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list}) {
        sef_renumber_after_row_delete(file_lists[size_t(kept)], list, row);
        sef_count(file_lists[size_t(kept)]);
    }
    // Both strips hold pairs of their own and have to follow as well. The line texts come last,
    // since they are made from the renumbered filtered list.
    file_strip->on_item_deleted(list, row, 0);
    copy_page->target_strip->on_item_deleted(list, row, 0);
    for (int i = 0; i < file_strip->count(); ++i)
        refresh_strip_line(i);
}

void TForm_SE_files::renumber_file_lists_after_deletes(const std::vector<std::pair<int, int>> &deleted)
{
    if (deleted.empty())
        return;
    renumber_lists_and_strips(deleted);
    refresh_strip_lines();
}

void TForm_SE_files::forget_deleted_files(const std::vector<std::pair<int, int>> &deleted,
                                          const std::vector<QString> &gone)
{
    // The deleted rows and the files that are gone are separate sets. With no deleted rows the
    // files still leave the lists and strips, and just the renumbering is skipped. The keys are
    // made once and serve both strips and four lists.
    const PathKeyCounts keys(gone);
    // The strips follow the deleted rows and give up the files that went in one pass each: an
    // entry that goes is not made a free file first.
    file_strip->on_items_deleted(deleted, keys);
    copy_page->target_strip->on_items_deleted(deleted, keys);
    // The strip's lines that stay are refreshed from the list it shows as that is before the
    // files leave it, so that they read as when every line was refreshed before the files left.
    SEF &filtered = file_lists[sef_filtered_list];
    if (!deleted.empty()) {
        sef_renumber_after_rows_delete(filtered, deleted);
        refresh_strip_lines();
    }
    sef_remove_paths(filtered, keys);
    // The other lists give up the files before their rows are renumbered, which changes no path:
    // either order leaves the same entries with the same rows, and the entries that went are not
    // renumbered.
    for (const int kept : {sef_folder_list, sef_tree_list, sef_shown_list}) {
        sef_remove_paths(file_lists[size_t(kept)], keys);
        if (!deleted.empty())
            sef_renumber_after_rows_delete(file_lists[size_t(kept)], deleted);
    }
}

// Changes the numbers but not the texts of the lines, so the caller has to follow it with
// refresh_strip_lines.
void TForm_SE_files::renumber_lists_and_strips(const std::vector<std::pair<int, int>> &deleted)
{
    for (const int kept : {sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list})
        sef_renumber_after_rows_delete(file_lists[size_t(kept)], deleted);
    file_strip->on_items_deleted(deleted);
    copy_page->target_strip->on_items_deleted(deleted);
}

void TForm_SE_files::refresh_strip_lines()
{
    if (file_strip->count() == 0)
        return;
    // Each line as refresh_strip_line makes it, the shown files' keys read once, but from the
    // shown entry spelled as the line's file where there is one: a folder can hold names that
    // differ only in case.
    const SEF &shown = file_lists[sef_filtered_list];
    // The map gives the first entry for a key, and next_of_key leads from there to further entries
    // with the same key, -1 ending the chain. Filling from the end puts the lowest index first:
    // with a.jpg at 0, b.jpg at 1 and A.jpg at 2, and one key for both spellings, the chain for
    // that key runs 0, 2, -1.
    QHash<QString, int> first_of_key;
    std::vector<int> next_of_key(shown.paths.size(), -1);
    QString key;
    for (int i = int(shown.paths.size()) - 1; i >= 0; --i) {
        normalize_path_into(shown.paths[size_t(i)], key);
        if (const auto first = first_of_key.find(key); first != first_of_key.end()) {
            next_of_key[size_t(i)] = *first;
            *first = i;
        } else {
            first_of_key.insert(key, i);
        }
    }
    for (int i = 0; i < file_strip->count(); ++i) {
        int list = 0;
        int row = 0;
        QString path;
        if (file_strip->entry_at(i, list, row, path) == 0)
            continue;
        normalize_path_into(path, key);
        const auto first = first_of_key.constFind(key);
        if (first == first_of_key.cend())
            continue;
        int entry = *first;
        // Just a key shared by several entries needs the comparison of spellings. In the example
        // above a line for A.jpg passes entry 0 and stops at entry 2. If no spelling agrees, the
        // first entry of the chain is used.
        if (next_of_key[size_t(entry)] >= 0) {
            const QString spelling = collapse_doubled_char(path, QLatin1Char('/'));
            for (int e = entry; e >= 0; e = next_of_key[size_t(e)])
                if (tidied_path_is({QStringView(shown.paths[size_t(e)])}, spelling)) {
                    entry = e;
                    break;
                }
        }
        file_strip->set_line_text(i, sef_display_text(shown, entry, true));
    }
}

void TForm_SE_files::remove_file_from_lists(const QString &path)
{
    // The lists and the strips have to lose the file together, because fill_file_list compares the
    // strip's count with that of its list to tell whether the strip is up to date.
    for (const int kept : {sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list})
        sef_remove_path(file_lists[size_t(kept)], path, false);
    file_strip->remove_file_entry(path);
    copy_page->target_strip->remove_file_entry(path);
}

void TForm_SE_files::remove_files_from_lists(const std::vector<QString> &paths)
{
    // The paths' keys are made once for all the lists and strips.
    const PathKeyCounts keys(paths);
    for (const int kept : {sef_folder_list, sef_tree_list, sef_shown_list, sef_filtered_list})
        sef_remove_paths(file_lists[size_t(kept)], keys);
    file_strip->remove_file_entries(keys);
    copy_page->target_strip->remove_file_entries(keys);
}

// Changes the strip alone, unlike show_file_connected. The line's text comes from the filtered
// list, so that list must already hold the new state. A file without a line in the strip is passed
// over.
void TForm_SE_files::refresh_strip_entry(const QString &path, int list, int row)
{
    const int index = file_strip->find_path(path, 0);
    if (index < 0)
        return;
    file_strip->set_entry(index, list, row, path);
    refresh_strip_line(index);
}

void TForm_SE_files::update_strip_caption()
{
    // One marked file is told by its place and several by their number. The index counts from 0,
    // so entry 4 of 20 files is announced as 5 out of 20.
    const QString head = marked.single ? t_stroka_2 + QString::number(marked.current_index + 1)
                                       : t_otmecheno_2 + QString::number(marked.count);
    file_strip->set_caption(head + t_iz_4 + QString::number(file_strip->count()) + QLatin1Char(']'));
}

void TForm_SE_files::update_file_buttons()
{
    FileStripPanel *strip = Panel_FILES_IN_PATH;
    strip->SB_delete_selcted_files->setEnabled(marked.count > 0);
    strip->SB_go_to_folder->setEnabled(content_kind != strip_folder_files);
    QString name;
    // A connected file is named by its title in quotes, any other by its file name.
    if (marked.current_list > 0)
        name = QLatin1Char('"') + row_title(marked.current_list, marked.current_row) + QLatin1Char('"');
    else
        name = name_part_of(marked.current_path);
    QString folder = folder_part_of(marked.current_path);
    // The closing slash would leave no name to take. On an empty text chop does nothing.
    folder.chop(1);
    const QString folder_name = QLatin1Char('[') + name_part_of(folder) + QLatin1Char(']');
    QString delete_text;
    // One marked file gives both buttons a caption of their own. Several give one to the delete
    // button and leave that of the go-to button as it was. With none marked the delete caption
    // stays empty, which hides the button below.
    if (marked.count == 1) {
        QString first = t_udalit_fajl_2;
        first.chop(1); // its line break parts the two lines
        delete_text = two_lines_cut(first, name);
        // value() gives an empty text for a missing line, so a translated caption without a line
        // break is no problem.
        const QStringList go_to = QString(t_perejti_v_papku_raspolozheniya_fajla).split(QLatin1Char('\n'));
        set_full_caption(strip->SB_go_to_folder,
                         shortened_lines(go_to.value(0), go_to.value(1), folder_name, caption_line_length));
    } else if (marked.count > 1) {
        // The word after the number depends on the count: 3 files take t_fajla, 7 take t_fajlov_8.
        delete_text = two_lines_cut(t_udalit_otmechennye,
                                    t_fajly_3 + QString::number(marked.count)
                                        + (marked.count > 4 ? t_fajlov_8 : t_fajla) + QLatin1Char(')'));
    }
    set_full_caption(strip->SB_delete_selcted_files, delete_text);
    strip->SB_delete_selcted_files->setEnabled(marked.count > 0);
    // With nothing marked it has no caption: it is not shown as an empty box.
    strip->SB_delete_selcted_files->setVisible(!delete_text.isEmpty());
    // Comes last, since the placing has to reckon with the final captions and with whether the
    // delete button shows.
    layout_go_to_and_delete_buttons();
}

// ---- One given file

void TForm_SE_files::show_row_file(int list, int row, int mode)
{
    state.current_file_list = list;
    state.current_file_row = row;
    show_file_in_files_tab(full_file_path(current_archive(), list, row), mode);
}

// Opens the folder of a file and makes that file the current one. If the folder is gone, the
// Album's folder for such files is opened, or the Album's root when that does not exist either. A
// negative mode leaves the file service mode alone.
void TForm_SE_files::show_file_in_files_tab(const QString &path, int mode)
{
    QString folder = folder_part_of(clean_path(path));
    QString target = path;
    if (folder.isEmpty() || !is_folder_on_disk(folder)) {
        const QString album = as_folder_text(current_archive().root_dir);
        const QString files = album + files_for_album_folder + QLatin1Char('/');
        folder = QFileInfo(files).isDir() ? files : album;
        target = folder;
    }
    // Going to the folder fills the strip and selects its first file. Held back, that selection is
    // not passed on to the pages, and the one strip_click at the end reports the file that was
    // asked for.
    held_back = true;
    if (mode >= 0 && mode != state.file_service_mode)
        set_file_service_mode(file_service_search);
    file_strip->unmark_all();
    go_to_folder(folder);
    file_strip->unmark_all();
    // Looked up only now, because go_to_folder has just filled the strip with the files of this
    // folder.
    const int index = file_strip->find_path(target, 0);
    file_strip->select_none();
    file_strip->unmark_all();
    file_strip->select_entry(index);
    held_back = false;
    file_strip->select_entry(index);
    strip_click();
    copy_page->show_copy_source_folder(as_folder_text(folder));
}

// ---- Search results

void TForm_SE_files::take_search_result(int result_kind, int list, int row, const LIST_BOX &rows)
{
    // A single hit is shown in its own folder like a given file, with -1 so that the mode stays.
    // Several hits fill the strip themselves, and so does an answer without rows, which leaves it
    // empty.
    if (result_kind == 1 || rows.count() == 1) {
        // For result kind 1 the list and row came as arguments; otherwise they are taken from the
        // only row.
        if (result_kind != 1) {
            list = rows.list_at(0);
            row = rows.item_at(0);
        }
        show_row_file(list, row, -1);
    } else {
        // Set before refresh_folder_captions runs, which goes by this value to show the search
        // result heading in place of the folder's path.
        content_kind = strip_search_results;
        path_kind = path_kind_search_results;
        DLB_find_path->hide();
        // The shown and filtered lists hold the found files, so that the filter and the
        // all-files actions work on what the strip shows.
        SEF &shown = file_lists[sef_shown_list];
        sef_fill_from_rows(shown, rows);
        sef_assign_and_show(file_lists[sef_filtered_list], shown, file_strip);
        shown.owner = file_strip;
        // Tells fill_file_list that the strip holds no folder list, so that a return to the folder
        // shows its files again.
        shown_list_source = -1;
        fit_strip_columns();
        file_strip->select_none();
        strip_click();
        refresh_folder_captions();
    }
    update_copy_to_album_button();
}

void TForm_SE_files::SB_find_in_archiveClick()
{
    QString caption = t_poisk_fajla_v_albome_2;
    // The text is written for a button with two lines; as the search window's caption it has to be
    // one line.
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    shell_windows().find_open(search_owner_file_service, search_scope_file_lists, search_mode_one_or_all, 0,
                              search_result_set, search_answer.get(), QString(), caption);
}

// ---- Marking

void TForm_SE_files::SBF_select_allClick()
{
    // Read before the marks change, so that the entry that was current can be selected again
    // afterwards.
    const int current = file_strip->current;
    file_strip->set_all_marks(true);
    file_strip->select_entry(current);
    strip_click();
}

void TForm_SE_files::SBF_deselectClick()
{
    const int current = file_strip->current;
    file_strip->set_all_marks(false);
    file_strip->select_entry(current);
    strip_click();
}

// Marks the connected files or the others, and sees to it that the current entry is one of them.
// If it is not, the first file of that kind becomes current. If there is none, -1 is selected.
void TForm_SE_files::mark_files_of_kind(bool connected)
{
    file_strip->mark_by_kind(connected ? 1 : 0);
    const int current = file_strip->current;
    const auto of_kind = [&](int i) { return (file_strip->lists[size_t(i)] > 0) == connected; };
    if (current < 0 || current >= file_strip->count() || !of_kind(current)) {
        int first = -1;
        for (int i = 0; i < file_strip->count() && first < 0; ++i)
            if (of_kind(i))
                first = i;
        file_strip->select_entry(first);
        strip_click();
        // The former current entry is not of the wanted kind and must not stay marked. Selecting
        // another entry may have changed the marks, so they are set again. With lists 0, 0, 3, 3,
        // entry 0 current and connected files wanted, entry 2 becomes current, entry 0 loses its
        // mark, and entries 2 and 3 end up marked.
        if (current >= 0)
            file_strip->unmark_entry(current);
        file_strip->mark_by_kind(connected ? 1 : 0);
        if (first >= 0)
            file_strip->select_entry(first);
    }
    // Reports the final marks, also after the click above, which ran before they were complete.
    strip_click();
}

void TForm_SE_files::Panel_IEMV_SE_mainDblClick()
{
    file_strip->on_double_click(file_strip->list_box);
}
