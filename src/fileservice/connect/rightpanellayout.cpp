/*
 * Sizes, frames and captions the connect page's controls in the right-hand panel. Everything is
 * computed anew from the current widths of the controls handed over, with nothing remembered
 * between calls, so it can run on each resize. Controls that are null are skipped, and
 * lay_out_right_panel ends with the file buttons once the window is prepared.
 */
#include "fileservice/connect/rightpanellayout.h"

#include <QAbstractButton>
#include <QWidget>

#include "services/bevelframes.h"
#include "services/buttonrows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int bevel48_width = 5;
constexpr int date_gap = 5;
constexpr int tool_size = 26;
constexpr int tool_step = 29;
constexpr int tool_top = 3;
constexpr int tool_panel_extra = 32;
constexpr int all_button_width = 160;
constexpr int file_buttons_allowance = 184;
constexpr int file_buttons_gap = 6;
constexpr int wide_caption = 160;

} // namespace

void lay_out_connect_file_buttons(const RightPanelControls &c)
{
    if (!c.SB_ADD_all || !c.SB_ADD_file || !c.SB_ADD_del_from_archive || !c.Panel8)
        return;
    c.SB_ADD_all->setFixedWidth(all_button_width);
    // For a Panel8 of 700, w is (700 - 184) / 2 = 258 and h is 129. One wide caption makes the
    // widths 387 and 129; two wide captions cancel out and leave 258 each. A panel narrower than
    // the allowance gives 0, not a negative width.
    const int w = qMax(0, (c.Panel8->width() - file_buttons_allowance) / 2);
    const int h = w / 2;
    int file_width = w;
    int delete_width = w;
    if (caption_width(c.SB_ADD_del_from_archive) > wide_caption) {
        file_width -= h;
        delete_width += h;
    }
    if (caption_width(c.SB_ADD_file) > wide_caption) {
        delete_width -= h;
        file_width += h;
    }
    c.SB_ADD_file->setGeometry(file_button_left, c.SB_ADD_file->y(), file_width, c.SB_ADD_file->height());
    c.SB_ADD_del_from_archive->setGeometry(file_button_left + file_width + file_buttons_gap,
                                           c.SB_ADD_del_from_archive->y(), delete_width,
                                           c.SB_ADD_del_from_archive->height());
}

void lay_out_right_panel(const RightPanelControls &c, bool window_prepared)
{
    if (c.Bevel48)
        c.Bevel48->setFixedWidth(bevel48_width);
    const std::array<std::pair<QAbstractButton *, QString>, 3> reference_buttons
        = {{{c.SB_ADD_add_to_ref, t_dobavit_stroku_dlya_ssylok},
            {c.SB_ADD_create_line, t_sozdat_novuyu_stroku_dlya_ssylok},
            {c.SB_ADD_del_from_ref, t_udalit_stroku_iz_ssylok}}};
    // Buttons and bevels are paired by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < reference_buttons.size(); ++i) {
        QAbstractButton *button = reference_buttons[i].first;
        if (!button)
            continue;
        if (c.reference_button_bevels[i])
            frame_button_with_bevel(button, c.reference_button_bevels[i]);
        button->setText(reference_buttons[i].second);
    }

    if (c.Panel_FileDate && c.SB_ADD_set_date && c.Panel_in_base_NameDate) {
        const int left = c.SB_ADD_set_date->x() + c.SB_ADD_set_date->width() + date_gap;
        const int top = c.SB_ADD_set_date->y();
        // Ends 1 short of the panel's width and 3 short of its height; qMax keeps a small panel
        // from giving negative sizes.
        c.Panel_FileDate->setGeometry(left, top, qMax(0, c.Panel_in_base_NameDate->width() - 1 - left),
                                      qMax(0, c.Panel_in_base_NameDate->height() - 3 - top));
    }

    const int tools_left = (c.Bevel46 ? c.Bevel46->width() : 0) + (c.Bevel22 ? c.Bevel22->width() : 0);
    for (std::size_t i = 0; i < c.picture_tools.size(); ++i) {
        QAbstractButton *tool = c.picture_tools[i];
        if (!tool)
            continue;
        // Tops run 3, 32, 61 and so on, 3 apart after a height of 26. A missing tool leaves its
        // place empty.
        tool->setGeometry(tools_left, int(i) * tool_step + tool_top, tool_size, tool_size);
        if (c.picture_tool_bevels[i])
            frame_button_with_bevel(tool, c.picture_tool_bevels[i]);
    }
    // The sixth tool is placed like the others but shows no frame.
    if (c.picture_tool_bevels[5])
        c.picture_tool_bevels[5]->hide();
    if (c.Panel_PicEdit)
        c.Panel_PicEdit->setFixedWidth(tools_left + tool_panel_extra);

    if (window_prepared)
        lay_out_connect_file_buttons(c);
}
