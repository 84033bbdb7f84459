// Files the graphic editor wrote while the connection editor is open: the row's entry shows the
// new picture, a new file in the folder the list shows joins the list, and the editor offers to
// go to the last file written.

#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/filelisttab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "texts/catalogue_texts.h"

void TFormADD_EImage::on_file_written_by_editor(int list, int row, const QString &path)
{
    if (!isVisible() || path.isEmpty())
        return;
    if (list > 0 && state.current_entry.list == list && state.current_entry.row == row)
        connect_page->reload_current_entry();
    LBIEMV &entries = *file_list_widget;
    // Entries are found by the path's key: the letter case of a written name may differ.
    const int entry_list = row >= 0 ? list : 0;
    const int entry_row = row >= 0 ? row : 0;
    if (const int index = entries.find_path(path, 0); index >= 0) {
        // The entry keeps its own spelling of the path.
        if (row >= 0)
            list_tab->UpdateListEntry(index, entry_list, QStringLiteral(" "), entry_row);
    } else if (state.list_source == 0 && folder_key(folder_part_of(path)) == folder_key(state.left_folder))
        list_tab->AddListEntry(name_part_of(path), entry_list, 1, path, entry_row);
    state.entry_count = entries.count();
}

void TFormADD_EImage::ask_go_to_written_file(const QString &path)
{
    if (!isVisible() || path.isEmpty())
        return;
    if (folder_key(folder_part_of(path)) != folder_key(state.left_folder) && ask_yes_no(t_perejti_k_zapisannomu_fajlu))
        list_tab->GoToFile(path);
}
