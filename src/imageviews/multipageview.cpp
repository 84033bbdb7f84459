/*
 * Shows a photo row in a large view and its further pages as thumbnails in a strip. open_item
 * resolves a row to its main photo and hands it to open_photo_row, where build_strip fills the
 * list of page rows and the strip in the same order, so a thumbnail's index is also an index into
 * pages. show_page relies on that to switch rows. The state of the buttons comes from current_page
 * and page_count, so both have to be set before update_buttons runs.
 */
#include "imageviews/multipageview.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QSplitter>

#include <algorithm>
#include <numeric>

#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/thumbnailslots.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

namespace {

// These are values of the second number in a row's own pages list, where build_strip reads the
// side. A value other than 1 or 2 is laid out like the bottom.
constexpr int side_left = 1;
constexpr int side_right = 2;
constexpr int side_bottom = 0;

bool strip_at_side(int side)
{
    return side == side_left || side == side_right;
}

// The layout is made on first use and found again later, so bind_controls and lay_out work on the
// same one.
QBoxLayout *box_layout_of(QWidget *panel)
{
    if (auto *layout = qobject_cast<QBoxLayout *>(panel->layout()))
        return layout;
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom, panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

void add_to_layout(QWidget *panel, QWidget *control, int stretch)
{
    if (!panel || !control)
        return;
    QBoxLayout *layout = box_layout_of(panel);
    // A control already in the layout is not added a second time, so binding the same controls
    // again does no harm here.
    if (layout->indexOf(control) < 0)
        layout->addWidget(control, stretch);
}

} // namespace

void MULTI_PAGE_VIEW::bind_controls(ThumbnailView *page_strip, ImageView *view, QWidget *view_panel,
                                    QWidget *pages_panel, QWidget *buttons_panel, QAbstractButton *next,
                                    QAbstractButton *previous, QSplitter *panels_splitter)
{
    strip = page_strip;
    large_view = view;
    large_view_panel = view_panel;
    strip_panel = pages_panel;
    button_panel = buttons_panel;
    next_button = next;
    previous_button = previous;
    splitter = panels_splitter;

    // The strip fills its panel beside the buttons; the splitter parts the view and the strip.
    add_to_layout(strip_panel, strip, 1);
    add_to_layout(strip_panel, button_panel, 0);
    add_to_layout(button_panel, previous_button, 0);
    add_to_layout(button_panel, next_button, 0);
    if (splitter) {
        splitter->setChildrenCollapsible(false);
        if (large_view_panel && splitter->indexOf(large_view_panel) < 0)
            splitter->addWidget(large_view_panel);
        if (strip_panel && splitter->indexOf(strip_panel) < 0)
            splitter->addWidget(strip_panel);
        if (large_view_panel)
            splitter->setStretchFactor(splitter->indexOf(large_view_panel), 1);
    }
    // The strip may be dragged small; fit_strip_thumbs then gives it back its least size.
    if (strip_panel)
        strip_panel->setMinimumSize(1, 1);
    if (strip)
        strip->setMinimumSize(1, 1);
    if (strip_panel)
        strip_panel->hide();
    // Differs from the sides 0, 1 and 2, so the first multi-page item after binding gets the
    // strip's starting extent in build_strip.
    last_side = -1;
    if (strip && large_view) {
        // The unique connections keep one press from arriving twice if the same strip and view are
        // bound again.
        QObject::connect(strip, &ThumbnailView::double_clicked, large_view, &ImageView::double_clicked,
                         Qt::UniqueConnection);
        QObject::connect(strip, &ThumbnailView::mouse_pressed, large_view, &ImageView::mouse_pressed,
                         Qt::UniqueConnection);
    }
}

void MULTI_PAGE_VIEW::lay_out(int strip_side)
{
    const bool at_side = strip_at_side(strip_side);
    if (splitter && strip_panel && splitter->indexOf(strip_panel) >= 0) {
        splitter->setOrientation(at_side ? Qt::Horizontal : Qt::Vertical);
        // Both calls move a panel that is already in the splitter: index 0 puts it left of the
        // large view, while addWidget puts it last, which is right or bottom depending on the
        // orientation set above.
        if (strip_side == side_left)
            splitter->insertWidget(0, strip_panel);
        else
            splitter->addWidget(strip_panel);
    }
    if (strip_panel)
        box_layout_of(strip_panel)->setDirection(at_side ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (button_panel) {
        // Beside a side strip the buttons lie in a row under it, towards the strip's side; beside
        // a bottom strip they stand at its right, "next" on top.
        if (at_side) {
            // A fixed width sets both the least and the greatest width. Both limits from an
            // earlier bottom layout must be lifted, or the button row would stay 26 pixels wide.
            button_panel->setMinimumWidth(0);
            button_panel->setMaximumWidth(QWIDGETSIZE_MAX);
            button_panel->setFixedHeight(page_button_panel_extent);
        } else {
            button_panel->setMinimumHeight(0);
            button_panel->setMaximumHeight(QWIDGETSIZE_MAX);
            button_panel->setFixedWidth(page_button_panel_extent);
        }
        QBoxLayout *buttons = box_layout_of(button_panel);
        // Deleting a layout item leaves its button alive as a child of the panel, ready to be
        // added again below. Emptying the layout also removes the old stretch, which would
        // otherwise pile up with each item opened.
        while (QLayoutItem *item = buttons->takeAt(0))
            delete item;
        buttons->setDirection(at_side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // The stretch takes the spare room: placed first it pushes the buttons to the right,
        // placed last it keeps them at the left or the top.
        if (strip_side == side_right)
            buttons->addStretch(1);
        if (at_side) {
            if (previous_button)
                buttons->addWidget(previous_button);
            if (next_button)
                buttons->addWidget(next_button);
        } else {
            if (next_button)
                buttons->addWidget(next_button);
            if (previous_button)
                buttons->addWidget(previous_button);
        }
        if (strip_side != side_right)
            buttons->addStretch(1);
    }
    if (strip) {
        strip->look.grid_width = at_side ? 1 : -1;
        strip->update_view();
    }
}

int MULTI_PAGE_VIEW::strip_panel_extent() const
{
    if (!strip_panel)
        return 0;
    return strip_at_side(side) ? strip_panel->width() : strip_panel->height();
}

// Gives the strip panel its size across the strip and shares the rest among the other visible
// panels. It reads side and the splitter's orientation, so both must already be those of the
// current item. Example: a horizontal splitter 1000 wide with a 5 pixel handle and two visible
// panels has 995 to give; an extent of 100 leaves 895 for the large view.
void MULTI_PAGE_VIEW::set_strip_panel_extent(int extent)
{
    if (!strip_panel)
        return;
    const int index = splitter ? splitter->indexOf(strip_panel) : -1;
    if (index < 0) {
        if (strip_at_side(side))
            strip_panel->resize(extent, strip_panel->height());
        else
            strip_panel->resize(strip_panel->width(), extent);
        return;
    }
    // The splitter gives out its length less its handles; sizes that add up to anything else
    // would be scaled.
    QList<int> sizes = splitter->sizes();
    int visible = 0;
    for (int i = 0; i < splitter->count(); ++i)
        visible += splitter->widget(i)->isHidden() ? 0 : 1;
    const int length = splitter->orientation() == Qt::Horizontal ? splitter->contentsRect().width()
                                                                 : splitter->contentsRect().height();
    int total = length - splitter->handleWidth() * std::max(0, visible - 1);
    // A splitter without a usable length yet falls back on the sum of its present sizes.
    if (total <= 0)
        total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // At least 1, so the division below holds when the strip is the sole visible panel.
    const int others = std::max(1, visible - 1);
    for (int i = 0; i < sizes.size(); ++i) {
        if (i == index)
            sizes[i] = extent;
        else
            sizes[i] = splitter->widget(i)->isHidden() ? 0 : std::max(0, total - extent) / others;
    }
    splitter->setSizes(sizes);
}

void MULTI_PAGE_VIEW::update_buttons()
{
    // With three pages "next" is enabled on pages 0 and 1. With a page count of 0 or 1 it is
    // disabled on page 0, as is "previous".
    if (next_button)
        next_button->setEnabled(current_page < page_count - 1);
    if (previous_button)
        previous_button->setEnabled(current_page != 0);
}

void MULTI_PAGE_VIEW::close_pages()
{
    if (!large_view)
        return;
    clear_image_view(large_view);
    if (strip) {
        strip->clear();
        strip->hide();
    }
    if (strip_panel)
        strip_panel->hide();
    current_page = 0;
}

// Unlike close_pages this clears neither the pictures nor the item's state.
void MULTI_PAGE_VIEW::hide_all()
{
    if (strip_panel)
        strip_panel->hide();
    if (strip)
        strip->hide();
    if (large_view)
        large_view->set_shown(false);
}

int MULTI_PAGE_VIEW::build_strip(int row)
{
    close_pages();
    photo_row = row;
    VIC2_BASE &archive = current_archive();
    const VIC2_ELEMENT *element = archive_row(photo_list, row);
    // Besides having pages, the row needs at least two numbers in its pages list, because the
    // second one is read below as the side.
    multi_page
        = element && archive.multipage_page_count(photo_list, row) != 0 && element->pages.size() > 1 ? 1 : 0;
    page_count = 1;
    // The row is its own first page whether or not it has more: a page index never reaches the
    // pages of the item shown before.
    pages.assign(1, row);
    if (multi_page) {
        side = element->pages[1];
        // The panel was hidden by close_pages and must be shown before its extent is set, since a
        // hidden panel and its handle are left out of that calculation.
        if (strip_panel)
            strip_panel->show();
        if (strip)
            strip->show();
        lay_out(side);
        // The starting extent is set when the side changes, not for each item, so a run of items
        // on one side does not reset it.
        if (side != last_side) {
            if (side == side_bottom || strip_at_side(side))
                set_strip_panel_extent(page_strip_extent);
        }
        last_side = side;
    }
    if (strip_panel)
        strip_panel->setVisible(multi_page != 0);
    if (strip)
        strip->setVisible(multi_page != 0);
    if (multi_page && strip) {
        // The row's own thumbnail goes in first to match pages[0]. In the loop each thumbnail is
        // appended together with its entry in pages: row 12 with references 12, 40 and 41 gives
        // pages 12, 40, 41 and a page count of 3.
        set_thumbnail_of_item(strip->append_image(), strip, photo_list, row);
        const int count = archive.reference_count(photo_list, row, photo_list);
        for (int i = 0; i < count; ++i) {
            const int page = archive.reference_at(photo_list, row, photo_list, i);
            if (page == row) // a row that is its own main photo references itself: not a page
                continue;
            set_thumbnail_of_item(strip->append_image(), strip, photo_list, page);
            ++page_count;
            pages.push_back(page);
        }
        // Selected before fitting, because fit_strip_thumbs centres the selected thumbnail.
        strip->select_item(0);
        fit_strip_thumbs();
    }
    update_buttons();
    return multi_page;
}

bool MULTI_PAGE_VIEW::open_photo_row(int row, int /*fit_mode*/)
{
    build_strip(row);
    // A photo opens with the capped fit, whatever its caller asks for.
    const bool shown = show_photo_row_image(row, large_view, fit_capped);
    if (shown) {
        // Done after the picture is shown, since the large view is passed along for making the
        // small photo.
        ensure_small_photo(photo_list, row, large_view);
        page_path = full_file_path(current_archive(), photo_list, row);
    } else if (large_view) {
        large_view->set_shown(false);
    }
    update_buttons();
    return shown;
}

bool MULTI_PAGE_VIEW::open_item(int list, int row, int fit_mode)
{
    close_pages();
    const int main = row_main_photo(list, row);
    if (main >= 0)
        return open_photo_row(main, fit_mode);
    // A picture that is not a photo row: nothing of the item shown before stays current.
    static_cast<MultiPageItem &>(*this) = MultiPageItem();
    const bool shown = show_item_image(list, row, large_view, fit_mode);
    update_buttons();
    return shown;
}

bool MULTI_PAGE_VIEW::show_page(int n, int fit_mode)
{
    // An index past the item's pages is refused: the page shown, its row, its path, the
    // thumbnail selection and the buttons stay as they were.
    if (n >= page_count || n >= int(pages.size()))
        return false;
    current_page = n;
    // Emptied before the attempt, so a page that cannot be shown does not keep the path of the
    // page before it.
    page_path.clear();
    bool shown = false;
    if (n < 0) {
        photo_row = -1;
    } else {
        photo_row = pages[size_t(n)];
        shown = show_photo_row_image(photo_row, large_view, fit_mode);
    }
    if (shown) {
        ensure_small_photo(photo_list, photo_row, large_view);
        page_path = full_file_path(current_archive(), photo_list, photo_row);
    }
    if (strip) {
        // A thumbnail that is already selected is not selected again.
        if (strip->selected_item() != n)
            strip->select_item(n < strip->image_count() ? n : -1);
        if (n > 0 && n < strip->image_count())
            strip->center_image(n);
        else
            center_selected_thumbnail(strip, n);
    }
    update_buttons();
    return shown;
}

void MULTI_PAGE_VIEW::fit_strip_thumbs()
{
    if (!strip || !strip_panel)
        return;
    const bool at_side = strip_at_side(side);
    // A strip below 26 pixels is only enlarged in this pass. The thumbnails get their size when
    // the owner calls again for the changed panel size.
    if (strip_panel_extent() < page_strip_min_extent) {
        set_strip_panel_extent(page_strip_min_extent);
    } else {
        // The strip's drawing area: a side strip's scroll bar takes from its width.
        const QSize area = strip->area_size();
        // The border is taken off the dimension across the strip: an area 100 high with a border
        // of 20 gives thumbnails of 80 by 80. The lower bound of 1 covers an area smaller than its
        // border.
        const int thumb = at_side ? area.width() - strip->look.horizontal_border
                                  : area.height() - strip->look.vertical_border;
        strip->look.thumb_width = std::max(1, thumb);
        strip->look.thumb_height = std::max(1, thumb);
        strip->update_view();
    }
    const int selected = strip->selected_item();
    if (selected < 0)
        return;
    if (current_page != 0)
        strip->center_image(selected);
    else
        center_selected_thumbnail(strip, selected);
}
