// What connecting files asks of the connection editor: the main file list, and the views of the
// connect tab, the copy panel and the file list that follow the rows it makes.

#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/servicetab/servicetab.h"
#include "imageviews/lbiemv/lbiemv.h"

// Valid only after make_main_list has made the widget, which the constructor does before it makes
// the attacher.
LBIEMV &TFormADD_EImage::file_list()
{
    return *file_list_widget;
}

bool TFormADD_EImage::connect_tab_shown() const
{
    // Page 1 is the connect tab, by the numbering PageControlTotalAddChange keeps.
    return state.editor_page == 1;
}

QString TFormADD_EImage::batch_title() const
{
    // Source 0 is the listing of the left folder, the one case where that folder can name the
    // batch; any other source gives an empty title.
    return state.list_source == 0 ? state.left_folder : QString();
}

void TFormADD_EImage::show_attach_buttons(const AttachButtons &buttons)
{
    connect_page->show_attach_buttons(buttons);
}

void TFormADD_EImage::clear_attach_views()
{
    connect_page->clear_comment();
    service_page->ClearSmallPhotoView();
}

void TFormADD_EImage::take_exif_comment(const ImageParams &params, int kind, VIC2_COMMENT &comment)
{
    connect_page->take_exif_comment(params, kind, comment);
}

void TFormADD_EImage::show_row_in_copy_panel(const QString &path, int list, int row)
{
    copy_page->show_new_row(path, list, row);
}

void TFormADD_EImage::update_list_entry(int index, int list, const QString &path, int row)
{
    list_tab->UpdateListEntry(index, list, path, row);
}

void TFormADD_EImage::refresh_current_entry(bool reload_picture)
{
    if (reload_picture)
        connect_page->reload_current_entry();
    else
        connect_page->RefreshCurrentEntry();
}

void TFormADD_EImage::clear_current_entry()
{
    // The view is emptied first, then the commands that need a picture are switched off, as no
    // entry is left for them.
    connect_page->ClearCurrentEntryView();
    connect_page->disable_picture_commands();
}

void TFormADD_EImage::update_reference_panel()
{
    connect_page->UpdateReferencePanel();
}

void TFormADD_EImage::show_marked_count()
{
    connect_page->ShowMarkedCount();
}

void TFormADD_EImage::show_folder(const QString &folder)
{
    // The tree is moved before the list is built, since the list follows the left folder; the
    // other way round it would show the folder left behind.
    manager_page->set_left_tree(folder);
    list_tab->BuildFileList();
}

void TFormADD_EImage::bring_to_front()
{
    // Raising changes the stacking alone; activating asks for the keyboard focus as well.
    raise();
    activateWindow();
}
