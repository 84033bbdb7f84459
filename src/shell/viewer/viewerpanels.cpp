/*
 * Serves the viewer's side panels: it resizes the thumbnails, shows row titles as hints, turns the
 * pages of a multi-page photo and leaves for a referenced row. The page handlers all go through
 * choose_page, which checks the range, shows the page and builds its references and texts anew.
 * go_to_reference closes the viewer before it hands the target row to the receiver or, without
 * one, to the shell windows.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QToolTip>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/programsettings.h"
#include "shell/windows/shellwindows.h"

namespace {

// The two steps are not inverse: 140 grows to 168, and 168 shrinks to 134 after the cut to a whole
// number. SB_3Click asks for 140 again.
constexpr double larger_thumbnails = 1.2;
constexpr double smaller_thumbnails = 0.8;
constexpr int standard_thumbnail_size = 140;
// The thumbnail-hint setting with which the thumbnails show the titles of their rows.
constexpr int strip_option_hints = 1;

} // namespace

// ---- Thumbnail size

void TFormVP_24::set_thumbnail_size(int size)
{
    if (!thumbnails_filled)
        return;
    standard_thumbnail_set.set_thumb_size(size);
    center_selected_thumbnail(IEMView_VP, IEMView_VP->selected_item());
}

void TFormVP_24::SB_1Click()
{
    set_thumbnail_size(int(IEMView_VP->look.thumb_width * larger_thumbnails));
}

void TFormVP_24::SB_3Click()
{
    set_thumbnail_size(standard_thumbnail_size);
}

void TFormVP_24::SB_5Click()
{
    set_thumbnail_size(int(IEMView_VP->look.thumb_width * smaller_thumbnails));
}

void TFormVP_24::show_thumbnail_hint()
{
    const int index = IEMView_VP->image_at(thumbnail_hint_position);
    // Thumbnail i stands for entry i of viewer_set. A hint left from another thumbnail is hidden
    // when there is nothing to show.
    if (program_settings().viewer_strip_option != strip_option_hints || index < 0 || index >= item_count) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(IEMView_VP->viewport()->mapToGlobal(thumbnail_hint_position),
                       row_title(viewer_set.list_at(index), viewer_set.item_at(index)),
                       IEMView_VP->viewport());
}

// ---- Pages of a multi-page photo

void TFormVP_24::IEMV_multipageClick()
{
    choose_page(IEMV_multipage->selected_item());
}

void TFormVP_24::show_next_page()
{
    // The range is left to choose_page: with 3 pages and current_page 2 this asks for page 3,
    // which is not shown.
    choose_page(page_view.current_page + 1);
}

void TFormVP_24::show_previous_page()
{
    choose_page(page_view.current_page - 1);
}

void TFormVP_24::choose_page(int page)
{
    const bool has_pages = current_list == photo_list
        && current_archive().multipage_page_count(current_list, current_row) != 0;
    if (!has_pages || page < 0 || page >= page_view.page_count) {
        shown_row = current_row;
        return;
    }
    page_view.show_page(page, fit_capped);
    // full_view compares shown_row with current_row and passes on the page number only when they
    // differ.
    shown_row = page_view.pages[size_t(page)];
    same_item = 0;
    // The page's own texts and references.
    if (reference_widget)
        reference_widget->clear();
    references.clear();
    ImageEnViewSmallPhoto->clear();
    for (QLabel *label : {LabelNameRef, LabelDateRef_1, LabelDateRef_2})
        label->clear();
    // Until a reference of the new page is chosen, the button must not lead to one of the old
    // page.
    SB_go_to_line->setEnabled(false);
    goto_reference = RowReference{};
    fill_viewer_references();
    show_item_texts();
}

// ---- The references panel

void TFormVP_24::PanelLBIEMV_refDblClick()
{
    PanelLBIEMV_refClick();
    if (goto_reference.list > 0)
        go_to_reference();
}

void TFormVP_24::PanelLBIEMV_refRightClick()
{
    PanelLBIEMV_refClick();
    int list = 0;
    int row = 0;
    if (reference_widget && reference_widget->current_item(list, row) >= 0 && list > 0)
        shell_windows().show_small_info(list, row);
}

void TFormVP_24::go_to_reference()
{
    const RowReference target = goto_reference;
    if (target.list <= 0)
        return;
    // Target and receiver are copied before closing, since the handlers that run during it may
    // change the members.
    GoToReferenceReceiver *const go_to = go_to_receiver;
    close_viewer();
    // The main window, shown again by the closing, goes to the row.
    goto_reference = target;
    if (go_to)
        go_to->go_to_reference(target.list, target.row);
    else
        shell_windows().go_to_row(target.list, target.row);
}
