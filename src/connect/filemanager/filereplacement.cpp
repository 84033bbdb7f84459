// Replacing a row's file by another while the row keeps everything else, and going to the file
// of a row's main photo: the file list's commands on the current row's file.

#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

bool FileListTab::replace_row_file(int list, int row, bool go_to)
{
    if (!is_file_list(list) || !row_exists(list, row))
        return false;
    const QString path = row_file_path(list, row);
    row_small_photo_path(list, row);
    drop_attached_file_index();
    const QString chosen = ChooseFileOfKind(folder_part_of(path), list, go_to);
    if (chosen.isEmpty() || !path_holdable_or_told(chosen))
        return false;
    mark_archive_changed();
    int other_list = 0;
    int other_row = 0;
    // The file asked after where it lies: a row stored through a link to its folder has it too.
    if (find_attached_file(chosen, any_file_kind, other_list, other_row, false) != 0
        && !(other_list == list && other_row == row)
        && !ask_yes_no(t_fajl_uzhe_podklyuchen_k_baze_vse_ravno_zamenyat + QLatin1Char('\n')
                       + list_name(other_list) + QLatin1Char('\n') + row_title(other_list, other_row)))
        return false;
    set_file_path(current_archive(), list, row, chosen);
    VIC2_ELEMENT *element = archive_row(list, row);
    // A coded file is read and its small photo written with the access code; a plain file
    // without. Every other mark of the row stays.
    element->coded = upper_extension_of_path(chosen) == QLatin1String("EIM") ? 1 : 0;
    // The small photo shows the old picture until it is written from the new file, also when
    // another row had the file already.
    if (list == photo_list)
        write_small_photo_from_view(photo_list, row, nullptr);
    return true;
}

void FileListTab::N22Click()
{
    if (host.attach_in_progress())
        return;
    LBIEMV &entries = host.main_list();
    const int index = entries.current_index();
    if (index < 0)
        return;
    int list = 0;
    int row = 0;
    QString entry_path;
    entries.entry_at(index, list, row, entry_path);
    if (list <= 0)
        return;
    const QString old_path = row_file_path(list, row);
    // The list stays on its folder: the entry keeps its place for the old file.
    if (!replace_row_file(list, row, false))
        return;
    UpdateListEntry(index, 0, old_path, 0);
    entries.set_entry_text(index, name_part_of(old_path));
    // The new file, when the list shows it, is now the row's.
    const QString new_path = row_file_path(list, row);
    if (const int other = entries.find_path(new_path, 0); other >= 0 && other != index)
        UpdateListEntry(other, list, new_path, row);
    entries.select_entry(index);
    host.list_click();
}

void FileListTab::N20Click()
{
    int list = 0;
    int row = 0;
    QString text;
    if (host.main_list().current_entry(list, row, text) != 1)
        return;
    const int photo = row_main_photo(list, row);
    if (photo >= 0)
        GoToRowFile(photo_list, photo);
}
