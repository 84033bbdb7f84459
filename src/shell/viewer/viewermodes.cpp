/*
 * Switches the left side of the viewer between the text list, the thumbnails, the references and
 * no panel at all, and remembers its widths. set_view_mode hides the panels, shows the one asked
 * for and fills the thumbnails when a set first needs them. A click on a thumbnail is passed to
 * the text list, whose click handler sets current_index and shows the item. Both lists number
 * their entries as viewer_set does, so one index serves them all.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QFrame>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/waitwindow.h"
#include "services/programstyle.h"
#include "shell/media/soundplayback.h"

namespace {

// Sets of more entries than this start their thumbnails at the current entry.
constexpr int thumbnails_from_current_above = 20;
// A remembered width under 240, or under a fifth of the window, is replaced by 360: in a window
// 1000 wide a panel of 230 passes the fifth (200) but not the 240.
constexpr int least_references_width = 240;
constexpr int references_width = 360;
constexpr int references_relayout = 15;
constexpr int references_relayout_tenths = 5;

} // namespace

// ---- View modes

int TFormVP_24::left_width_of_mode(int mode) const
{
    return mode == viewer_mode_references ? references_panel_width : list_panel_width;
}

void TFormVP_24::set_left_width(int width)
{
    // The total is at least 40 more than the panel, so the right side keeps a positive share even
    // if the splitter is still narrow: a splitter of 100 and a panel of 172 give 172 and 40.
    const int total = std::max(Splitter1->width(), width + 40);
    Splitter1->setSizes({width, total - width});
}

void TFormVP_24::set_view_mode(int mode)
{
    stop_all_playback();
    PanelRefComment->hide();
    PanelThumbnails->hide();
    ListBoxSourceList->hide();
    ImageEnViewVP_main->deselect();
    view_mode = mode;

    switch (mode) {
    case viewer_mode_list:
        PanelLeftMain->show();
        ListBoxSourceList->show();
        break;
    case viewer_mode_thumbnails:
        PanelLeftMain->show();
        PanelThumbnails->show();
        // A successful fill serves the whole set, until empty_window clears the flag. If it yields
        // nothing the flag stays 0, the view is hidden and the next switch to this mode tries
        // again.
        if (!thumbnails_filled && item_count > 0)
            fill_thumbnails();
        IEMView_VP->setVisible(thumbnails_filled != 0);
        break;
    case viewer_mode_references:
        PanelLeftMain->show();
        PanelRefComment->show();
        if (references_panel_width < width() / 5 || references_panel_width < least_references_width)
            references_panel_width = references_width;
        break;
    default:
        PanelLeftMain->hide();
        break;
    }
    // isVisibleTo ignores whether the viewer itself is on screen, so the width is also set before
    // the window is shown.
    if (PanelLeftMain->isVisibleTo(this))
        set_left_width(left_width_of_mode(mode));
    if (current_list > 1 && ImageVideo->isVisibleTo(this))
        place_placeholder();
}

void TFormVP_24::select_view_mode(int mode)
{
    set_view_mode(mode);
    show_current_item();
}

void TFormVP_24::press_mode_button()
{
    QToolButton *button = SpeedButton5;
    if (view_mode == viewer_mode_picture)
        button = SpeedButton6;
    else if (view_mode == viewer_mode_list)
        button = SpeedButton7;
    else if (view_mode == viewer_mode_references)
        button = SB_ref;
    button->setChecked(true);
    // The references widget lays itself out again when its list has become too narrow.
    if (view_mode == viewer_mode_references && reference_widget
        && reference_widget->configure(references_relayout, references_relayout_tenths, 0) == 2)
        reference_widget->apply_layout();
}

// ---- The left panel

void TFormVP_24::left_panel_resized()
{
    // Layout passes of a hidden panel or window must not overwrite the width remembered for the
    // mode.
    if (!PanelLeftMain->isVisibleTo(this) || !isVisible())
        return;
    fit_thumbnails_to_panel();
    remember_left_width();
}

// The text list and the thumbnails share one width and the references have their own; picture mode
// stores nothing.
void TFormVP_24::remember_left_width()
{
    const int width = PanelLeftMain->width();
    if (view_mode == viewer_mode_references)
        references_panel_width = width;
    else if (view_mode == viewer_mode_list || view_mode == viewer_mode_thumbnails)
        list_panel_width = width;
}

void TFormVP_24::fit_thumbnails_to_panel()
{
    if (thumbnails_filled)
        fit_thumb_width(IEMView_VP, IEMView_VP->look.thumb_width, PanelThumbnails->width());
}

// ---- Thumbnails

void TFormVP_24::fill_thumbnails()
{
    if (item_count > thumbnails_from_current_above)
        viewer_set.current_index = current_index;
    const int filled = standard_thumbnail_set.fill(IEMView_VP, viewer_set, first_thumbnail_fill);
    first_thumbnail_fill = 0;
    if (filled == 0) {
        IEMView_VP->hide();
        return;
    }
    fit_thumbnails_to_panel();
    standard_thumbnail_set.select_item(current_index);
    center_selected_thumbnail(IEMView_VP, current_index);
    thumbnails_filled = 1;
    IEMView_VP->look.background = common_background_color;
    IEMView_VP->look.thumbnail_border_colour = common_background_color;
    IEMView_VP->update_view();
    standard_thumbnail_set.load_pending_thumbnails();
    close_wait();
}

// ---- Choosing in the lists

void TFormVP_24::ListBoxSourceListClick()
{
    const int line = ListBoxSourceList->currentRow();
    if (line < 0 || line >= item_count)
        return;
    current_index = line;
    same_item = 0;
    if (thumbnails_filled && current_index < IEMView_VP->image_count()) {
        standard_thumbnail_set.select_item(current_index);
        center_selected_thumbnail(IEMView_VP, current_index);
    }
    show_current_item();
    // The text list keeps the focus while it shows: its keys walk the set.
    if (ListBoxSourceList->isVisible())
        ListBoxSourceList->setFocus();
}

void TFormVP_24::IEMView_VPClick()
{
    close_wait();
    const int chosen = IEMView_VP->selected_item();
    if (chosen < 0 || chosen >= item_count)
        return;
    // A list whose current row does not change sends no signal, so when it already stands on the
    // chosen line but another item is current, the handler is called directly.
    if (ListBoxSourceList->currentRow() != chosen)
        ListBoxSourceList->setCurrentRow(chosen); // its click shows the item
    else if (chosen != current_index)
        ListBoxSourceListClick();
    center_selected_thumbnail(IEMView_VP, chosen);
    continue_thumbnail_loading();
}
