#include "model/archivefolders.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QToolButton>

#include "archive/standardrows.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "services/fonts.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "services/textwidth.h"
#include "shell/mainwindowtexts.h"

namespace {

constexpr int caption_font_size = 12;
constexpr int title_font_size = 16;
constexpr int kind_title_bar_height = 43;

bool any_rows_in_lists(int first, int last)
{
    for (int list = first; list <= last; ++list)
        if (row_count(list) > 0)
            return true;
    return false;
}

// A caption that already has its own line break keeps its lines and only shrinks its font;
// breaking it again would leave a line standing alone and push the rest out of the button.
void set_caption_keeping_lines(QToolButton *button, const QString &text, bool enabled, int size)
{
    if (!text.contains(QLatin1Char('\n'))) {
        set_button_caption_enabled(button, text, enabled, size);
        // Broken into lines it may still need a size too small to read: then it is cut instead.
        if (button->font().pixelSize() < -font_height_for_size(readable_caption_size))
            fit_caption_readable(button, button->text(), readable_caption_size);
        return;
    }
    fit_caption_readable(button, text, size);
    button->setEnabled(enabled);
}

} // namespace

void TFormMain_v3::update_title()
{
    const QString title = row_title(title_list, 0);
    LL_title->setText(title);
    fit_text_to_width(LL_title, title, LL_title->width(), title_font_size);
    PanelBKG_TOP->setFixedHeight(qMax(title_bar_height, text_height_of(LL_title) + 4));
}

void TFormMain_v3::update_button_states()
{
    // The shown photos go into the shared photo set, which the all-files menu reads.
    const bool photos = fill_visible_list_rows(photo_list, work_photo_set) > 0;
    SB_all_photo->setEnabled(photos);
    SB_album->setEnabled(row_count(album_list) > 0);
    const bool list_rows = any_rows_in_lists(person_list, school_years_list);
    SB_all_lists->setEnabled(list_rows);
    SB_next_functions->setEnabled(photos || list_rows);
}

void TFormMain_v3::update_list_button_captions()
{
    const auto buttons = list_buttons();
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i]->setProperty("tag", i);
        // A button without a list in the table gets no caption: the list name of list 0 is a
        // row of tildes that means nothing to a user.
        const int list = list_button_table[i];
        set_button_caption_default_size(buttons[i], list > 0 ? list_name(list) : QString(),
                                        buttons[i]->isEnabled());
    }
    SB_album->setProperty("tag", 6);
    update_button_states();

    SB0->setText(mw_hide_list);
    SB_all_lists->setText(mw_all_list_rows);
    SB_all_photo->setText(mw_all_photos);
    SB_next_functions->setText(mw_search_dates);

    for (int i = 0; i < 5; ++i) {
        const int list = list_button_table[i];
        const bool enabled = list > 0 && row_count(list) > 0;
        set_caption_keeping_lines(buttons[i], list > 0 ? list_name(list) : QString(), enabled,
                                  caption_font_size);
    }
    const int album_button_list = list_button_table[5];
    set_caption_keeping_lines(SB_album, album_button_list > 0 ? list_name(album_button_list) : QString(),
                              SB_album->isEnabled(), caption_font_size);
    // Fitted from their own captions each time: a fitted text fitted again would break anew.
    set_caption_keeping_lines(SB_all_lists, mw_all_list_rows, SB_all_lists->isEnabled(), caption_font_size);
    set_caption_keeping_lines(SB_all_photo, mw_all_photos, SB_all_photo->isEnabled(), caption_font_size);
    set_caption_keeping_lines(SB_EDIT, mw_editor, SB_EDIT->isEnabled(), caption_font_size);
    // Never below a readable size: a caption that does not fit then is cut, its whole text a hint.
    for (QToolButton *button : {SB0, SB_all_lists, SB_next_functions})
        fit_caption_readable(button, button->text(), caption_font_size);
    shrink_font_to_fit(SB_info, caption_font_size); // its hint is the Album's comment
}

void TFormMain_v3::apply_album_kind()
{
    current_archive().album_kind = current_album_kind;
    program_title();
    title_bar_height = kind_title_bar_height;
    PanelBKG_TOP->setFixedHeight(kind_title_bar_height);
    if (!II_album_kind->picture().isNull())
        II_album_kind->setFixedWidth(II_album_kind->picture().width() + 1);
    update_title();
}

void TFormMain_v3::rebuild_home_picture()
{
    // The file service's reference set: the title row and the rows of lists 7 to 14.
    collected_reference_rows.clear();
    if (row_exists(title_list, 0))
        collected_reference_rows.add(title_list, 0);
    for (int list = first_subject_list; list <= spare_list_14; ++list)
        for (int row = 0; row < row_count(list); ++row)
            collected_reference_rows.add(list, row);

    IEV_main_photo->set_background(common_background_color);
    IEV_main_photo->clear();
    IEV_main->set_background(common_background_color);
    IEV_main->clear();
    if (row_count(photo_list) > 0) {
        const int photo = row_main_photo(title_list, 0);
        home_picture_shown = photo >= 0 && show_photo_row_image(photo, IEV_main, fit_capped) ? 1 : 0;
    } else {
        home_picture_shown
            = load_image_into_view(archive_folders().library_folder + QStringLiteral("Zelvo.jpg"), IEV_main)
            ? 1
            : 0;
        if (home_picture_shown)
            fit_view_capped(IEV_main);
        if (!first_show)
            ShowList(-1);
    }
    IEV_main->setVisible(home_picture_shown && !PP_current_object->isVisible());
    ensure_standard_lists();
    update_title();
    update_list_button_captions();
}

void TFormMain_v3::refresh()
{
    ensure_standard_lists();
    update_title();
    rebuild_home_picture();
    run_mosaic_source_rebuild();
    update_title();
    update_button_states();
    SB0Click();
    repaint();
}
