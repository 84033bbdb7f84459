// The main file list the file manager and the connect tab share: its place on the shown page,
// and what a click and a double click on it do to the window's state and its pages.

#include <algorithm>

#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/codingtab/codingpage.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/multipage/multipagepage.h"
#include "connect/pagestate/entryfiles.h"
#include "connect/servicetab/othercodepage.h"
#include "connect/servicetab/servicetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "storage/pathtexts.h"

void TFormADD_EImage::PlaceFileList()
{
    if (state.editor_page == 1)
        connect_page->take_main_list(*file_list_widget);
    else
        list_tab->take_main_list(*file_list_widget);
}

void TFormADD_EImage::PanelMainList_1Click()
{
    LBIEMV &list = *file_list_widget;
    service_page->offer_other_code(false);
    connect_page->before_list_click();

    state.marked_count = list.marked_count();
    state.entry_count = list.count();
    connect_page->show_selection_count();
    UpdateConnectTabVisibility(state.entry_count == 0);

    if (state.marked_count > 0) {
        int row_list = 0;
        int row = 0;
        QString path;
        if (state.marked_count == 1) {
            list.current_entry(row_list, row, path);
            const int index = list.current_index();
            path = index >= 0 ? list.paths[size_t(index)] : QString();
            state.current_entry = ConnectionEntry{row_list, row, path};
            // One coded file marked: the service tab offers to read it with another code.
            if (upper_extension_of_path(entry_file(row_list, row, path)) == QLatin1String("EIM")) {
                other_code_page->show_coded_file(name_part_of(entry_file(row_list, row, path)));
                service_page->offer_other_code(true);
            }
        }
        if (state.editor_page == 1)
            connect_page->RefreshCurrentEntry();
        state.current_file_path
            = entry_file(state.current_entry.list, state.current_entry.row, state.current_entry.path);
    } else if (state.editor_page == 1) {
        connect_page->ClearCurrentEntryView();
    }

    const bool multipage = state.marked_count == 1 && state.current_entry.list == photo_list;
    connect_page->offer_multipage_page(multipage);
    if (!multipage)
        state.multipage_visible = 0;
    multipage_editor->ShowMultipagePage();
    coding->UpdateCodingPage();
    manager_page->UpdateFileManagerButtons();
    connect_page->UpdateReferencePanel();
    connect_page->ShowProperties(true);
    connect_page->UpdateRemoveButton();
    UpdateAttachButtons();
}

void TFormADD_EImage::PanelMainList_1DblClick(QObject *sender)
{
    LBIEMV &list = *file_list_widget;
    // Several marks come down to the entry that was opened. The line clicked is taken first:
    // counting the marks through the widget would move its current line to the first mark.
    const int clicked = list.list_box->currentRow();
    if (std::count(list.marks.begin(), list.marks.end(), 1) > 1) {
        if (sender != list.list_box && sender != list.thumbnail_view)
            return;
        if (sender == list.list_box)
            list.copy_list_selection_to_marks();
        else
            list.copy_thumb_selection_to_marks();
        const int index = sender == list.list_box ? clicked : list.current;
        list.unmark_all();
        list.mark_entry(index, true);
        list.select_entry(index);
        state.marked_count = list.marked_count();
        copy_page->UpdateCopyPanel();
    }
    if (sender == this)
        list.on_double_click(list.list_box);
}

void TFormADD_EImage::graphic_editor_closed(int changes)
{
    if (changes > 0)
        manager_page->DirectoryListBox1Change();
}

void TFormADD_EImage::UpdateAttachButtons()
{
    if (file_attacher)
        file_attacher->UpdateAttachButtons();
}
