/*
 * Carries out the edits a user picks on the page: each checks that there is a picture or selection
 * where it needs one, builds an edit object holding the result, and pushes it onto the stack,
 * which shows it. Afterwards the view is refitted where the size may have changed, and
 * ge_mark_edited(true) offers undo and apply. Copying to the clipboard and the properties message
 * leave the picture alone.
 */
#include "grapheditor/editpage/editpage.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

#include <memory>

#include "grapheditor/editing/effectdialog.h"
#include "grapheditor/editing/pictureedits.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/imageops/crops.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "shell/windows/grapheditorwindows.h"
#include "texts/catalogue_texts.h"

// The page's edits, each one operation pushed onto the page's undo.

void EditPage::SB_cropClick()
{
    if (!view.has_selection()) {
        show_message(t_ne_vybrana_oblast_dlya_obrezki);
        return;
    }
    // Set before the edit is built, because OvalCropEdit takes its outside colour from
    // view.background(); the page's own colour comes back below.
    if (oval_crop)
        view.set_background(state.oval_colour);
    const QRect area = view.selection_rect();
    std::unique_ptr<PictureEdit> edit;
    if (view.selection_shape() == SelectionShape::ellipse)
        edit = std::make_unique<OvalCropEdit>(&view, area, view.background());
    else
        edit = std::make_unique<CropEdit>(&view, area);
    // Selection and tools are reset whether or not the crop worked; a failed crop then skips the
    // refit and the edited mark.
    const bool done = push_edit(std::move(edit));
    set_view_selection_mode(&view, tool_none);
    view.deselect();
    reset_edit_tools();
    view.set_background(state.own_background);
    oval_crop = false;
    if (done) {
        fit_view_capped(&view);
        ge_mark_edited(true);
    }
    view.update();
}

void EditPage::SB_RedYClick()
{
    if (!view.has_selection()) {
        // The user draws the eye first.
        SB_RedY_selectClick();
        return;
    }
    const bool done = push_edit(std::make_unique<RedEyeEdit>(&view, view.selection_rect()));
    view.deselect();
    set_view_selection_mode(&view, tool_none);
    oval_crop = false;
    update_edit_selection_buttons();
    if (done)
        ge_mark_edited(true);
}

void EditPage::rotate_picture(double degrees)
{
    bool done = false;
    {
        const CursorWait wait;
        done = push_edit(std::make_unique<TurnEdit>(&view, degrees));
    }
    if (!done)
        return;
    // A quarter turn makes 4000 by 3000 into 3000 by 4000, so the zoom has to be worked out again.
    fit_view_capped(&view);
    view.update();
    ge_mark_edited(true);
}

void EditPage::run_correction(int type)
{
    // The correction is applied to the view itself, so the old picture must be copied first; the
    // QImage copy keeps its pixels when the view's change.
    const QImage before = view.image();
    if (before.isNull())
        return;
    if (!graphic_editor_windows().run_auto_correction(type, &view, t_avtoredaktirovanie_2))
        return;
    push_edit(std::make_unique<CorrectionEdit>(&view, before));
    ge_mark_edited(true);
}

void EditPage::run_effect_dialog(int effect_pages)
{
    if (view.is_empty())
        return;
    // Made once and owned by the window, which deletes it as its parent.
    if (!effect_dialog)
        effect_dialog = new EffectDialog(window());
    QImage changed;
    if (!effect_dialog->run(effect_pages, view.image(), changed))
        return;
    push_edit(std::make_unique<EffectEdit>(&view, changed));
    fit_view_capped(&view);
    ge_mark_edited(true);
}

void EditPage::change_resolution(int dpi)
{
    SCAN_LIST *item = state.set.current_item();
    if (!item || view.is_empty())
        return;
    ge_mark_edited(true);
    show_wait(t_pereschet_izobrazheniya);
    // An item without a resolution falls back on the picture's own. Going from 300 to 150 halves
    // the pixels each way: 3000 become 1500, still 10 inches on paper.
    const int from = item->dpi > 0 ? item->dpi : picture_dpi(view.image());
    if (push_edit(std::make_unique<ResolutionEdit>(&view, from, dpi)))
        item->dpi = dpi;
    fit_view_capped(&view);
    close_wait();
}

// The percentage counts from the picture now in the view: 50 turns 4000 by 3000 into 2000 by 1500,
// and 50 again into 1000 by 750.
void EditPage::change_size(int percent)
{
    if (view.is_empty())
        return;
    bool done = false;
    {
        const CursorWait wait;
        done = push_edit(std::make_unique<SizeEdit>(&view, percent));
    }
    if (!done)
        return;
    view.set_zoom(100);
    ge_mark_edited(true);
}

void EditPage::copy_to_clipboard()
{
    const QImage &picture = view.image();
    if (picture.isNull())
        return;
    // An elliptical selection is copied as its rectangle, with no oval fill.
    QApplication::clipboard()->setImage(view.has_selection() ? cropped_to_rectangle(picture, view.selection_rect())
                                                             : picture);
}

void EditPage::N76Click()
{
    const SCAN_LIST *item = state.set.current_item();
    if (!item)
        return;
    QString text;
    switch (item->source_kind) {
    case scan_kind_scanned:
        text = t_izobrazhenie_otskanirovano;
        break;
    case scan_kind_file:
    case scan_kind_archive:
        text = t_izobrazhenie_prochitano_iz_fajla + QFileInfo(item->path).fileName() + t_skobka_zakryta;
        if (item->list == photo_list)
            text += t_nazvanie_v_albome_2 + row_title(photo_list, item->row) + t_skobka_zakryta;
        break;
    default:
        text = t_chast_izobrazheniya;
        break;
    }
    text += t_shirina_izobrazheniya + QString::number(item->width) + t_vysota_izobrazheniya
            + QString::number(item->height) + t_razreshenie + QString::number(item->dpi) + t_dpi;
    if (item->changed)
        text += t_izobrazhenie_izmeneno_i_ne_zapisano;
    show_message(text);
}
