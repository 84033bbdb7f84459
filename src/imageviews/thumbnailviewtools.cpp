/*
 * Gives thumbnail views their common look and keeps cell width, scroll bar and scroll position in
 * step. Each change of the look is followed by update_view(), because the visibility tests depend
 * on the current layout. update_thumbnail_scroll_bar() decides from those tests whether a bar is
 * wanted, set_thumbnail_scroll_bar() switches it, and fit_thumb_width() then works out the width
 * again and brings the selected item into view.
 */
#include "imageviews/thumbnailviewtools.h"

#include <cmath>

#include "imageviews/thumbnailview.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/programstyle.h"
#include "services/screenarea.h"

namespace {

// Testing the two ends is enough, as all other cells lie between them. Callers rule out an empty
// view first, where the last index would be -1.
bool ends_wholly_visible(const ThumbnailView *view)
{
    const int last = view->image_count() - 1;
    return view->image_visibility(0) == 2 && view->image_visibility(last) == 2;
}

QFont text_font()
{
    QFont font(program_font_family);
    set_font_height(font, font_height_for_size(9));
    return font;
}

} // namespace

void setup_thumbnail_view(ThumbnailView *view)
{
    if (!view)
        return;
    view->look.background = common_background_color;
    view->look.selected_background = Qt::white;
    view->look.thumb_width = 140;
    view->look.top_text_font = text_font();
    view->look.info_text_font = text_font();
    view->look.top_text_colour = Qt::black;
    view->look.info_text_colour = Qt::gray;
    view->update_view();
}

void set_thumbnail_text(ThumbnailView *view, int slot, const QString &text, bool top)
{
    if (!view || slot < 0 || slot >= view->image_count())
        return;
    if (top)
        view->set_top_text(slot, text);
    else
        view->set_info_text(slot, text);
    // Every call lays out the whole view, so filling many slots this way costs one layout per
    // text.
    view->update_view();
}

void center_selected_thumbnail(ThumbnailView *view, int slot)
{
    if (!view || slot < 0 || slot >= view->image_count())
        return;
    if (view->image_visibility(slot) < 2)
        view->center_image(slot);
}

void center_current_thumbnail(ThumbnailView *view)
{
    // With nothing selected the index is -1, which the range check of the called function turns
    // away.
    if (view)
        center_selected_thumbnail(view, view->selected_item());
}

void refresh_thumbnail_view(ThumbnailView *view)
{
    if (!view)
        return;
    view->update_view();
    view->viewport()->repaint();
}

void fit_thumb_width(ThumbnailView *view, int wanted_width, int available_width)
{
    if (!view)
        return;
    int a = std::max(20, wanted_width);
    if (view->image_count() == 0)
        return;
    const bool all_visible = ends_wholly_visible(view);
    const bool no_bars = view->scroll_bar_mode() == ThumbnailView::ScrollBarMode::never;
    // Without a bar 2 pixels are held back, otherwise the bar's room: 20 at 96 dpi, else scaled,
    // so a screen rate of 1.25 gives 26.
    const int allowance
        = all_visible || no_bars ? 2 : (is_96_dpi ? 20 : int(std::lround(20 * screen_rate() + 1)));
    const int border = view->look.horizontal_border;
    const int d = available_width - border - allowance;
    const int pitch = border + a;
    const int n = pitch > 0 ? d / pitch : 0;
    // Wanted 140, available 640, border 5 and allowance 20 give d = 615 and a pitch of 145, so 4
    // columns with 35 pixels spare; each column gains 8 and the width becomes 148. The division
    // rounds down, so the widened columns still fit.
    if (n >= 1) {
        const int spare = d - n * pitch;
        if (spare > 0)
            a += spare / n;
    }
    view->look.thumb_width = a < available_width ? a : d - 2;
    view->update_view();
    // Wider cells may have pushed an end out of sight although no room was kept for a bar, so the
    // width is cut once by 20.
    if (all_visible && !ends_wholly_visible(view)) {
        view->look.thumb_width -= 20;
        view->update_view();
    }
    if (view->look.thumb_width >= view->width()) {
        view->look.thumb_width = view->width() - 20;
        view->update_view();
    }
    // A view not laid out yet (or squeezed to nothing) would get no width at all.
    if (view->look.thumb_width < 20) {
        view->look.thumb_width = 20;
        view->update_view();
    }
    center_current_thumbnail(view);
}

void set_thumbnail_scroll_bar(ThumbnailView *view, bool show)
{
    if (!view)
        return;
    using Mode = ThumbnailView::ScrollBarMode;
    if (show) {
        if (view->scroll_bar_mode() == Mode::always)
            return;
        // The mode must be set before the fit, which reads it to choose its allowance.
        view->set_scroll_bar_mode(Mode::always);
        fit_thumb_width(view, view->look.thumb_width, view->width() - 20);
    } else {
        // A view in as_needed mode is left as it is; just a bar that was forced on is switched
        // off.
        if (view->scroll_bar_mode() != Mode::always)
            return;
        view->set_scroll_bar_mode(Mode::never);
        fit_thumb_width(view, view->look.thumb_width, view->width() - 1);
    }
}

void update_thumbnail_scroll_bar(ThumbnailView *view)
{
    if (!view || view->image_count() == 0)
        return;
    set_thumbnail_scroll_bar(view, !ends_wholly_visible(view));
}
