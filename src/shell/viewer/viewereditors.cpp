/*
 * Offers the menu of editing commands for the item shown and carries them out, from rotating and
 * renaming to copying and printing. The menu button passes the chosen id to run_editor_command,
 * while double clicks on the labels and the comment call the same edit methods directly. An edit
 * checks that an item is current, asks the user, writes to the archive row, marks the archive
 * changed and then refreshes the parts of the window that show the value. shown_row is the row
 * being edited and current_row the item's own row in the set; the list and the thumbnails are
 * updated only when the two agree.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturewriters/itemexport.h"
#include "imageviews/printpreview.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/rowdates.h"
#include "model/secretview.h"
#include "services/editstringinputs.h"
#include "services/textfit.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// These match the sizes used by show_item_texts, so that a title or date looks the same after an
// edit as when the item is shown again.
constexpr int title_size = 14;
constexpr int date_size = 11;
// The graphic editor's window mode of the viewers, and what it opens: the main photo of the row
// (0) or the photos of the shared row set (1).
constexpr int editor_window_mode = 2;
// Passed to ge_open as its last choice: the print set command uses the first, the graphic editor
// command the second.
constexpr int editor_on_main_photo = 0;
constexpr int editor_on_row_set = 1;

} // namespace

// ---- The menu

void TFormVP_24::build_editors_menu()
{
    // Clearing first keeps a second build from doubling the entries. The ids given here are the
    // ones run_editor_command switches on.
    editors_menu.clear();
    editors_menu.add_item(viewer_menu_rotate, t_povorot_izobrazheniya);
    editors_menu.add_item(viewer_menu_graphic_editor, t_graficheskij_redaktor);
    editors_menu.add_separator();
    editors_menu.add_item(viewer_menu_rename, t_izmenit_nazvanie);
    editors_menu.add_item(viewer_menu_date, t_izmenit_datu_vp);
    editors_menu.add_item(viewer_menu_references, t_izmenit_nabor_ssylok);
    editors_menu.add_separator();
    editors_menu.add_item(viewer_menu_write_file, t_zapisat_fajl);
    editors_menu.add_item(viewer_menu_copy, t_kopirovat_izobrazhenie_v_bufer_obmena);
    editors_menu.add_separator();
    editors_menu.add_item(viewer_menu_print, t_napechatat_izobrazhenie);
    editors_menu.add_item(viewer_menu_print_set, t_napechatat_nabor_izobrazhenij);
    // The entries are built once, on the first opening; only their enabled state changes later.
    editors_menu_built = 1;
}

void TFormVP_24::SpeedButton4Click()
{
    if (!item_is_current())
        return;
    if (!editors_menu_built)
        build_editors_menu();
    // Set at each opening, since the previous item may have been of another kind. Renaming, the
    // date, the references and writing the file stay enabled for every kind of item.
    const int photo = current_is_photo() ? 1 : 0;
    for (int id : {viewer_menu_rotate, viewer_menu_graphic_editor, viewer_menu_copy, viewer_menu_print,
                   viewer_menu_print_set})
        editors_menu.set_item_enabled(id, photo);
    // The result of the menu goes straight to the switch, where an id without a case does nothing.
    run_editor_command(editors_menu.show(0));
}

void TFormVP_24::run_editor_command(int id)
{
    // Tested here as well, so that the cases below can rely on a valid list and row whoever calls.
    if (!item_is_current())
        return;
    const bool photo = current_is_photo();
    switch (id) {
    case viewer_menu_rotate: {
        QString written;
        // Testing photo first keeps the rotate window from opening for other items. The view is
        // reloaded only when the window reports a rotation.
        if (photo && graphic_editor_windows().rotate_row_image(shown_row, written, t_povorot_izobrazheniya))
            item_rotated(written);
        break;
    }
    case viewer_menu_graphic_editor: {
        if (!photo)
            break;
        // Copied before close_viewer, so that the editor gets this item even if closing changes
        // the members.
        const int list = current_list;
        const int row = shown_row;
        // The editor opens on the viewer's set, at the item shown.
        work_row_set = viewer_set;
        // The set's own index need not be at the item shown, so it is overwritten in the copy. The
        // editor reads the shared set, which is why it is filled before ge_open.
        work_row_set.current_index = current_index;
        close_viewer();
        graphic_editor_windows().ge_open(editor_window_mode, list, row, editor_on_row_set, t_graficheskij_redaktor);
        break;
    }
    case viewer_menu_rename:
        rename_item();
        break;
    case viewer_menu_date:
        change_item_date();
        break;
    case viewer_menu_references:
        // A true result means that the links may differ, so the widget and the list are emptied
        // and collected again from the row.
        if (list_edit_windows().edit_ref_and_date(current_list, shown_row, false, t_izmenit_nabor_ssylok)) {
            if (reference_widget)
                reference_widget->clear();
            references.clear();
            fill_viewer_references();
            // Selecting from code is followed by the click handler, which fills the small photo
            // and the captions for the first reference.
            if (references.count() > 0 && reference_widget) {
                reference_widget->select_entry(0);
                PanelLBIEMV_refClick();
            }
        }
        break;
    case viewer_menu_write_file:
        export_item_image_file(current_list, shown_row, ImageEnViewVP_main);
        break;
    case viewer_menu_copy:
        // With no picture loaded the clipboard keeps what it held.
        if (photo && !ImageEnViewVP_main->is_empty())
            QApplication::clipboard()->setImage(ImageEnViewVP_main->image());
        break;
    case viewer_menu_print:
        if (photo)
            print_preview_view(ImageEnViewVP_main);
        break;
    case viewer_menu_print_set:
        if (photo)
            graphic_editor_windows().ge_open(editor_window_mode, current_list, shown_row, editor_on_main_photo,
                                    t_napechatat_nabor_izobrazhenij);
        break;
    default:
        break;
    }
}

// The precondition of every command here. Indexes run from 0 to item_count - 1, so with 3 items
// index 2 passes and 3 does not; row 0 is valid but list 0 is not.
bool TFormVP_24::item_is_current() const
{
    return item_count > 0 && current_index >= 0 && current_index < item_count && current_list > 0
        && shown_row >= 0;
}

// ---- Renaming, the date and the comment

void TFormVP_24::rename_item()
{
    // Without the access code the title is not changed, and the user is told why.
    if (!item_is_current() || block_write_without_access_code())
        return;
    const QString old_title = row_title(current_list, shown_row);
    QString title = old_title;
    if (!input_text_line_at(0, title, t_novoe_nazvanie_foto_video, t_ustanovit_novoe_nazvanie, t_otmena))
        return;
    // An empty or unchanged title ends here, so it neither alters the row nor marks the archive
    // changed.
    VIC2_ELEMENT *element = archive_row(current_list, shown_row);
    if (!element || title.isEmpty() || title == old_title)
        return;
    set_caption_fitted(LabelName1, title, title_size);
    element->title = title;
    mark_archive_changed();
    // The list and the thumbnails show the items; a page of an item keeps its item's line.
    if (shown_row != current_row)
        return;
    // Hidden thumbnails take the title too, so that they do not show the old one when they come
    // back.
    if (thumbnails_filled) {
        // The index is checked because the stored titles can be fewer than the items.
        if (current_index < int(standard_thumbnail_set.titles.size()))
            standard_thumbnail_set.titles[size_t(current_index)] = title;
        // The last argument chooses the upper text, which is written only if the view keeps a gap
        // for it; the date uses false for the other text.
        if (IEMView_VP->look.upper_gap > 0)
            set_thumbnail_text(IEMView_VP, current_index, title, true);
    }
    // item() returns null for an index outside the list.
    if (QListWidgetItem *line = ListBoxSourceList->item(current_index))
        line->setText(title);
}

void TFormVP_24::change_item_date()
{
    // Without the access code the date is not changed, and the user is told why.
    if (!item_is_current() || block_write_without_access_code())
        return;
    VIC2_ELEMENT *element = archive_row(current_list, shown_row);
    if (!element)
        return;
    // The dialog works on a copy, so cancelling leaves the row's date untouched.
    VIC2_DATE date = element->first_date;
    if (!list_edit_windows().edit_date(date, true, 0, t_izmenit_datu_vp))
        return;
    // The row is looked up again because the pointer taken before the dialog may no longer be
    // valid once it closes.
    element = archive_row(current_list, shown_row);
    if (!element)
        return;
    element->first_date = date;
    mark_archive_changed();
    // The fitting receives this font and may change it, so the font is put back on the label after
    // the text.
    QFont font = LabelDateSrc->font();
    LabelDateSrc->setText(fit_text_by_font_copy(row_date_weekday_text(current_list, shown_row, 0, true, true),
                                                LabelDateSrc->width(), font, date_size));
    LabelDateSrc->setFont(font);
    // The thumbnail takes the label's text as already fitted, not the full date. A page other than
    // the item's own row leaves the thumbnail alone.
    if (shown_row == current_row && thumbnails_filled) {
        if (current_index < int(standard_thumbnail_set.date_texts.size()))
            standard_thumbnail_set.date_texts[size_t(current_index)] = LabelDateSrc->text();
        set_thumbnail_text(IEMView_VP, current_index, LabelDateSrc->text(), false);
    }
}

void TFormVP_24::edit_item_comment()
{
    // Without the access code the comment is not changed, and the user is told why.
    if (!item_is_current() || block_write_without_access_code())
        return;
    // The dialog stores the comment itself; refill_item_comment then reads it back from the row.
    if (!connect_windows().edit_row_comment(current_list, shown_row, t_dobavit_izmenit_kommentarij))
        return;
    mark_archive_changed();
    refill_item_comment();
}

// ---- The rotate window's report

void TFormVP_24::item_rotated(const QString &)
{
    // With same_item still 1, show_current_item would only refit the picture already loaded and
    // the rotated file would not be read.
    same_item = 0;
    ListBoxSourceListClick();
    // The thumbnail stands for the item, so it is made from current_row and not from the page
    // shown.
    if (thumbnails_filled && current_index >= 0 && current_index < IEMView_VP->image_count())
        set_thumbnail_of_item(current_index, IEMView_VP, current_list, current_row);
}
