/*
 * Arranges the list and the thumbnails beside each other, sizes them, and takes the owner's
 * commands. configure and apply_view_command receive numbers and pass them to set_view_mode, which
 * shows or hides the two parts and builds the thumbnails when they are first needed. apply_layout
 * then settles the list's width and columns, and apply_thumb_size hands the size to the view and
 * asks for a loading pass, since a new size changes what is in sight. list_align, list_width,
 * list_height and thumbnail_size carry the chosen layout between these calls.
 */
#include "imageviews/lbiemv/lbiemv.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/programsettings.h"
#include "model/waitcursor.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/programstyle.h"
#include "services/textfit.h"

namespace {

constexpr int smallest_thumbnail = 30;
constexpr int size_step = 10;
constexpr int caption_font_size = 12;

// The smallest ratio of the two widths that apply_balance_rule accepts; its inverse is the
// largest. 0.2 allows 0.2 to 5, and 0.3 allows 0.3 to about 3.3.
double balance_threshold()
{
    return is_96_dpi ? 0.2 : 0.3;
}

} // namespace

void LBIEMV::set_button_down(int number)
{
    if (number >= lbiemv_first_button && number <= lbiemv_last_button
        && buttons[number - lbiemv_first_button])
        buttons[number - lbiemv_first_button]->setChecked(true);
}

// The three mode commands return at once, as set_view_mode does its own sizing. The others go on
// to the size limit and the redraw below.
void LBIEMV::apply_view_command(int command)
{
    if (!is_created())
        return;
    const PassBatch one_pass(*this);
    switch (command) {
    case view_list_only:
        set_view_mode(0);
        return;
    case view_list_and_pictures:
        set_view_mode(1);
        return;
    case view_pictures_only:
        set_view_mode(2);
        return;
    case view_smaller:
        thumbnail_size -= size_step;
        break;
    case view_standard_size:
        thumbnail_size = default_thumbnail_size;
        break;
    case view_larger:
        thumbnail_size += size_step;
        break;
    case view_information_on:
        info_on_selection = 1;
        set_button_down(view_information_on);
        show_current_information();
        break;
    case view_information_off:
        info_on_selection = 0;
        set_button_down(view_information_off);
        break;
    default:
        break;
    }
    // Keeps repeated shrinking from going under 30: from 35 a step down gives 25, which becomes
    // 30.
    thumbnail_size = std::max(thumbnail_size, smallest_thumbnail);
    update_thumb_size();
    apply_thumb_size();
}

// Shows mode 0 as the list alone, mode 1 as both parts, and any other value as the thumbnails
// alone. pictures_shown stays 0 until the thumbnails are in place.
void LBIEMV::set_view_mode(int mode)
{
    if (!is_created())
        return;
    CursorWait wait;
    view_mode = mode;
    for (int number = view_smaller; number <= view_larger; ++number)
        buttons[number - lbiemv_first_button]->setVisible(size_buttons_shown != 0);
    pictures_shown = 0;
    // Thumbnails are built on the first mode that shows them, so a control left in mode 0 does not
    // pay for them. Lines selected until then are copied to marks, so that the selection is
    // carried over.
    const auto build_when_needed = [this] {
        if (!thumbnails_built) {
            build_thumbnails();
            copy_list_selection_to_marks();
        }
    };
    switch (mode) {
    case 0:
        splitter->hide();
        list_align = ListAlign::client;
        list_box->show();
        thumbnail_view->hide();
        apply_layout();
        set_button_down(view_list_only);
        for (int number = view_smaller; number <= view_larger; ++number)
            buttons[number - lbiemv_first_button]->hide();
        break;
    case 1:
        if (entry_count > 0) {
            list_box->show();
            splitter->show();
            thumbnail_view->show();
        }
        // A placement of 100 or more puts the list at the bottom, 0 at the left, and other values
        // at the right. A bottom list lower than 50 gets a third of the height, so 200 of 600.
        if (list_placement >= 100) {
            if (list_height < 50)
                list_height = height() / 3;
            list_align = ListAlign::bottom;
            splitter->set_vertical(true);
            list_box->resize(list_box->width(), list_height);
        } else {
            list_align = list_placement == 0 ? ListAlign::left : ListAlign::right;
            splitter->set_vertical(false);
            list_box->resize(list_width, list_box->height());
            arrange_controls();
            apply_balance_rule(balance_threshold());
        }
        arrange_controls();
        build_when_needed();
        set_button_down(view_list_and_pictures);
        apply_layout();
        update_thumb_size();
        pictures_shown = 1;
        apply_balance_rule(balance_threshold());
        break;
    default:
        list_box->hide();
        splitter->hide();
        thumbnail_view->show();
        arrange_controls();
        build_when_needed();
        set_button_down(view_pictures_only);
        update_thumb_size();
        pictures_shown = 1;
        apply_thumb_size();
        break;
    }
    arrange_controls();
    // marks holds the selection across a change of mode; the list box takes it back from there
    // once it is shown.
    if (list_shown())
        list_box->select_marked_rows(marks);
    refresh_caption();
}

