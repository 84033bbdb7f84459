/*
 * Shows one chosen row of the archive: its picture, title and dates, its view, slide show,
 * document and album buttons, and its references area. FillRowPanel turns a list entry into
 * main_current_list and main_current_row, clears what the previous row left, then fills the parts
 * from that pair. The click handlers read the same pair later and collect their files again,
 * because work_photo_set is shared scratch space that SBL_Click refills with references.
 */
#include "shell/mainwindow.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/mainselection.h"
#include "model/programconstants.h"
#include "model/rowfiles.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "services/timerstatescope.h"
#include "shell/maincommands.h"
#include "shell/mainwindowtexts.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/infofile.h"

namespace {

constexpr int timer_slot_row = 2;
constexpr int row_caption_font_size = 12;
constexpr int date_font_size = 16;

// A start of 1950 with an end of 1960 gives three lines: 1950, the separator's -:- and 1960.
// Without an end date the start stands alone.
QString dates_of_row(int list, int row)
{
    QString text = row_date_text(list, row, false);
    const QString end = row_end_date_text(list, row, false);
    if (!end.isEmpty())
        text += mw_date_range_separator + end;
    return text;
}

} // namespace

// The old row's texts and references are cleared before the validity test, so an early return
// leaves no trace of them.
void TFormMain_v3::FillRowPanel(int entry)
{
    // SB_refClick, called near the end, lays out the reference buttons only while this is 0.
    // Resetting it makes the new row choose its own first list that has references.
    reference_layout_done = 0;
    if (entry < 0 || !main_list_set.get_at(entry, main_current_list, main_current_row)) {
        if (entry < 0) {
            main_current_list = 0;
            main_current_row = 0;
        }
    }
    PP_selected->hide();
    LL_date->clear();
    reference_list_in_view = 0;
    SB_view_ref->setEnabled(false);
    SB_goto_line->setEnabled(false);
    reference_widget->hide();
    reference_widget->clear();
    LL_name_idx->clear();
    row_title_text.clear();
    row_dates_text.clear();
    if (entry < 0 || !current_reference_valid())
        return;

    // The scope lasts until the method returns, so loading the picture and the call of SB_refClick
    // both run inside it.
    const TimerStateScope quiet(timer_slot_row);
    const int list = main_current_list;
    const int row = main_current_row;
    // The list remembers its row here; SB_SORT_LIST_EDITClick relies on a stored current row to
    // come back to the same place after sorting.
    if (VIC2_OBJECT *object = archive_list(list))
        object->current_row = row;

    show_current_row_photo();

    const int pictures = list == album_list
        ? 0
        : collect_viewable_files_of_row(list, row, row_files_pictures, 0, work_photo_set);
    SB_view_idx->setEnabled(pictures > 0);
    IEV_lst->setToolTip(pictures > 0 ? mw_view_photos : QString());
    // One viewable picture is enough for the viewer, but the slide show also needs at least two
    // real references to the photo list.
    SB_SLIDE_SHOW->setEnabled(pictures > 0 && count_real_references(list, row, photo_list) > 1);
    if (pictures > 0) {
        SB_view_idx->setText(mw_view_photos);
    } else if (list == album_list) {
        SB_view_idx->setText(QString());
        SB_SLIDE_SHOW->setText(QString());
    } else {
        SB_view_idx->setText(mw_no_photos);
        SB_SLIDE_SHOW->setText(mw_slide_show);
    }
    // An album row has nothing to view or show here: its buttons are not left as empty boxes.
    SB_view_idx->setVisible(!SB_view_idx->text().isEmpty());
    SB_SLIDE_SHOW->setVisible(!SB_SLIDE_SHOW->text().isEmpty());

    if (count_document_files_of_row(list, row) > 0) {
        SB_ref_doc->show();
        set_button_caption_enabled(SB_ref_doc, documents_word, true, row_caption_font_size);
    } else {
        SB_ref_doc->setText(QString());
        SB_ref_doc->setEnabled(false);
        SB_ref_doc->hide();
    }
    if (pictures > 0) {
        PP_summ_ref->show();
        work_photo_set.clear();
    }

    // The title and the dates are fitted once the panel is shown and laid out at its size.
    PP_selected->show();
    if (PP_selected->layout())
        PP_selected->layout()->activate();
    row_title_text = row_title(list, row);
    row_dates_text = dates_of_row(list, row);
    fit_row_texts();
    // For an album row the button depends on an entry being selected in the list; for other rows
    // it follows the view button, and so the presence of pictures.
    SB_album_tmp->setEnabled(list == album_list ? list_widget->current_index() >= 0
                                                : SB_view_idx->isEnabled());
    SB_refClick();
    const bool sortable = main_list_set.count() > 1;
    SB_SORT_LIST->setEnabled(sortable);
    SB_SORT_LIST_EDIT->setEnabled(sortable);
}

// Fitting starts from the stored full texts and not from the labels, so a title shortened for a
// narrow label can grow back when it is fitted again at a larger width.
void TFormMain_v3::fit_row_texts()
{
    if (!LL_name_idx->isEnabled() || row_title_text.isEmpty())
        return;
    set_caption_fitted(LL_name_idx, row_title_text, row_caption_font_size);
    set_text_shrinking_font(LL_date, row_dates_text, LL_date->width(), date_font_size);
}

void TFormMain_v3::show_current_row_photo()
{
    IEV_lst->show();
    IEV_lst->set_background(common_background_color);
    // Without this clearing, a row that has no image would keep showing the previous row's
    // picture.
    if (!show_item_image(main_current_list, main_current_row, IEV_lst, fit_capped))
        IEV_lst->clear();
    IEV_lst->show();
}

void TFormMain_v3::Panel1Resize()
{
    if (!IEV_lst->is_empty())
        fit_view_capped(IEV_lst);
}

// ---- View buttons

void TFormMain_v3::SB_view_idxClick()
{
    // With no pictures to view, the call falls through to the row's album or, failing that, to its
    // documents if there are some.
    if (!SB_view_idx->isEnabled()) {
        if (main_current_list == album_list)
            SB_album_tmpClick();
        else if (SB_ref_doc->isEnabled())
            SB_ref_docClick();
        return;
    }
    view_row_files_of_kind(row_files_pictures, mw_view_photos);
}

void TFormMain_v3::SB_ref_docClick()
{
    view_row_files_of_kind(row_files_documents, SB_ref_doc->text());
}

// The photo and video viewer on the row's files of a kind.
void TFormMain_v3::view_row_files_of_kind(int kind, const QString &caption)
{
    if (collect_viewable_files_of_row(main_current_list, main_current_row, kind, 0, work_photo_set) <= 0)
        return;
    shell_windows().view_all_files(work_photo_set, caption);
}

void TFormMain_v3::SB_SLIDE_SHOWClick()
{
    shell_windows().start_slide_show_for_row(main_current_list, main_current_row, 1, mw_slide_show);
}

void TFormMain_v3::SB_album_tmpClick()
{
    album_windows().show_album_of_row(main_current_list, main_current_row, commands, mw_album);
}
