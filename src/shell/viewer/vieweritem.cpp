/*
 * Shows one item of the viewer's set: its picture or placeholder, sound or video, texts, comment
 * and references. show_current_item drives the rest: it stops the media, reads the list and row
 * from the set, empties the panel, fills the references, shows the photo or other item, then
 * writes the texts and sets the buttons. same_item tells it whether the item is already loaded,
 * and first_display keeps the first video or sound from starting by itself. Clearing has to come
 * before filling, since both work on the same references list and widget.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

#include "imageviews/controlpictures.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "services/textfit.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "shell/startarchive.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// The sizes are handed to the text fitting, which may change the font to suit the label's width.
constexpr int title_font_size = 14;
constexpr int date_font_size = 11;
constexpr int reference_title_size = 12;
constexpr int comment_scroll_lines = 22;
// Upper limits that fit_main_view puts on the zoom after fitting.
constexpr double most_zoom = 300.0;
constexpr double most_video_zoom = 100.0;
constexpr int references_configuration = 15;
constexpr int references_list_tenths = 8;
constexpr int reference_caption_size = 10;

} // namespace

// ---- The item panel

void TFormVP_24::clear_item_panel()
{
    // Playback ends before the panel is emptied, so that no sound of the old item goes on beside
    // the new one.
    stop_all_playback();
    page_view.close_pages();
    ImageEnViewSmallPhoto->clear();
    for (QLabel *label : {LabelName1, LabelNameRef, LabelDateRef_1, LabelDateRef_2, LabelDateSrc})
        label->clear();
    MemoVPComment->clear();
    if (reference_widget)
        reference_widget->clear();
    // The list and the widget are emptied together so that they do not show different references.
    // The button stays off until PanelLBIEMV_refClick finds a chosen entry.
    references.clear();
    SB_go_to_line->setEnabled(false);
}

// Collects the rows linked with the one shown and puts them in the reference widget. Callers clear
// the references first.
void TFormVP_24::fill_viewer_references()
{
    collect_linked_rows(current_list, shown_row, references, -1);
    // Row 0 of the title list is taken out before the widget is filled, so it is never offered as
    // a reference.
    references.remove_pair(title_list, 0);
    // Made once and kept for later items. Connecting inside this branch is what keeps the signals
    // from being connected again for each item.
    if (!reference_widget) {
        reference_widget = new LBIEMV;
        reference_widget->create_simple(PanelLBIEMV_ref, QStringLiteral("A"), 0, 0, 0);
        reference_widget->owner_form = this;
        reference_widget->configure(references_configuration, references_list_tenths, 0);
        connect_reference_widget();
    }
    reference_widget->fill_from_list_box(references, 1);
    // The target of go_to_reference is set only when filling has left a real entry current: a
    // result of 0 or more and a list above 0.
    int list = 0;
    int row = 0;
    if (reference_widget->current_item(list, row) >= 0 && list > 0)
        goto_reference = RowReference{list, row};
}

// Blanks everything that describes a reference and then fills it for the current entry. With no
// entry chosen the panel stays blank, the button off and the target empty, so nothing of the
// previous reference remains.
void TFormVP_24::PanelLBIEMV_refClick()
{
    goto_reference = RowReference{};
    if (reference_widget) {
        reference_widget->set_caption(QStringLiteral("  ") + t_spisok_ssylok);
        reference_widget->set_caption_font(reference_caption_size, Qt::gray);
    }
    ImageEnViewSmallPhoto->hide();
    for (QLabel *label : {LabelNameRef, LabelDateRef_1, LabelDateRef_2})
        label->clear();
    int list = 0;
    int row = 0;
    const bool chosen = reference_widget && reference_widget->current_item(list, row) >= 0 && list > 0;
    SB_go_to_line->setEnabled(chosen);
    if (!chosen)
        return;
    goto_reference = RowReference{list, row};
    show_item_small_photo(list, row, ImageEnViewSmallPhoto);
    QFont font = LabelNameRef->font();
    // The width comes from the panel less 2 pixels, so a panel 200 wide leaves 198 for the title.
    LabelNameRef->setText(fit_text_by_font_copy(row_title(list, row), PanelRefComment->width() - 2, font,
                                                reference_title_size));
    LabelNameRef->setFont(font);
    LabelDateRef_1->setText(row_date_text(list, row, false));
    LabelDateRef_2->setText(row_end_date_text(list, row, false));
}

// ---- The current item

void TFormVP_24::show_current_item()
{
    // Comes before the test for an empty set, so that playback ends even when no item is left to
    // show.
    stop_media();
    if (item_count == 0)
        return;
    // The item is already loaded, so only its zoom and the buttons are renewed. Code that changed
    // the picture has to set same_item to 0 first, as item_rotated does.
    if (same_item) {
        zoom_main_view(viewer_zoom_fit);
        press_mode_button();
        set_item_buttons();
        first_display = 0;
        return;
    }
    if (Panel_IEMV_multi)
        Panel_IEMV_multi->hide();
    // Fills current_list and current_row. shown_row starts out equal to current_row and differs
    // from it while another page of the item is shown.
    viewer_set.get_at(current_index, current_list, current_row);
    shown_row = current_row;
    // setCurrentRow emits the list's signals at once; the flag is up meanwhile so that a handler
    // can tell this change from the user's choice.
    quiet = true;
    ListBoxSourceList->setCurrentRow(current_index);
    quiet = false;
    apply_zoom_filter_setting(ImageEnViewVP_main);
    // Must precede fill_viewer_references, because it empties the list and the widget that the
    // latter fills.
    clear_item_panel();
    add_recent_reference(current_list, current_row);
    fill_viewer_references();
    ImageVideo->hide();

    if (current_list == photo_list)
        show_photo_item();
    else
        show_non_photo_item();
    show_item_texts();

    press_mode_button();
    same_item = 1;
    set_item_buttons();
    // Lowered only at the end, since show_non_photo_item reads it to decide whether to start the
    // file.
    first_display = 0;
}

void TFormVP_24::show_photo_item()
{
    BevelOutVideo->hide();
    ImageEnViewVP_main->show();
    if (page_view.open_photo_row(current_row, fit_capped)) {
        ImageEnViewVP_main->show();
        apply_zoom_filter_setting(ImageEnViewVP_main);
        // Runs only after the photo has been opened, because it is given the view that holds the
        // picture.
        ensure_small_photo(photo_list, current_row, ImageEnViewVP_main);
        zoom_main_view(viewer_zoom_fit);
    } else if (!read_error_suppressed) {
        const QString path = row_file_path(photo_list, current_row);
        // Comes back as 1 when the user ticks the box, and later read errors then pass without a
        // message.
        int suppress = 0;
        message_box_with_check(3, 3,
                               t_problemy_chteniya_fajla_3 + QLatin1Char('\n') + path + QStringLiteral("\n\n")
                                   + QFileInfo(path).fileName(),
                               QString(), t_ne_pokazyvat_eto_soobschenie_v_tekuschem_rezhime_prosmotra,
                               &suppress);
        if (suppress == 1)
            read_error_suppressed = 1;
    }
    // The sound that goes with the photo plays even for the first item.
    QString sound;
    // Stands after both branches, so the sound plays even when the photo could not be read.
    if (row_sound_file_path(photo_list, current_row, sound))
        play_sound_file(sound);
}

void TFormVP_24::show_non_photo_item()
{
    // Hidden first and shown again only if the item has a main photo that loads.
    ImageEnViewVP_main->hide();
    BevelOutVideo->setGeometry(PanelVP_main->rect());
    BevelOutVideo->show();
    // Puts the frame beneath its siblings, so the main view and the placeholder are not covered by
    // it.
    BevelOutVideo->lower();
    if (current_list > last_file_list)
        return; // rows from other lists show only their texts
    const bool media = current_list == video_list || current_list == sound_list;
    // The media window is given its place before any file is started further down.
    if (media && media_window)
        media_window->set_media_anchor(this, PanelVP_man, BevelOutVideo, 0, 0);
    // A negative row means that the item has no main photo, and the placeholder is used instead.
    const int photo = row_main_photo(current_list, current_row);
    if (photo >= 0) {
        // Loaded without fitting, because fit_main_view does that with the limits for this kind of
        // item.
        if (show_photo_row_image(photo, ImageEnViewVP_main, fit_none)) {
            ImageEnViewVP_main->show();
            fit_main_view();
        }
        // No picture control is passed, as the main photo already stands where the placeholder
        // would be.
        if (!first_display)
            show_item_media_in_frame(BevelOutVideo, nullptr, current_list, current_row);
    } else {
        // The first item shows its placeholder as well, only without starting its file.
        const bool shown = first_display
            ? load_item_into_picture_in_frame(BevelOutVideo, ImageVideo, current_list, current_row)
            : show_item_media_in_frame(BevelOutVideo, ImageVideo, current_list, current_row);
        if (shown)
            place_placeholder();
        ImageVideo->setVisible(shown);
    }
    // Comes last, after the widgets above have been shown and restacked.
    if (media_window)
        media_window->media_window_to_front();
}

void TFormVP_24::place_placeholder()
{
    const QImage &picture = ImageVideo->picture();
    if (picture.isNull())
        return;
    const QRect area = PanelVP_main->rect();
    // A picture that fits keeps its own size and is centred: in an area of 800 by 600, one of 320
    // by 240 is moved to (240, 180). One of 1000 by 500 is too wide and is fitted into the frame
    // instead.
    if (picture.width() > 0 && picture.width() <= area.width() && picture.height() <= area.height()) {
        ImageVideo->size_to_picture();
        ImageVideo->move(area.center() - ImageVideo->rect().center());
    } else {
        fit_picture_in_bevel(ImageVideo, BevelOutVideo);
    }
    // Files and texts, and videos and sounds with the PNG placeholder, leave out the colour of
    // their top-left pixel.
    const bool png_media = (current_list == video_list || current_list == sound_list) && start_archive
        && start_archive->video_picture_is_png != 0;
    const bool transparent = current_list == other_file_list || current_list == text_list || png_media;
    // The corner pixel exists, since a null picture has returned above.
    ImageVideo->set_transparent(transparent, picture.pixelColor(0, 0));
    ImageVideo->raise();
}

void TFormVP_24::fit_main_view()
{
    ImageView *view = ImageEnViewVP_main;
    if (view->is_empty())
        return;
    if (current_list == photo_list)
        view->fit();
    else
        fit_view_capped(view);
    // The limit is applied after the fit: a zoom of 240 comes down to 100 for a video but stays
    // for other items, while 350 comes down to 300.
    const double most = current_list == video_list ? most_video_zoom : most_zoom;
    if (view->zoom() > most)
        view->set_zoom(most);
    update_main_view_cursor();
}

void TFormVP_24::set_item_buttons()
{
    for (QToolButton *button : {SBNP_0, SBNP_1, SBNP_2, SBNP_3})
        button->setEnabled(true);
    // All four buttons were enabled above, so only the ends need handling. A single item has index
    // 0 and turns off both pairs; the middle one of three keeps them all.
    if (current_index < 1) {
        SBNP_0->setEnabled(false);
        SBNP_1->setEnabled(false);
    }
    if (current_index >= item_count - 1) {
        SBNP_2->setEnabled(false);
        SBNP_3->setEnabled(false);
    }
    if (item_count == 0)
        return;
    // Photos have the full view and size controls, other items the play button in their place. An
    // empty set returns earlier and leaves the visibility as it was.
    const bool play = current_list != photo_list;
    SB_play->setVisible(play);
    SpeedButton9->setVisible(!play);
    PP_SIZE->setVisible(!play);
}

// ---- The item's texts

void TFormVP_24::show_item_texts()
{
    // The texts are read from shown_row, the row on view, and the edit methods write to that same
    // row.
    set_caption_fitted(LabelName1, row_title(current_list, shown_row), title_font_size);
    LabelName1->raise();
    LabelDateName->setText(t_data_vp);
    QFont font = LabelDateSrc->font();
    LabelDateSrc->setText(fit_text_by_font_copy(row_date_weekday_text(current_list, shown_row, 0, true, true),
                                                LabelDateSrc->width(), font, date_font_size));
    LabelDateSrc->setFont(font);
    refill_item_comment();
    // Selects the first reference and runs the click handler for it, so its small photo and
    // captions appear without a click.
    if (references.count() > 0 && reference_widget) {
        reference_widget->select_entry(0);
        PanelLBIEMV_refClick();
    }
}

// Also called after the comment has been edited. A row that is not found and a row without a
// comment both show the same notice.
void TFormVP_24::refill_item_comment()
{
    QStringList lines;
    if (const VIC2_ELEMENT *element = archive_row(current_list, shown_row))
        lines = element->comment.lines;
    // Counts the stored lines, not the wrapped ones: 21 lines show no scroll bar, 22 do.
    MemoVPComment->setVerticalScrollBarPolicy(lines.size() >= comment_scroll_lines ? Qt::ScrollBarAlwaysOn
                                                                                   : Qt::ScrollBarAlwaysOff);
    MemoVPComment->setPlainText(lines.isEmpty() ? t_kommentarij_otsutstvuet : lines.join(QLatin1Char('\n')));
}