// Gives the list half the width when one part has become too narrow beside the other. At threshold
// 0.3, thumbnails of 100 beside a list of 500 give about 0.2, so the list is reset. A list at the
// bottom is left out, as the two parts do not share the width there.
void LBIEMV::apply_balance_rule(double threshold)
{
    if (!is_created() || !list_shown() || !thumbnails_shown() || list_align == ListAlign::bottom)
        return;
    arrange_controls();
    // The factor makes the division a floating one, and the lower bound of 1 keeps a list of zero
    // width from dividing by zero.
    double ratio = thumbnail_view->width() * 1.001 / std::max(1, list_box->width());
    ratio = std::max(ratio, 0.00001);
    if (ratio < threshold || ratio > 1.0 / threshold) {
        if (list_align == ListAlign::client)
            thumbnail_view->resize(width() / 2, thumbnail_view->height());
        else
            list_box->resize(width() / 2, list_box->height());
        arrange_controls();
    }
}

// The order matters: the widths are settled first, then arrange_controls places the parts, and
// only then are the columns and thumbnails fitted to the real sizes.
void LBIEMV::apply_layout()
{
    if (!is_created())
        return;
    const PassBatch one_pass(*this);
    arrange_controls();
    const int m = is_96_dpi ? 20 : 40;
    const bool side_list = list_align == ListAlign::left || list_align == ListAlign::right;
    if (view_mode == 1) {
        // The thumbnails need more room when their scroll bar shows. The list gives up exactly
        // what is lacking: with 20 pixels left and no bar, a list of 300 shrinks by 15 to 285.
        const int least = thumbnail_view->vertical_bar_shown() ? 50 : 35;
        if (side_list && thumbnails_shown() && thumbnail_view->width() < least) {
            list_box->resize(std::max(0, list_box->width() - (least - thumbnail_view->width())),
                             list_box->height());
            arrange_controls();
        }
        // A remembered width that leaves either side less than m is replaced by a quarter of the
        // whole: at width 800 and m 20, a value of 790 becomes 200. Otherwise the actual width of
        // a side list is remembered.
        if (list_width < m || list_width > width() - m) {
            list_width = width() / 4;
            if (side_list)
                list_box->resize(list_width, list_box->height());
        } else if (side_list) {
            list_width = list_box->width();
        }
    }
    if (side_list && list_box->width() < m)
        list_box->resize(m + 10, list_box->height());
    // Without this cap a single very long line would make set_list_columns fall back to one
    // column.
    widest_line = std::min(widest_line, 250);
    arrange_controls();
    if (list_align == ListAlign::bottom)
        list_height = list_box->height();
    set_list_columns(0);
    if (thumbnails_built && thumbnails_shown())
        apply_thumb_size();
    // Needed here as well, because apply_thumb_size asks for a pass only when thumbnails are built
    // and shown.
    load_visible_thumbnails();
}

