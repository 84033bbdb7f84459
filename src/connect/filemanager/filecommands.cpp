// The file list's commands on single files of the main file list: the search by a name pattern
// and by the current file's name, renaming a file, writing a small photo anew, the copy panel on
// the current file and the question before a map's picture is deleted.

#include <QFileInfo>
#include <QHash>

#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/editstringinputs.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/matchtext.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filetransfer.h"
#include "storage/opendialogs.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// A score that counts as a match: a whole word, the pattern inside a word, or close enough.
bool pattern_matches(const QString &pattern, QString text)
{
    const int score = match_text_or_equal(pattern, text, true);
    return score == 1 || score == 2 || score > 70;
}

// The file of the list's current entry: a row's file or a free file's path; empty without one.
QString current_file_of(LBIEMV &list)
{
    const int index = list.current_index();
    if (index < 0)
        return QString();
    int row_list = 0;
    int row = 0;
    QString path;
    list.entry_at(index, row_list, row, path);
    return row_list > 0 ? row_file_path(row_list, row) : path;
}

} // namespace

void FileListTab::SB_autoClick()
{
    LBIEMV &entries = host.main_list();
    QString pattern = last_pattern;
    if (!input_text_line(pattern, t_poisk_po_imeni_fajla, t_poisk, t_otmena))
        return;
    last_pattern = pattern;
    const QString upper = upper_text(pattern);
    struct Match
    {
        QString text;
        int list;
        int row;
        QString path;
    };
    std::vector<Match> matches;
    show_wait(t_poisk_fajla);
    for (int i = 0; i < entries.count(); ++i) {
        int list = 0;
        int row = 0;
        QString path;
        entries.entry_at(i, list, row, path);
        const QString file = list > 0 ? row_file_path(list, row) : path;
        const QString name = name_part_of(file);
        const QString title = list > 0 ? row_title(list, row) : QString();
        if (pattern_matches(upper, name) || (list > 0 && pattern_matches(upper, title)))
            matches.push_back(Match{list > 0 ? title + QStringLiteral("    ") + t_fajl + QLatin1Char(' ') + name : name,
                                    list, row, path});
    }
    close_wait();
    if (matches.empty()) {
        show_message(t_takie_fajly_ne_najdeny);
        return;
    }
    entries.clear();
    {
        const LBIEMV::PassBatch batch(entries);
        for (const Match &match : matches)
            entries.add_entry(match.text, match.list, match.row, match.path, 0);
    }
    entries.select_first();
    state.entry_count = entries.count();
    host.list_click();
}

void FileListTab::N46Click()
{
    if (host.attach_in_progress())
        return;
    LBIEMV &entries = host.main_list();
    state.marked_count = entries.marked_count();
    const int index = entries.current_index();
    if (state.marked_count != 1 || index < 0)
        return;
    int list = 0;
    int row = 0;
    QString path;
    entries.entry_at(index, list, row, path);
    const QString old_path = list > 0 ? row_file_path(list, row) : path;
    QString name = QFileInfo(old_path).completeBaseName();
    if (!input_file_or_folder_name(2, name))
        return;
    // A rename keeps the file in its folder: a name must not lead anywhere else.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))) {
        show_message(t_nedopustimye_simvoly_v_nazvanii_fajla_papki);
        return;
    }
    const QString new_path = sibling_path_with_name(old_path, name);
    if (QFileInfo::exists(new_path)) {
        show_message(t_fajl_s_takim_imenem + name_part_of(new_path) + t_uzhe_suschestvuet);
        return;
    }
    if (rename_into_place(old_path, new_path) != 0) {
        show_message(t_ne_mogu_pereimenovat_fajl + old_path);
        return;
    }
    if (list > 0) {
        repoint_attached_file(list, row, new_path);
        mark_archive_changed();
        // The file is on disk under its new name only: the information file says so at once, so
        // that no end of the program leaves the row at the old name.
        save_current_archive();
    }
    host.show_renamed_file(list, row, old_path, new_path);
    UpdateListEntry(index, list, new_path, row);
    if (list == 0)
        entries.set_entry_text(index, name_part_of(new_path));
    if (state.current_file_path == old_path)
        state.current_file_path = new_path;
}

void FileListTab::N56Click()
{
    if (host.attach_in_progress())
        return;
    int list = 0;
    int row = 0;
    QString path;
    LBIEMV &entries = host.main_list();
    if (entries.current_entry(list, row, path) != 1)
        return;
    // The small photo keeps its name; the maker tells the user what went wrong.
    if (write_small_photo_from_view(list, row, nullptr))
        entries.refresh_current_thumbnail();
}

namespace {

// Whether the photo that the map row shows is deleted all the same.
bool map_picture_may_go(int photo, int map_row)
{
    return ask_yes_no(t_fajl_2 + name_part_of(row_file_path(photo_list, photo))
                      + t_yavlyaetsya_izobrazheniem_dlya_karty + row_title(map_list, map_row)
                      + t_vse_ravno_udalyat);
}

} // namespace

bool FileListTab::confirm_delete_map_image(int list, int row)
{
    if (list != photo_list)
        return true;
    for (int map_row = 0; map_row < row_count(map_list); ++map_row) {
        VIC2_ELEMENT *element = archive_row(map_list, map_row);
        if (element && element->find_reference(photo_list, row) >= 0)
            return map_picture_may_go(row, map_row);
    }
    return true;
}

bool FileListTab::confirm_delete_map_images(const LIST_BOX &rows)
{
    bool photos = false;
    for (int i = 0; i < rows.count() && !photos; ++i)
        photos = rows.list_at(i) == photo_list;
    if (!photos)
        return true;
    // Of each photo a map row shows, the first such map row, which confirm_delete_map_image
    // names: the maps are read once, not once for every photo.
    QHash<int, int> first_map;
    for (int map_row = 0; map_row < row_count(map_list); ++map_row) {
        VIC2_ELEMENT *element = archive_row(map_list, map_row);
        if (!element)
            continue;
        for (int at = 0; at < element->reference_count(photo_list); ++at)
            if (const int photo = element->reference_at(photo_list, at); !first_map.contains(photo))
                first_map.insert(photo, map_row);
    }
    for (int i = 0; i < rows.count() && !first_map.isEmpty(); ++i) {
        if (rows.list_at(i) != photo_list)
            continue;
        const auto map_row = first_map.constFind(rows.item_at(i));
        if (map_row != first_map.cend() && !map_picture_may_go(rows.item_at(i), *map_row))
            return false;
    }
    return true;
}

void FileListTab::N47Click()
{
    const QString file = current_file_of(host.main_list());
    if (file.isEmpty())
        return;
    shell_windows().find_open(0, scope_file_name, 1, 0, state.found_rows, this, name_part_of(file), t_poisk);
}

bool FileListTab::open_file_dialog_of_connection_editor(const QString &folder, const QString &filter_name,
                                                        const QString &filter_mask, QString &path)
{
    return prepare_open_dialog(folder, filter_name, filter_mask, path);
}

void FileListTab::N28Click()
{
    const QString file = current_file_of(host.main_list());
    if (file.isEmpty())
        return;
    host.show_file_in_copy_panel(file);
}

void FileListTab::UpdateCopyPanelVisibility()
{
    // "Копировать ..." opens the copy panel from the file list when there is a file to copy.
    if (host.main_list().current_index() >= 0 && host.file_list_sheet_shown())
        host.show_copy_sheet();
}