// Mode 0 takes half the width, mode 1 the given tenths, so 4 of 500 pixels gives 200. Other modes
// change nothing. The width is remembered even when the list is not at a side, and set_view_mode
// uses it later.
void LBIEMV::set_list_width(int mode, int tenths)
{
    if (!is_created())
        return;
    if (mode == 0)
        list_width = width() / 2;
    else if (mode == 1)
        list_width = int(tenths * 0.1 * width());
    else
        return;
    if (list_align == ListAlign::left || list_align == ListAlign::right) {
        list_box->resize(list_width, list_box->height());
        arrange_controls();
    }
}

// A negative n keeps roughly the present column width after a resize, 0 works the columns out from
// the widest line, and a positive n is taken as it is. A result of 0 or 1 means a plain single
// column.
void LBIEMV::set_list_columns(int n)
{
    if (!is_created())
        return;
    int columns = list_columns;
    if (n < 0) {
        if (list_columns > 0) {
            // Columns never get narrower than 64: at width 300, 3 columns stay 3, but 6 would be
            // 50 wide, so 300 / 64 leaves 4.
            const int w = std::max(64, int(width() / double(list_columns) + 0.5));
            columns = width() / w;
        }
    } else if (n == 0) {
        if (widest_line == 0) {
            columns = 0;
        } else {
            // A column holds its line inside the item's margins and a gap of 5 pixels beside it.
            const int v = list_box->width() / (widest_line + list_box->line_margins() + 5);
            // Fewer than two columns counts as none. A list of 400 with a widest line of 90 and
            // margins of 5 gives 400 / 100, so 4 columns.
            columns = v < 2 ? 0 : v;
        }
    } else {
        columns = n;
    }
    list_columns = columns;
    // With this flow and wrapping on, lines run down one column before the next begins.
    list_box->setFlow(QListView::TopToBottom);
    if (columns > 1) {
        const int row_height = std::max(1, list_box->fontMetrics().height() + 2);
        const int column_width = std::max(1, list_box->viewport()->width() / columns);
        list_box->setWrapping(true);
        list_box->setResizeMode(QListView::Adjust);
        list_box->setGridSize(QSize(column_width, row_height));
    } else {
        list_box->setWrapping(false);
        // An empty size switches the grid off again; otherwise the single column would keep the
        // narrow cells of the former layout.
        list_box->setGridSize(QSize());
    }
}

// Does nothing while the thumbnails are missing or hidden. thumbnail_size keeps the value, and
// set_view_mode applies it when they appear.
void LBIEMV::apply_thumb_size()
{
    if (!is_created() || !thumbnails_built || !thumbnails_shown())
        return;
    thumbnail_view->look.thumb_width = thumbnail_size;
    thumbnail_view->look.thumb_height = thumbnail_size;
    thumbnail_view->update_view();
    fit_thumb_width(thumbnail_view, thumbnail_size, thumbnail_view->width());
    center_current_thumbnail(thumbnail_view);
    if (list_align == ListAlign::bottom)
        list_height = list_box->height();
    load_visible_thumbnails();
}

// Unlike apply_thumb_size, this writes the size into the view even while the thumbnails are hidden
// or not yet built.
void LBIEMV::update_thumb_size()
{
    if (!is_created())
        return;
    const PassBatch one_pass(*this);
    thumbnail_view->look.thumb_width = thumbnail_size;
    thumbnail_view->look.thumb_height = thumbnail_size;
    thumbnail_view->update_view();
    update_thumbnail_scroll_bar(thumbnail_view);
    apply_thumb_size();
}

// Touches no control, so it also works before creation. Both values are set because
// view_standard_size returns to the default.
void LBIEMV::init_thumb_size(int size)
{
    thumbnail_size = size;
    default_thumbnail_size = size;
}

void LBIEMV::hide_tool_buttons()
{
    // Stored before the creation check, so a request made early still holds: set_view_mode reads
    // it when it decides on the size buttons.
    size_buttons_shown = 0;
    if (!is_created())
        return;
    for (int number = view_smaller; number <= view_larger; ++number)
        buttons[number - lbiemv_first_button]->hide();
}

// Modes 2 and 3 turn the information on, 1 and 4 turn it off. Mode 3 leaves the pressed button as
// it is, and mode 4 hides both buttons.
void LBIEMV::set_info_on_selection(int mode)
{
    if (!is_created() || mode < 1 || mode > 4)
        return;
    QToolButton *on = buttons[view_information_on - lbiemv_first_button];
    QToolButton *off = buttons[view_information_off - lbiemv_first_button];
    info_on_selection = mode == 2 || mode == 3 ? 1 : 0;
    if (mode == 1)
        off->setChecked(true);
    else if (mode == 2)
        on->setChecked(true);
    on->setVisible(mode != 4);
    off->setVisible(mode != 4);
    // The buttons are placed anew first, since two of them may have appeared or gone, and the
    // other controls are arranged after that.
    place_buttons();
    arrange_controls();
}

void LBIEMV::set_list_drag_mode(int manual)
{
    list_drag = manual ? 0 : 1;
    if (!list_box)
        return;
    // Manual: the owner starts a drag itself; automatic: pressing and moving drags the lines.
    list_box->setDragEnabled(list_drag != 0);
    list_box->setDragDropMode(list_drag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void LBIEMV::set_text_colours(int scheme)
{
    if (!is_created())
        return;
    // Starts from the control's own palette, so only the one colour role changes.
    const auto paint = [](QWidget *control, QPalette::ColorRole role, const QColor &colour) {
        QPalette palette = control->palette();
        palette.setColor(role, colour);
        control->setPalette(palette);
    };
    switch (scheme) {
    case 0:
        paint(list_box, QPalette::Text, Qt::black);
        paint(caption_label, QPalette::WindowText, QColor(0, 35, 70));
        break;
    case 1:
        paint(list_box, QPalette::Text, Qt::white);
        paint(caption_label, QPalette::WindowText, Qt::white);
        break;
    case 2:
        // This scheme recolours the caption alone; the list keeps the colour it had.
        paint(caption_label, QPalette::WindowText, Qt::gray);
        break;
    default:
        break;
    }
}

void LBIEMV::set_caption(const QString &text)
{
    if (!is_created())
        return;
    caption_text = text;
    QFont font = caption_label->font();
    // Takes back the bold type that show_message_label may have left on the same label.
    font.setBold(false);
    caption_label->setFont(font);
    caption_label->setAlignment(Qt::AlignCenter);
    caption_label->setText(text);
    // Comes after the text is set, so that the new text is the one fitted; 4 pixels of the panel
    // stay free.
    shrink_font_to_width(caption_label, caption_panel->width() - 4, caption_font_size);
}

void LBIEMV::set_caption_font(int size, const QColor &colour)
{
    if (!is_created())
        return;
    QFont font = caption_label->font();
    set_font_height(font, font_height_for_size(size));
    caption_label->setFont(font);
    QPalette palette = caption_label->palette();
    palette.setColor(QPalette::WindowText, colour);
    caption_label->setPalette(palette);
}

// Puts a bold message over the whole caption panel. The text is not shrunk to fit as in
// set_caption, and keep_caption and hint_mode are set along with it.
void LBIEMV::show_message_label(const QString &text, int font_size)
{
    if (!caption_label)
        return;
    QFont font = caption_label->font();
    font.setBold(true);
    set_font_height(font, font_height_for_size(font_size));
    caption_label->setFont(font);
    caption_label->setAlignment(Qt::AlignCenter);
    caption_label->setGeometry(caption_panel->rect());
    caption_label->setText(text);
    caption_label->show();
    caption_text = text;
    hint_mode = 0;
    keep_caption = 1;
}

void LBIEMV::apply_hint_setting()
{
    if (!is_created())
        return;
    const bool on = program_settings().show_hints != 0;
    // The list and the thumbnails have no hint text of their own to switch.
    parent_panel->setToolTip(on ? parent_hint : QString());
    // Each button keeps its text in the "hint" property, so the tips can be brought back after
    // they were emptied.
    for (QToolButton *button : buttons)
        button->setToolTip(on ? button->property("hint").toString() : QString());
}

// Commands of -100 and below are queries and actions of their own and return there. For the
// others, index and value are still worked through after the command, unless it returns first.
int LBIEMV::configure(int command, int index, int value)
{
    if (!is_created())
        return 0;
    if (command <= -100) {
        switch (command) {
        case -700:
            thumbnail_view->look.background = common_background_color;
            thumbnail_view->look.thumbnail_border_colour = common_background_color;
            for (QWidget *control : {static_cast<QWidget *>(this), parent_panel.data()})
                fill_background(control, common_background_color);
            thumbnail_view->update_view();
            return 0;
        case -600:
            // Indexes 0 to 2 are added to the first mode command, so the three mode commands must
            // keep consecutive numbers in this order.
            if (index >= 0 && index <= 2)
                apply_view_command(view_list_only + index);
            return 0;
        case -500: {
            // The former mode is returned so that the caller can restore it later by passing it as
            // the index of command -600.
            const int before = view_mode;
            apply_view_command(view_list_only);
            return before;
        }
        case -400:
            if (value == 0)
                return index;
            if (!thumbnails_built || thumbnail_view->image_visibility(index) == 0)
                return 0;
            reload_thumbnail(index);
            return index;
        case -300:
            return thumbnails_built ? thumbnail_view->image_visibility(index) : 0;
        case -200:
            return view_mode;
        default:
            return 0;
        }
    }
    const int half = width() / 2;
    switch (command) {
    case 1:
    case 2:
    case 3:
    case 4:
        set_info_on_selection(command);
        break;
    case 5:
        set_list_width(0, 0);
        break;
    case 6:
        set_list_drag_mode(1);
        break;
    case 7:
        set_list_drag_mode(0);
        break;
    case 11:
        hide_tool_buttons();
        break;
    case 12:
        set_list_width(1, index);
        // The index was a number of tenths here. It is cleared so that the code below does not
        // take it for a view command or the selection switch.
        index = 0;
        break;
    case 13: {
        // Half the caption is tried first. At width 800 a caption of 600 gives 300; one of 300
        // gives 150, below a quarter, so a button panel of 200 makes it (800 - 200) / 2 = 300.
        // Anything above half becomes a third.
        int wanted = caption_label->width() / 2;
        if (wanted < width() / 4)
            wanted = (width() - button_panel->width()) / 2;
        if (wanted > half)
            wanted = width() / 3;
        list_width = wanted;
        if (list_align == ListAlign::left || list_align == ListAlign::right) {
            list_box->resize(list_width, list_box->height());
            arrange_controls();
        }
        break;
    }
    case 15:
        // A list that already takes half the width is left alone and 0 is returned; 2 tells the
        // caller that a new width was set.
        if (list_box->width() >= half)
            return 0;
        set_list_width(1, index);
        return 2;
    default:
        break;
    }
    // With index 1 the value is the switch for multiple selection, set for the list and the
    // thumbnails alike. Returning here keeps it from being read as a thumbnail size.
    if (index == 1) {
        multi_select = value;
        list_box->setSelectionMode(multi_select ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
        thumbnail_view->multi_selection = multi_select != 0;
        return 0;
    }
    if (index != 0)
        apply_view_command(index);
    // Only stored here. The view takes the new size at the next apply_thumb_size or
    // update_thumb_size.
    if (value != 0) {
        thumbnail_size = value;
        default_thumbnail_size = value;
    }
    return 0;
}
